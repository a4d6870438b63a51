// The power function of the calculator's formulas.
#pragma once

namespace calculator {

// x to the power y as exp(y * ln x). The base must be greater than 0: for a
// base of 0 or less the result is not a number (NaN), which the display and
// the reports show as "Undefined".
double RealPower(double x, double y);

}  // namespace calculator
