// The financial statement generator of the ratio problems: a made-up firm's
// balance sheet and income statement, every item drawn as a random share of a
// larger item or derived by the accounting identities, rounded as real
// statements are, taxed by the corporate schedule, and drawn again until the
// firm looks plausible. Amounts are in thousands of dollars; the stock price
// is in dollars.
#pragma once
#include <array>
#include <string>

#include "tutor/random.h"

namespace tutor {

// One firm's statements; the first 30 items have display texts.
struct FinancialStatements {
  double cash = 0;
  double accountsReceivable = 0;
  double inventory = 0;
  double totalCurrentAssets = 0;
  double grossFixedAssets = 0;
  double accumulatedDepreciation = 0;
  double netFixedAssets = 0;
  double totalAssets = 0;
  double accountsPayable = 0;
  double notesPayable = 0;
  double currentLiabilities = 0;
  double longTermLiabilities = 0;
  double totalLiabilities = 0;
  double preferredStock = 0;  // always 0 in this tutor
  double commonStock = 0;     // at a par of 1 dollar: also the shares, in thousands
  double retainedEarnings = 0;
  double paidInCapital = 0;
  double totalEquity = 0;
  double totalLiabilitiesAndEquity = 0;
  double sales = 0;
  double costOfGoodsSold = 0;
  double grossProfit = 0;
  double salesAndAdminExpense = 0;
  double earningsBeforeInterestAndTaxes = 0;
  double interestExpense = 0;
  double earningsBeforeTax = 0;
  double taxes = 0;
  double earningsAfterTax = 0;
  double preferredDividends = 0;  // always 0
  double earningsToCommonEquity = 0;
  double commonStockPrice = 0;  // dollars with 2 decimals
};

inline constexpr int kStatementItemCount = 31;

// Item k (1..31) in the order of the record above.
double StatementItem(const FinancialStatements& statements, int k);

// What a build fills.
struct StatementSet {
  FinancialStatements statements;
  // Percent, the rate on the firm's interest-bearing debt.
  double interestRate = 0;
  // Text k (1..30, entry 0 unused) = FormatNumberTrimmed(item k, 6, 0).
  std::array<std::string, 31> statementTexts{};
  // FormatNumberTrimmed(commonStockPrice, 6, 2).
  std::string stockPriceText;
};

// Makes a new firm: draws until it retains more than it earns in a year and
// its market value is between half and five times its book value.
void BuildStatements(RandomState& random, StatementSet& set);

// The federal corporate income tax on a taxable income, both in dollars.
double CorporateTax(double income);

}  // namespace tutor
