#include "rate_figures.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "calculator/real_format.h"

namespace calculator {

namespace {

std::string FieldFigure(double percent) { return FormatRealToFit(percent, 10, 2); }
std::string ReportFigure(double percent) { return FormatReal(percent, 12, 2); }

// The value a figure reads as and half a unit of its last place
// ("  -99.90": 0.005; "1.2346E+07": 500).
bool ReadFigure(const std::string& text, double& value, double& halfUnit) {
  const char* start = text.c_str();
  char* end = nullptr;
  value = std::strtod(start, &end);
  if (end == start || !std::isfinite(value)) return false;
  const size_t e = text.find('E');
  const std::string mantissa = text.substr(0, e);
  const size_t dot = mantissa.find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
  const int exponent = e == std::string::npos ? 0 : std::atoi(start + e + 1);
  halfUnit = 0.5 * std::pow(10.0, exponent - decimals);
  return true;
}

bool WithinFigure(const std::function<int(double)>& signAt, const std::string& figure) {
  double value = 0, halfUnit = 0;
  if (!ReadFigure(figure, value, halfUnit)) return false;
  const int below = signAt(value - halfUnit);
  const int above = signAt(value + halfUnit);
  // A value that is not a number there has no sign: nothing is known.
  if (below < -1 || below > 1 || above < -1 || above > 1) return false;
  return below == 0 || above == 0 || below != above;
}

}  // namespace

bool KnownToPlacesShown(const std::function<int(double)>& signAt, double percent) {
  if (!std::isfinite(percent)) return false;
  return WithinFigure(signAt, FieldFigure(percent)) && WithinFigure(signAt, ReportFigure(percent));
}

bool SameFiguresShown(double percentA, double percentB) {
  return FieldFigure(percentA) == FieldFigure(percentB) && ReportFigure(percentA) == ReportFigure(percentB);
}

}  // namespace calculator
