// Running totals of percentages that must reach 100 (depreciation, collection
// and payment patterns).
#pragma once

namespace calculator {

// True once a running total of percentages has reached 100. A total short of
// 100 by no more than the rounding of the number type (33.33 + 33.33 + 33.34
// may come to 99.99999999999999) counts as complete, so no further entry is
// asked for or used.
inline bool PercentTotalComplete(double total) { return total >= 100 - 1e-9; }

}  // namespace calculator
