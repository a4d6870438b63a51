#include "time_value.h"

#include <string>
#include <tuple>

#include "toolkit/display.h"
#include "toolkit/key_reader.h"
#include "toolkit/number_format.h"
#include "tutor/financial_math.h"
#include "tutor/problem_run.h"
#include "tutor/problem_screen.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

using toolkit::DrawHorizontalLine;
using toolkit::FormatInteger;
using toolkit::FormatNumber;
using toolkit::FormatNumberTrimmed;
using toolkit::WriteAt;
using toolkit::WriteCentred;

// The shared list holds entries 1..42.
constexpr int kCashFlowCapacity =
    static_cast<int>(std::tuple_size_v<decltype(ProblemState::cashFlows)>) - 1;

// The title and labels of each kind, and how its amount and years are drawn.
struct KindText {
  int problemNumber;
  const char* title;
  const char* amountLabel;  // row 4; null for the mixed stream
  const char* rateLabel;    // row 6 (row 4 for the mixed stream)
  double amountHigh;        // amount drawn from U(100, amountHigh)
  double yearsHigh;         // years drawn from U(2, yearsHigh)
  int yearsLimit;           // years drawn again while above this (0: no limit)
};

constexpr const char* kInterestRate = "ANNUAL INTEREST RATE..  ";
constexpr const char* kDiscountRate = "ANNUAL DISCOUNT RATE..  ";
constexpr const char* kYearsLabel = "NUMBER OF YEARS.......  ";

constexpr KindText kKinds[] = {
    {kFutureValueSingleAmountNumber, "FUTURE VALUE OF A SINGLE AMOUNT", "PRESENT VALUE.........",
     kInterestRate, 10000, 20, 0},
    {kFutureValueAnnuityNumber, "FUTURE VALUE OF AN ORDINARY ANNUITY", "END-OF-YR ANNUITY PMT.",
     kInterestRate, 5000, 10, 8},
    {kPresentValueSingleAmountNumber, "PRESENT VALUE OF A SINGLE AMOUNT", "FUTURE VALUE .........",
     kDiscountRate, 50000, 20, 0},
    {kPresentValueMixedStreamNumber, "PRESENT VALUE OF A MIXED STREAM", nullptr, kDiscountRate, 0,
     12, 0},
    {kPresentValueAnnuityNumber, "PRESENT VALUE OF AN ANNUITY", "ANNUITY PAYMENT.......",
     kDiscountRate, 10000, 10, 8},
    {kDepositsToAccumulateSumNumber, "DEPOSITS TO ACCUMULATE A SUM", "AMT TO BE ACCUMULATED.",
     kInterestRate, 5000, 20, 0},
    {kLoanAmortizationNumber, "LOAN AMORTIZATION", "LOAN AMOUNT (PVA).....", kInterestRate, 50000,
     6, 0},
};

const KindText& Kind(int problemNumber) {
  for (const auto& k : kKinds)
    if (k.problemNumber == problemNumber) return k;
  return kKinds[0];
}

std::string Question(int problemNumber, double amount) {
  switch (problemNumber) {
    case kPresentValueSingleAmountNumber:
      return "CALCULATE THE PRESENT VALUE OF $" + FormatNumber(amount, 5, 0);
    case kPresentValueAnnuityNumber:
      return "CALCULATE THE PRESENT VALUE OF ANNUITY";
    case kPresentValueMixedStreamNumber:
      return "CALCULATE THE PRESENT VALUE OF THE MIXED STREAM";
    case kLoanAmortizationNumber:
      return "CALCULATE THE ANNUAL PAYMENT";
    case kFutureValueSingleAmountNumber:
      return "CALCULATE THE FUTURE VALUE OF $" + FormatNumber(amount, 5, 0);
    case kFutureValueAnnuityNumber:
      return "CALCULATE THE FUTURE VALUE OF ANNUITY";
    case kDepositsToAccumulateSumNumber:
      return "CALCULATE THE ANNUAL END-OF-YEAR DEPOSIT";
    default:
      return "";
  }
}

