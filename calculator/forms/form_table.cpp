/*
 * Maps a menu's Form value to the function that runs that form, so menus need no knowledge of the
 * individual form headers. The call returns when the chosen form has ended, and whatever the form
 * leaves in calc is what the menu finds.
 */
#include "form_table.h"

#include "calculator/calculator.h"
#include "calculator/forms/capital_budgeting_form.h"
#include "calculator/forms/cash_budget_form.h"
#include "calculator/forms/cash_flow_form.h"
#include "calculator/forms/cost_of_capital_forms.h"
#include "calculator/forms/mixed_stream_form.h"
#include "calculator/forms/ratio_forms.h"
#include "calculator/forms/time_value_form.h"
#include "calculator/forms/valuation_forms.h"
#include "calculator/forms/wmcc_form.h"

namespace calculator {

// The argument reaches RatioAnalysis as a ratio number and CashFlows as a flag; the other cases
// ignore it. The switch has no default, so a value outside the enum starts nothing, and a new
// enumerator needs its own case here.
void StartForm(Calculator& calc, Form form, int argument) {
  switch (form) {
    case Form::TimeValue:
      TimeValueForm(calc);
      return;
    case Form::MixedStream:
      MixedStreamForm(calc);
      return;
    case Form::BondValuation:
      BondValuationForm(calc);
      return;
    case Form::StockValuation:
      StockValuationForm(calc);
      return;
    case Form::RatioAnalysis:
      RatioAnalysisForm(calc, argument);
      return;
    case Form::CashFlows:
      CashFlowForm(calc, argument != 0);
      return;
    case Form::CashBudget:
      CashBudgetForm(calc);
      return;
    case Form::CapitalBudgetingTechniques:
      CapitalBudgetingForm(calc);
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
  }
}

}  // namespace calculator
