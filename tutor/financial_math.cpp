#include "financial_math.h"

#include <cmath>
#include <string>

#include "toolkit/display.h"
#include "toolkit/number_format.h"

namespace tutor {
namespace {

// Recovery percentages by year of use (index 0 is year 1).
constexpr int kAcrs3[] = {33, 45, 15, 7};
constexpr int kAcrs5[] = {20, 32, 19, 12, 12, 5};
constexpr int kAcrs7[] = {14, 25, 18, 12, 9, 9, 9, 4};

template <size_t N>
int Lookup(const int (&table)[N], long year) {
  return year >= 1 && year <= static_cast<long>(N) ? table[year - 1] : 0;
}

int WholePercent(double recoveryPeriod, double year) {
  if (!std::isfinite(recoveryPeriod) || !std::isfinite(year)) return 0;
  double pt = std::trunc(recoveryPeriod);
  double yt = std::trunc(year);
  if (pt < 3 || pt > 7 || yt < 1 || yt > 8) return 0;
  long p = static_cast<long>(pt);
  long y = static_cast<long>(yt);
  switch (p) {
    case 3:
      return Lookup(kAcrs3, y);
    case 5:
      return Lookup(kAcrs5, y);
    case 7:
      return Lookup(kAcrs7, y);
    default:
      return 0;
  }
}

}  // namespace

// Half up: the guard keeps an exact half that the floating product lands a
// hair below (1.15^3 = 1.520875 computes as 1.52087499...) rounding up, as on
// a calculator. It is far smaller than any gap between a factor and a half.
constexpr double kHalfGuard = 1e-6;

double Round5(double x) { return std::trunc(x * 100000 + 0.5 + kHalfGuard) / 100000; }

double Round3(double x) { return std::trunc(x * 1000 + 0.5 + kHalfGuard) / 1000; }

double ExactPresentValueFactor(double ratePercent, double years) {
  return 1 / toolkit::Power(1 + ratePercent / 100, years);
}

double ExactFutureValueFactor(double ratePercent, double years) {
  return toolkit::Power(1 + ratePercent / 100, years);
}

double ExactAnnuityPresentValueFactor(double ratePercent, double years) {
  double i = ratePercent / 100;
  return 1 / i - 1 / (i * toolkit::Power(1 + i, years));
}

double ExactAnnuityFutureValueFactor(double ratePercent, double years) {
  double i = ratePercent / 100;
  return (toolkit::Power(1 + i, years) - 1) / i;
}

double PresentValueFactor(double ratePercent, double years) {
  return Round5(ExactPresentValueFactor(ratePercent, years));
}

double FutureValueFactor(double ratePercent, double years) {
  return Round5(ExactFutureValueFactor(ratePercent, years));
}

double AnnuityPresentValueFactor(double ratePercent, double years) {
  return Round5(ExactAnnuityPresentValueFactor(ratePercent, years));
}

double AnnuityFutureValueFactor(double ratePercent, double years) {
  return Round5(ExactAnnuityFutureValueFactor(ratePercent, years));
}

double AcrsDepreciation(double cost, double recoveryPeriod, double year) {
  return cost * WholePercent(recoveryPeriod, year) / 100;
}

double BookValue(double cost, double recoveryPeriod, double yearsDepreciated) {
  // The whole percentages are summed first, so a fully depreciated asset is
  // worth exactly 0 (never a "-0.00" left over from subtracting the parts).
  int depreciated = 0;
  double years = std::isfinite(yearsDepreciated) ? std::trunc(yearsDepreciated) : 0;
  if (years > 8) years = 8;  // no class depreciates after year 8
  for (int y = 1; y <= years; ++y) depreciated += WholePercent(recoveryPeriod, y);
  return cost * (100 - depreciated) / 100;
}

void ShowBookValueSchedule(toolkit::Toolkit& tk, int row, double cost, double recoveryPeriod,
                           std::string_view suffix) {
  toolkit::WriteCentred(tk, row, std::string("BOOK VALUE SCHEDULE") + std::string(suffix));
  const int column = tk.display.labelColumn - 4;
  toolkit::WriteAt(tk, column, row + 1, "YR  YEAR DEPREC  ACC. DEPREC  BOOK VALUE");
  double p = std::isfinite(recoveryPeriod) ? std::trunc(recoveryPeriod) : 0;
  for (int y = 1; y <= p + 1 && row + 1 + y <= platform::kScreenRows; ++y) {
    double book = BookValue(cost, recoveryPeriod, y);
    double accumulated = cost - book;
    double dep = AcrsDepreciation(cost, recoveryPeriod, y);
    toolkit::WriteAt(tk, column, row + 1 + y,
                     toolkit::FormatInteger(y, 2) + "  " + toolkit::FormatNumber(dep, 10, 2) +
                         toolkit::FormatNumber(accumulated, 13, 2) +
                         toolkit::FormatNumber(book, 12, 2));
  }
}

}  // namespace tutor
