// The tutor's financial mathematics: the four interest factors rounded to
// 5 places as a calculator shows them, the 3-place rounding of printed
// interest tables, ACRS depreciation, book value and the book value schedule.
// Rates are in percent (10 means 10 %).
#pragma once
#include <string_view>

#include "toolkit/toolkit.h"

namespace tutor {

// Integer part of (x * 100,000 + 0.5) / 100,000.
double Round5(double x);
// Integer part of (x * 1,000 + 0.5) / 1,000: a factor as a printed table gives it.
double Round3(double x);

// 1 / (1 + i)^n, rounded to 5 places.
double PresentValueFactor(double ratePercent, double years);
// (1 + i)^n, rounded to 5 places.
double FutureValueFactor(double ratePercent, double years);
// 1/i - 1/(i (1 + i)^n), rounded to 5 places; needs a rate other than 0.
double AnnuityPresentValueFactor(double ratePercent, double years);
// ((1 + i)^n - 1) / i, rounded to 5 places; needs a rate other than 0.
double AnnuityFutureValueFactor(double ratePercent, double years);

// The same four factors unrounded: the exact solution's steps.
double ExactPresentValueFactor(double ratePercent, double years);
double ExactFutureValueFactor(double ratePercent, double years);
double ExactAnnuityPresentValueFactor(double ratePercent, double years);
double ExactAnnuityFutureValueFactor(double ratePercent, double years);

// cost x the ACRS recovery percentage of a 3-, 5- or 7-year class in a year
// of use; 0 for any other class or year. Period and year are truncated.
double AcrsDepreciation(double cost, double recoveryPeriod, double year);
// cost less the depreciation of years 1 .. yearsDepreciated (the cost for 0).
double BookValue(double cost, double recoveryPeriod, double yearsDepreciated);

// "BOOK VALUE SCHEDULE" + suffix centred on `row`, the column heading below it
// and one line per year of the class (period + 1 lines).
void ShowBookValueSchedule(toolkit::Toolkit& tk, int row, double cost, double recoveryPeriod,
                           std::string_view suffix);

}  // namespace tutor
