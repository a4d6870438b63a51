#include "cash_budget_math.h"

#include "calculator/forms/percent_total.h"

namespace calculator {

namespace {

void Accumulate(double& sum, const MonthTable& amounts, const MonthTable& percents, int k, int j,
                double total) {
  // At most one step per earlier month: the depth is bounded by the months.
  sum += amounts[j] * percents[k] / 100;
  total += percents[k];
  ++k;
  --j;
  if (j > 0 && k <= kMaxMonths && !PercentTotalComplete(total))
    Accumulate(sum, amounts, percents, k, j, total);
}

}  // namespace

void AccumulateReceipts(CashBudgetState& s, int m, int k, int j, double total) {
  Accumulate(s.totalReceipts[m], s.forecastSales, s.collectionPercent, k, j, total);
}

void AccumulateDisbursements(CashBudgetState& s, int m, int k, int j, double total) {
  Accumulate(s.totalDisbursements[m], s.purchaseAmounts, s.paymentPercent, k, j, total);
}

void ComputeCashBudget(CashBudgetState& s) {
  const int months = s.monthCount > kMaxMonths ? kMaxMonths : s.monthCount;
  for (int m = 1; m <= months; ++m) {
    s.totalReceipts[m] = 0;
    AccumulateReceipts(s, m, 1, m, 0);
    s.totalReceipts[m] += s.otherInflows[m];
    s.totalDisbursements[m] = 0;
    AccumulateDisbursements(s, m, 1, m, 0);
    s.totalDisbursements[m] += s.otherOutflows[m];
  }
  s.beginningCash[1] = s.beginningCashBalance;
  for (int m = 1; m <= months; ++m) {
    s.netCashFlow[m] = s.totalReceipts[m] - s.totalDisbursements[m];
    s.endingCash[m] = s.netCashFlow[m] + s.beginningCash[m];
    s.cashSurplus[m] = s.endingCash[m] - s.minimumCashBalance;
    if (m < months) s.beginningCash[m + 1] = s.endingCash[m];
  }
}

}  // namespace calculator
