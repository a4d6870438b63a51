#include "tutor/project_cash_flows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tutor/random.h"

namespace {

using tutor::CashFlowList;
using tutor::ProjectCashFlowInputs;
using tutor::RandomState;

// The 5-place present value factor in units of 0.00001, from its definition.
long long Factor(int rate, int year) {
  return static_cast<long long>(std::trunc(1e5 / std::pow(1 + rate / 100.0, year) + 0.5 + 1e-6));
}

RandomState Seeded(int start) {
  RandomState r;
  r.startingNumber = start;
  tutor::InitialiseRandom(r);
  return r;
}

bool Tens(double x) { return x == 10 * std::round(x / 10); }

struct Range {
  double low, high;
};
// Year weights and terminal shares (percent of the investment) by life.
constexpr Range kWeights[7] = {{0, 0}, {11.2, 16.8}, {20, 30}, {14.4, 21.6},
                               {9.6, 14.4}, {7.2, 10.8}, {7.2, 10.8}};
constexpr Range kTerminal[7] = {{0, 0},      {0, 0},      {48.8, 73.2}, {34.4, 51.6},
                                {24.8, 37.2}, {17.6, 26.4}, {10.4, 15.6}};

// Many projects of every life, rate and investment the problem kinds use,
// with targets from half the investment to one and a half times it.
TEST(ProjectCashFlows, PresentValueMeetsTheTargetWithinTheRounding) {
  RandomState inputs = Seeded(271828);
  for (int trial = 0; trial < 3000; ++trial) {
    const int n = 1 + trial % 6;
    const int k = static_cast<int>(tutor::RoundToPlaces(tutor::RandomUniform(inputs, 5, 25), 0));
    const long long investment =
        100 * static_cast<long long>(tutor::RandomUniform(inputs, 10, 100));
    const long long target =
        investment + static_cast<long long>(tutor::RandomUniform(inputs, -0.5, 0.5) * investment);
    CashFlowList flows{};
    for (int e = 22; e <= 42; ++e) flows[e] = 7;  // not the generator's: left alone
    RandomState r = Seeded(1000 + 7 * trial);
    ProjectCashFlowInputs in{static_cast<double>(n), static_cast<double>(k),
                             static_cast<double>(investment), static_cast<double>(target)};
    tutor::ProjectCashFlows result = tutor::GenerateProjectCashFlows(r, flows, in);
    SCOPED_TRACE("trial " + std::to_string(trial) + " n " + std::to_string(n) + " k " +
                 std::to_string(k));

    // Present value in units of 0.00001 from the flows and fresh factors.
    long long pv = 0, bound = 0;
    for (int i = 1; i <= n; ++i) {
      ASSERT_TRUE(Tens(flows[i])) << flows[i];
      pv += static_cast<long long>(flows[i]) * Factor(k, i);
      bound += 5 * Factor(k, i);
      // The stored present value is the flow times its factor.
      EXPECT_NEAR(flows[7 + i], flows[i] * Factor(k, i) / 1e5, 1e-7);
    }
    const double terminal = flows[n + 1];
    ASSERT_TRUE(Tens(terminal));
    EXPECT_EQ(result.terminalCashFlow, terminal);
    pv += static_cast<long long>(terminal) * Factor(k, n);
    EXPECT_NEAR(flows[n + 8], terminal * Factor(k, n) / 1e5, 1e-7);
    EXPECT_LE(std::llabs(pv - target * 100000), bound + 1);

    // The stored present values add up to that same present value, and the
    // shares of all n + 1 columns to 100 percent.
    double stored = 0, percent = 0;
    for (int c = 1; c <= n + 1; ++c) stored += flows[7 + c], percent += flows[14 + c];
    EXPECT_NEAR(stored, pv / 1e5, 1e-6);
    EXPECT_NEAR(percent, 100, 1e-9);
    EXPECT_NEAR(flows[14 + n + 1], flows[n + 8] / target * 100, 1e-9);

    // The terminal flow is its share of the investment, rounded to tens.
    if (n == 1) {
      EXPECT_EQ(terminal, 0);
    } else {
      EXPECT_GE(terminal, kTerminal[n].low / 100 * investment - 5);
      EXPECT_LE(terminal, kTerminal[n].high / 100 * investment + 5);
    }
    // The operating shares follow the year weights.
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) {
        double ratio = flows[14 + i] / flows[14 + j];
        EXPECT_GE(ratio, kWeights[i].low / kWeights[j].high - 1e-12);
        EXPECT_LE(ratio, kWeights[i].high / kWeights[j].low + 1e-12);
      }
    // With a target of at least the investment every flow is positive
    // (the terminal one from two years on).
    if (target >= investment) {
      for (int i = 1; i <= n; ++i) EXPECT_GT(flows[i], 0) << i;
      if (n >= 2) {
        EXPECT_GT(terminal, 0);
      }
    }
    // Entries beyond column n + 1 keep their 0 in every row; 22..42 are not touched.
    for (int c = n + 2; c <= 7; ++c)
      EXPECT_TRUE(flows[c] == 0 && flows[7 + c] == 0 && flows[14 + c] == 0) << c;
    for (int e = 22; e <= 42; ++e) EXPECT_EQ(flows[e], 7);
    // The texts: right-aligned in 9 columns, no decimals (the flows are
    // whole tens, the present values and shares are rounded).
    for (int t = 1; t <= 30; ++t) {
      char text[32];
      std::snprintf(text, sizeof text, "%9.0f", t > 21 ? 7.0 : flows[t]);
      ASSERT_EQ(result.cashFlowTexts[t].size(), 9u) << t;
      if (t <= 7 || t > 21)
        ASSERT_EQ(result.cashFlowTexts[t], text) << t;
      else
        ASSERT_NEAR(std::stod(result.cashFlowTexts[t]), flows[t], 0.5) << t;
    }
  }
}