// One run of a kind: the drawn inputs and the 5-place factor of the
// problem, kept for the detail screens.
class TimeValueProblem : public Problem {
 public:
  explicit TimeValueProblem(int number) : problemNumber(number) {}
  int Number() const override { return problemNumber; }
  void ShowDataLabels(Tutor& tutor) override;
  void GenerateData(Tutor& tutor) override;
  void ShowDataValues(Tutor& tutor) override;
  void AskQuestion(Tutor& tutor) override;
  void ComputeSolution(Tutor& tutor) override;
  void ShowResultPanel(Tutor& tutor) override;
  void ShowSolutionDetail(Tutor& tutor) override;

  int problemNumber;
  TimeValueInputs inputs;
  double problemFactor = 0;
};

double Amount(const TimeValueProblem& run) { return run.inputs.amount.value; }
double Rate(const TimeValueProblem& run) { return run.inputs.rate.value; }
double Years(const TimeValueProblem& run) { return run.inputs.years.value; }
int WholeYears(const TimeValueProblem& run) { return static_cast<int>(run.inputs.years.value); }

void ShowLabels(Tutor& tutor, const TimeValueProblem& run) {
  toolkit::Toolkit& tk = tutor.tk;
  const KindText& kind = Kind(run.problemNumber);
  ShowProblemTitle(tutor, kind.title);
  const int column = tk.display.labelColumn;
  if (kind.amountLabel == nullptr) {
    WriteAt(tk, column, 4, kind.rateLabel);
    return;
  }
  WriteAt(tk, column, 4, kind.amountLabel);
  WriteAt(tk, column, 5, kYearsLabel);
  WriteAt(tk, column, 6, kind.rateLabel);
}

void ShowValues(Tutor& tutor, const TimeValueProblem& run) {
  toolkit::Toolkit& tk = tutor.tk;
  if (run.problemNumber == kPresentValueMixedStreamNumber) {
    WriteAt(tk, tk.display.valueColumn, 4, FormatNumber(Rate(run), 5, 0));
    tutor.problem.cashFlowTableRow = 6;
    ShowCashFlowTable(tk, tutor.problem);
    return;
  }
  ShowValueTexts(tk, {run.inputs.amount.text, run.inputs.years.text, run.inputs.rate.text});
}

// "(1 + ." and the 2-wide rate: a rate below 10 gets its blank filled with
// "0", so 8 percent reads .08.
std::string RateTerm(double rate) { return "(1 + ." + FormatNumber(rate, 2, 0) + ")"; }
void FillRateZero(toolkit::Toolkit& tk, int column, int row, double rate) {
  if (rate < 10) WriteAt(tk, column, row, "0");
}

void DetailPresentValueSingleAmount(Tutor& tutor, TimeValueProblem& run) {
  toolkit::Toolkit& tk = tutor.tk;
  const double f5 = run.problemFactor;
  StartDetail(tutor, run, 7);
  WriteAt(tk, 3, 9, "Step 1:");
  WriteAt(tk, 48, 11, "1");
  WriteAt(tk, 3, 12, "(P)resent (V)alue (I)nterest (F)actor = ");
  DrawHorizontalLine(tk, 43, 12, 11);
  WriteAt(tk, 54, 12, " = " + FormatNumberTrimmed(f5, 9, 5));
  WriteAt(tk, 52, 13, FormatNumber(Years(run), 2, 0));
  WriteAt(tk, 43, 14, RateTerm(Rate(run)));
  FillRateZero(tk, 49, 14, Rate(run));
  WriteAt(tk, 3, 16, "Step 2:");
  WriteAt(tk, 3, 18, "Present Value = Future Value *  PVIF");
  WriteAt(tk, 3, 19,
          FormatNumber(tutor.problem.calculatorSolution, 13, 2) + " = " +
              FormatNumber(Amount(run), 12, 2) + " * " + FormatNumber(f5, 7, 5));
  toolkit::PressAnyKey(tk);
}

