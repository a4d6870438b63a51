#include "number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace toolkit {

std::string FormatNumber(double value, int width, int decimals) {
  if (width > 40) width = 40;
  if (decimals < 0) decimals = 0;
  const int d = decimals;
  const bool negative = value < 0;
  double a = std::fabs(value);
  double half = 5;
  for (int k = 0; k < d + 1; ++k) half /= 10;
  a += half;
  double whole = std::trunc(a);
  double fraction = a - whole;
  std::string text;
  if (d > 0) {
    text = ".";
    for (int k = 0; k < d; ++k) {
      fraction *= 10;
      double digit = std::trunc(fraction);
      text += static_cast<char>('0' + static_cast<int>(digit));
      fraction -= digit;
    }
  }
  bool overflow = !std::isfinite(a);
  if (!overflow) {
    do {
      double q = std::trunc(whole / 10);
      int digit = static_cast<int>(whole - q * 10);
      if (digit < 0) digit = 0;
      if (digit > 9) digit = 9;
      whole = q;
      if (text.size() < 39) text.insert(text.begin(), static_cast<char>('0' + digit));
      else overflow = true;
    } while (whole != 0 && !overflow);
  }
  if (negative) text.insert(text.begin(), '-');
  if (static_cast<int>(text.size()) > width || overflow) {
    // More than 39 decimals leave no room for stars before the point.
    text = std::string(static_cast<size_t>(std::max(0, 39 - d)), '*') + (d > 0 ? "." : "*") +
           std::string(d, '*');
  }
  while (static_cast<int>(text.size()) < width) text.insert(text.begin(), ' ');
  if (width <= 0) return "";
  return text.substr(text.size() - width);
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
