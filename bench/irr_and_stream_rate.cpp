// The IRR bisection of the capital budgeting techniques form and the rate
// iteration of the mixed stream form over a spread of streams: lengths 1 to
// 100 periods, rates 0.5 % to 80 %, four shapes of flows (level, rising,
// falling, uneven with zeros). Each stream's investment (or present value) is
// its value at the rate, so the rate found should be that rate. Reports
// steps per solve, time per solve, how many were not found, and the worst
// distance from the rate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calculator/forms/stream_math.h"

namespace {

struct Case {
  std::vector<double> flows;
  double rate;    // a fraction
  double target;  // the stream's value at the rate
};

std::vector<double> Shape(int shape, int n, double scale) {
  std::vector<double> flows;
  for (int p = 1; p <= n; ++p) {
    double f = 0;
    switch (shape) {
      case 0: f = 1000; break;
      case 1: f = 200 + 50.0 * p; break;
      case 2: f = 100.0 * (n - p + 1); break;
      default: f = p % 7 == 0 ? 0 : (p * 37) % 500 + 25; break;
    }
    flows.push_back(f * scale);
  }
  return flows;
}

std::vector<Case> Cases(double scale) {
  const double rates[] = {0.005, 0.01, 0.02, 0.03, 0.05, 0.075, 0.10, 0.125, 0.15,
                          0.20,  0.25, 0.30, 0.40, 0.50, 0.60,  0.70,  0.80};
  std::vector<Case> cases;
  for (double r : rates)
    for (int n = 1; n <= 100; ++n)
      for (int shape = 0; shape < 4; ++shape) {
        Case c{Shape(shape, n, scale), r, 0};
        c.target = calculator::StreamValue(c.flows.data(), n, r);
        cases.push_back(c);
      }
  return cases;
}

struct Tally {
  long steps = 0, solves = 0;
  int maxSteps = 0, notFound = 0;
  double worst = 0;
  void Add(int steps_, bool found, double rate, double expected) {
    steps += steps_;
    ++solves;
    maxSteps = std::max(maxSteps, steps_);
    if (!found) ++notFound;
    else worst = std::max(worst, std::fabs(rate - expected));
  }
  void Report(benchmark::State& state, size_t cases) const {
    state.SetItemsProcessed(solves);
    state.counters["cases"] = static_cast<double>(cases);
    state.counters["steps_mean"] = static_cast<double>(steps) / static_cast<double>(solves);
    state.counters["steps_max"] = maxSteps;
    state.counters["not_found"] = static_cast<double>(notFound) / static_cast<double>(state.iterations());
    state.counters["worst_rate_error"] = worst;
    state.counters["ns_per_solve"] = benchmark::Counter(
        static_cast<double>(solves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
};

void Bisection(benchmark::State& state, double scale) {
  const std::vector<Case> cases = Cases(scale);
  Tally t;
  for (auto _ : state) {
    for (const Case& c : cases) {
      const int n = static_cast<int>(c.flows.size());
      double total = 0;
      for (double f : c.flows) total += f;
      auto s = calculator::SolveIrrBisection(c.flows.data(), n, c.target, total);
      benchmark::DoNotOptimize(s);
      t.Add(s.steps, s.outcome == calculator::Outcome::Ok, s.rate, c.rate);
    }
  }
  t.Report(state, cases.size());
}

void StreamRate(benchmark::State& state, double scale) {
  const std::vector<Case> cases = Cases(scale);
  Tally t;
  for (auto _ : state) {
    for (const Case& c : cases) {
      auto s = calculator::SolveStreamRate(c.flows.data(), static_cast<int>(c.flows.size()), c.target);
      benchmark::DoNotOptimize(s);
      t.Add(s.iterations, s.outcome == calculator::Outcome::Ok, s.ratePercent / 100, c.rate);
    }
  }
  t.Report(state, cases.size());
}

void BM_IrrBisection(benchmark::State& state) { Bisection(state, 1); }
// Amounts of 1E12 times as much: the NPV never comes within a cent of 0 and
// the bracket is halved until it cannot be halved any more.
void BM_IrrBisectionHugeAmounts(benchmark::State& state) { Bisection(state, 1e12); }
void BM_MixedStreamRate(benchmark::State& state) { StreamRate(state, 1); }
void BM_MixedStreamRateHugeAmounts(benchmark::State& state) { StreamRate(state, 1e12); }

// Every rate of a stream whose flows change sign at every period (the most
// turning points to find), 100 periods: the listing the capital budgeting and
// mixed stream forms add to their search.
void BM_EveryRateOfAStreamChangingSignEachPeriod(benchmark::State& state) {
  std::vector<double> flows;
  for (int p = 1; p <= 100; ++p) flows.push_back((p % 2 == 0 ? -1 : 1) * (1000.0 + 37 * ((p * 13) % 17)));
  size_t rates = 0;
  for (auto _ : state) {
    auto r = calculator::StreamRates(flows.data(), 100, 500, -1, calculator::kTopRate);
    rates = r.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["rates"] = static_cast<double>(rates);
}

BENCHMARK(BM_IrrBisection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryRateOfAStreamChangingSignEachPeriod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IrrBisectionHugeAmounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedStreamRate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedStreamRateHugeAmounts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
