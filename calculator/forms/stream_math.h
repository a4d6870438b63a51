// Streams of uneven cash flows, one at the end of each period: their present
// value, the rate at which a stream is worth a stated present value, and the
// payback period, net present value and internal rate of return of a project.
#pragma once
#include "calculator/forms/time_value_math.h"

namespace calculator {

// Sum over p = 1..count of flows[p-1] / (1 + x)^p, x a fraction. Not a number
// for x at -100 % or below; a term whose power leaves the number range is 0.
double StreamValue(const double* flows, int count, double x);

// The present value at `ratePercent` into `value`: Ok, or Overflow when the
// sum leaves the number range.
Outcome StreamPresentValue(const double* flows, int count, double ratePercent, double& value);

// The rate (percent) at which the stream is worth `presentValue`: the Newton
// iteration of the annuity rate from 10 % (SolveRate). NotFound when it does
// not settle, Overflow when the stream's value is beyond the number range.
struct StreamRate {
  Outcome outcome = Outcome::NotFound;
  double ratePercent = 0;
  int iterations = 0;
};
StreamRate SolveStreamRate(const double* flows, int count, double presentValue);

// The internal rate of return by bisection over the rates 0 to 10000 (a
// fraction, so 0 % to 1,000,000 %), for a project whose undiscounted inflows
// recover its investment. Starts with low 0, high 10000 and the NPV at the
// low end standing for its sign by `totalInflow`; each trial halves the
// bracket. Stops when the trial NPV is within one cent of 0 and the bracket
// is no wider than kIrrResolution, or when the bracket cannot be halved any
// more (very large amounts never come within a cent). NotFound when the NPV
// is not below 0 at the top of the range (the rate would lie above it), or
// after kMaxBisectionSteps; Overflow when an NPV leaves the number range.
inline constexpr double kIrrResolution = 1e-9;
inline constexpr int kMaxBisectionSteps = 2000;
struct IrrSolution {
  Outcome outcome = Outcome::NotFound;
  double rate = 0;  // a fraction
  int steps = 0;
};
IrrSolution SolveIrrBisection(const double* inflows, int count, double investment, double totalInflow);

// Payback, NPV and IRR of a project: an initial investment (above 0) and
// one cash inflow for each of `count` periods, at a cost of capital above
// -100 %.
struct ProjectEvaluation {
  Outcome paybackOutcome = Outcome::Ok;
  double payback = 0;  // periods; 0 while the investment is not paid back
  Outcome npvOutcome = Outcome::Ok;
  double npv = 0;
  double totalInflow = 0;
  bool negative = false;  // the inflows do not recover the investment: no IRR
  IrrSolution irr;        // only when not negative
};
ProjectEvaluation EvaluateProject(double costOfCapitalPercent, double investment, const double* inflows,
                                  int count);

}  // namespace calculator
