// The project cash-flow generator of the capital budgeting decision problems:
// yearly operating cash inflows shaped like a depreciation pattern and a
// terminal cash flow in the last year, all rounded to tens of dollars, whose
// present value at a given rate is a chosen target up to that rounding.
#pragma once
#include <array>
#include <string>

#include "tutor/random.h"

namespace tutor {

// What the calling problem kind sets before the call.
struct ProjectCashFlowInputs {
  double years = 1;               // 1 to 6; only the whole part counts
  double interestRate = 10;       // discount rate in percent
  double initialInvestment = 0;   // the project's initial investment
  double targetPresentValue = 0;  // the present value the stream is to have
};

// The list the generator fills, indexed 1..42 like the tutor's cash flow list.
using CashFlowList = std::array<double, 43>;

// Rows of the result table: column k = 1..n is year k, column n + 1 the
// terminal cash flow (at the end of year n).
inline constexpr int kCashFlowRow = 0;     // entries 1..7: the flow, a multiple of 10
inline constexpr int kPresentValueRow = 7;  // entries 8..14: its present value
inline constexpr int kPercentRow = 14;     // entries 15..21: percent of the target

struct ProjectCashFlows {
  double terminalCashFlow = 0;
  // Text k (1..30) is FormatNumber(cashFlows[k], 9, 0); entry 0 unused.
  std::array<std::string, 31> cashFlowTexts;
};

// Fills entries 1..21 of `cashFlows` (the caller has set them to 0): the flows,
// their present values at the 5-place factors and their shares of the target.
ProjectCashFlows GenerateProjectCashFlows(RandomState& random, CashFlowList& cashFlows,
                                          const ProjectCashFlowInputs& inputs);

}  // namespace tutor
