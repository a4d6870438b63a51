#include "cost_of_capital_math.h"

#include <cmath>

#include "calculator/forms/rate_figures.h"
#include "calculator/real_power.h"

namespace calculator {

namespace {

// The outcome of a finished formula; `result` is set only when it is Ok.
Outcome Checked(double value, double& result) {
  if (std::isnan(value)) return Outcome::Undefined;
  if (std::isinf(value)) return Outcome::Overflow;
  result = value;
  return Outcome::Ok;
}

}  // namespace

double BondPriceGap(double par, double coupon, int periods, double proceeds, double r) {
  // At high trial yields over many periods (1 + r)^n is beyond the number
  // range: its reciprocal is then 0 to every digit the price can hold.
  const double growth = RealPower(1 + r, periods);
  const double discount = std::isinf(growth) ? 0.0 : 1 / growth;
  return par * discount + coupon * (1 - discount) / r - proceeds;
}

BondYieldSolution SolveBondYield(double par, double proceeds, double couponPercent, int periods,
                                 double shownFactor) {
  BondYieldSolution s;
  const double shownPercent = shownFactor * 100;
  if (periods <= 0) {  // a bond that has matured has no yield
    s.outcome = Outcome::Undefined;
    return s;
  }
  const double coupon = par * couponPercent / 100;
  // The bisection keeps a yield where the price is above the proceeds below
  // it and one where it is not above it; unless the two ends of the range are
  // such yields, it would end on an end of the range with no yield found.
  const double atLowest = BondPriceGap(par, coupon, periods, proceeds, kLowestYield);
  const double atHighest = BondPriceGap(par, coupon, periods, proceeds, kHighestYield);
  if (std::isnan(atLowest) || std::isnan(atHighest)) {
    s.outcome = Outcome::Undefined;
    return s;
  }
  if (atLowest < 0 && par + periods * coupon >= proceeds) {
    // Not below 0 (the coupons and par undiscounted reach the proceeds) but
    // below the lowest yield searched: that yield is the answer to within itself.
    s.yield = kLowestYield;
    return s;
  }
  if (atLowest < 0 || atHighest > 0) {
    s.outcome = Outcome::NotFound;
    return s;
  }
  double high = kHighestYield;
  double low = 0;
  double mid = kLowestYield;
  double fMid = 1000;  // positive, so the first pass makes the lowest yield the low end
  // Past the design's tolerance the halving goes on while the two ends of
  // the bracket this trial leaves show different figures: the tolerance
  // cannot tell which way a rate beside a rounding half goes.
  bool known = false;
  do {
    if (fMid > 0) low = mid;
    else high = mid;
    mid = (high - low) / 2 + low;
    fMid = BondPriceGap(par, coupon, periods, proceeds, mid);
    ++s.steps;
    if (std::isnan(fMid)) {
      s.outcome = Outcome::Undefined;
      return s;
    }
    const double left = fMid > 0 ? mid : low;
    const double right = fMid > 0 ? high : mid;
    // A bracket as narrow as the number type allows is as known as it gets.
    known = SameFiguresShown(left * shownPercent, right * shownPercent) || !(mid > low && mid < high);
  } while (fMid != 0 && ((high - low) / 2 >= kYieldTolerance || !known));
  s.yield = mid;
  return s;
}

Outcome AfterTaxCostOfDebt(double par, double proceeds, double couponPercent, int periods,
                           double taxPercent, double& cost) {
  const double afterTax = 1 - taxPercent / 100;
  BondYieldSolution s = SolveBondYield(par, proceeds, couponPercent, periods, afterTax);
  if (s.outcome != Outcome::Ok) return s.outcome;
  return Checked(afterTax * s.yield * 100, cost);
}

Outcome PreferredStockCost(double dividend, double proceeds, double& cost) {
  if (proceeds == 0) return Outcome::Undefined;
  return Checked(dividend / proceeds * 100, cost);
}

Outcome ConstantGrowthCost(double price, double dividend, double growthPercent, double& cost) {
  if (price == 0) return Outcome::Undefined;
  return Checked((dividend / price + growthPercent / 100) * 100, cost);
}

Outcome CapmCost(double riskFree, double market, double beta, double& cost) {
  // Each rate is divided before the difference is taken, so that no typed
  // pair of rates overflows on the way.
  return Checked((riskFree / 100 + (market / 100 - riskFree / 100) * beta) * 100, cost);
}

Outcome NewIssueCost(double price, double dividend, double growthPercent, double flotation,
                     double& cost) {
  if (price == 0) return Outcome::Undefined;
  const double netProceeds = (1 - flotation / price) * price;
  if (netProceeds == 0) return Outcome::Undefined;
  return Checked((dividend / netProceeds + growthPercent / 100) * 100, cost);
}

Outcome WeightedAverageCost(const double weights[3], const double costs[3], double& cost) {
  double sum = 0;
  for (int k = 0; k < 3; ++k)
    if (weights[k] > 0) sum += costs[k] * weights[k] / 100;
  return Checked(sum, cost);
}

}  // namespace calculator
