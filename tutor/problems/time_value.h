// The seven time value of money problem kinds: future and present value of a
// single amount and of an annuity, present value of a mixed stream, deposits
// to accumulate a sum and loan amortization, each solved with 5-place
// interest factors and with the 3-place factors of a printed table.
#pragma once
#include <initializer_list>
#include <string_view>

#include "toolkit/toolkit.h"
#include "tutor/random.h"

namespace tutor {

struct Tutor;
struct ProblemState;

// Problem numbers of the seven kinds.
inline constexpr int kPresentValueSingleAmountNumber = 1;
inline constexpr int kPresentValueAnnuityNumber = 2;
inline constexpr int kPresentValueMixedStreamNumber = 3;
inline constexpr int kLoanAmortizationNumber = 4;
inline constexpr int kFutureValueSingleAmountNumber = 6;
inline constexpr int kFutureValueAnnuityNumber = 7;
inline constexpr int kDepositsToAccumulateSumNumber = 9;

// The drawn inputs of one problem: an amount (none for the mixed stream),
// a whole rate in percent and a whole number of years.
struct TimeValueInputs {
  ValueSlot amount;
  ValueSlot rate;
  ValueSlot years;
};

// Draws the inputs of a kind in the order amount, rate, years. The annuity
// kinds draw the years again (alone) while they exceed 8; the mixed stream
// uses at most 5 years.
TimeValueInputs DrawTimeValueInputs(RandomState& random, int problemNumber);

// The 5-place factor of a kind and both solutions built on it.
struct TimeValueSolution {
  double factor = 0;
  double calculatorSolution = 0;
  double tableSolution = 0;
  double exactSolution = 0;  // with the unrounded factor
};
// For every kind but the mixed stream.
TimeValueSolution SolveTimeValue(int problemNumber, double amount, double ratePercent,
                                 double years);
// The mixed stream: draws the cash flows of years 1..count into the shared
// list and sums both present values (factor left at 0).
TimeValueSolution BuildMixedStream(RandomState& random, ProblemState& problem, double ratePercent,
                                   int count);

// Up to nine texts, right-aligned in 9 columns at valueColumn on rows 4 to 12;
// empty texts are skipped (their row is left as it is).
void ShowValueTexts(toolkit::Toolkit& tk, std::initializer_list<std::string_view> texts);
// "YEAR   CASH FLOW" at cashFlowTableRow, one line per cash flow below it;
// then cashFlowTableRow moves past the table.
void ShowCashFlowTable(toolkit::Toolkit& tk, ProblemState& problem);

// The problem kinds the time value of money submenu starts.
void FutureValueSingleAmount(Tutor& tutor);
void FutureValueAnnuity(Tutor& tutor);
void PresentValueSingleAmount(Tutor& tutor);
void PresentValueMixedStream(Tutor& tutor);
void PresentValueAnnuity(Tutor& tutor);
void DepositsToAccumulateSum(Tutor& tutor);
void LoanAmortization(Tutor& tutor);

}  // namespace tutor
