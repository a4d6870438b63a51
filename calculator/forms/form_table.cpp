#include "form_table.h"

#include "calculator/calculator.h"
#include "calculator/forms/cost_of_capital_forms.h"
#include "calculator/forms/time_value_form.h"
#include "calculator/forms/wmcc_form.h"

namespace calculator {

void StartForm(Calculator& calc, Form form, int argument) {
  (void)argument;
  switch (form) {
    case Form::TimeValue:
      TimeValueForm(calc);
      return;
    case Form::CostOfDebt:
      CostOfDebtForm(calc);
      return;
    case Form::CostOfPreferredStock:
      CostOfPreferredForm(calc);
      return;
    case Form::ConstantGrowth:
      ConstantGrowthForm(calc);
      return;
    case Form::Capm:
      CapmForm(calc);
      return;
    case Form::NewIssues:
      NewIssuesForm(calc);
      return;
    case Form::Wacc:
      WaccForm(calc);
      return;
    case Form::Wmcc:
      WmccForm(calc);
      return;
    default:
      return;  // not built yet: back to the menu at once
  }
}

}  // namespace calculator