void DetailPresentValueAnnuity(Tutor& tutor, TimeValueProblem& run) {
  toolkit::Toolkit& tk = tutor.tk;
  const double f5 = run.problemFactor;
  const int n = WholeYears(run);
  StartDetail(tutor, run, 7);
  WriteAt(tk, 3, 8, "Step 1:     YEAR       PVIF");
  double sum = 0;
  for (int i = 1; i <= n; ++i) {
    double f = PresentValueFactor(Rate(run), i);
    sum += f;
    WriteAt(tk, 17, 8 + i, FormatInteger(i, 1));
    WriteAt(tk, 24, 8 + i, FormatNumber(f, 7, 5));
  }
  DrawHorizontalLine(tk, 24, 9 + n, 7);
  WriteAt(tk, 23, 10 + n, FormatNumber(sum, 8, 5) + " = (P)resent (V)alue (I)nterest (F)actor");
  WriteAt(tk, 34, 11 + n, "of an (A)nnuity");
  WriteAt(tk, 3, 13 + n, "Step 2:");
  WriteAt(tk, 3, 14 + n, "(P)resent (V)alue of (A)nnuity = Annuity Payment *   PVIFA");
  WriteAt(tk, 3, 15 + n,
          FormatNumber(tutor.problem.calculatorSolution, 30, 2) + " = " +
              FormatNumber(Amount(run), 15, 2) + " * " + FormatNumber(f5, 8, 5));
  toolkit::PressAnyKey(tk);
}

void DetailPresentValueMixedStream(Tutor& tutor, TimeValueProblem& run) {
  toolkit::Toolkit& tk = tutor.tk;
  ProblemState& problem = tutor.problem;
  StartDetail(tutor, run);
  DrawHorizontalLine(tk, 21, 12, 40);
  WriteAt(tk, 20, 14, "                           PRESENT VALUE");
  WriteAt(tk, 20, 15, "YEAR   CASH FLOW    PVIF  (CASHFLOW*PVIF)");
  double sum = 0;
  int row = 16;
  for (int i = 1; i <= problem.cashFlowCount; ++i, ++row) {
    double f = PresentValueFactor(Rate(run), i);
    double product = problem.cashFlows[i] * f;
    sum += product;
    WriteAt(tk, 21, row,
            FormatInteger(i, 2) + FormatNumber(problem.cashFlows[i], 12, 0) +
                FormatNumber(f, 11, 5) + FormatNumber(product, 12, 2));
  }
  DrawHorizontalLine(tk, 49, row, 9);
  WriteAt(tk, 16, row + 1, "Present Value of Mixed Stream = " + FormatNumber(sum, 10, 2));
  toolkit::PressAnyKey(tk);
}

void LoanSchedule(Tutor& tutor, const TimeValueProblem& run) {
  toolkit::Toolkit& tk = tutor.tk;
  const double amount = Amount(run);
  const double rate = Rate(run);
  const int n = WholeYears(run);
  const double payment = tutor.problem.calculatorSolution;
  toolkit::ClearScreen(tk);
  WriteCentred(tk, 3, "LOAN AMORTIZATION SCHEDULE FOR");
  WriteCentred(tk, 4,
               "$" + FormatNumberTrimmed(amount, 9, 2) + "; " + FormatNumberTrimmed(rate, 2, 0) +
                   "%" + "; " + FormatNumberTrimmed(Years(run), 2, 0) + "-Year Repayment Period");
  WriteAt(tk, 6, 6, "                             BEGINNING         PAYMENTS        END OF");
  WriteAt(tk, 6, 7, "                              OF YEAR    ------------------     YEAR");
  WriteAt(tk, 6, 8, "END-OF-YEAR   LOAN PAYMENT   PRINCIPAL   INTEREST PRINCIPAL   PRINCIPAL");
  WriteAt(tk, 6, 9, "-----------   ------------   ---------   -------- ---------   ---------");
  double balance = amount;
  double totalInterest = 0;
  double totalPrincipal = 0;
  for (int i = 1; i <= n; ++i) {
    double interest = RoundToPlaces(balance * rate / 100, 2);
    double principal = payment - interest;
    double endBalance = balance - principal;
    WriteAt(tk, 11, 9 + i,
            FormatInteger(i, 2) + FormatNumber(payment, 18, 2) + FormatNumber(balance, 12, 2) +
                FormatNumber(interest, 12, 2) + FormatNumber(principal, 10, 2) +
                FormatNumber(endBalance, 12, 2));
    totalInterest += interest;
    totalPrincipal += principal;
    balance = endBalance;
  }
  WriteAt(tk, 11, 11 + n,
          "TOTALS                            " + FormatNumber(totalInterest, 10, 2) +
              FormatNumber(totalPrincipal, 10, 2));
  toolkit::PressAnyKey(tk);
}

