#include "time_value_math.h"

#include <cmath>
#include <limits>

#include "calculator/real_power.h"

namespace calculator {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Divide(double a, double b) { return b == 0 ? kNaN : a / b; }
double Ln(double x) { return x > 0 ? std::log(x) : kNaN; }

Outcome Store(double value, double& field) {
  if (std::isnan(value)) return Outcome::Undefined;
  if (std::isinf(value)) return Outcome::Overflow;
  field = value;
  return Outcome::Ok;
}

Outcome SinglePayment(TimeValueState& s) {
  const double i = s.rate / 100;
  const double n = s.periods;
  const double e = std::exp(1.0);
  const double ratio = Divide(s.futureValue, s.presentValue);
  switch (s.findWhat) {
    case 1:
      if (s.continuous) return Store(Divide(Ln(ratio), n) * 100, s.rate);
      return Store((RealPower(ratio, Divide(1, n)) - 1) * 100, s.rate);
    case 2:
      if (s.continuous) return Store(Divide(Ln(ratio), i), s.periods);
      return Store(Divide(Ln(ratio), Ln(1 + i)), s.periods);
    case 3:
      if (s.continuous) return Store(RealPower(e, n * i) * s.presentValue, s.futureValue);
      return Store(RealPower(1 + i, n) * s.presentValue, s.futureValue);
    default:
      if (s.continuous) return Store(Divide(s.futureValue, RealPower(e, n * i)), s.presentValue);
      return Store(Divide(s.futureValue, RealPower(1 + i, n)), s.presentValue);
  }
}

Outcome Annuity(TimeValueState& s) {
  const bool due = s.flowKind == 3;
  const bool future = due || s.knownIsFuture;
  const double i = s.rate / 100;
  const double n = s.periods;
  const double pmt = s.payment;
  const double known = future ? s.futureValue : s.presentValue;
  switch (s.findWhat) {
    case 1: {
      double target = Divide(known, pmt);
      if (!std::isfinite(target)) return Outcome::Undefined;
      AnnuityFactorKind kind = !future ? AnnuityFactorKind::Present
                               : due   ? AnnuityFactorKind::FutureDue
                                       : AnnuityFactorKind::FutureOrdinary;
      AnnuityRateSolution solution = SolveAnnuityRate(kind, target, n);
      if (!solution.converged) return Outcome::NotFound;
      return Store(solution.rate * 100, s.rate);
    }
    case 2: {
      double n2;
      if (future) {
        double a = i * Divide(s.futureValue, pmt);
        n2 = due ? Divide(Ln(Divide(a, 1 + i) + 1), Ln(1 + i)) : Divide(Ln(a + 1), Ln(1 + i));
      } else {
        n2 = Divide(Ln(Divide(pmt, pmt - s.presentValue * i)), Ln(1 + i));
      }
      return Store(n2, s.periods);
    }
    case 3: {
      if (n >= 100) return Store(future ? 0.0 : s.presentValue * i, s.payment);
      double p;
      if (future) {
        p = Divide(s.futureValue, Divide(RealPower(1 + i, n) - 1, i));
        if (due) p = Divide(p, 1 + i);
      } else {
        p = Divide(s.presentValue, Divide(1 - Divide(1, RealPower(1 + i, n)), i));
      }
      return Store(p, s.payment);
    }
    case 4: {
      double fv = pmt * Divide(RealPower(1 + i, n) - 1, i);
      if (due) fv *= 1 + i;
      return Store(fv, s.futureValue);
    }
    default: {
      if (n >= 100) return Store(Divide(pmt, i), s.presentValue);
      return Store(pmt * Divide(1 - Divide(1, RealPower(1 + i, n)), i), s.presentValue);
    }
  }
}

}  // namespace

Outcome ComputeTimeValue(TimeValueState& state) {
  return state.flowKind == 1 ? SinglePayment(state) : Annuity(state);
}

const char* OutcomeWord(Outcome outcome) {
  switch (outcome) {
    case Outcome::Undefined: return "Undefined";
    case Outcome::Overflow: return "Overflow";
    case Outcome::NotFound: return "Not found";
    default: return "";
  }
}

double AnnuityFactor(AnnuityFactorKind kind, double x, double n) {
  if (!(x > -1)) return kNaN;
  // (1 + x)^n - 1 and 1 - (1 + x)^-n without losing digits near x = 0.
  const double growth = std::log1p(x) * n;
  switch (kind) {
    case AnnuityFactorKind::FutureOrdinary:
      return x == 0 ? n : std::expm1(growth) / x;
    case AnnuityFactorKind::FutureDue:
      return x == 0 ? n : std::expm1(growth) / x * (1 + x);
    default:
      return x == 0 ? n : -std::expm1(-growth) / x;
  }
}

AnnuityRateSolution SolveAnnuityRate(AnnuityFactorKind kind, double target, double n) {
  return SolveRate([&](double x) { return AnnuityFactor(kind, x, n); }, target);
}

RateSolution SolveRate(const std::function<double(double)>& factor, double target) {
  constexpr double h = 0.001;
  auto f = [&](double x) { return factor(x) - target; };
  auto usable = [&](double x) { return x - h > -1 && std::isfinite(f(x)); };

  RateSolution s;
  double x = 0.10;
  double previous = 0;
  while (std::fabs(x - previous) > 0.00001) {
    if (s.iterations == kMaxRateSteps) return s;
    ++s.iterations;
    previous = x;
    const double f0 = f(previous);
    const double above = factor(previous + h);
    const double below = factor(previous - h);
    const double slope = (above - below) / (2 * h);
    // A flat factor (one period of an ordinary annuity) fixes no rate.
    const bool flat = std::fabs(above - below) <= 1e-12 * std::fmax(std::fabs(above), std::fabs(below));
    if (!std::isfinite(f0) || !std::isfinite(slope) || flat) return s;
    double step = f0 / slope;
    x = previous - step;
    // Keep the rate above -100 %, the factor finite, and the target closer.
    // A step already within the stopping distance is taken as it is; so the
    // halving ends at the latest when the step gets that short (a first step
    // from 10 % towards a far-off rate can be 1E18 long).
    while (std::fabs(step) > 0.00001) {
      const double fx = x - h > -1 ? f(x) : kNaN;
      // Against a very large target the factor at rates short of the answer
      // rounds away: a step that stays on the same side counts as closer then.
      if (std::isfinite(fx) && (std::fabs(fx) < std::fabs(f0) ||
                                ((fx < 0) == (f0 < 0) && std::fabs(fx) <= std::fabs(f0))))
        break;
      step /= 2;
      x = previous - step;
    }
    if (!usable(x)) return s;
  }
  // Settled on a rate: the factor meets the target, or the next step would
  // move the rate by no more than the stopping distance (over many periods
  // the factor is so steep that a rate right to many places still misses a
  // large target by more than a small fraction of it).
  const double scale = std::fabs(target) > 1 ? std::fabs(target) : 1.0;
  const double fx = f(x);
  const double slopeAtX = (factor(x + h) - factor(x - h)) / (2 * h);
  s.converged = std::fabs(fx) <= 1e-4 * scale ||
                (std::isfinite(slopeAtX) && std::fabs(fx) <= 0.00001 * std::fabs(slopeAtX));
  s.rate = x;
  return s;
}

}  // namespace calculator
