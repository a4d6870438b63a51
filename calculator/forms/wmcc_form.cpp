#include "wmcc_form.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "calculator/calculator.h"
#include "calculator/console.h"
#include "calculator/forms/cost_of_capital_forms.h"
#include "calculator/forms/form_entry.h"
#include "calculator/forms/input_page.h"
#include "calculator/real_format.h"
#include "calculator/report.h"

namespace calculator {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

const char* kSourceTitles[3] = {"Long-term debt", "Preferred stock", "Common stock"};
const int kSourceTitleColumns[3] = {28, 28, 29};
const char* kRangeCountLabels[3] = {"Number of cost ranges for long-term debt:",
                                    "Number of cost ranges for preferred stock:",
                                    "Number of cost ranges for common stock:"};

// The cost of a range: what a source costs while its pointer stands on it.
double CostAt(const WmccState& s, int source, const int pointer[3]) {
  return s.rangeCount[source] > 0 ? s.rangeCost[source][pointer[source]] : 0.0;
}

// Every source whose current break point is `at` moves on to its next range.
void MovePast(const WmccState& s, double at, int pointer[3]) {
  for (int k = 0; k < 3; ++k) {
    if (s.rangeCount[k] == 0) continue;
    if (SameBreakPoint(s.breakPoint[k][pointer[k]], at) && pointer[k] < s.rangeCount[k]) ++pointer[k];
  }
}

void TakeCosts(WmccState& s, int idx, const int pointer[3]) {
  for (int k = 0; k < 3; ++k) s.scheduleCost[k][idx] = CostAt(s, k, pointer);
}

// --- Screen ---

// The count of ranges of one source at (48, row): 1 to 24, whole part kept.
int ReadRangeCount(Calculator& calc, int row) {
  InverseColours(calc);
  WriteAt(calc, 48, row, std::string(8, ' '));
  for (;;) {
    calc.input.inputColumn = 48;
    calc.input.inputRow = row;
    const double whole = std::trunc(ReadNumber(calc));
    if (whole >= 1 && whole <= kMaxCostRanges) {
      WriteAt(calc, 48, row, FormatRealToFit(whole, 7, 0));
      return static_cast<int>(whole);
    }
    // A source with a proportion needs a range, and the tables hold 24.
    NormalColours(calc);
    WriteAt(calc, 60, row, "Invalid");
    InverseColours(calc);
    WriteAt(calc, 48, row, std::string(8, ' '));
  }
}

// Stage 1: proportions and numbers of ranges. False when the form ends.
bool ReadProportionsAndCounts(Calculator& calc, WmccState& s) {
  return RunInputPage(calc, [&] {
    NormalColours(calc);
    ClearFormBody(calc);
    WriteAt(calc, 10, 4, "Weighted marginal cost of capital");
    WriteAt(calc, 52, 4, "Page 461");
    ReadCapitalProportions(calc, s.weight);
    NormalColours(calc);
    for (int k = 0; k < 3; ++k)
      if (s.weight[k] > 0) WriteAt(calc, 5, 12 + k, kRangeCountLabels[k]);
    for (int k = 0; k < 3; ++k) s.rangeCount[k] = s.weight[k] > 0 ? ReadRangeCount(calc, 12 + k) : 0;
  });
}

void ShowRangePage(Calculator& calc, int source) {
  NormalColours(calc);
  ClearFormBody(calc);
  InverseColours(calc);
  WriteAt(calc, kSourceTitleColumns[source], 4, kSourceTitles[source]);
  NormalColours(calc);
  WriteAt(calc, 5, 5, "Range number   Lower bound     Upper bound     Cost for range");
}

// True when `count` numbers above `bound` lie below the largest number (the
// largest itself is never a bound).
bool LeavesRoomAbove(double bound, int count) {
  const double largest = std::numeric_limits<double>::max();
  for (int k = 0; k < count && bound < largest; ++k) bound = std::nextafter(bound, largest);
  return bound < largest;
}

void ReadRange(Calculator& calc, WmccState& s, int source, int j, int row) {
  double* bound = s.rangeBound[source];
  NormalColours(calc);
  WriteAt(calc, 10, row, FormatReal(j, 2, 0));
  WriteAt(calc, 20, row, "$" + FormatRealToFit(bound[j - 1], 10, 2));
  InverseColours(calc);
  if (j == s.rangeCount[source]) {
    WriteAt(calc, 36, row, "$ infinity ");
  } else {
    // An upper bound must exceed the lower bound: asked again without a word.
    // Nor is a bound taken that leaves no higher bound below the largest
    // number for each range still to come: the form would ask for one for ever.
    do {
      WriteAt(calc, 36, row, "$          ");
      calc.input.inputColumn = 37;
      calc.input.inputRow = row;
      bound[j] = ReadNumber(calc);
    } while (!(bound[j] > bound[j - 1] && LeavesRoomAbove(bound[j], s.rangeCount[source] - 1 - j)));
    WriteAt(calc, 37, row, FormatRealToFit(bound[j], 10, 2));
  }
  WriteAt(calc, 53, row, "          %");
  calc.input.inputColumn = 54;
  calc.input.inputRow = row;
  s.rangeCost[source][j] = ReadNumber(calc);
  WriteAt(calc, 54, row, FormatRealToFit(s.rangeCost[source][j], 8, 2) + " %");
  NormalColours(calc);
}

// Stage 2: the range table of each source with ranges, twelve ranges a page.
bool ReadRangeTables(Calculator& calc, WmccState& s) {
  for (int k = 0; k < 3; ++k) {
    const int n = s.rangeCount[k];
    s.rangeBound[k][0] = 0;
    int first = 1;
    while (first <= n) {
      ShowRangePage(calc, k);
      const int last = first + 11 < n ? first + 11 : n;
      for (int j = first; j <= last; ++j) ReadRange(calc, s, k, j, 6 + (j - first + 1));
      ChooseReenter(calc);
      if (calc.choices.choiceKey == platform::ascii::Esc) {
        calc.choices.choiceKey = platform::ascii::Space;
        return false;
      }
      if (calc.choices.firstChosen) first = last + 1;
    }
  }
  return true;
}

// "more" beside the last row, clear of the rate on it; a key shows the next
// page of rows 10-19. False after ESC, which ends the form.
bool MorePage(Calculator& calc) {
  NormalColours(calc);
  WriteAt(calc, 62, 19, "more");
  if (WaitForMore(calc)) {
    calc.choices.choiceKey = platform::ascii::Space;
    return false;
  }
  ClearFormRows(calc, 10, 19);
  return true;
}

// Texts of the schedule for the report (FormatReal) or the screen (FormatRealToFit).
using RealFormat = std::string (*)(double value, int width, int decimals);

// A rate in 6 columns and " %"; costs beyond the number range give the word alone.
std::string RateText(double rate, RealFormat format = FormatReal) {
  return format(rate, 6, 2) + (std::isfinite(rate) ? " %" : "");
}

std::string RangeText(double lower, double upper, RealFormat format = FormatReal) {
  return "$" + format(lower, 12, 2) + "  to  $" + format(upper, 12, 2);
}

std::string OpenRangeText(double lower, RealFormat format = FormatReal) {
  return "$" + format(lower, 12, 2) + "  to  $  infinity";
}

// The schedule, page by page. False when ESC at "more" ended the form.
bool ShowSchedule(Calculator& calc, const WmccState& s) {
  NormalColours(calc);
  ClearFormBody(calc);
  WriteAt(calc, 8, 4, "Weighted marginal cost of capital");
  WriteAt(calc, 51, 4, "Page 461");
  WriteAt(calc, 48, 6, "Weighted average");
  WriteAt(calc, 7, 7, "Range of total new financing              cost of capital");
  WriteAt(calc, 4, 8, "----------------------------------          ----------------");
  const int count = s.scheduleCount;
  if (count == 1) {  // no finite break point: one cost all the way
    WriteAt(calc, 5, 9, OpenRangeText(0, FormatRealToFit));
    WriteAt(calc, 52, 9, RateText(s.scheduleWacc[1], FormatRealToFit));
    return true;
  }
  WriteAt(calc, 5, 9, RangeText(0, s.allBreaks[1], FormatRealToFit));
  WriteAt(calc, 52, 9, RateText(s.scheduleWacc[1], FormatRealToFit));
  int row = 10;
  for (int idx = 2; idx <= count - 1; ++idx) {
    if (row > 19) {
      if (!MorePage(calc)) return false;
      row = 9;
    }
    if (SameBreakPoint(s.allBreaks[idx], s.allBreaks[idx - 1])) continue;
    WriteAt(calc, 5, row, RangeText(s.allBreaks[idx - 1], s.allBreaks[idx], FormatRealToFit));
    WriteAt(calc, 52, row, RateText(s.scheduleWacc[idx], FormatRealToFit));
    ++row;
  }
  // The bars that follow are drawn on row 19: the last line goes on a page
  // of its own rather than under them.
  if (row > 18) {
    if (!MorePage(calc)) return false;
    row = 9;
  }
  WriteAt(calc, 5, row, OpenRangeText(s.allBreaks[count - 1], FormatRealToFit));
  WriteAt(calc, 52, row, RateText(s.scheduleWacc[count], FormatRealToFit));
  return true;
}

}  // namespace

