// The generated statements on the ratio problems' screens: the balance sheet
// in two columns of items and the income statement in one, each 12 lines.
#pragma once
#include "toolkit/toolkit.h"
#include "tutor/financial_statements.h"

namespace tutor {

// 12 lines from column + 1, on rows row to row + 11.
void ShowBalanceSheet(toolkit::Toolkit& tk, const FinancialStatements& s, int column, int row);
// 12 lines from column + 1, on rows row to row + 11.
void ShowIncomeStatement(toolkit::Toolkit& tk, const FinancialStatements& s, int column, int row);

}  // namespace tutor
