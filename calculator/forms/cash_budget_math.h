// The computation of the cash budget: each month's receipts from its own and
// earlier months' sales by the collection pattern, its disbursements by the
// payment pattern, the net cash flow, beginning and ending cash, and the
// financing required or the excess cash against the minimum balance.
#pragma once
#include <array>
#include <cstdint>

namespace calculator {

// Most months a budget holds.
inline constexpr int kMaxMonths = 50;

using MonthTable = std::array<double, kMaxMonths + 1>;  // entries 1..kMaxMonths

struct CashBudgetState {
  uint8_t monthCount = 0;  // 0..kMaxMonths
  double beginningCashBalance = 0;
  double minimumCashBalance = 0;
  // Entry 1: the part (percent) paid in the month itself; entry k: k - 1 months later.
  MonthTable collectionPercent{};
  MonthTable paymentPercent{};
  MonthTable forecastSales{};
  MonthTable otherInflows{};
  MonthTable purchaseAmounts{};
  MonthTable otherOutflows{};
  MonthTable totalReceipts{};
  MonthTable totalDisbursements{};
  MonthTable netCashFlow{};
  MonthTable beginningCash{};
  MonthTable endingCash{};
  MonthTable cashSurplus{};  // ending cash less the minimum: below 0, financing required
};

// One step of month m's receipts: entry k of the collection pattern applied
// to the sales of month j, then on to the month before while months and
// percentage are left (`total` is the percentage used so far).
void AccumulateReceipts(CashBudgetState& state, int m, int k, int j, double total);
// The same for the disbursements, from the purchases by the payment pattern.
void AccumulateDisbursements(CashBudgetState& state, int m, int k, int j, double total);

// All computed tables from the inputs.
void ComputeCashBudget(CashBudgetState& state);

}  // namespace calculator
