// The bond yield bisection of the cost of debt form over a spread of bonds:
// maturities 1 to 40 periods, coupons 0 to 20 % in steps of 1 %, proceeds 50 %
// to 150 % of par in steps of 5 % (and long bonds of 41 to 255 periods).
// Reports mean and maximum steps, time per solve, how many were not found,
// and of those how many lie below the searched range (proceeds above par
// plus every coupon: a yield below 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calculator/forms/cost_of_capital_math.h"

namespace {

struct Bond {
  double par, proceeds, coupon;
  int periods;
};

std::vector<Bond> Spread(int firstPeriods, int lastPeriods, int periodStep) {
  std::vector<Bond> bonds;
  for (int n = firstPeriods; n <= lastPeriods; n += periodStep)
    for (int c = 0; c <= 20; ++c)
      for (int p = 50; p <= 150; p += 5) bonds.push_back({1000, 10.0 * p, static_cast<double>(c), n});
  return bonds;
}

void Solve(benchmark::State& state, const std::vector<Bond>& bonds) {
  long steps = 0, solves = 0, found = 0;
  int maxSteps = 0, notFound = 0, belowRange = 0, atLowest = 0;
  double worstGap = 0;  // |price at the yield found - proceeds| / proceeds
  for (auto _ : state) {
    notFound = belowRange = atLowest = 0;
    for (const Bond& b : bonds) {
      auto s = calculator::SolveBondYield(b.par, b.proceeds, b.coupon, b.periods);
      benchmark::DoNotOptimize(s);
      ++solves;
      if (s.outcome != calculator::Outcome::Ok) {
        ++notFound;
        if (b.proceeds > b.par + b.periods * b.par * b.coupon / 100) ++belowRange;
        continue;
      }
      if (s.steps == 0) {  // a yield from 0 up to the lowest yield searched
        ++atLowest;
        continue;
      }
      ++found;
      steps += s.steps;
      maxSteps = std::max(maxSteps, s.steps);
      const double gap = calculator::BondPriceGap(b.par, b.par * b.coupon / 100, b.periods, b.proceeds, s.yield);
      worstGap = std::max(worstGap, std::fabs(gap) / b.proceeds);
    }
  }
  state.SetItemsProcessed(solves);
  state.counters["bonds"] = static_cast<double>(bonds.size());
  // Steps of the yields found by bisection (a bond with no yield in the range,
  // or one from 0 up to the lowest yield, is told by the price at the ends of
  // the range, without a step).
  state.counters["steps_mean"] = found > 0 ? static_cast<double>(steps) / static_cast<double>(found) : 0.0;
  state.counters["steps_max"] = maxSteps;
  state.counters["not_found"] = notFound;
  state.counters["not_found_yield_below_0"] = belowRange;
  state.counters["yield_0_to_lowest"] = atLowest;
  state.counters["worst_price_gap"] = worstGap;
  state.counters["ns_per_solve"] = benchmark::Counter(
      static_cast<double>(solves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Maturities1To40(benchmark::State& state) { Solve(state, Spread(1, 40, 1)); }
void BM_LongMaturities41To255(benchmark::State& state) { Solve(state, Spread(41, 255, 2)); }

BENCHMARK(BM_Maturities1To40);
BENCHMARK(BM_LongMaturities41To255);

}  // namespace

BENCHMARK_MAIN();