bool SameBreakPoint(double a, double b) {
  if (a == b) return true;
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  return std::fabs(a - b) <= 1e-12 * std::fmax(std::fabs(a), std::fabs(b));
}

void ComputeWmccSchedule(WmccState& s) {
  // Break points: bound x 100 / proportion, which stays exact for whole
  // dollars and whole percentages. One beyond the number range is as far
  // out of reach as the open end of the last range.
  s.totalBreaks = 0;
  for (int k = 0; k < 3; ++k) {
    const int n = s.rangeCount[k];
    for (int j = 1; j < n; ++j) s.breakPoint[k][j] = s.rangeBound[k][j] * 100 / s.weight[k];
    if (n > 0) s.breakPoint[k][n] = kInfinity;
    for (int j = 1; j <= n; ++j) s.allBreaks[++s.totalBreaks] = s.breakPoint[k][j];
  }
  const int total = s.totalBreaks;
  // Passes that swap neighbours out of order, until one swaps nothing.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int idx = 1; idx < total; ++idx) {
      if (s.allBreaks[idx] > s.allBreaks[idx + 1]) {
        std::swap(s.allBreaks[idx], s.allBreaks[idx + 1]);
        swapped = true;
      }
    }
  }

  int pointer[3] = {1, 1, 1};
  TakeCosts(s, 1, pointer);
  MovePast(s, s.allBreaks[1], pointer);
  for (int idx = 2; idx <= total; ++idx) {
    // A repeat of the first break point opens no range of its own; its
    // entry holds the costs already in effect beyond that point.
    TakeCosts(s, idx, pointer);
    if (SameBreakPoint(s.allBreaks[idx], s.allBreaks[1])) continue;
    MovePast(s, s.allBreaks[idx], pointer);
  }

  s.scheduleCount = total;
  for (int idx = 1; idx <= total; ++idx) {
    if (std::isinf(s.allBreaks[idx])) {
      s.scheduleCount = idx;
      break;
    }
  }
  for (int idx = 1; idx <= s.scheduleCount; ++idx) {
    double sum = 0;
    for (int k = 0; k < 3; ++k) {
      s.scheduleCost[k][idx] *= s.weight[k] / 100;
      sum += s.scheduleCost[k][idx];
    }
    s.scheduleWacc[idx] = sum;
  }
}

