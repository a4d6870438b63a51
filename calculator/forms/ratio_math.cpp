/*
 * Computes financial ratios from a filled-in RatioFigures, with arithmetic that carries failure
 * along in the number itself. The ratio functions are built from small helpers that pass their
 * results through one check, so a NaN or infinity from an inner step reaches the final result
 * without tests in between. Ratios that read the four derived figures need those set beforehand,
 * either by DeriveRatioFigures or by the caller.
 */
#include "ratio_math.h"

#include <cmath>
#include <limits>

namespace calculator {

namespace {

const double kUndefined = std::numeric_limits<double>::quiet_NaN();
const double kOverflow = std::numeric_limits<double>::infinity();

// The result of an operation on a and b: undefined when either is, beyond
// the range when either is or the result is.
double Checked(double a, double b, double result) {
  // Undefined is tested first, so it wins over overflow when the operands carry one of each.
  if (std::isnan(a) || std::isnan(b)) return kUndefined;
  // An infinite operand settles the result whatever the operation: a finite amount divided by it
  // gives overflow, not 0. The sign is dropped, so a result below the range also becomes positive
  // infinity.
  if (std::isinf(a) || std::isinf(b) || !std::isfinite(result)) return kOverflow;
  return result;
}

double Sum(double a, double b) { return Checked(a, b, a + b); }
double Difference(double a, double b) { return Checked(a, b, a - b); }
double Product(double a, double b) { return Checked(a, b, a * b); }

// A divisor of 0 leaves the quotient undefined.
double Quotient(double a, double b) {
  // An infinite dividend skips this test and stays an overflow even over 0.
  if (b == 0 && std::isfinite(a)) return kUndefined;
  return Checked(a, b, a / b);
}

double Percent(double fraction) { return Product(fraction, 100); }

// 1 - taxRate / 100.
double AfterTaxShare(const RatioFigures& f) { return Difference(1, Quotient(f.taxRate, 100)); }

}  // namespace

void DeriveRatioFigures(RatioFigures& f) {
  f.operatingProfit = Difference(Difference(f.annualSales, f.costOfGoodsSold), f.totalOperatingExpense);
  // Needs the operating profit set just above. With operating profit 200, interest 50 and a tax
  // rate of 40, this is 150 * 0.6 = 90; a loss is scaled by the same share.
  f.netProfitAfterTaxes = Product(Difference(f.operatingProfit, f.interestExpense), AfterTaxShare(f));
  f.stockholdersEquity = Difference(f.totalAssets, f.totalLiabilities);
  f.earningsAvailable = Difference(f.netProfitAfterTaxes, f.preferredDividends);
}

double NetWorkingCapital(const RatioFigures& f) { return Difference(f.currentAssets, f.currentLiabilities); }

double CurrentRatio(const RatioFigures& f) { return Quotient(f.currentAssets, f.currentLiabilities); }

double QuickRatio(const RatioFigures& f) {
  return Quotient(Difference(f.currentAssets, f.inventories), f.currentLiabilities);
}

double InventoryTurnover(const RatioFigures& f) { return Quotient(f.costOfGoodsSold, f.inventories); }

double AverageCollectionPeriod(const RatioFigures& f) {
  // Receivables of 50 on sales of 1800 give 50 / 5 = 10 days. Sales of 0 make the inner quotient 0
  // and the result undefined.
  return Quotient(f.accountsReceivable, Quotient(f.annualSales, 360));
}

double AveragePaymentPeriod(const RatioFigures& f) {
  return Quotient(f.accountsPayable, Quotient(f.annualCreditPurchases, 360));
}

double FixedAssetTurnover(const RatioFigures& f) { return Quotient(f.annualSales, f.netFixedAssets); }

double TotalAssetTurnover(const RatioFigures& f) { return Quotient(f.annualSales, f.totalAssets); }

double DebtRatio(const RatioFigures& f) { return Percent(Quotient(f.totalLiabilities, f.totalAssets)); }

double DebtEquityRatio(const RatioFigures& f) {
  return Percent(Quotient(f.longTermDebt, f.stockholdersEquity));
}

double TimesInterestEarned(const RatioFigures& f) { return Quotient(f.operatingProfit, f.interestExpense); }

// The payments after tax are grossed up to their pre-tax equivalent.
double FixedPaymentCoverage(const RatioFigures& f) {
  // At a tax rate of 40, payments of 60 count as 60 / 0.6 = 100. At 100 the share is 0 and the
  // coverage undefined, even without such payments.
  double grossUp = Quotient(1, AfterTaxShare(f));
  double fixedCharges = Sum(Sum(f.interestExpense, f.leasePayments),
                            Product(Sum(f.principalPayments, f.preferredDividends), grossUp));
  return Quotient(Sum(f.operatingProfit, f.leasePayments), fixedCharges);
}

double GrossProfitMargin(const RatioFigures& f) {
  return Percent(Quotient(Difference(f.annualSales, f.costOfGoodsSold), f.annualSales));
}

double OperatingProfitMargin(const RatioFigures& f) {
  return Percent(Quotient(f.operatingProfit, f.annualSales));
}

double NetProfitMargin(const RatioFigures& f) { return Percent(Quotient(f.netProfitAfterTaxes, f.annualSales)); }

double ReturnOnInvestment(const RatioFigures& f) {
  return Percent(Quotient(f.netProfitAfterTaxes, f.totalAssets));
}

double ReturnOnEquity(const RatioFigures& f) {
  return Percent(Quotient(f.netProfitAfterTaxes, f.stockholdersEquity));
}

double EarningsPerShare(const RatioFigures& f) { return Quotient(f.earningsAvailable, f.commonShares); }

double PriceEarningsRatio(const RatioFigures& f) { return Quotient(f.marketPrice, EarningsPerShare(f)); }

}  // namespace calculator
