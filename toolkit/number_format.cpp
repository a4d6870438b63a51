#include "number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace toolkit {

namespace {

// |value| x 10^d rounded half away from zero, as a whole number. A value
// that is a decimal half to within a few units of its last binary place
// (1652.805 is held as 1652.80499999...) counts as the half, so that every
// screen rounds the way the figures read; infinite when out of range.
double RoundedUnits(double a, int d) {
  double scale = 1;
  for (int k = 0; k < d; ++k) scale *= 10;
  const double units = a * scale;
  if (!std::isfinite(units)) return units;
  double whole = std::floor(units);
  const double fraction = units - whole;
  // A relative 1E-12, far below the 11 digits the figures hold, and never
  // more than a thousandth of the last place shown.
  const double tolerance = std::min(1e-12 * std::max(units, 1.0), 1e-3);
  if (fraction >= 0.5 - tolerance) whole += 1;
  return whole;
}

}  // namespace

std::string FormatNumber(double value, int width, int decimals) {
  if (width > 40) width = 40;
  if (decimals < 0) decimals = 0;
  const int d = decimals;
  const bool negative = value < 0;
  double units = RoundedUnits(std::fabs(value), d);
  // The digits of the rounded whole number, least significant first; the
  // decimal point goes d digits from the right, with at least one digit before it.
  std::string digits;
  bool overflow = !std::isfinite(units);
  while (!overflow && (units != 0 || static_cast<int>(digits.size()) < d + 1)) {
    double q = std::floor(units / 10);
    // Kept to 0..9 before it becomes an int: past 2^53 the remainder of a
    // huge value (1.9E+100) is off by far more than an int holds.
    const double remainder = std::clamp(units - q * 10, 0.0, 9.0);
    const int digit = static_cast<int>(remainder);
    units = q;
    digits.insert(digits.begin(), static_cast<char>('0' + digit));
    if (static_cast<int>(digits.size()) > 39 - (d > 0 ? 1 : 0)) overflow = true;
  }
  std::string text;
  if (!overflow) {
    text = d > 0 ? digits.substr(0, digits.size() - d) + "." + digits.substr(digits.size() - d) : digits;
    if (negative) text.insert(text.begin(), '-');
  }
  if (static_cast<int>(text.size()) > width || overflow) {
    // More than 39 decimals leave no room for stars before the point.
    text = std::string(static_cast<size_t>(std::max(0, 39 - d)), '*') + (d > 0 ? "." : "*") +
           std::string(d, '*');
  }
  while (static_cast<int>(text.size()) < width) text.insert(text.begin(), ' ');
  if (width <= 0) return "";
  return text.substr(text.size() - width);
}

double RoundAsShown(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  double scale = 1;
  for (int k = 0; k < decimals; ++k) scale *= 10;
  const double units = RoundedUnits(std::fabs(value), decimals);
  if (!std::isfinite(units)) return value;
  const double rounded = units / scale;
  return value < 0 ? -rounded : rounded;
}

std::string TrimLeadingSpaces(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return std::string(text.substr(i));
}

std::string FormatNumberTrimmed(double value, int width, int decimals) {
  return TrimLeadingSpaces(FormatNumber(value, width, decimals));
}

std::string PadLeft(std::string_view text, int width) {
  std::string s(text);
  while (static_cast<int>(s.size()) < width) s.insert(s.begin(), ' ');
  return s;
}

std::string FormatInteger(int value, int width) {
  if (width > 10) width = 10;
  if (width <= 0) return "";
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) > width) s = "**********";
  s.insert(s.begin(), ' ');
  while (static_cast<int>(s.size()) < width) s.insert(s.begin(), ' ');
  return s.substr(s.size() - width);
}

std::string SetSolutionText(double calculatorSolution, int decimals) {
  return FormatNumberTrimmed(calculatorSolution, 9, decimals).substr(0, 9);
}

double Power(double base, double exponent) {
  if (exponent == std::trunc(exponent)) {
    double count = std::fabs(exponent);
    double result = 1;
    if (count <= 4096) {
      for (int k = 0; k < count; ++k) result *= base;
    } else {
      // Very large whole exponents: the same product by squaring, so that the
      // calculator never loops for billions of steps.
      result = std::pow(base, count);
    }
    if (exponent < 0) result = 1 / result;
    return result;
  }
  return std::exp(exponent * std::log(base));
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

DecimalReading ReadDecimal(std::string_view text) {
  DecimalReading r;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  size_t start = i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digitsBefore = 0;
  while (i < n && IsDigit(text[i])) { ++i; ++digitsBefore; }
  size_t digitsAfter = 0;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) { ++i; ++digitsAfter; }
  }
  if (digitsBefore + digitsAfter == 0) {
    r.errorPosition = static_cast<int>(i) + 1;
    return r;
  }
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    size_t e = i + 1;
    if (e < n && (text[e] == '+' || text[e] == '-')) ++e;
    size_t expDigits = 0;
    while (e < n && IsDigit(text[e])) { ++e; ++expDigits; }
    if (expDigits == 0) {
      r.errorPosition = static_cast<int>(e) + 1;
      return r;
    }
    i = e;
  }
  if (i < n) {
    r.errorPosition = static_cast<int>(i) + 1;
    return r;
  }
  std::string copy(text.substr(start));
  double v = std::strtod(copy.c_str(), nullptr);
  if (!std::isfinite(v)) {
    r.errorPosition = static_cast<int>(n);
    return r;
  }
  r.value = v;
  return r;
}

IntegerReading ReadInteger(std::string_view text) {
  IntegerReading r;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  size_t digits = 0;
  long v = 0;
  while (i < n && IsDigit(text[i])) {
    v = v * 10 + (text[i] - '0');
    if (v > 32768) {
      r.errorPosition = static_cast<int>(i) + 1;
      return r;
    }
    ++i;
    ++digits;
  }
  if (digits == 0) {
    r.errorPosition = static_cast<int>(i) + 1;
    return r;
  }
  if (i < n) {
    r.errorPosition = static_cast<int>(i) + 1;
    return r;
  }
  if (negative) v = -v;
  if (v > 32767) {
    r.errorPosition = static_cast<int>(n);
    return r;
  }
  r.value = static_cast<int>(v);
  return r;
}

}  // namespace toolkit