void DetailLoanAmortization(Tutor& tutor, TimeValueProblem& run) {
  toolkit::Toolkit& tk = tutor.tk;
  const double f5 = run.problemFactor;
  StartDetail(tutor, run, 9);
  WriteAt(tk, 3, 10, "Step 1:  (Using the PVIFA formula)");
  WriteAt(
      tk, 3, 12,
      "(P)resent (V)alue (I)nterest (F)actor of an (A)nnuity = " + FormatNumberTrimmed(f5, 9, 5));
  WriteAt(tk, 3, 14, "Step 2:");
  WriteAt(tk, 13, 16, "Loan Amount (PVA)   " + FormatNumber(Amount(run), 9, 2));
  WriteAt(tk, 3, 17,
          "Payment = ----------------- = --------- = " +
              FormatNumberTrimmed(tutor.problem.calculatorSolution, 9, 2));
  WriteAt(tk, 19, 18, "PVIFA          " + FormatNumber(f5, 7, 5));
  WriteCentred(tk, 22, "COMPUTE THE AMORTIZATION TABLE FOR THIS LOAN.");
  toolkit::PressAnyKey(tk);
  if (tk.keys.escapeRequested) return;  // a lone ESC skips the schedule
  LoanSchedule(tutor, run);
}

void DetailFutureValueSingleAmount(Tutor& tutor, TimeValueProblem& run) {
  toolkit::Toolkit& tk = tutor.tk;
  const double f5 = run.problemFactor;
  StartDetail(tutor, run, 9);
  WriteAt(tk, 3, 10, "Step 1:");
  WriteAt(tk, 12, 11, "n");
  WriteAt(tk, 3, 12, "(1 +  k )  = (F)uture (V)alue (I)nterest (F)actor");
  WriteAt(tk, 12, 13, FormatNumberTrimmed(Years(run), 2, 0));
  WriteAt(tk, 3, 14, RateTerm(Rate(run)) + "  = " + FormatNumberTrimmed(f5, 9, 5));
  FillRateZero(tk, 9, 14, Rate(run));
  WriteAt(tk, 3, 16, "Step 2:");
  WriteAt(tk, 3, 18, "Present Value *    FVIF    =  Future Value");
  WriteAt(tk, 3, 19,
          FormatNumber(Amount(run), 13, 2) + " * " + FormatNumber(f5, 9, 5) + "  =  " +
              FormatNumberTrimmed(tutor.problem.calculatorSolution, 12, 2));
  toolkit::PressAnyKey(tk);
}

void DetailFutureValueAnnuity(Tutor& tutor, TimeValueProblem& run) {
  toolkit::Toolkit& tk = tutor.tk;
  const double f5 = run.problemFactor;
  const int n = WholeYears(run);
  StartDetail(tutor, run, 7);
  WriteAt(tk, 3, 8, "Step 1:     YEAR       FVIF");
  double sum = 0;
  for (int i = 0; i <= n - 1; ++i) {
    double f = i == 0 ? 1.0 : FutureValueFactor(Rate(run), i);
    sum += f;
    WriteAt(tk, 17, 9 + i, FormatInteger(i, 1));
    WriteAt(tk, 24, 9 + i, FormatNumber(f, 7, 5));
  }
  DrawHorizontalLine(tk, 24, 9 + n, 7);
  WriteAt(tk, 23, 10 + n, FormatNumber(sum, 8, 5) + " = (F)uture (V)alue (I)nterest (F)actor");
  WriteAt(tk, 34, 11 + n, "of an (A)nnuity");
  WriteAt(tk, 3, 13 + n, "Step 2:");
  WriteAt(tk, 3, 14 + n,
          "   FVIFA   * End-of-Year Annuity Payment  = (F)uture (V)alue of the (A)nnuity");
  WriteAt(tk, 3, 15 + n,
          FormatNumber(f5, 9, 5) + "  *         " + FormatNumber(Amount(run), 10, 2) +
              "           = " + FormatNumberTrimmed(tutor.problem.calculatorSolution, 10, 2));
  toolkit::PressAnyKey(tk);
}

