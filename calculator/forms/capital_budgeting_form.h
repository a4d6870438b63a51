// The capital budgeting techniques form: a project's cost of capital,
// initial investment and one cash inflow per period; its payback period,
// net present value and internal rate of return (by bisection), or
// "Negative" when the inflows never recover the investment.
#pragma once
#include <array>
#include <string>

#include "calculator/forms/form_entry.h"
#include "calculator/forms/stream_math.h"

namespace calculator {

struct Calculator;

struct CapitalBudgetingState {
  double costOfCapital = 0;      // percent, above -100
  double initialInvestment = 0;  // above 0
  int periodCount = 0;           // 1..100
  std::array<double, kMaxPeriods> cashInflow{};
};

// Runs the form to its end; returns with choiceKey 32.
void CapitalBudgetingForm(Calculator& calc);

// The printed report, without the heading.
std::string CapitalBudgetingReport(const CapitalBudgetingState& state, const ProjectEvaluation& results);

}  // namespace calculator
