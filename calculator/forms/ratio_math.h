// The figures of a firm's statements that the ratio forms read, and the
// nineteen financial ratios computed from them.
//
// A ratio that cannot be computed is not a number: NaN when it is undefined
// (a divisor of 0, or a figure it reads that is undefined) and an infinity
// when it is beyond the number range (or reads a figure that is). FormatReal
// shows these as "Undefined" and "Overflow".
#pragma once
#include <cstdint>

namespace calculator {

// Amounts in money, the tax rate in percent (40 means 40 %).
struct RatioFigures {
  double annualSales = 0;
  double costOfGoodsSold = 0;
  double annualCreditPurchases = 0;
  double leasePayments = 0;
  double totalOperatingExpense = 0;
  double interestExpense = 0;
  double taxRate = 0;
  double preferredDividends = 0;
  double accountsReceivable = 0;
  double inventories = 0;
  double currentAssets = 0;
  double netFixedAssets = 0;
  double totalAssets = 0;
  double accountsPayable = 0;
  double currentLiabilities = 0;
  double principalPayments = 0;
  double longTermDebt = 0;
  double totalLiabilities = 0;
  int32_t commonShares = 0;
  double marketPrice = 0;
  // Derived from the others by the all-ratios form, typed by some single-ratio forms.
  double operatingProfit = 0;
  double netProfitAfterTaxes = 0;
  double stockholdersEquity = 0;
  double earningsAvailable = 0;
};

// Operating profit, net profit after taxes, stockholders' equity and the
// earnings available to common stockholders, from the typed figures.
void DeriveRatioFigures(RatioFigures& f);

double NetWorkingCapital(const RatioFigures& f);
double CurrentRatio(const RatioFigures& f);
double QuickRatio(const RatioFigures& f);
double InventoryTurnover(const RatioFigures& f);
double AverageCollectionPeriod(const RatioFigures& f);  // days of a 360-day year
double AveragePaymentPeriod(const RatioFigures& f);     // days of a 360-day year
double FixedAssetTurnover(const RatioFigures& f);
double TotalAssetTurnover(const RatioFigures& f);
double DebtRatio(const RatioFigures& f);  // percent
double DebtEquityRatio(const RatioFigures& f);  // percent
double TimesInterestEarned(const RatioFigures& f);
double FixedPaymentCoverage(const RatioFigures& f);
double GrossProfitMargin(const RatioFigures& f);  // percent
double OperatingProfitMargin(const RatioFigures& f);  // percent
double NetProfitMargin(const RatioFigures& f);  // percent
double ReturnOnInvestment(const RatioFigures& f);  // percent
double ReturnOnEquity(const RatioFigures& f);  // percent
double EarningsPerShare(const RatioFigures& f);
double PriceEarningsRatio(const RatioFigures& f);

// A ratio of the table, with the text that follows its value on the screen
// and in reports (" X", " days", " %" or none).
struct RatioComputation {
  double (*compute)(const RatioFigures&);
  const char* suffix;
};

}  // namespace calculator