void DetailDepositsToAccumulateSum(Tutor& tutor, TimeValueProblem& run) {
  toolkit::Toolkit& tk = tutor.tk;
  const double f5 = run.problemFactor;
  StartDetail(tutor, run, 9);
  WriteAt(tk, 3, 10, "Step 1: (Using the FVIFA formula)");
  WriteAt(
      tk, 3, 12,
      "(F)uture (V)alue (I)nterest (F)actor of an (A)nnuity = " + FormatNumberTrimmed(f5, 9, 5));
  WriteAt(tk, 3, 14, "Step 2:");
  WriteAt(tk, 13, 16, "(F)uture (V)alue of the (A)nnuity   " + FormatNumber(Amount(run), 9, 2));
  WriteAt(tk, 3, 17,
          "Payment = --------------------------------- = --------- = " +
              FormatNumberTrimmed(tutor.problem.calculatorSolution, 10, 2));
  WriteAt(tk, 24, 18, "FVIFA                    " + FormatNumber(f5, 9, 5));
  toolkit::PressAnyKey(tk);
}

void TimeValueProblem::ShowDataLabels(Tutor& tutor) { ShowLabels(tutor, *this); }

void TimeValueProblem::GenerateData(Tutor& tutor) {
  inputs = DrawTimeValueInputs(tutor.random, problemNumber);
  if (problemNumber == kPresentValueMixedStreamNumber) {
    // The stream is drawn with the rest of the data, and its present value
    // found in the same pass, so it can be shown with the question.
    TimeValueSolution s = BuildMixedStream(tutor.random, tutor.problem, inputs.rate.value,
                                           static_cast<int>(inputs.years.value));
    tutor.problem.calculatorSolution = s.calculatorSolution;
    tutor.problem.tableSolution = s.tableSolution;
    tutor.problem.exactSolution = s.exactSolution;
  }
}

void TimeValueProblem::ShowDataValues(Tutor& tutor) { ShowValues(tutor, *this); }

void TimeValueProblem::AskQuestion(Tutor& tutor) {
  AskQuestionAt(tutor, 13, Question(problemNumber, inputs.amount.value));
}

void TimeValueProblem::ComputeSolution(Tutor& tutor) {
  if (problemNumber == kPresentValueMixedStreamNumber) return;  // found with the data
  TimeValueSolution s =
      SolveTimeValue(problemNumber, inputs.amount.value, inputs.rate.value, inputs.years.value);
  problemFactor = s.factor;
  tutor.problem.calculatorSolution = s.calculatorSolution;
  tutor.problem.tableSolution = s.tableSolution;
  tutor.problem.exactSolution = s.exactSolution;
}

void TimeValueProblem::ShowResultPanel(Tutor& tutor) {
  ShowResultsWithTable(tutor, problemNumber == kPresentValueMixedStreamNumber ? 14 : 10);
}

void TimeValueProblem::ShowSolutionDetail(Tutor& tutor) {
  switch (problemNumber) {
    case kPresentValueSingleAmountNumber:
      DetailPresentValueSingleAmount(tutor, *this);
      break;
    case kPresentValueAnnuityNumber:
      DetailPresentValueAnnuity(tutor, *this);
      break;
    case kPresentValueMixedStreamNumber:
      DetailPresentValueMixedStream(tutor, *this);
      break;
    case kLoanAmortizationNumber:
      DetailLoanAmortization(tutor, *this);
      break;
    case kFutureValueSingleAmountNumber:
      DetailFutureValueSingleAmount(tutor, *this);
      break;
    case kFutureValueAnnuityNumber:
      DetailFutureValueAnnuity(tutor, *this);
      break;
    case kDepositsToAccumulateSumNumber:
      DetailDepositsToAccumulateSum(tutor, *this);
      break;
    default:
      break;
  }
}

void RunTimeValueKind(Tutor& tutor, int problemNumber) {
  TimeValueProblem problem(problemNumber);
  RunProblem(tutor, problem);
}

}  // namespace

TimeValueInputs DrawTimeValueInputs(RandomState& random, int problemNumber) {
  const KindText& kind = Kind(problemNumber);
  TimeValueInputs in;
  if (kind.amountLabel != nullptr)
    in.amount = AmountSlot(RoundThousands(RandomUniform(random, 100, kind.amountHigh)));
  in.rate = MakeSlot(RoundWhole(RandomUniform(random, 2, 20)), 2, 0);
  double n = RoundWhole(RandomUniform(random, 2, kind.yearsHigh));
  if (kind.yearsLimit > 0)
    while (n > kind.yearsLimit) n = RoundWhole(RandomUniform(random, 2, kind.yearsHigh));
  if (problemNumber == kPresentValueMixedStreamNumber && n >= 5) n = 5;
  in.years = {n, FormatNumber(n, 2, 0)};
  return in;
}

