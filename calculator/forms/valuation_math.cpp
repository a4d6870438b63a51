/*
 * Computes bond and share values from percent rates, reporting a zero divisor or a result out of
 * range through Outcome instead of a number.
 */
#include "valuation_math.h"

#include <cmath>

#include "calculator/real_power.h"

namespace calculator {

namespace {

// Infinity and NaN both count as Overflow and leave value as the caller set it.
Outcome FiniteInto(double v, double& value) {
  if (!std::isfinite(v)) return Outcome::Overflow;
  value = v;
  return Outcome::Ok;
}

}  // namespace

bool IsPerpetuity(double years) { return years > 99; }

Outcome BondValue(const BondTerms& t, double& value) {
  double c = t.couponRate / 100;
  double r = t.requiredReturn / 100;
  double n = t.years;
  if (IsPerpetuity(n)) {
    if (r == 0) return Outcome::Undefined;
    // The payment period plays no part: halving both c and r would cancel out.
    return FiniteInto(c * t.parValue / r, value);
  }
  if (!(r > -1) || n < 0) return Outcome::Undefined;
  if (!t.annualPayment) {
    // A 10 % coupon, 8 % return and 10 years become 0.05, 0.04 and 20 half-years.
    c /= 2;
    r /= 2;
    n *= 2;
  }
  // The present value factor of the coupons, exact at r = 0 as well.
  const double coupons = c * t.parValue * AnnuityFactor(AnnuityFactorKind::Present, r, n);
  return FiniteInto(coupons + t.parValue / RealPower(1 + r, n), value);
}

Outcome StockValue(double dividend, double requiredReturn, double growthRate, double& value) {
  if (requiredReturn == growthRate) return Outcome::Undefined;
  // With 2, 12 and 7 this is 2 / 5 * 100 = 40.
  return FiniteInto(dividend / (requiredReturn - growthRate) * 100, value);
}

}  // namespace calculator
