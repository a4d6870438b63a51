// The computations of the cost of capital forms: the yield to maturity of a
// bond found by bisection and its after-tax cost, the costs of preferred
// stock, of common stock (constant growth, CAPM, new issues) and the
// weighted average cost of capital. Rates, costs and weights in percent.
#pragma once

#include "calculator/forms/time_value_math.h"

namespace calculator {

// The bisection searches yields per period between these bounds (fractions).
inline constexpr double kLowestYield = 0.000001;
inline constexpr double kHighestYield = 100;
// It stops once half the interval left is below this, or the price meets the proceeds.
inline constexpr double kYieldTolerance = 0.0000005;

// Price of a bond of par value `par` paying `coupon` each period for
// `periods` periods, at yield r per period, less the proceeds:
// par / (1 + r)^n + coupon x (1 - 1/(1 + r)^n) / r - proceeds.
// Where (1 + r)^n is beyond the number range its reciprocal counts as 0.
double BondPriceGap(double par, double coupon, int periods, double proceeds, double r);

struct BondYieldSolution {
  double yield = 0;  // per period, a fraction
  int steps = 0;     // passes of the bisection
  Outcome outcome = Outcome::Ok;
};

// The before-tax yield per period at which the bond's price equals the
// proceeds: bisection from the whole range [kLowestYield, kHighestYield]
// (first trial near 50), halving it until half of it is below
// kYieldTolerance or the price meets the proceeds exactly, and on until the
// rate shown, the yield times `shownFactor` in percent, is known to the
// places shown: both ends of the bracket left show the same figures in the
// field and in the report (SameFiguresShown), or the bracket cannot be
// halved any more. No periods give
// Undefined. A yield from 0 up to the lowest yield is given as the lowest
// yield. A price that the range of yields does not reach (at a yield of 0
// the bond is still worth less than the proceeds, or at the highest yield
// still more) gives NotFound.
BondYieldSolution SolveBondYield(double par, double proceeds, double couponPercent, int periods,
                                 double shownFactor = 1);

// (1 - T/100) x yield x 100: the after-tax cost of debt in percent, its
// yield found to the places of the cost shown.
Outcome AfterTaxCostOfDebt(double par, double proceeds, double couponPercent, int periods,
                           double taxPercent, double& cost);

// Dp / Np x 100.
Outcome PreferredStockCost(double dividend, double proceeds, double& cost);
// (D1 / P0 + g / 100) x 100.
Outcome ConstantGrowthCost(double price, double dividend, double growthPercent, double& cost);
// (Rf/100 + (Rm - Rf)/100 x b) x 100.
Outcome CapmCost(double riskFree, double market, double beta, double& cost);
// (D1 / ((1 - f/P0) x P0) + g/100) x 100.
Outcome NewIssueCost(double price, double dividend, double growthPercent, double flotation,
                     double& cost);
// kd x wd/100 + kp x wp/100 + ks x ws/100.
Outcome WeightedAverageCost(const double weights[3], const double costs[3], double& cost);

}  // namespace calculator