std::string WmccReport(const WmccState& s) {
  ReportText r;
  r.Line("                                 Cost of Capital", 1);
  r.Line("           Chapter 11                                       Pages 443-466", 1);
  r.Line("               Weighted marginal cost of capital            Page 461", 2);
  r.Line("              Long-term debt proportion:       " + FormatReal(s.weight[0], 10, 2) + " %", 1);
  r.Line("              Preferred stock proportion:      " + FormatReal(s.weight[1], 10, 2) + " %", 1);
  r.Line("              Common stock proportion:         " + FormatReal(s.weight[2], 10, 2) + " %", 2);

  static const char* kTitles[3] = {"                                 Long-term Debt",
                                   "                                 Preferred Stock",
                                   "                                   Common Stock"};
  for (int k = 0; k < 3; ++k) {
    const int n = s.rangeCount[k];
    if (n == 0) continue;
    r.Line(kTitles[k], 1);
    r.Line("   Range number        Lower bound        Upper bound          Cost", 1);
    for (int j = 1; j <= n; ++j) {
      std::string text = "       " + FormatReal(j, 2, 0) + "             $" + FormatReal(s.rangeBound[k][j - 1], 12, 2);
      if (j < n) text += "     $" + FormatReal(s.rangeBound[k][j], 12, 2) + "        ";
      else text += "     $    infinity        ";
      r.Line(text + FormatReal(s.rangeCost[k][j], 6, 2) + " %", j < n ? 0 : (k == 2 ? 4 : 3));
    }
  }

  r.Line("                                                       Weighted average", 0);
  r.Line("       Range of total new financing                     cost of capital", 0);
  r.Line("     --------------------------------                  ----------------", 0);
  const int count = s.scheduleCount;
  const std::string gap(21, ' ');
  if (count == 1) {
    r.Line("     " + OpenRangeText(0) + std::string(23, ' ') + RateText(s.scheduleWacc[1]), 4);
    return r.Text();
  }
  r.Line("     " + RangeText(0, s.allBreaks[1]) + gap + RateText(s.scheduleWacc[1]), 0);
  for (int idx = 2; idx <= count - 1; ++idx) {
    if (SameBreakPoint(s.allBreaks[idx], s.allBreaks[idx - 1])) continue;
    r.Line("     " + RangeText(s.allBreaks[idx - 1], s.allBreaks[idx]) + gap + RateText(s.scheduleWacc[idx]),
           0);
  }
  r.Line("     " + OpenRangeText(s.allBreaks[count - 1]) + std::string(23, ' ') +
             RateText(s.scheduleWacc[count]),
         4);
  return r.Text();
}

void WmccForm(Calculator& calc) {
  OpenWorkArea(calc);
  ShowCostOfCapitalHeading(calc);
  WmccState s;
  if (!ReadProportionsAndCounts(calc, s)) return;
  if (!ReadRangeTables(calc, s)) return;
  ShowComputing(calc);
  ComputeWmccSchedule(s);
  // Ten lines or more fill more than one page: they may be shown again.
  if (!ShowResultUntilContinue(calc, [&] { return ShowSchedule(calc, s); }, s.scheduleCount >= 10)) return;
  NormalColours(calc);
  PrintOnRequestAndClose(calc, WmccReport(s));
}

}  // namespace calculator
