#include "time_value_math.h"

#include <cmath>
#include <limits>

#include "calculator/forms/rate_figures.h"

namespace calculator {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Divide(double a, double b) { return b == 0 ? kNaN : a / b; }
// ln(1 + x), defined above -100 % only.
double Log1p(double x) { return x > -1 ? std::log1p(x) : kNaN; }

// ln(a / b) without forming a / b, so that neither a quotient beyond the
// number range nor one that underflows spoils a logarithm that exists.
double LogRatio(double a, double b) {
  if (a == 0 || b == 0 || (a < 0) != (b < 0)) return kNaN;
  return std::log(std::fabs(a)) - std::log(std::fabs(b));
}

// x e^g, in logarithms: infinite only when the product itself is beyond the
// number range, 0 when it is too small to hold.
double ScaleByExp(double x, double g) {
  if (std::isnan(g)) return kNaN;
  if (x == 0) return std::isinf(g) && g > 0 ? kNaN : 0.0;
  return std::copysign(std::exp(std::log(std::fabs(x)) + g), x);
}

// n ln(1 + i): the logarithm of the growth over n periods; -infinity at
// -100 % (everything is lost after one period), none below.
double GrowthLog(double i, double n) {
  if (n == 0) return 0;
  if (i == -1) return n > 0 ? -std::numeric_limits<double>::infinity() : kNaN;
  return n * Log1p(i);
}

// The least rate above -100 % the number type holds, and the top of the
// annuity rate's search.
constexpr double kJustAboveMinus100 = -1 + std::numeric_limits<double>::epsilon() / 2;
constexpr double kTopSearchedRate = 1e300;

// The sign of the annuity factor less the target at the rate x, at -100 % or
// below that just above it; 2 where the factor is not a number.
int FactorSign(AnnuityFactorKind kind, double x, double n, double target) {
  const double f = AnnuityFactor(kind, std::fmax(x, kJustAboveMinus100), n) - target;
  if (std::isnan(f)) return 2;
  return f > 0 ? 1 : f < 0 ? -1 : 0;
}

Outcome Store(double value, double& field) {
  if (std::isnan(value)) return Outcome::Undefined;
  if (std::isinf(value)) return Outcome::Overflow;
  field = value;
  return Outcome::Ok;
}

Outcome SinglePayment(TimeValueState& s) {
  const double i = s.rate / 100;
  const double n = s.periods;
  const double growth = s.continuous ? n * i : GrowthLog(i, n);
  const double lnRatio = LogRatio(s.futureValue, s.presentValue);
  switch (s.findWhat) {
    case 1:
      if (s.continuous) return Store(Divide(lnRatio, n) * 100, s.rate);
      return Store(std::expm1(Divide(lnRatio, n)) * 100, s.rate);
    case 2:
      return Store(Divide(lnRatio, s.continuous ? i : Log1p(i)), s.periods);
    case 3:
      return Store(ScaleByExp(s.presentValue, growth), s.futureValue);
    default:
      // Nothing left to discount from at -100 %: a division by zero.
      if (std::isinf(growth)) return Outcome::Undefined;
      return Store(ScaleByExp(s.futureValue, -growth), s.presentValue);
  }
}

Outcome Annuity(TimeValueState& s) {
  const bool due = s.flowKind == 3;
  const bool future = due || s.knownIsFuture;
  const double i = s.rate / 100;
  const double n = s.periods;
  const double pmt = s.payment;
  const double known = future ? s.futureValue : s.presentValue;
  // The factor of the given value, for the rate, the periods and the payment.
  const AnnuityFactorKind kind = !future ? AnnuityFactorKind::Present
                                 : due   ? AnnuityFactorKind::FutureDue
                                         : AnnuityFactorKind::FutureOrdinary;
  switch (s.findWhat) {
    case 1: {
      double target = Divide(known, pmt);
      if (!std::isfinite(target)) return Outcome::Undefined;
      // The design's iteration where it lands on a rate known to the places
      // shown; otherwise the search of every rate: steep near -100 %, the
      // factor can pass the iteration's stopping test short of the rate.
      AnnuityRateSolution solution = SolveAnnuityRate(kind, target, n);
      const auto signAt = [&](double percent) { return FactorSign(kind, percent / 100, n, target); };
      if (!solution.converged || !KnownToPlacesShown(signAt, solution.rate * 100))
        solution = SearchAnnuityRate(kind, target, n);
      if (!solution.converged) return Outcome::NotFound;
      return Store(solution.rate * 100, s.rate);
    }
    case 2: {
      // At 0 % the payments simply add up to the value.
      if (i == 0) return Store(Divide(known, pmt), s.periods);
      double x = future ? Divide(i * s.futureValue, due ? pmt * (1 + i) : pmt)
                        : -Divide(s.presentValue * i, pmt);
      double periods = future ? Divide(Log1p(x), Log1p(i)) : -Divide(Log1p(x), Log1p(i));
      return Store(periods, s.periods);
    }
    case 3:
      if (i != 0 && n >= 100) return Store(future ? 0.0 : s.presentValue * i, s.payment);
      return Store(Divide(known, AnnuityFactor(kind, i, n)), s.payment);
    case 4: {
      const double factor =
          AnnuityFactor(due ? AnnuityFactorKind::FutureDue : AnnuityFactorKind::FutureOrdinary, i, n);
      return Store(pmt == 0 && !std::isnan(factor) ? 0.0 : pmt * factor, s.futureValue);
    }
    default: {
      if (i != 0 && n >= 100) return Store(Divide(pmt, i), s.presentValue);
      const double factor = AnnuityFactor(AnnuityFactorKind::Present, i, n);
      return Store(pmt == 0 && !std::isnan(factor) ? 0.0 : pmt * factor, s.presentValue);
    }
  }
}

}  // namespace

