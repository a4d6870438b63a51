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

}  // namespace

std::string FormatReal(double value, int width, int decimals) {
  if (std::isnan(value)) return RightAlign(kUndefinedWord, width);
  if (std::isinf(value)) return RightAlign(kOverflowWord, width);
  if (std::fabs(value) >= 1e12) return ExponentForm(value, width);
  if (decimals < 0) decimals = 0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return RightAlign(text, width);
}

}  // namespace calculator