TimeValueSolution SolveTimeValue(int problemNumber, double amount, double ratePercent,
                                 double years) {
  TimeValueSolution s;
  double exact = 0;
  switch (problemNumber) {
    case kPresentValueSingleAmountNumber:
      exact = ExactPresentValueFactor(ratePercent, years);
      break;
    case kPresentValueAnnuityNumber:
    case kLoanAmortizationNumber:
      exact = ExactAnnuityPresentValueFactor(ratePercent, years);
      break;
    case kFutureValueSingleAmountNumber:
      exact = ExactFutureValueFactor(ratePercent, years);
      break;
    case kFutureValueAnnuityNumber:
    case kDepositsToAccumulateSumNumber:
      exact = ExactAnnuityFutureValueFactor(ratePercent, years);
      break;
    default:
      return s;
  }
  s.factor = Round5(exact);
  const double table = Round3(s.factor);
  const bool divides =
      problemNumber == kLoanAmortizationNumber || problemNumber == kDepositsToAccumulateSumNumber;
  if (divides) {
    // Every drawn rate and term gives a factor of at least 1.7; a zero factor
    // would only come from inputs the kinds never draw.
    s.calculatorSolution = s.factor != 0 ? amount / s.factor : 0;
    s.tableSolution = table != 0 ? amount / table : 0;
    s.exactSolution = exact != 0 ? amount / exact : 0;
  } else {
    s.calculatorSolution = amount * s.factor;
    s.tableSolution = amount * table;
    s.exactSolution = amount * exact;
  }
  return s;
}

TimeValueSolution BuildMixedStream(RandomState& random, ProblemState& problem, double ratePercent,
                                   int count) {
  TimeValueSolution s;
  if (count < 0) count = 0;
  if (count > kCashFlowCapacity) count = kCashFlowCapacity;
  problem.cashFlowCount = count;
  for (int i = 1; i <= count; ++i) {
    double r = RandomFraction(random);
    double flow = 0;
    if (r > 0.09) {
      double x = RoundThousands(RandomUniform(random, 100, 10000));
      flow = r <= 0.1 ? -x : x;
    }
    problem.cashFlows[i] = flow;
    double f = PresentValueFactor(ratePercent, i);
    s.calculatorSolution += flow * f;
    s.tableSolution += flow * Round3(f);
    s.exactSolution += flow * ExactPresentValueFactor(ratePercent, i);
  }
  return s;
}

void ShowValueTexts(toolkit::Toolkit& tk, std::initializer_list<std::string_view> texts) {
  int k = 1;
  for (std::string_view t : texts) {
    if (k > 9) break;
    if (!t.empty()) WriteAt(tk, tk.display.valueColumn, 3 + k, toolkit::PadLeft(t, 9));
    ++k;
  }
}

void ShowCashFlowTable(toolkit::Toolkit& tk, ProblemState& problem) {
  int row = problem.cashFlowTableRow;
  WriteAt(tk, 34, row, "YEAR   CASH FLOW");
  for (int i = 1; i <= problem.cashFlowCount && i <= kCashFlowCapacity; ++i) {
    ++row;
    WriteAt(tk, 35, row, FormatInteger(i, 2) + FormatNumber(problem.cashFlows[i], 10, 0));
  }
  problem.cashFlowTableRow = row + 1 + 2;
}

void FutureValueSingleAmount(Tutor& tutor) {
  RunTimeValueKind(tutor, kFutureValueSingleAmountNumber);
}
void FutureValueAnnuity(Tutor& tutor) { RunTimeValueKind(tutor, kFutureValueAnnuityNumber); }
void PresentValueSingleAmount(Tutor& tutor) {
  RunTimeValueKind(tutor, kPresentValueSingleAmountNumber);
}
void PresentValueMixedStream(Tutor& tutor) {
  RunTimeValueKind(tutor, kPresentValueMixedStreamNumber);
}
void PresentValueAnnuity(Tutor& tutor) { RunTimeValueKind(tutor, kPresentValueAnnuityNumber); }
void DepositsToAccumulateSum(Tutor& tutor) {
  RunTimeValueKind(tutor, kDepositsToAccumulateSumNumber);
}
void LoanAmortization(Tutor& tutor) { RunTimeValueKind(tutor, kLoanAmortizationNumber); }

}  // namespace tutor
