#include "real_format.h"

#include <cmath>
#include <cstdio>

namespace calculator {

std::string RightAlign(const std::string& text, int width) {
  if (static_cast<int>(text.size()) >= width) return text;
  return std::string(width - text.size(), ' ') + text;
}

namespace {

std::string ExponentForm(double value, int width) {
  int room = width < 10 ? 10 : width;
  char buffer[64];
  for (int places = room; places >= 0; --places) {
    std::snprintf(buffer, sizeof buffer, "%.*E", places, value);
    if (static_cast<int>(std::string(buffer).size()) <= room) break;
  }
  return RightAlign(buffer, width);
}

// The value rounded half away from zero to `decimals` places, a decimal half
// held a hair low in binary (1652.805 is 1652.80499999...) counting as the
// half, so that the figures round the way they read.
double RoundedToShow(double value, int decimals) {
  if (!(std::fabs(value) < 1e15) || decimals > 15) return value;
  double scale = 1;
  for (int k = 0; k < decimals; ++k) scale *= 10;
  const double units = std::fabs(value) * scale;
  double whole = std::floor(units);
  // A relative 1E-12, far below the 11 digits the figures hold, and never
  // more than a thousandth of the last place shown.
  if (units - whole >= 0.5 - std::fmin(1e-12 * std::fmax(units, 1.0), 1e-3)) whole += 1;
  return std::copysign(whole / scale, value);
}

}  // namespace

std::string FormatReal(double value, int width, int decimals) {
  if (std::isnan(value)) return RightAlign(kUndefinedWord, width);
  if (std::isinf(value)) return RightAlign(kOverflowWord, width);
  if (decimals < 0) decimals = 0;
  // The size as shown decides: 999999999999.999 rounds to 1E12 with two
  // places, and is written as 1E12 would be.
  const double shown = RoundedToShow(value, decimals);
  if (std::fabs(shown) >= 1e12) return ExponentForm(value, width);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, shown);
  std::string text = buffer;
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return RightAlign(text, width);
}

std::string FormatRealToFit(double value, int width, int decimals) {
  std::string text = FormatReal(value, width, decimals);
  if (static_cast<int>(text.size()) <= width || !std::isfinite(value)) return text;
  // The most places that fit; none at all when even those do not.
  char buffer[64];
  for (int places = width; places >= 0; --places) {
    std::snprintf(buffer, sizeof buffer, "%.*E", places, value);
    if (static_cast<int>(std::string(buffer).size()) <= width) break;
  }
  return RightAlign(buffer, width);
}

}  // namespace calculator
