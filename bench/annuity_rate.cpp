// The annuity-rate solver of the time value of money form over a spread of
// cases: rates 0.5 % to 50 %, periods 1 to 99 (and long annuities of 100 to
// 480 periods), future value (ordinary and due) and present value given.
// Reports steps per solve and time per solve; also the form's whole rate
// search, over the spread and near -100 %.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calculator/forms/time_value_math.h"

namespace {

using calculator::AnnuityFactorKind;

struct Case {
  AnnuityFactorKind kind;
  double rate;
  double n;
  double target;
};

std::vector<Case> Cases(AnnuityFactorKind kind) {
  const double rates[] = {0.005, 0.01, 0.02, 0.03, 0.05, 0.075, 0.10, 0.125,
                          0.15,  0.20, 0.25, 0.30, 0.35, 0.40,  0.45, 0.50};
  std::vector<Case> cases;
  for (double r : rates)
    for (int n = 1; n <= 99; ++n) {
      // One period of an ordinary annuity fixes no rate (its factor is 1 at every rate).
      if (kind == AnnuityFactorKind::FutureOrdinary && n == 1) continue;
      cases.push_back({kind, r, static_cast<double>(n), calculator::AnnuityFactor(kind, r, n)});
    }
  return cases;
}

// Long annuities (monthly over 10 to 40 years and more): periods 100 to 480.
std::vector<Case> LongCases(AnnuityFactorKind kind) {
  const double rates[] = {0.001, 0.0025, 0.005, 0.0075, 0.01, 0.015, 0.02, 0.03,
                          0.05,  0.10,   0.20,  0.30,   0.40, 0.50};
  std::vector<Case> cases;
  for (double r : rates)
    for (int n = 100; n <= 480; n += 20)
      cases.push_back({kind, r, static_cast<double>(n), calculator::AnnuityFactor(kind, r, n)});
  return cases;
}

void SolveCases(benchmark::State& state, const std::vector<Case>& cases) {
  long steps = 0, solves = 0;
  int maxSteps = 0, failures = 0;
  double worstError = 0;
  for (auto _ : state) {
    for (const Case& c : cases) {
      auto s = calculator::SolveAnnuityRate(c.kind, c.target, c.n);
      benchmark::DoNotOptimize(s);
      steps += s.iterations;
      ++solves;
      maxSteps = std::max(maxSteps, s.iterations);
      if (!s.converged) ++failures;
      else worstError = std::max(worstError, std::fabs(s.rate - c.rate));
    }
  }
  state.SetItemsProcessed(solves);
  state.counters["cases"] = static_cast<double>(cases.size());
  state.counters["steps_mean"] = static_cast<double>(steps) / static_cast<double>(solves);
  state.counters["steps_max"] = maxSteps;
  state.counters["not_found"] = static_cast<double>(failures) / static_cast<double>(state.iterations());
  state.counters["worst_rate_error"] = worstError;
  state.counters["ns_per_solve"] = benchmark::Counter(
      static_cast<double>(solves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void SolveSpread(benchmark::State& state, AnnuityFactorKind kind) { SolveCases(state, Cases(kind)); }

void BM_FutureValueOrdinary(benchmark::State& state) { SolveSpread(state, AnnuityFactorKind::FutureOrdinary); }
void BM_FutureValueDue(benchmark::State& state) { SolveSpread(state, AnnuityFactorKind::FutureDue); }
void BM_PresentValue(benchmark::State& state) { SolveSpread(state, AnnuityFactorKind::Present); }

void BM_LongFutureValueOrdinary(benchmark::State& state) {
  SolveCases(state, LongCases(AnnuityFactorKind::FutureOrdinary));
}
void BM_LongPresentValue(benchmark::State& state) { SolveCases(state, LongCases(AnnuityFactorKind::Present)); }

// One case that has no rate (a future value of -331 from payments of 100 over
// 3 periods): how many steps the iteration takes to give up, shown as the
// "steps" counter. It stops long before the step limit, once a step towards
// -100 % has been halved down to the stopping distance.
void BM_NoRate(benchmark::State& state) {
  int steps = 0;
  for (auto _ : state) {
    auto s = calculator::SolveAnnuityRate(AnnuityFactorKind::FutureOrdinary, -3.31, 3);
    benchmark::DoNotOptimize(s);
    steps = s.iterations;
  }
  state.counters["steps"] = steps;
}

// The form's whole rate search (the iteration, the check of the places
// shown, and where that fails the search of every rate) over the spread, and
// near -100 %: rates of -99 % to -99.99 % over 1 to 3 periods, where the
// iteration often stops short and the search of every rate runs.
void FormRate(benchmark::State& state, const std::vector<Case>& cases) {
  long solves = 0;
  int failures = 0;
  for (auto _ : state) {
    failures = 0;
    for (const Case& c : cases) {
      calculator::TimeValueState s;
      s.flowKind = c.kind == AnnuityFactorKind::FutureDue ? 3 : 2;
      s.findWhat = 1;
      s.knownIsFuture = c.kind != AnnuityFactorKind::Present;
      s.periods = c.n;
      s.payment = 1;
      (s.knownIsFuture ? s.futureValue : s.presentValue) = c.target;
      const calculator::Outcome outcome = calculator::ComputeTimeValue(s);
      benchmark::DoNotOptimize(s);
      ++solves;
      if (outcome != calculator::Outcome::Ok) ++failures;
    }
  }
  state.counters["cases"] = static_cast<double>(cases.size());
  state.counters["not_found"] = failures;
  state.counters["ns_per_solve"] = benchmark::Counter(
      static_cast<double>(solves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::vector<Case> NearMinus100() {
  std::vector<Case> cases;
  for (AnnuityFactorKind kind : {AnnuityFactorKind::FutureOrdinary, AnnuityFactorKind::FutureDue,
                                 AnnuityFactorKind::Present})
    for (double r : {-0.99, -0.995, -0.999, -0.9995, -0.9999})
      for (int n = 1; n <= 3; ++n) {
        if (kind == AnnuityFactorKind::FutureOrdinary && n == 1) continue;
        cases.push_back({kind, r, static_cast<double>(n), calculator::AnnuityFactor(kind, r, n)});
      }
  return cases;
}

void BM_FormRateSpread(benchmark::State& state) {
  std::vector<Case> cases = Cases(AnnuityFactorKind::FutureOrdinary);
  for (AnnuityFactorKind kind : {AnnuityFactorKind::FutureDue, AnnuityFactorKind::Present}) {
    const std::vector<Case> more = Cases(kind);
    cases.insert(cases.end(), more.begin(), more.end());
  }
  FormRate(state, cases);
}
void BM_FormRateNearMinus100(benchmark::State& state) { FormRate(state, NearMinus100()); }

BENCHMARK(BM_FutureValueOrdinary);
BENCHMARK(BM_FutureValueDue);
BENCHMARK(BM_PresentValue);
BENCHMARK(BM_LongFutureValueOrdinary);
BENCHMARK(BM_LongPresentValue);
BENCHMARK(BM_NoRate);
BENCHMARK(BM_FormRateSpread);
BENCHMARK(BM_FormRateNearMinus100);

}  // namespace

BENCHMARK_MAIN();
