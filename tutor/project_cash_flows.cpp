#include "project_cash_flows.h"

#include <cmath>

#include "toolkit/number_format.h"
#include "tutor/financial_math.h"

namespace tutor {
namespace {

struct Weight {
  double low, high, mean, deviation;
};

// The shape of the operating inflows by year.
constexpr Weight kYearWeights[6] = {
    {11.2, 16.8, 14.0, 1.4}, {20, 30, 25, 2.5},    {14.4, 21.6, 18, 1.8},
    {9.6, 14.4, 12, 1.2},    {7.2, 10.8, 9, 0.9}, {7.2, 10.8, 9, 0.9},
};

// The terminal cash flow as a percent of the investment, by life (index n - 2).
constexpr Weight kTerminalShares[5] = {
    {48.8, 73.2, 61, 6.1}, {34.4, 51.6, 43, 4.3}, {24.8, 37.2, 31, 3.1},
    {17.6, 26.4, 22, 2.2}, {10.4, 15.6, 13, 1.3},
};

double Draw(RandomState& random, const Weight& w) {
  return RandomNormalInRange(random, w.low, w.high, w.mean, w.deviation);
}

// A share of the target in percent; 0 when there is no target to share.
double PercentOf(double presentValue, double target) {
  return target != 0 ? presentValue / target * 100 : 0;
}

}  // namespace

ProjectCashFlows GenerateProjectCashFlows(RandomState& random, CashFlowList& cashFlows,
                                          const ProjectCashFlowInputs& in) {
  ProjectCashFlows result;
  double whole = std::isfinite(in.years) ? std::trunc(in.years) : 1;
  const int n = whole < 1 ? 1 : whole > 6 ? 6 : static_cast<int>(whole);
  const double target = in.targetPresentValue;

  double w[7] = {};
  for (int k = 1; k <= 6; ++k) w[k] = Draw(random, kYearWeights[k - 1]);
  double weightSum = 0;
  for (int k = 1; k <= n; ++k) weightSum += w[k];
  const double f = PresentValueFactor(in.interestRate, n);

  const double share = n >= 2 ? Draw(random, kTerminalShares[n - 2]) : 0;
  const int t = n + 1;
  cashFlows[kCashFlowRow + t] = RoundToPlaces(share / 100 * in.initialInvestment, -1);
  cashFlows[kPresentValueRow + t] = cashFlows[kCashFlowRow + t] * f;
  cashFlows[kPercentRow + t] = PercentOf(cashFlows[kPresentValueRow + t], target);
  const double left = 100 - cashFlows[kPercentRow + t];

  for (int k = 1; k <= n; ++k) {
    const double percent = weightSum != 0 ? left * w[k] / weightSum : 0;
    const double factor = PresentValueFactor(in.interestRate, k);
    const double wanted = percent / 100 * target;
    // A target below the terminal flow's present value leaves a negative
    // share for the years; their flows round away from zero like the others.
    const double flow = factor != 0 ? RoundHalfAway(wanted / factor, -1) : 0;
    cashFlows[kCashFlowRow + k] = flow;
    cashFlows[kPresentValueRow + k] = factor * flow;
    cashFlows[kPercentRow + k] = percent;
  }

  result.terminalCashFlow = cashFlows[kCashFlowRow + t];
  for (int k = 1; k <= 30; ++k) result.cashFlowTexts[k] = toolkit::FormatNumber(cashFlows[k], 9, 0);
  return result;
}

}  // namespace tutor
