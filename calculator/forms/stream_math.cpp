#include "stream_math.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "calculator/forms/rate_figures.h"
#include "calculator/real_format.h"
#include "calculator/real_power.h"

namespace calculator {

namespace {

Outcome FiniteOrOverflow(double v) { return std::isfinite(v) ? Outcome::Ok : Outcome::Overflow; }

bool SameSign(double a, double b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

int SignOf(long double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// A polynomial in w = 1 + x by its coefficients, the lowest power first.
// Held and summed in long double: near a cluster of rates the value is a
// small difference of large terms, and its sign needs the extra digits.
using Real = long double;
using Coefficients = std::vector<Real>;

// Scaled by a power of 2 so that the largest coefficient is about 1: no sum
// of its terms leaves the number range, and the roots stay where they are.
void Normalize(Coefficients& c) {
  Real largest = 0;
  for (Real v : c) largest = std::fmax(largest, std::fabs(v));
  if (!(largest > 0) || !std::isfinite(largest)) return;
  int exponent = 0;
  std::frexp(largest, &exponent);
  for (Real& v : c) v = std::ldexp(v, -exponent);
}

// The polynomial at w >= 0 times a positive factor: itself up to w = 1,
// divided by w^degree above, so that no power leaves the number range.
Real ScaledValue(const Coefficients& c, Real w) {
  const size_t degree = c.size() - 1;
  Real r = 0;
  if (w <= 1) {
    r = c[degree];
    for (size_t k = degree; k-- > 0;) r = r * w + c[k];
  } else {
    const Real u = 1 / w;
    r = c[0];
    for (size_t k = 1; k <= degree; ++k) r = r * u + c[k];
  }
  return r;
}

int SignChanges(const Coefficients& c) {
  int changes = 0;
  int last = 0;
  for (Real v : c) {
    const int s = SignOf(v);
    if (s == 0) continue;
    if (last != 0 && s != last) ++changes;
    last = s;
  }
  return changes;
}

// The root between a and b, where the polynomial has the sign `signA` at a
// and the other sign or 0 at b: halves the bracket (by its geometric mean
// while it spans more than a factor of 2) until it cannot be halved further.
Real Bisect(const Coefficients& c, Real a, Real b, int signA) {
  for (int step = 0; step < 40000; ++step) {
    const Real mid = a > 0 && b > 2 * a ? std::sqrt(a) * std::sqrt(b) : a + (b - a) / 2;
    if (!(mid > a && mid < b)) break;
    const int s = SignOf(ScaledValue(c, mid));
    if (s == 0) return mid;
    if (s == signA) a = mid;
    else b = mid;
  }
  return a + (b - a) / 2;
}

// The roots from `low` to `high` (0 <= low), ascending, of a polynomial whose
// top coefficient is not 0: between two turning points (the roots of its
// derivative) it only rises or only falls, so a piece whose ends differ in
// sign holds exactly one root. With fewer than two sign changes among the
// coefficients there is at most one root above 0 and the sign changes across
// it (Descartes' rule of signs): the turning points are not needed. The
// turning points used go to `turnsUsed` when it is given.
void RootsBetween(const Coefficients& c, Real low, Real high, std::vector<Real>& roots,
                  std::vector<Real>* turnsUsed = nullptr) {
  const size_t degree = c.size() - 1;
  if (degree == 0) return;
  std::vector<Real> turns;
  if (SignChanges(c) >= 2) {
    Coefficients derivative(degree);
    for (size_t k = 1; k <= degree; ++k) derivative[k - 1] = c[k] * static_cast<Real>(k);
    Normalize(derivative);
    RootsBetween(derivative, low, high, turns);
  }
  if (turnsUsed) *turnsUsed = turns;
  turns.push_back(high);
  Real a = low;
  int signA = SignOf(ScaledValue(c, a));
  if (signA == 0) roots.push_back(a);
  for (Real b : turns) {
    if (!(b > a)) continue;
    const int signB = SignOf(ScaledValue(c, b));
    if (signB == 0) roots.push_back(b);
    else if (signA != 0 && signB != signA) roots.push_back(Bisect(c, a, b, signA));
    a = b;
    signA = signB;
  }
}

// The polynomial at w >= 0 over max(1, ref)^degree: near ref, values at
// neighbouring w on one scale, none of them beyond the number range. With
// `absolute` the sum of the terms' sizes, the scale of its rounding.
Real ValueNear(const Coefficients& c, Real w, Real ref, bool absolute = false) {
  const size_t degree = c.size() - 1;
  const Real scale = ref > 1 ? 1 / ref : 1;
  const Real v = w * scale;
  Real r = absolute ? std::fabs(c[degree]) : c[degree];
  Real power = 1;
  for (size_t k = degree; k-- > 0;) {
    power *= scale;
    r = r * v + (absolute ? std::fabs(c[k]) : c[k]) * power;
  }
  return r;
}

// Half a unit of the last place of a rate shown with 2 places in percent, as
// a growth factor 1 + rate: what the places shown can tell apart.
constexpr Real kHalfShownPlace = 0.00005L;

// How the value meets the target at a turning point t (a growth factor)
// within half a unit of the last place shown around it.
enum class TurnMeets {
  No,
  // Without crossing: the value misses the target by no more than it moves
  // within half a unit of the last place around t, so the places shown
  // cannot tell t from a rate: t is one rate.
  Touches,
  // Crossing it twice, the value at t past the target by no more than the
  // rounding of the flows in binary: a double rate that the rounding may
  // have split in two, t is one rate where the crossings lie next to it.
  CrossesWithinRounding,
};
TurnMeets MeetsAtTurn(const Coefficients& c, Real t) {
  const Real at = ValueNear(c, t, t);
  // Met exactly (the same rate found among the roots too is listed once).
  if (at == 0) return TurnMeets::Touches;
  const Real below = ValueNear(c, std::fmax(t - kHalfShownPlace, 0.0L), t);
  const Real above = ValueNear(c, t + kHalfShownPlace, t);
  const int sign = SignOf(at);
  if (SignOf(below) != SignOf(above) || SignOf(below) == 0) return TurnMeets::No;
  if (SignOf(below) == sign) {
    const bool near = std::fabs(at) <= std::fabs(below - at) && std::fabs(at) <= std::fabs(above - at);
    return near ? TurnMeets::Touches : TurnMeets::No;
  }
  // The flows come as doubles: each term carries a rounding of about one
  // unit in the last place of a double.
  const Real rounding = 4 * static_cast<Real>(c.size()) * std::numeric_limits<double>::epsilon() *
                        ValueNear(c, t, t, true);
  return std::fabs(at) <= rounding ? TurnMeets::CrossesWithinRounding : TurnMeets::No;
}

// The stream's value less `target`, times (1 + x)^count, as a polynomial in
// w = 1 + x: -target w^count + the sum of flow p times w^(count - p). Zero
// low coefficients (flows of 0 at the end) are factors of w, which no rate
// above -100 % makes 0: they are left out, like zero top coefficients. Empty
// when every coefficient is 0.
Coefficients StreamPolynomial(const double* flows, int count, double target) {
  Coefficients c(static_cast<size_t>(count) + 1);
  c[static_cast<size_t>(count)] = -target;
  for (int p = 1; p <= count; ++p) c[static_cast<size_t>(count - p)] = flows[p - 1];
  size_t first = 0;
  while (first < c.size() && c[first] == 0) ++first;
  c.erase(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(first));
  while (!c.empty() && c.back() == 0) c.pop_back();
  Normalize(c);
  return c;
}

// The sign of the stream's value less the target at the rate x (above -100 %,
// or at it as the limit from above).
int SignAt(const Coefficients& c, double x) {
  return c.empty() ? 0 : SignOf(ScaledValue(c, std::fmax(0.0L, 1 + static_cast<Real>(x))));
}

// True when the rate x (a fraction) is known to the places shown.
bool KnownToShownPlaces(const Coefficients& c, double x) {
  return KnownToPlacesShown([&](double percent) { return SignAt(c, percent / 100); }, x * 100);
}

// The design's rate iteration: Newton's method with a central-difference
// derivative (step 0.001) from 10 %, until two successive rates differ by no
// more than 0.00001. Fails where a rate comes so near -100 % that the
// derivative cannot be taken, where a value leaves the number range, or after
// kMaxRateSteps.
RateSolution PlainIteration(const std::function<double(double)>& f) {
  constexpr double h = 0.001;
  RateSolution s;
  double x = 0.10;
  double previous = 0;
  while (std::fabs(x - previous) > 0.00001) {
    if (s.iterations == kMaxRateSteps) return s;
    ++s.iterations;
    previous = x;
    if (!(previous - h > -1)) return s;
    x = previous - f(previous) * 0.002 / (f(previous + h) - f(previous - h));
    // Also a flat value: a division by zero.
    if (!std::isfinite(x)) return s;
  }
  s.rate = x;
  s.converged = true;
  return s;
}

// The listed rate nearest to x, by the growth factors 1 + rate; -1 when none.
int NearestRate(const std::vector<double>& rates, double x) {
  int nearest = -1;
  double distance = 0;
  for (size_t i = 0; i < rates.size(); ++i) {
    const double d = std::fabs(std::log1p(rates[i]) - std::log1p(x));
    if (nearest < 0 || d < distance) {
      nearest = static_cast<int>(i);
      distance = d;
    }
  }
  return nearest;
}

// The rates from `low` to `high`, ascending: where the value crosses the
// target, and where it touches it at a turning point (counted once, at the
// turning point). Rates that show the same figure are one.
std::vector<double> RatesBetween(const Coefficients& c, double low, double high) {
  std::vector<double> rates;
  if (c.size() < 2) return rates;
  const Real wLow = std::fmax(0.0L, 1 + static_cast<Real>(low));
  Real wHigh = 1 + static_cast<Real>(high);
  if (!(wHigh < 1e300L)) {
    // Every root above 0 lies below 1 + the largest lower coefficient over
    // the top one (Cauchy's bound).
    Real largest = 0;
    for (size_t k = 0; k + 1 < c.size(); ++k) largest = std::fmax(largest, std::fabs(c[k]));
    wHigh = std::fmin(1 + largest / std::fabs(c.back()), 1e300L);
  }
  std::vector<Real> roots, turns;
  if (wHigh > wLow) RootsBetween(c, wLow, wHigh, roots, &turns);
  for (Real t : turns) {
    if (!(t >= wLow && t <= wHigh)) continue;
    const TurnMeets meets = MeetsAtTurn(c, t);
    if (meets == TurnMeets::No) continue;
    if (meets == TurnMeets::CrossesWithinRounding) {
      // The two crossings beside t give way to t where they lie so close to
      // it that no two rates of different figures could: within a tenth of
      // half a unit of the last place. Farther apart they are two rates.
      // Where the search of the crossings saw none (its own sums of the
      // value put t on the other side), t is the rate.
      std::vector<Real> kept;
      int below = 0, above = 0;
      for (Real r : roots) {
        if (std::fabs(r - t) < kHalfShownPlace / 10) (r < t ? below : above) += 1;
        else kept.push_back(r);
      }
      if (below != above || below > 1) continue;
      roots = kept;
    }
    roots.push_back(t);
  }
  std::sort(roots.begin(), roots.end());
  // A growth factor so near 0 that 1 less it is -1 is no rate above -100 %.
  for (Real w : roots) {
    const double rate = static_cast<double>(w - 1);
    if (!(rate > -1)) continue;
    if (!rates.empty() && FormatReal(rates.back() * 100, 0, 2) == FormatReal(rate * 100, 0, 2)) continue;
    rates.push_back(rate);
  }
  return rates;
}

std::vector<double> InPercent(const std::vector<double>& rates) {
  std::vector<double> percent;
  for (double r : rates) percent.push_back(r * 100);
  return percent;
}

}  // namespace

std::vector<double> StreamRates(const double* flows, int count, double target, double low, double high,
                                bool* everyRate) {
  const Coefficients c = StreamPolynomial(flows, count, target);
  if (everyRate) *everyRate = c.empty();
  return RatesBetween(c, low, high);
}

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
  const Coefficients c = StreamPolynomial(flows, count, presentValue);
  result.everyRate = c.empty();
  // Every rate above -100 %, the shown one checked against them.
  const std::vector<double> rates = RatesBetween(c, -1, std::numeric_limits<double>::infinity());
  const std::function<double(double)> value = [&](double x) { return StreamValue(flows, count, x); };

  RateSolution s = PlainIteration([&](double x) { return value(x) - presentValue; });
  if (!s.converged) {
    const int plainSteps = s.iterations;
    s = SolveRate(value, presentValue);
    s.iterations += plainSteps;
  }
  result.iterations = s.iterations;

  bool found = false;
  double rate = 0;
  if (s.converged) {
    rate = s.rate;
    found = true;
    // Stopped short of the places shown, or at a rate where the value only
    // touches the present value (no sign change tells its places): the
    // listed rate it was coming to.
    if (!KnownToShownPlaces(c, rate)) {
      const int nearest = NearestRate(rates, rate);
      found = nearest >= 0;
      if (found) rate = rates[static_cast<size_t>(nearest)];
    }
  }
  std::vector<double> listed;
  for (double r : rates)
    if (r <= kTopRate) listed.push_back(r);
  if (!found && !listed.empty()) {
    rate = listed[static_cast<size_t>(NearestRate(listed, 0.10))];
    found = true;
  }
  if (found) {
    result.outcome = Outcome::Ok;
    result.ratePercent = rate * 100;
    // The rate shown is among those listed, also outside their range.
    bool listedAlready = false;
    for (double r : listed) listedAlready = listedAlready || FormatReal(r * 100, 0, 2) == FormatReal(rate * 100, 0, 2);
    if (!listedAlready) {
      size_t at = 0;
      while (at < listed.size() && listed[at] < rate) ++at;
      listed.insert(listed.begin() + static_cast<std::ptrdiff_t>(at), rate);
    }
  }
  result.ratesPercent = InPercent(listed);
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
    if (std::fabs(trialNpv) < 0.01 && high - low <= kIrrResolution && SameFiguresShown(low * 100, high * 100))
      break;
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
  e.ratesPercent = InPercent(StreamRates(inflows, count, investment, 0, kTopRate));
  return e;
}

}  // namespace calculator
