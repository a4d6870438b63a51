// The computations of the time value of money form: single payments with
// discrete or continuous compounding, ordinary annuities and annuities due,
// perpetuities at 100 periods or more, and the interest rate of an annuity
// found by a Newton iteration.
#pragma once
#include <cstdint>
#include <functional>

#include "calculator/forms/outcome.h"

namespace calculator {

// What the form knows and finds (rates in percent, 12 means 12 %).
struct TimeValueState {
  uint8_t flowKind = 1;  // 1 single payment, 2 ordinary annuity, 3 annuity due
  // Single payment: 1 interest, 2 periods, 3 future value, 4 present value.
  // Annuities: 1 interest, 2 periods, 3 cash flow, 4 future value, 5 present value.
  uint8_t findWhat = 1;
  bool knownIsFuture = true;  // annuity, findWhat 1-3: the given value is a future value
  bool continuous = false;    // single payment: continuous compounding
  double rate = 0;
  double periods = 0;
  double payment = 0;
  double futureValue = 0;
  double presentValue = 0;
};

// Computes the value sought into its field of `state` (not touched unless
// the outcome is Ok) and tells how it went.
Outcome ComputeTimeValue(TimeValueState& state);

// Annuity factors at rate x (a fraction) over n periods; at x = 0 their limit.
enum class AnnuityFactorKind { FutureOrdinary, FutureDue, Present };
double AnnuityFactor(AnnuityFactorKind kind, double x, double n);

// The rate x at which AnnuityFactor(kind, x, n) equals `target`: Newton's
// method with a central-difference derivative (step 0.001) from 10 %, until
// two successive rates differ by no more than 0.00001. A step that would take
// the rate to -100 % or below, or make the factor overflow or move away from
// the target, is halved; after kMaxRateSteps steps, or on a flat factor, the
// iteration gives up. The limit leaves room for the slow way down from a rate
// far above the answer over several hundred periods (each step there takes
// off about one from n x ln(1 + rate), which cannot exceed about 709).
inline constexpr int kMaxRateSteps = 1000;
struct RateSolution {
  double rate = 0;  // a fraction
  int iterations = 0;
  bool converged = false;
};
using AnnuityRateSolution = RateSolution;
AnnuityRateSolution SolveAnnuityRate(AnnuityFactorKind kind, double target, double n);

// The rate at which AnnuityFactor(kind, x, n) equals `target`, searched over
// every rate from the least above -100 % the number type holds up to 1E300
// (a fraction): over whole periods the factor only rises or only falls with
// 1 + x, so one change of sign of the factor less the target holds the one
// rate. That bracket is halved (by the geometric mean of the growth factors
// 1 + x while they span more than a factor of 2) until it cannot be halved
// any more. Not converged when the factor stays on one side of the target
// (or equals it everywhere) or is not a number.
RateSolution SearchAnnuityRate(AnnuityFactorKind kind, double target, double n);

// The same iteration for any factor of the rate (not a number at -100 % or
// below), such as the present value of a stream of cash flows.
RateSolution SolveRate(const std::function<double(double)>& factor, double target);

}  // namespace calculator
