// The weighted marginal cost of capital form: the target proportions of
// long-term debt, preferred stock and common stock, for each source its cost
// ranges (upper bound of the amount raised from it and the cost in the
// range), the break points of total new financing those bounds give, and
// the schedule of the weighted average cost of capital over the ranges of
// total new financing, shown in pages and printed with the range tables.
#pragma once
#include <string>

namespace calculator {

struct Calculator;

// Cost ranges of one source; the tables hold this many.
inline constexpr int kMaxCostRanges = 24;
inline constexpr int kMaxScheduleEntries = 3 * kMaxCostRanges;

// Arrays are indexed from 1 as the ranges are numbered; sources are 0 debt,
// 1 preferred stock, 2 common stock.
struct WmccState {
  double weight[3] = {0, 0, 0};  // proportions in percent
  int rangeCount[3] = {0, 0, 0};  // 0 for a source whose proportion is 0
  // Range j runs from rangeBound[j - 1] to rangeBound[j]; element 0 is 0 and
  // the last range has no upper bound.
  double rangeBound[3][kMaxCostRanges + 1] = {};
  double rangeCost[3][kMaxCostRanges + 1] = {};
  // Bound / proportion: the total new financing at which the range ends;
  // the last range's entry is infinity.
  double breakPoint[3][kMaxCostRanges + 1] = {};
  int totalBreaks = 0;
  double allBreaks[kMaxScheduleEntries + 1] = {};  // all break points, ascending
  // Per schedule range: each source's cost in effect times its proportion / 100.
  double scheduleCost[3][kMaxScheduleEntries + 1] = {};
  double scheduleWacc[kMaxScheduleEntries + 1] = {};  // percent
  // Schedule ranges: the finite break points + 1, the repeated ones counted.
  int scheduleCount = 0;
};

// True for break points of the same total financing: equal, or so close that
// they differ only by the rounding of the division that made them.
bool SameBreakPoint(double a, double b);

// Break points, their merge and sort, the costs in effect in each schedule
// range and its weighted average cost, from the proportions and the ranges.
void ComputeWmccSchedule(WmccState& state);

// Runs the form to its end. ESC in a bar or at "more" ends it at once, with
// choiceKey 32 so that the Cost of Capital menu stays open.
void WmccForm(Calculator& calc);

// The printed report, without the heading.
std::string WmccReport(const WmccState& state);

}  // namespace calculator
