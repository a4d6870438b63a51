#include "financial_statements.h"

#include "toolkit/number_format.h"

namespace tutor {
namespace {

constexpr double FinancialStatements::* kItems[kStatementItemCount] = {
    &FinancialStatements::cash,
    &FinancialStatements::accountsReceivable,
    &FinancialStatements::inventory,
    &FinancialStatements::totalCurrentAssets,
    &FinancialStatements::grossFixedAssets,
    &FinancialStatements::accumulatedDepreciation,
    &FinancialStatements::netFixedAssets,
    &FinancialStatements::totalAssets,
    &FinancialStatements::accountsPayable,
    &FinancialStatements::notesPayable,
    &FinancialStatements::currentLiabilities,
    &FinancialStatements::longTermLiabilities,
    &FinancialStatements::totalLiabilities,
    &FinancialStatements::preferredStock,
    &FinancialStatements::commonStock,
    &FinancialStatements::retainedEarnings,
    &FinancialStatements::paidInCapital,
    &FinancialStatements::totalEquity,
    &FinancialStatements::totalLiabilitiesAndEquity,
    &FinancialStatements::sales,
    &FinancialStatements::costOfGoodsSold,
    &FinancialStatements::grossProfit,
    &FinancialStatements::salesAndAdminExpense,
    &FinancialStatements::earningsBeforeInterestAndTaxes,
    &FinancialStatements::interestExpense,
    &FinancialStatements::earningsBeforeTax,
    &FinancialStatements::taxes,
    &FinancialStatements::earningsAfterTax,
    &FinancialStatements::preferredDividends,
    &FinancialStatements::earningsToCommonEquity,
    &FinancialStatements::commonStockPrice,
};

double Normal(RandomState& random, double low, double high, double mean, double deviation) {
  return RandomNormalInRange(random, low, high, mean, deviation);
}

// One draw of every item; true when the firm is plausible.
bool DrawFirm(RandomState& random, FinancialStatements& s, double& interestRate) {
  s.totalAssets = RoundToPlaces(RandomUniform(random, 1000, 9900), -2);
  s.totalCurrentAssets = RoundToPlaces(Normal(random, 0.2, 0.5, 0.35, 0.05) * s.totalAssets, -1);
  s.netFixedAssets = s.totalAssets - s.totalCurrentAssets;
  s.accumulatedDepreciation =
      RoundToPlaces(Normal(random, 0.1, 0.6, 0.35, 0.05) * s.netFixedAssets, 0);
  s.grossFixedAssets = s.netFixedAssets + s.accumulatedDepreciation;

  // Most firms hold a modest share of their current assets as cash, a third
  // hold about twice as much.
  double share = RuntimeShareFraction(random) < 2.0 / 3.0 ? Normal(random, 0.05, 0.1, 0.075, 0.008)
                                                          : Normal(random, 0.1, 0.2, 0.15, 0.016);
  s.cash = RoundToPlaces(share * s.totalCurrentAssets, 0);
  double l = RuntimeShareFraction(random);
  if (l < 0.125) share = Normal(random, 0.25, 0.35, 0.3, 0.016);
  else if (l > 0.875) share = Normal(random, 0.45, 0.6, 0.525, 0.025);
  else share = Normal(random, 0.35, 0.45, 0.4, 0.016);
  s.accountsReceivable = RoundToPlaces(share * s.totalCurrentAssets, 0);
  s.inventory = s.totalCurrentAssets - s.cash - s.accountsReceivable;

  s.totalLiabilitiesAndEquity = s.totalAssets;
  s.totalEquity = RoundToPlaces(Normal(random, 0.5, 0.9, 0.7, 0.066) * s.totalLiabilitiesAndEquity, -1);
  s.totalLiabilities = s.totalLiabilitiesAndEquity - s.totalEquity;
  s.currentLiabilities = RoundToPlaces(Normal(random, 0.2, 0.8, 0.5, 0.1) * s.totalLiabilities, -1);
  s.longTermLiabilities = s.totalLiabilities - s.currentLiabilities;
  s.accountsPayable = RoundToPlaces(Normal(random, 0.5, 1.0, 0.75, 0.083) * s.currentLiabilities, -1);
  s.notesPayable = s.currentLiabilities - s.accountsPayable;
  s.preferredStock = 0;
  s.retainedEarnings = RoundToPlaces(Normal(random, 0.1, 0.6, 0.35, 0.05) * s.totalEquity, -1);
  s.commonStock = RoundToPlaces(
      Normal(random, 0.2, 0.4, 0.3, 0.033) * (s.totalEquity - s.preferredStock - s.retainedEarnings), -1);
  s.paidInCapital = s.totalEquity - s.preferredStock - s.commonStock - s.retainedEarnings;

  s.sales = RoundToPlaces(Normal(random, 1.5, 3.5, 2.0, 0.3) * s.totalAssets, -1);
  s.costOfGoodsSold = RoundToPlaces(Normal(random, 0.5, 0.85, 0.725, 0.04) * s.sales, -1);
  s.grossProfit = s.sales - s.costOfGoodsSold;
  s.salesAndAdminExpense = RoundToPlaces(Normal(random, 0.15, 0.25, 0.2, 0.015) * s.sales, -1);
  s.earningsBeforeInterestAndTaxes = s.grossProfit - s.salesAndAdminExpense;
  interestRate = RoundToPlaces(RandomUniform(random, 12, 24), 0) * 0.5;
  s.interestExpense =
      RoundToPlaces(interestRate / 100 * (s.notesPayable + s.longTermLiabilities), -1);
  s.earningsBeforeTax = s.earningsBeforeInterestAndTaxes - s.interestExpense;
  s.taxes = RoundToPlaces(CorporateTax(s.earningsBeforeTax * 1000) / 1000, 0);
  s.earningsAfterTax = s.earningsBeforeTax - s.taxes;
  s.preferredDividends = 0;
  s.earningsToCommonEquity = s.earningsAfterTax - s.preferredDividends;

  double multiple = Normal(random, 2, 22, 12, 3);
  s.commonStockPrice = RoundToPlaces(multiple * s.earningsToCommonEquity / s.commonStock, 2);
  double marketToBook = s.commonStockPrice * s.commonStock /
                        (s.commonStock + s.retainedEarnings + s.paidInCapital);
  return s.earningsToCommonEquity < s.retainedEarnings && marketToBook >= 0.5 && marketToBook <= 5.0;
}

}  // namespace

double StatementItem(const FinancialStatements& statements, int k) {
  if (k < 1 || k > kStatementItemCount) return 0;
  return statements.*kItems[k - 1];
}

void BuildStatements(RandomState& random, StatementSet& set) {
  while (!DrawFirm(random, set.statements, set.interestRate)) {
  }
  for (int k = 1; k <= 30; ++k)
    set.statementTexts[k] = toolkit::FormatNumberTrimmed(StatementItem(set.statements, k), 6, 0);
  set.stockPriceText = toolkit::FormatNumberTrimmed(set.statements.commonStockPrice, 6, 2);
}

double CorporateTax(double income) {
  if (income < 0) return 0;
  if (income <= 50000) return 0.15 * income;
  if (income <= 75000) return 7500 + 0.25 * (income - 50000);
  double surcharge = income > 100000 ? 0.05 * (income - 100000) : 0;
  if (surcharge > 11750) surcharge = 11750;
  return 13750 + 0.34 * (income - 75000) + surcharge;
}

}  // namespace tutor