Outcome ComputeTimeValue(TimeValueState& state) {
  return state.flowKind == 1 ? SinglePayment(state) : Annuity(state);
}

double AnnuityFactor(AnnuityFactorKind kind, double x, double n) {
  if (x < -1 || std::isnan(x)) return kNaN;
  if (n == 0) return 0;
  if (x == 0) return n;
  // At -100 % a payment is worth nothing a period after it is made: only an
  // ordinary annuity's last payment is left; there is no present value.
  if (x == -1) return kind == AnnuityFactorKind::FutureOrdinary ? 1.0
                      : kind == AnnuityFactorKind::FutureDue    ? 0.0
                                                                : kNaN;
  // (1 + x)^n - 1 and 1 - (1 + x)^-n without losing digits near x = 0.
  const double growth = std::log1p(x) * n;
  switch (kind) {
    case AnnuityFactorKind::FutureOrdinary:
      return std::expm1(growth) / x;
    case AnnuityFactorKind::FutureDue:
      return std::expm1(growth) / x * (1 + x);
    default:
      return -std::expm1(-growth) / x;
  }
}

AnnuityRateSolution SolveAnnuityRate(AnnuityFactorKind kind, double target, double n) {
  return SolveRate([&](double x) { return AnnuityFactor(kind, x, n); }, target);
}

RateSolution SearchAnnuityRate(AnnuityFactorKind kind, double target, double n) {
  RateSolution s;
  double a = kJustAboveMinus100;
  double b = kTopSearchedRate;
  const int signA = FactorSign(kind, a, n, target);
  const int signB = FactorSign(kind, b, n, target);
  if (signA == 2 || signB == 2 || signA == signB) return s;
  if (signA == 0 || signB == 0) {
    s.rate = signA == 0 ? a : b;
    s.converged = true;
    return s;
  }
  // Each pass halves the bracket, so that the loop ends once it cannot be
  // halved; the limit only guards against a factor that misbehaves.
  for (int step = 0; step < 4 * kMaxRateSteps; ++step) {
    const double wa = 1 + a, wb = 1 + b;
    double mid = wb > 2 * wa ? std::sqrt(wa) * std::sqrt(wb) - 1 : a + (b - a) / 2;
    if (!(mid > a && mid < b)) mid = a + (b - a) / 2;
    if (!(mid > a && mid < b)) break;
    ++s.iterations;
    const int sign = FactorSign(kind, mid, n, target);
    if (sign == 2) return s;
    if (sign == 0) {
      a = b = mid;
      break;
    }
    if (sign == signA) a = mid;
    else b = mid;
  }
  s.rate = a + (b - a) / 2;
  s.converged = true;
  return s;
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
    // A slope so slight against the gap that the step leaves the number
    // range points at no rate: halving an infinite step would never end.
    if (!std::isfinite(step)) return s;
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
