// Number formatting of the tutor and the launcher, and the real power function.
#pragma once
#include <string>
#include <string_view>

namespace toolkit {

// Right-aligned text of exactly `width` characters (width capped at 40),
// rounded half away from zero; stars with the point kept on overflow.
std::string FormatNumber(double value, int width, int decimals);
std::string FormatNumberTrimmed(double value, int width, int decimals);
// `value` rounded to `decimals` places (0 or more) the way FormatNumber
// rounds it: half away from zero, a decimal half held a hair below itself
// in binary (2.675 is 2.67499999...) counting as the half.
double RoundAsShown(double value, int decimals);
std::string TrimLeadingSpaces(std::string_view text);
std::string PadLeft(std::string_view text, int width);
// Right-aligned 16-bit integer in `width` characters (capped at 10).
std::string FormatInteger(int value, int width);
// The trimmed text of a calculator solution, at most 9 characters.
std::string SetSolutionText(double calculatorSolution, int decimals);
// base raised to exponent: repeated multiplication for whole exponents,
// e^(exponent * ln base) otherwise.
double Power(double base, double exponent);

// The decimal reader: optional leading blanks, sign, digits, a point with
// digits (".5" and "5." read), an exponent. errorPosition is the 1-based
// position of the first character it cannot use, 0 when all was read.
struct DecimalReading {
  double value = 0;
  int errorPosition = 0;
};
DecimalReading ReadDecimal(std::string_view text);
// The same for a 16-bit signed integer (no point, no exponent); a value out
// of range fails at the position of its last digit.
struct IntegerReading {
  int value = 0;
  int errorPosition = 0;
};
IntegerReading ReadInteger(std::string_view text);

}  // namespace toolkit
