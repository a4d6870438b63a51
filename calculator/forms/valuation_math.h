// The value of a bond from its par value, coupon rate, years to maturity and
// required return (a perpetuity above 99 years), and the value of a common
// stock by the constant growth model. Rates in percent (12 means 12 %).
#pragma once
#include "calculator/forms/time_value_math.h"

namespace calculator {

struct BondTerms {
  double parValue = 0;
  double couponRate = 0;
  double years = 0;           // whole years, 0 or more
  double requiredReturn = 0;  // above -100 %
  bool annualPayment = true;
};

// Above 99 years the bond is valued as a perpetuity.
bool IsPerpetuity(double years);

// V = c B (1 - 1/(1 + r)^n) / r + B / (1 + r)^n, with c and r halved and n
// doubled for semiannual payments; at r = 0 the coupons' part is their sum
// c B n. A perpetuity is worth c B / r: Undefined at r = 0. Overflow when the
// value is beyond the number range.
Outcome BondValue(const BondTerms& terms, double& value);

// P0 = D1 / (ks - g), rates in percent: Undefined when ks = g, Overflow
// beyond the number range. A growth rate above the required return gives a
// negative value.
Outcome StockValue(double dividend, double requiredReturn, double growthRate, double& value);

}  // namespace calculator
