#include "cash_flow_math.h"

namespace calculator {

double SaleTax(double sale, double book, double price, double belowBookRate,
               double capitalGainsRate, double ordinaryRate) {
  if (sale == book) return 0;
  if (sale < book) return (sale - book) * belowBookRate;
  if (sale > price) return capitalGainsRate * (sale - price) + ordinaryRate * (price - book);
  return ordinaryRate * (sale - book);
}

void ComputeInitialInvestment(CashFlowState& s) {
  const double tc = s.capitalGainsRate / 100;
  const double t = s.ordinaryRate / 100;
  s.oldSaleTax = SaleTax(s.oldSalePrice, s.oldBookValue, s.oldPurchasePrice,
                         s.oldDepreciable ? t : tc, tc, t);
  s.initialInvestment = s.newAssetCost + s.installationCost - s.oldSalePrice + s.oldSaleTax +
                        s.workingCapitalChange;
}

namespace {

// Operating cash inflows of one asset over the life; returns the sum of its
// depreciation percentages.
double ComputeInflows(AssetYears& years, int life, double base, double t) {
  double percentSum = 0;
  for (int y = 1; y <= life; ++y) {
    AssetYear& a = years[y];
    const double depreciation = a.percent * base / 100;
    a.inflow = (a.revenue - a.expenses - depreciation) * (1 - t) + depreciation;
    percentSum += a.percent;
  }
  return percentSum;
}

double NotBelowZero(double v) { return v < 0 ? 0 : v; }

}  // namespace

void ComputeRelevantCashFlows(CashFlowState& s) {
  const int life = s.projectLife > kMaxProjectLife ? kMaxProjectLife : s.projectLife;
  const double tc = s.capitalGainsRate / 100;
  const double t = s.ordinaryRate / 100;
  const double newBase = s.newAssetCost + s.installationCost;

  const double newPercent = ComputeInflows(s.newAssetYears, life, newBase, t);
  const double oldPercent = ComputeInflows(s.oldAssetYears, life, s.oldPurchasePrice, t);
  s.relevantCashFlow.fill(0);
  s.relevantCashFlow[0] = -s.initialInvestment;
  for (int y = 1; y <= life; ++y)
    s.relevantCashFlow[y] = s.newAssetYears[y].inflow - s.oldAssetYears[y].inflow;

  s.newFinalBookValue = NotBelowZero(newBase - newPercent / 100 * newBase);
  s.oldFinalBookValue = NotBelowZero(s.oldBookValue - oldPercent / 100 * s.oldPurchasePrice);
  s.oldFinalSaleTax = SaleTax(s.oldSaleProceeds, s.oldFinalBookValue, s.oldPurchasePrice, t, tc, t);
  s.newSaleTax = SaleTax(s.newSaleProceeds, s.newFinalBookValue, s.newAssetCost, t, tc, t);
  s.terminalCashFlow = s.newSaleProceeds - s.newSaleTax + s.workingCapitalChange -
                       s.oldSaleProceeds + s.oldFinalSaleTax;
  s.relevantCashFlow[life] += s.terminalCashFlow;
}

}  // namespace calculator
