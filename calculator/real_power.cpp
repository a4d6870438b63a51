/*
 * Computes powers through logarithms; the negated test also catches a NaN base.
 */
#include "real_power.h"

#include <cmath>
#include <limits>

namespace calculator {

double RealPower(double x, double y) {
  if (!(x > 0)) return std::numeric_limits<double>::quiet_NaN();
  return std::exp(y * std::log(x));
}

}  // namespace calculator
