#include "stream_math.h"

#include <cmath>
#include <limits>

#include "calculator/real_power.h"

namespace calculator {

namespace {

Outcome FiniteOrOverflow(double v) { return std::isfinite(v) ? Outcome::Ok : Outcome::Overflow; }

bool SameSign(double a, double b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

}  // namespace

double StreamValue(const double* flows, int count, double x) {
  if (!(x > -1)) return std::numeric_limits<double>::quiet_NaN();
  double sum = 0;
  for (int p = 1; p <= count; ++p) {
    // A zero flow adds nothing, also where the power is below the number
    // range and 0 / 0 would spoil the sum.
    if (flows[p - 1] == 0) continue;
    const double growth = RealPower(1 + x, p);
    // Beyond the number range the power is infinite and the term practically 0.
    sum += std::isinf(growth) ? 0.0 : flows[p - 1] / growth;
  }
  return sum;
}

Outcome StreamPresentValue(const double* flows, int count, double ratePercent, double& value) {
  const double v = StreamValue(flows, count, ratePercent / 100);
  if (std::isnan(v) && !(ratePercent / 100 > -1)) return Outcome::Undefined;
  const Outcome outcome = FiniteOrOverflow(v);
  if (outcome == Outcome::Ok) value = v;
  return outcome;
}

StreamRate SolveStreamRate(const double* flows, int count, double presentValue) {
  StreamRate result;
  // A stream whose value at the starting rate is beyond the number range.
  if (!std::isfinite(StreamValue(flows, count, 0.10))) {
    result.outcome = Outcome::Overflow;
    return result;
  }
  RateSolution s = SolveRate([&](double x) { return StreamValue(flows, count, x); }, presentValue);
  result.iterations = s.iterations;
  if (!s.converged) return result;
  result.outcome = Outcome::Ok;
  result.ratePercent = s.rate * 100;
  return result;
}

IrrSolution SolveIrrBisection(const double* inflows, int count, double investment, double totalInflow) {
  IrrSolution s;
  double low = 0;
  double high = 10000;
  double fLow = totalInflow;
  const double fHigh = StreamValue(inflows, count, high) - investment;
  if (!std::isfinite(fHigh)) {
    s.outcome = Outcome::Overflow;
    return s;
  }
  // No sign change between the ends: the rate is not in the range searched.
  if (SameSign(fHigh, fLow)) return s;
  for (;;) {
    const double mid = (high - low) / 2 + low;
    // The bracket is as narrow as the number type allows: mid is the rate.
    if (mid <= low || mid >= high) break;
    if (s.steps == kMaxBisectionSteps) return s;
    ++s.steps;
    const double trialNpv = StreamValue(inflows, count, mid) - investment;
    if (!std::isfinite(trialNpv)) {
      s.outcome = Outcome::Overflow;
      return s;
    }
    s.rate = mid;
    if (SameSign(trialNpv, fLow)) {
      low = mid;
      fLow = trialNpv;
    } else {
      high = mid;
    }
    if (std::fabs(trialNpv) < 0.01 && high - low <= kIrrResolution) break;
  }
  s.outcome = Outcome::Ok;
  return s;
}

ProjectEvaluation EvaluateProject(double costOfCapitalPercent, double investment, const double* inflows,
                                  int count) {
  ProjectEvaluation e;
  const double k = costOfCapitalPercent / 100;
  double cumulative = 0;
  // A flag rather than a payback of 0 marks the investment paid back: with an
  // inflow vastly larger than the investment the payback rounds to 0.
  bool paidBack = false;
  for (int p = 1; p <= count; ++p) {
    const double flow = inflows[p - 1];
    const double before = cumulative;
    cumulative += flow;
    if (cumulative >= investment && !paidBack) {
      paidBack = true;
      // The whole periods before p and the part of period p that pays back
      // the rest, p + (flow + investment - cumulative) / flow - 1, taken from
      // the sum before p so that a sum beyond the number range does not
      // spoil it.
      e.payback = (p - 1) + (investment - before) / flow;
    }
  }
  e.totalInflow = cumulative;
  e.paybackOutcome = FiniteOrOverflow(e.payback);
  e.npv = StreamValue(inflows, count, k) - investment;
  e.npvOutcome = std::isnan(e.npv) && !(k > -1) ? Outcome::Undefined : FiniteOrOverflow(e.npv);
  if (cumulative < investment) {
    e.negative = true;
  } else {
    e.irr = SolveIrrBisection(inflows, count, investment, cumulative);
  }
  return e;
}

}  // namespace calculator
