// The cash budget form of the MAIN MENU: the number of months, the opening and
// minimum cash, the collection and payment patterns and each month's figures
// are typed page by page; the budget is shown one page per month and can be
// printed whole.
#pragma once
#include <string>

#include "calculator/forms/cash_budget_math.h"

namespace calculator {

struct Calculator;

// Runs the form to its end. Returns with choiceKey 32 after an ESC.
void CashBudgetForm(Calculator& calc);

// The printed report without the heading.
std::string CashBudgetReport(const CashBudgetState& state);

}  // namespace calculator
