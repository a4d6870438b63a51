#include "statement_display.h"

#include <string>

#include "toolkit/display.h"
#include "toolkit/number_format.h"

namespace tutor {
namespace {

std::string F(double x, int width, int decimals) { return toolkit::FormatNumber(x, width, decimals); }

}  // namespace

void ShowBalanceSheet(toolkit::Toolkit& tk, const FinancialStatements& s, int column, int row) {
  const std::string lines[12] = {
      "             BALANCE SHEET",
      "CASH          " + F(s.cash, 4, 0) + "  ACCTS PAYABLE  " + F(s.accountsPayable, 4, 0),
      "ACCOUNTS REC  " + F(s.accountsReceivable, 4, 0) + "  NOTES PAYABLE  " + F(s.notesPayable, 4, 0),
      "INVENTORY     " + F(s.inventory, 4, 0) + "  CURR LIABILIT. " + F(s.currentLiabilities, 4, 0),
      "TOT CUR ASSET " + F(s.totalCurrentAssets, 4, 0) + "  LT LIABILITIES " +
          F(s.longTermLiabilities, 4, 0),
      "                    TOTAL LIAB.    " + F(s.totalLiabilities, 4, 0),
      "GR FXD ASSETS " + F(s.grossFixedAssets, 4, 0) + "  PREF. STOCK    " + F(s.preferredStock, 4, 0),
      "ACCUM DEPREC  " + F(s.accumulatedDepreciation, 4, 0) + "  COMMON STOCK   " +
          F(s.commonStock, 4, 0),
      "NET FXD ASSET " + F(s.netFixedAssets, 4, 0) + "  PD IN CAPITAL  " + F(s.paidInCapital, 4, 0),
      "                    RET. EARNINGS  " + F(s.retainedEarnings, 4, 0),
      "TOTAL ASSETS  " + F(s.totalAssets, 4, 0) + "  TOTAL LIA & EQ " +
          F(s.totalLiabilitiesAndEquity, 4, 0),
      "      COMMON STOCK PAR VALUE   1.00",
  };
  for (int k = 0; k < 12; ++k) toolkit::WriteAt(tk, column + 1, row + k, lines[k]);
}

void ShowIncomeStatement(toolkit::Toolkit& tk, const FinancialStatements& s, int column, int row) {
  const std::string lines[12] = {
      "               INCOME STATEMENT",
      " |      SALES                   " + F(s.sales, 5, 0),
      " |      COST OF GOODS SOLD      " + F(s.costOfGoodsSold, 5, 0),
      " |        GROSS PROFIT          " + F(s.grossProfit, 5, 0),
      " |      SALES & ADMIN EXPENSE   " + F(s.salesAndAdminExpense, 5, 0),
      " |        EARN BEFORE INT & TAX " + F(s.earningsBeforeInterestAndTaxes, 5, 0),
      " |      INTEREST EXPENSE        " + F(s.interestExpense, 5, 0),
      " |        EARNINGS BEFORE TAX   " + F(s.earningsBeforeTax, 5, 0),
      " |      TAXES                   " + F(s.taxes, 5, 0),
      " |        EARNINGS AFTER TAX    " + F(s.earningsAfterTax, 5, 0),
      " |                          ",
      " |      COMMON STOCK PRICE      " + F(s.commonStockPrice, 5, 2),
  };
  for (int k = 0; k < 12; ++k) toolkit::WriteAt(tk, column + 1, row + k, lines[k]);
}

}  // namespace tutor