// One year: the single flow carries the whole target.
TEST(ProjectCashFlows, OneYearCarriesTheWholeTarget) {
  struct Case {
    int rate;
    long long target;
  };
  for (Case c : {Case{10, 5000}, Case{5, 1234}, Case{25, 9999}, Case{17, 2600}}) {
    CashFlowList flows{};
    RandomState r = Seeded(c.rate * 1000 + 3);
    tutor::GenerateProjectCashFlows(r, flows, {1, static_cast<double>(c.rate), 4000.0,
                                               static_cast<double>(c.target)});
    // target / factor rounded half up to tens, in whole numbers.
    const long long f = Factor(c.rate, 1);
    const long long tens = (c.target * 100000 + 5 * f) / (10 * f);
    EXPECT_EQ(flows[1], 10.0 * tens) << c.rate;
    EXPECT_EQ(flows[2], 0);
    EXPECT_EQ(flows[9], 0);
    EXPECT_EQ(flows[16], 0);
    EXPECT_NEAR(flows[15], 100, 1e-9);
  }
  // 5000 at 10 percent: 5000 / 0.90909 = 5500.01 -> 5500.
  CashFlowList flows{};
  RandomState r = Seeded(1);
  tutor::GenerateProjectCashFlows(r, flows, {1, 10, 3000, 5000});
  EXPECT_EQ(flows[1], 5500);
  EXPECT_NEAR(flows[8], 4999.995, 1e-9);
}

// A target of 0 (never asked for by a problem kind) gives no nan or inf.
TEST(ProjectCashFlows, ZeroTargetStaysFinite) {
  CashFlowList flows{};
  RandomState r = Seeded(42);
  tutor::GenerateProjectCashFlows(r, flows, {4, 12, 3000, 0});
  for (int e = 1; e <= 21; ++e) EXPECT_TRUE(std::isfinite(flows[e])) << e;
  EXPECT_EQ(flows[1], 0);
  EXPECT_GT(flows[5], 0);  // the terminal flow is still its share of the investment
}

}  // namespace

namespace {

// A target below the terminal flow's present value (two years, a large
// terminal share, a target of half the investment) leaves the years a
// negative share: their flows are negative and still meet the target within
// 5 dollars a year.
TEST(ProjectCashFlows, TargetBelowTheTerminalValueGivesNegativeYears) {
  int seen = 0;
  for (int start = 1; start <= 400 && seen < 5; ++start) {
    CashFlowList flows{};
    RandomState r = Seeded(start);
    tutor::GenerateProjectCashFlows(r, flows, {2, 5, 10000, 5000});
    if (flows[3] * Factor(5, 2) / 1e5 <= 5000) continue;  // terminal value below the target
    ++seen;
    EXPECT_LT(flows[1], 0);
    EXPECT_LT(flows[2], 0);
    long long pv = static_cast<long long>(flows[1]) * Factor(5, 1) +
                   static_cast<long long>(flows[2] + flows[3]) * Factor(5, 2);
    EXPECT_LE(std::llabs(pv - 5000LL * 100000), 5 * (Factor(5, 1) + Factor(5, 2)) + 1) << start;
  }
  EXPECT_GT(seen, 0);
}

TEST(ProjectCashFlows, RoundingAwayFromZero) {
  struct Case {
    double x;
    int places;
    double expected;
  };
  for (Case c : {Case{-0.023, 2, -0.02}, Case{-0.025, 2, -0.03}, Case{0.025, 2, 0.03},
                 Case{-467.0894, 2, -467.09}, Case{-123, -1, -120}, Case{-125, -1, -130},
                 Case{124.9, -1, 120}, Case{0, 2, 0}})
    EXPECT_DOUBLE_EQ(tutor::RoundHalfAway(c.x, c.places), c.expected) << c.x;
  // Decimal halves held a hair below themselves in binary still round away
  // from zero, as the screen rounds them; so do sums that land below a half.
  for (Case c : {Case{2.675, 2, 2.68}, Case{1.005, 2, 1.01}, Case{-43.635, 2, -43.64},
                 Case{0.285, 2, 0.29}, Case{0.8227 * 2550, 2, 2097.89},
                 Case{-2000 + 0.90909 * 900 + 0.82645 * 1430, 2, 0.0}})
    EXPECT_DOUBLE_EQ(tutor::RoundHalfAway(c.x, c.places), c.expected) << c.x;
}

}  // namespace
