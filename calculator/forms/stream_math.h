// Streams of uneven cash flows, one at the end of each period: their present
// value, the rate at which a stream is worth a stated present value, and the
// payback period, net present value and internal rate of return of a project.
#pragma once
#include <vector>

#include "calculator/forms/time_value_math.h"

namespace calculator {

// Sum over p = 1..count of flows[p-1] / (1 + x)^p, x a fraction. Not a number
// for x at -100 % or below; a term whose power leaves the number range is 0.
double StreamValue(const double* flows, int count, double x);

// The present value at `ratePercent` into `value`: Ok, or Overflow when the
// sum leaves the number range.
Outcome StreamPresentValue(const double* flows, int count, double ratePercent, double& value);

// Every rate above -100 % (a fraction) at which the stream is worth
// `target`, from `low` to `high`, ascending. The value less the target, times
// (1 + x)^count, is a polynomial in 1 + x: the roots of its derivatives part
// the range into pieces on which it only rises or only falls, and each piece
// whose ends differ in sign holds one rate, refined by bisection to the
// precision of the number type. A rate at which the value only touches the
// target without crossing it counts once, at the value's turning point,
// where the value there misses the target by no more than it moves within
// half a unit of the last place shown (0.005 %) around it; so does a turning
// point crossed twice within the rounding of the flows. Rates that show the
// same figure with 2 places are one.
// `everyRate` is set when the value is the target at every rate (no flows
// and a target of 0).
std::vector<double> StreamRates(const double* flows, int count, double target, double low, double high,
                                bool* everyRate = nullptr);

// The range of rates (fractions) the mixed stream's rates are listed over:
// above -100 % up to 1,000,000 %, the top of the IRR's range.
inline constexpr double kTopRate = 10000;

// The rate (percent) at which the stream is worth `presentValue`: the Newton
// iteration of the design from 10 % (central differences, stopping when two
// rates differ by no more than 0.00001); where it fails, the damped one of the
// annuity rate (SolveRate); where both fail, the listed rate nearest 10 %.
// The rate is taken only when it is known to the places shown
// (KnownToPlacesShown: the value crosses the present value within half a
// unit of the last place of the field's and the report's figures around
// it); otherwise the listed rate nearest to where the iteration stopped is
// shown (an iteration that halves its steps can stop short of the rate, and
// where the value only touches the present value no crossing tells the
// places). NotFound
// when no rate is found, Overflow when the stream's value is beyond the
// number range.
struct StreamRate {
  Outcome outcome = Outcome::NotFound;
  double ratePercent = 0;
  int iterations = 0;
  // Every rate (percent) from -100 % to 1,000,000 % at which the stream is
  // worth the present value, ascending, and the rate shown when it lies
  // outside that range; empty on Overflow.
  std::vector<double> ratesPercent;
  bool everyRate = false;  // no flows and a present value of 0
};
StreamRate SolveStreamRate(const double* flows, int count, double presentValue);

// The internal rate of return by bisection over the rates 0 to 10000 (a
// fraction, so 0 % to 1,000,000 %), for a project whose undiscounted inflows
// recover its investment. Starts with low 0, high 10000 and the NPV at the
// low end standing for its sign by `totalInflow`; each trial halves the
// bracket. Stops when the trial NPV is within one cent of 0, the bracket
// is no wider than kIrrResolution and the rate is known to the places shown
// (both ends of the bracket show the same figures in the field and in the
// report, SameFiguresShown), or when the bracket cannot be halved any more
// (very large amounts never come within a cent). NotFound when the NPV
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
  // Every rate (percent) from 0 % to 1,000,000 % at which the NPV is 0,
  // ascending (also when negative).
  std::vector<double> ratesPercent;
};
ProjectEvaluation EvaluateProject(double costOfCapitalPercent, double investment, const double* inflows,
                                  int count);

}  // namespace calculator
