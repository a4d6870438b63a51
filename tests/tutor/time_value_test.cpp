#include "tutor/problems/time_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "toolkit/display.h"
#include "toolkit/number_format.h"
#include "tutor/tutor_run.h"
#include "tutor_runs.h"

namespace {

using platform::HeadlessPlatform;
namespace key = platform::key;
using toolkit::FormatNumber;
using toolkit::FormatNumberTrimmed;
using toolkit::TrimLeadingSpaces;
using tutor::RandomFraction;
using tutor::RandomUniform;

// Factors recomputed here from their definitions (half up, an exact half
// that the floating product lands just below included).
double R5(double x) { return std::trunc(x * 100000 + 0.5 + 1e-6) / 100000; }
double R3(double x) { return std::trunc(x * 1000 + 0.5 + 1e-6) / 1000; }
double Pvif(double rate, double n) { return R5(1 / std::pow(1 + rate / 100, n)); }
double Fvif(double rate, double n) { return R5(std::pow(1 + rate / 100, n)); }
double Pvifa(double rate, double n) {
  double i = rate / 100;
  return R5(1 / i - 1 / (i * std::pow(1 + i, n)));
}
double Fvifa(double rate, double n) {
  double i = rate / 100;
  return R5((std::pow(1 + i, n) - 1) / i);
}

using screen_text::CentredRow;
using screen_text::Rule;

struct Kind {
  const char* name;
  void (*run)(tutor::Tutor&);
  int number;
  const char* title;
  const char* amountLabel;
  const char* rateLabel;
  double amountHigh;
  double yearsHigh;  // the largest years a problem may show
  const char* page;
  // The 5-place factor, and whether the amount is divided by it.
  double (*factor)(double, double);
  bool divides;
};

const char* kInterest = "ANNUAL INTEREST RATE..  ";
const char* kDiscount = "ANNUAL DISCOUNT RATE..  ";

const Kind kKinds[] = {
    {"future value single", tutor::FutureValueSingleAmount, 6, "FUTURE VALUE OF A SINGLE AMOUNT",
     "PRESENT VALUE.........", kInterest, 10000, 20, "109", Fvif, false},
    {"future value annuity", tutor::FutureValueAnnuity, 7, "FUTURE VALUE OF AN ORDINARY ANNUITY",
     "END-OF-YR ANNUITY PMT.", kInterest, 5000, 8, "120", Fvifa, false},
    {"present value single", tutor::PresentValueSingleAmount, 1, "PRESENT VALUE OF A SINGLE AMOUNT",
     "FUTURE VALUE .........", kDiscount, 50000, 20, "127", Pvif, false},
    {"present value annuity", tutor::PresentValueAnnuity, 2, "PRESENT VALUE OF AN ANNUITY",
     "ANNUITY PAYMENT.......", kDiscount, 10000, 8, "134", Pvifa, false},
    {"deposits", tutor::DepositsToAccumulateSum, 9, "DEPOSITS TO ACCUMULATE A SUM",
     "AMT TO BE ACCUMULATED.", kInterest, 5000, 20, "137", Fvifa, true},
    {"loan", tutor::LoanAmortization, 4, "LOAN AMORTIZATION", "LOAN AMOUNT (PVA).....", kInterest,
     50000, 6, "138", Pvifa, true},
};

std::string Question(const Kind& k, double amount) {
  switch (k.number) {
    case 1:
      return "CALCULATE THE PRESENT VALUE OF $" + FormatNumber(amount, 5, 0);
    case 2:
      return "CALCULATE THE PRESENT VALUE OF ANNUITY";
    case 4:
      return "CALCULATE THE ANNUAL PAYMENT";
    case 6:
      return "CALCULATE THE FUTURE VALUE OF $" + FormatNumber(amount, 5, 0);
    case 7:
      return "CALCULATE THE FUTURE VALUE OF ANNUITY";
    default:
      return "CALCULATE THE ANNUAL END-OF-YEAR DEPOSIT";
  }
}

// One tutor on the headless platform, its generator started from `seed`.
struct Session : tutor_test::TutorSession {
  using TutorSession::TutorSession;
  std::string Text(int column, int row, int length) const { return hp.Text(column, row, length); }
  double Number(int column, int row, int length) const {
    return std::stod(Text(column, row, length));
  }
  // The text at (column, row) as long as `expected`, for comparing with it.
  std::string At(int column, int row, const std::string& expected) const {
    return hp.Text(column, row, toolkit::TextLength(expected));
  }
  void Answer(const char* text) {
    hp.Type(text);
    hp.Press(key::Enter);
  }
};

// The values a kind shows on rows 4 to 6.
struct Shown {
  double amount, years, rate;
};
Shown ReadValues(const Session& s) {
  return {s.Number(48, 4, 9), s.Number(48, 5, 9), s.Number(48, 6, 9)};
}

// The first starting number from `from` on whose run the generator state
// satisfies `wanted` (the state is that of a fresh start-up).
int FindSeed(const std::function<bool(tutor::RandomState&)>& wanted, int from = 1) {
  for (int seed = from; seed < from + 2000000; ++seed) {
    tutor::RandomState r;
    r.startingNumber = seed;
    tutor::InitialiseRandom(r);
    if (wanted(r)) return seed;
  }
  return 0;
}

TEST(TimeValue, QuestionScreenAndResultPanelOfEveryKind) {
  for (const Kind& k : kKinds) {
    for (int seed : {11, 4242, 987654}) {
      SCOPED_TRACE(std::string(k.name) + " seed " + std::to_string(seed));
      Session q(seed);
      EXPECT_THROW(k.run(q.tutor), platform::ScriptExhausted);  // waits at the answer
      EXPECT_EQ(q.hp.Row(2), CentredRow(k.title));
      EXPECT_EQ(q.Text(25, 4, 22), k.amountLabel);
      EXPECT_EQ(q.Text(25, 5, 24), "NUMBER OF YEARS.......  ");
      EXPECT_EQ(q.Text(25, 6, 24), k.rateLabel);
      Shown v = ReadValues(q);
      EXPECT_GE(v.amount, 100);
      EXPECT_LE(v.amount, k.amountHigh);
      EXPECT_EQ(std::fmod(v.amount, v.amount < 1000 ? 100 : 1000), 0);
      EXPECT_EQ(q.Text(48, 4, 9), toolkit::PadLeft(FormatNumberTrimmed(v.amount, 5, 0), 9));
      EXPECT_GE(v.rate, 2);
      EXPECT_LE(v.rate, 20);
      EXPECT_GE(v.years, 2);
      EXPECT_LE(v.years, k.yearsHigh);
      EXPECT_EQ(q.hp.Row(14), CentredRow(Question(k, v.amount)));
      EXPECT_EQ(q.hp.Row(15), CentredRow(std::string("(SEE PAGE ") + k.page + " OF TEXTBOOK)"));
      EXPECT_EQ(q.Text(24, 17, 25), "ENTER YOUR SOLUTION HERE ");

      Session r(seed);
      r.Answer("123.45");
      r.hp.Press(key::Char('n'));
      k.run(r.tutor);
      EXPECT_TRUE(r.hp.ScriptEmpty());
      double f = k.factor(v.rate, v.years);
      double calc = k.divides ? v.amount / f : v.amount * f;
      double table = k.divides ? v.amount / R3(f) : v.amount * R3(f);
      EXPECT_EQ(r.hp.Row(9), CentredRow("YOUR ANSWER...........   123.45"));
      EXPECT_EQ(r.hp.Row(10), CentredRow("CALCULATOR SOLUTION..." + FormatNumber(calc, 9, 2)));
      EXPECT_EQ(r.hp.Row(11), CentredRow("3 PLACE TABLE SOLUTION" + FormatNumber(table, 9, 2)));
      EXPECT_EQ(r.hp.Row(13), CentredRow("DO YOU WANT TO SEE THE SOLUTION DETAIL?"));
      EXPECT_EQ(r.hp.Row(14), CentredRow("(Y/N)?  "));
      for (int row = 15; row <= 17; ++row) EXPECT_EQ(r.hp.Row(row), std::string(80, ' '));
    }
  }
}

// The run up to the first detail screen, which waits at its key prompt.
Session& OpenDetail(Session& s, void (*run)(tutor::Tutor&)) {
  s.Answer("1");
  s.hp.Press(key::Char('y'));
  EXPECT_THROW(run(s.tutor), platform::ScriptExhausted);
  EXPECT_EQ(s.hp.Row(1), CentredRow("SOLUTION FOR"));
  EXPECT_EQ(s.hp.Row(25), CentredRow("PRESS ANY KEY TO CONTINUE"));
  return s;
}

#define EXPECT_AT(session, column, row, expected)                    \
  do {                                                               \
    const std::string e_ = (expected);                               \
    EXPECT_EQ((session).At(column, row, e_), e_) << "row " << (row); \
  } while (0)

TEST(TimeValue, PresentValueSingleAmountDetailShowsRateBelowTenAsPointZero) {
  // Starting number 17929 draws 5000 at 8 percent for 3 years.
  Session s(17929);
  OpenDetail(s, tutor::PresentValueSingleAmount);
  Shown v = ReadValues(s);
  ASSERT_EQ(v.amount, 5000);
  ASSERT_EQ(v.rate, 8);
  ASSERT_EQ(v.years, 3);
  EXPECT_EQ(s.hp.Row(2), CentredRow("PRESENT VALUE OF A SINGLE AMOUNT"));
  EXPECT_EQ(s.hp.Row(7), Rule(80));
  EXPECT_AT(s, 1, 9, "  Step 1: ");
  EXPECT_AT(s, 47, 11, " 1 ");
  EXPECT_AT(s, 1, 12, "  (P)resent (V)alue (I)nterest (F)actor = " + Rule(11) + " = 0.79383  ");
  EXPECT_AT(s, 43, 13, "          3 ");
  EXPECT_AT(s, 42, 14, " (1 + .08) ");
  EXPECT_AT(s, 3, 16, "Step 2:");
  EXPECT_AT(s, 3, 18, "Present Value = Future Value *  PVIF ");
  EXPECT_AT(s, 1, 19, "        3969.15 =      5000.00 * 0.79383    ");
}

TEST(TimeValue, PresentValueSingleAmountDetailWithTwoDigitRate) {
  int seed = FindSeed(
      [](tutor::RandomState& r) { return tutor::DrawTimeValueInputs(r, 1).rate.value >= 10; });
  Session s(seed);
  OpenDetail(s, tutor::PresentValueSingleAmount);
  Shown v = ReadValues(s);
  ASSERT_GE(v.rate, 10);
  double f = Pvif(v.rate, v.years);
  EXPECT_AT(s, 43, 14, "(1 + ." + FormatNumber(v.rate, 2, 0) + ") ");
  EXPECT_AT(s, 52, 13, FormatNumber(v.years, 2, 0));
  EXPECT_AT(s, 54, 12, " = " + FormatNumberTrimmed(f, 9, 5));
  EXPECT_AT(s, 3, 19,
            FormatNumber(v.amount * f, 13, 2) + " = " + FormatNumber(v.amount, 12, 2) + " * " +
                FormatNumber(f, 7, 5) + " ");
}

TEST(TimeValue, FutureValueSingleAmountDetail) {
  for (bool belowTen : {true, false}) {
    int seed = FindSeed([&](tutor::RandomState& r) {
      return (tutor::DrawTimeValueInputs(r, 6).rate.value < 10) == belowTen;
    });
    SCOPED_TRACE(seed);
    Session s(seed);
    OpenDetail(s, tutor::FutureValueSingleAmount);
    Shown v = ReadValues(s);
    ASSERT_EQ(v.rate < 10, belowTen);
    double f = Fvif(v.rate, v.years);
    std::string rate =
        belowTen ? "0" + FormatNumberTrimmed(v.rate, 2, 0) : FormatNumber(v.rate, 2, 0);
    EXPECT_EQ(s.hp.Row(9), Rule(80));
    EXPECT_AT(s, 3, 10, "Step 1: ");
    EXPECT_AT(s, 11, 11, " n ");
    EXPECT_AT(s, 3, 12, "(1 +  k )  = (F)uture (V)alue (I)nterest (F)actor ");
    EXPECT_AT(s, 11, 13, " " + FormatNumberTrimmed(v.years, 2, 0) + " ");
    EXPECT_AT(s, 1, 14, "  (1 + ." + rate + ")  = " + FormatNumberTrimmed(f, 9, 5) + " ");
    EXPECT_AT(s, 3, 16, "Step 2:");
    EXPECT_AT(s, 3, 18, "Present Value *    FVIF    =  Future Value ");
    EXPECT_AT(s, 3, 19,
              FormatNumber(v.amount, 13, 2) + " * " + FormatNumber(f, 9, 5) + "  =  " +
                  FormatNumberTrimmed(v.amount * f, 12, 2) + " ");
  }
}

// The year lines of the annuity details: one factor per year, their sum, and
// the factor the solution uses.
TEST(TimeValue, PresentValueAnnuityDetail) {
  Session s(4242);
  OpenDetail(s, tutor::PresentValueAnnuity);
  Shown v = ReadValues(s);
  const int n = static_cast<int>(v.years);
  EXPECT_EQ(s.hp.Row(7), Rule(80));
  EXPECT_AT(s, 3, 8, "Step 1:     YEAR       PVIF ");
  double sum = 0;
  for (int i = 1; i <= n; ++i) {
    sum += Pvif(v.rate, i);
    EXPECT_AT(s, 1, 8 + i,
              std::string(16, ' ') + std::to_string(i) + "      " +
                  FormatNumber(Pvif(v.rate, i), 7, 5) + " ");
  }
  EXPECT_AT(s, 23, 9 + n, " " + Rule(7) + " ");
  EXPECT_AT(s, 23, 10 + n, FormatNumber(sum, 8, 5) + " = (P)resent (V)alue (I)nterest (F)actor ");
  EXPECT_AT(s, 33, 11 + n, " of an (A)nnuity ");
  EXPECT_AT(s, 3, 13 + n, "Step 2: ");
  EXPECT_AT(s, 3, 14 + n, "(P)resent (V)alue of (A)nnuity = Annuity Payment *   PVIFA ");
  double f = Pvifa(v.rate, v.years);
  EXPECT_AT(s, 3, 15 + n,
            FormatNumber(v.amount * f, 30, 2) + " = " + FormatNumber(v.amount, 15, 2) + " * " +
                FormatNumber(f, 8, 5) + " ");
}

TEST(TimeValue, FutureValueAnnuityDetail) {
  Session s(987654);
  OpenDetail(s, tutor::FutureValueAnnuity);
  Shown v = ReadValues(s);
  const int n = static_cast<int>(v.years);
  EXPECT_EQ(s.hp.Row(7), Rule(80));
  EXPECT_AT(s, 3, 8, "Step 1:     YEAR       FVIF ");
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    double f = i == 0 ? 1.0 : Fvif(v.rate, i);
    sum += f;
    EXPECT_AT(s, 16, 9 + i, " " + std::to_string(i) + "      " + FormatNumber(f, 7, 5) + " ");
  }
  EXPECT_AT(s, 23, 9 + n, " " + Rule(7) + " ");
  EXPECT_AT(s, 23, 10 + n, FormatNumber(sum, 8, 5) + " = (F)uture (V)alue (I)nterest (F)actor ");
  EXPECT_AT(s, 33, 11 + n, " of an (A)nnuity ");
  EXPECT_AT(s, 3, 13 + n, "Step 2: ");
  EXPECT_AT(s, 3, 14 + n,
            "   FVIFA   * End-of-Year Annuity Payment  = (F)uture (V)alue of the (A)nnuity ");
  double f = Fvifa(v.rate, v.years);
  EXPECT_AT(s, 3, 15 + n,
            FormatNumber(f, 9, 5) + "  *         " + FormatNumber(v.amount, 10, 2) +
                "           = " + FormatNumberTrimmed(v.amount * f, 10, 2) + " ");
}

TEST(TimeValue, DepositsToAccumulateSumDetail) {
  Session s(11);
  OpenDetail(s, tutor::DepositsToAccumulateSum);
  Shown v = ReadValues(s);
  double f = Fvifa(v.rate, v.years);
  EXPECT_EQ(s.hp.Row(9), Rule(80));
  EXPECT_AT(s, 3, 10, "Step 1: (Using the FVIFA formula) ");
  EXPECT_AT(s, 3, 12,
            "(F)uture (V)alue (I)nterest (F)actor of an (A)nnuity = " +
                FormatNumberTrimmed(f, 9, 5) + " ");
  EXPECT_AT(s, 3, 14, "Step 2: ");
  EXPECT_AT(s, 13, 16, "(F)uture (V)alue of the (A)nnuity   " + FormatNumber(v.amount, 9, 2) + " ");
  EXPECT_AT(s, 3, 17,
            "Payment = --------------------------------- = --------- = " +
                FormatNumberTrimmed(v.amount / f, 10, 2) + " ");
  EXPECT_AT(s, 24, 18, "FVIFA                    " + FormatNumber(f, 9, 5) + " ");
}

// The annuity kinds draw the years again, alone, while they exceed 8.
TEST(TimeValue, AnnuityYearsAboveEightAreDrawnAgain) {
  struct Case {
    int number;
    double amountHigh;
  };
  for (Case c : {Case{2, 10000}, Case{7, 5000}}) {
    SCOPED_TRACE(c.number);
    int seed = FindSeed([&](tutor::RandomState& r) {
      RandomUniform(r, 100, c.amountHigh);
      RandomUniform(r, 2, 20);
      return tutor::RoundWhole(RandomUniform(r, 2, 10)) > 8;
    });
    ASSERT_NE(seed, 0);
    tutor::RandomState expected;
    expected.startingNumber = seed;
    tutor::InitialiseRandom(expected);
    double amount = tutor::RoundThousands(RandomUniform(expected, 100, c.amountHigh));
    double rate = tutor::RoundWhole(RandomUniform(expected, 2, 20));
    double n = tutor::RoundWhole(RandomUniform(expected, 2, 10));
    ASSERT_GT(n, 8);
    int redraws = 0;
    while (n > 8) {
      n = tutor::RoundWhole(RandomUniform(expected, 2, 10));
      ++redraws;
    }
    tutor::RandomState drawn;
    drawn.startingNumber = seed;
    tutor::InitialiseRandom(drawn);
    tutor::TimeValueInputs in = tutor::DrawTimeValueInputs(drawn, c.number);
    EXPECT_EQ(in.amount.value, amount);
    EXPECT_EQ(in.rate.value, rate);
    EXPECT_EQ(in.years.value, n);
    EXPECT_GE(redraws, 1);
    // The generator has moved on by exactly the draws above.
    EXPECT_EQ(RandomFraction(drawn), RandomFraction(expected));
  }
}

// The mixed stream: the table of cash flows with the question, the solution
// as the sum of the discounted flows.
struct StreamCase {
  const char* name;
  std::function<bool(double n)> drawnYears;  // on the years as drawn, before the cap
  int expectedCount;
};

TEST(TimeValue, MixedStreamCountRule) {
  const StreamCase cases[] = {
      {"seven years use five", [](double n) { return n == 7; }, 5},
      {"twelve years use five", [](double n) { return n == 12; }, 5},
      {"five years stay five", [](double n) { return n == 5; }, 5},
      {"three years stay three", [](double n) { return n == 3; }, 3},
      {"two years stay two", [](double n) { return n == 2; }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int seed = FindSeed([&](tutor::RandomState& r) {
      RandomUniform(r, 2, 20);
      return c.drawnYears(tutor::RoundWhole(RandomUniform(r, 2, 12)));
    });
    ASSERT_NE(seed, 0);
    Session q(seed);
    EXPECT_THROW(tutor::PresentValueMixedStream(q.tutor), platform::ScriptExhausted);
    EXPECT_EQ(q.tutor.problem.cashFlowCount, c.expectedCount);
    EXPECT_EQ(q.hp.Row(2), CentredRow("PRESENT VALUE OF A MIXED STREAM"));
    EXPECT_AT(q, 25, 4, "ANNUAL DISCOUNT RATE..  ");
    EXPECT_EQ(q.Text(1, 5, 80), std::string(80, ' '));
    EXPECT_AT(q, 34, 6, "YEAR   CASH FLOW");
    for (int i = 1; i <= c.expectedCount; ++i)
      EXPECT_AT(q, 35, 6 + i,
                toolkit::FormatInteger(i, 2) + FormatNumber(q.tutor.problem.cashFlows[i], 10, 0));
    EXPECT_EQ(q.Text(1, 7 + c.expectedCount, 80), std::string(80, ' '));
    EXPECT_EQ(q.hp.Row(14), CentredRow("CALCULATE THE PRESENT VALUE OF THE MIXED STREAM"));
    EXPECT_EQ(q.hp.Row(15), CentredRow("(SEE PAGE 132 OF TEXTBOOK)"));
  }
}

TEST(TimeValue, MixedStreamYearWithoutCashFlow) {
  // A stream of five years, one of them without a cash flow, the rate below 10.
  int seed = FindSeed([](tutor::RandomState& r) {
    tutor::TimeValueInputs in = tutor::DrawTimeValueInputs(r, 3);
    if (in.years.value != 5 || in.rate.value >= 10) return false;
    tutor::ProblemState p;
    tutor::BuildMixedStream(r, p, in.rate.value, 5);
    int zeros = 0;
    for (int i = 1; i <= 5; ++i) zeros += p.cashFlows[i] == 0;
    return zeros == 1;
  });
  ASSERT_NE(seed, 0);
  Session s(seed);
  s.Answer("1");
  s.hp.Press(key::Char('Y'));
  EXPECT_THROW(tutor::PresentValueMixedStream(s.tutor), platform::ScriptExhausted);
  const tutor::ProblemState& p = s.tutor.problem;
  double rate = s.Number(48, 4, 5);
  EXPECT_AT(s, 48, 4, FormatNumber(rate, 5, 0));
  ASSERT_EQ(p.cashFlowCount, 5);
  EXPECT_EQ(s.hp.Row(1), CentredRow("SOLUTION FOR"));
  EXPECT_AT(s, 20, 12, " " + Rule(40) + " ");
  EXPECT_AT(s, 20, 14, "                           PRESENT VALUE");
  EXPECT_AT(s, 20, 15, "YEAR   CASH FLOW    PVIF  (CASHFLOW*PVIF)");
  double calc = 0, table = 0;
  int zeroYear = 0;
  for (int i = 1; i <= 5; ++i) {
    double flow = s.Number(37, 6 + i, 10);  // the data table above
    double f = Pvif(rate, i);
    calc += flow * f;
    table += flow * R3(f);
    if (flow == 0) zeroYear = i;
    EXPECT_EQ(std::fmod(std::fabs(flow), std::fabs(flow) < 1000 ? 100 : 1000), 0);
    EXPECT_AT(s, 21, 15 + i,
              toolkit::FormatInteger(i, 2) + FormatNumber(flow, 12, 0) + FormatNumber(f, 11, 5) +
                  FormatNumber(flow * f, 12, 2) + " ");
  }
  ASSERT_NE(zeroYear, 0);
  EXPECT_AT(s, 35, 6 + zeroYear, toolkit::FormatInteger(zeroYear, 2) + "         0");
  EXPECT_AT(s, 21, 15 + zeroYear, toolkit::FormatInteger(zeroYear, 2) + "           0");
  EXPECT_AT(s, 46, 15 + zeroYear, "        0.00 ");
  EXPECT_AT(s, 48, 21, " " + Rule(9) + " ");
  EXPECT_AT(s, 16, 22, "Present Value of Mixed Stream = " + FormatNumber(calc, 10, 2));
  EXPECT_NEAR(p.calculatorSolution, calc, 1e-6);
  EXPECT_NEAR(p.tableSolution, table, 1e-6);
}

TEST(TimeValue, MixedStreamResultPanelOnRowFourteen) {
  Session s(4242);
  s.Answer("500");
  s.hp.Press(key::Char('N'));
  tutor::PresentValueMixedStream(s.tutor);
  const tutor::ProblemState& p = s.tutor.problem;
  double rate = s.Number(48, 4, 5);
  double calc = 0, table = 0;
  for (int i = 1; i <= p.cashFlowCount; ++i) {
    double flow = s.Number(37, 6 + i, 10);
    calc += flow * Pvif(rate, i);
    table += flow * R3(Pvif(rate, i));
  }
  EXPECT_EQ(s.hp.Row(13), CentredRow("YOUR ANSWER...........   500.00"));
  EXPECT_EQ(s.hp.Row(14), CentredRow("CALCULATOR SOLUTION..." + FormatNumber(calc, 9, 2)));
  EXPECT_EQ(s.hp.Row(15), CentredRow("3 PLACE TABLE SOLUTION" + FormatNumber(table, 9, 2)));
  EXPECT_EQ(s.hp.Row(17), CentredRow("DO YOU WANT TO SEE THE SOLUTION DETAIL?"));
  EXPECT_EQ(s.hp.Row(18), CentredRow("(Y/N)?  "));
}

// The loan's schedule recomputed here: interest rounded to cents, principal
// the rest of the unrounded payment.
struct LoanYear {
  double balance, interest, principal, end;
};
std::vector<LoanYear> Schedule(double amount, double rate, int n, double payment) {
  std::vector<LoanYear> years;
  double balance = amount;
  for (int i = 1; i <= n; ++i) {
    double interest = std::trunc((balance * rate / 100 + 0.005) * 100) / 100;
    double principal = payment - interest;
    years.push_back({balance, interest, principal, balance - principal});
    balance -= principal;
  }
  return years;
}

// A loan whose schedule does not end on 0.00 exactly.
int LoanSeedWithRemainder() {
  return FindSeed([](tutor::RandomState& r) {
    tutor::TimeValueInputs in = tutor::DrawTimeValueInputs(r, 4);
    double f = Pvifa(in.rate.value, in.years.value);
    auto years = Schedule(in.amount.value, in.rate.value, static_cast<int>(in.years.value),
                          in.amount.value / f);
    return std::fabs(years.back().end) >= 0.005;
  });
}

TEST(TimeValue, LoanFirstDetailScreen) {
  int seed = LoanSeedWithRemainder();
  ASSERT_NE(seed, 0);
  Session s(seed);
  OpenDetail(s, tutor::LoanAmortization);
  Shown v = ReadValues(s);
  double f = Pvifa(v.rate, v.years);
  EXPECT_EQ(s.hp.Row(9), Rule(80));
  EXPECT_AT(s, 3, 10, "Step 1:  (Using the PVIFA formula) ");
  EXPECT_AT(s, 3, 12,
            "(P)resent (V)alue (I)nterest (F)actor of an (A)nnuity = " +
                FormatNumberTrimmed(f, 9, 5) + " ");
  EXPECT_AT(s, 3, 14, "Step 2: ");
  EXPECT_AT(s, 13, 16, "Loan Amount (PVA)   " + FormatNumber(v.amount, 9, 2) + " ");
  EXPECT_AT(
      s, 3, 17,
      "Payment = ----------------- = --------- = " + FormatNumberTrimmed(v.amount / f, 9, 2) + " ");
  EXPECT_AT(s, 19, 18, "PVIFA          " + FormatNumber(f, 7, 5) + " ");
  EXPECT_EQ(s.hp.Row(22), CentredRow("COMPUTE THE AMORTIZATION TABLE FOR THIS LOAN."));
}

TEST(TimeValue, LoanScheduleEndsWithTheRoundingRemainder) {
  int seed = LoanSeedWithRemainder();
  ASSERT_NE(seed, 0);
  Session s(seed);
  s.Answer("1");
  s.hp.Press(key::Char('y'));
  s.hp.Press(key::Char(' '));  // past the first screen
  EXPECT_THROW(tutor::LoanAmortization(s.tutor), platform::ScriptExhausted);
  const double payment = s.tutor.problem.calculatorSolution;
  // The data are gone from this screen; take them from the heading.
  std::string heading = TrimLeadingSpaces(s.hp.Row(4));
  double amount = std::stod(heading.substr(1));
  double rate = std::stod(heading.substr(heading.find("; ") + 2));
  int n = std::stoi(heading.substr(heading.rfind("; ") + 2));
  EXPECT_EQ(s.hp.Row(3), CentredRow("LOAN AMORTIZATION SCHEDULE FOR"));
  EXPECT_EQ(s.hp.Row(4), CentredRow("$" + FormatNumberTrimmed(amount, 9, 2) + "; " +
                                 FormatNumberTrimmed(rate, 2, 0) + "%; " + std::to_string(n) +
                                 "-Year Repayment Period"));
  EXPECT_NEAR(payment, amount / Pvifa(rate, n), 1e-9);
  EXPECT_AT(s, 6, 6, "                             BEGINNING         PAYMENTS        END OF");
  EXPECT_AT(s, 6, 7, "                              OF YEAR    ------------------     YEAR");
  EXPECT_AT(s, 6, 8, "END-OF-YEAR   LOAN PAYMENT   PRINCIPAL   INTEREST PRINCIPAL   PRINCIPAL");
  EXPECT_AT(s, 6, 9, "-----------   ------------   ---------   -------- ---------   ---------");
  auto years = Schedule(amount, rate, n, payment);
  double totalInterest = 0, totalPrincipal = 0;
  for (int i = 1; i <= n; ++i) {
    const LoanYear& y = years[i - 1];
    totalInterest += y.interest;
    totalPrincipal += y.principal;
    EXPECT_AT(s, 1, 9 + i,
              std::string(10, ' ') + toolkit::FormatInteger(i, 2) + FormatNumber(payment, 18, 2) +
                  FormatNumber(y.balance, 12, 2) + FormatNumber(y.interest, 12, 2) +
                  FormatNumber(y.principal, 10, 2) + FormatNumber(y.end, 12, 2) + "    ");
  }
  // The last end balance is what the rounded interest left over, not 0.
  std::string last = s.Text(65, 9 + n, 12);
  EXPECT_EQ(last, FormatNumber(years.back().end, 12, 2));
  EXPECT_NE(TrimLeadingSpaces(last), "0.00");
  EXPECT_NE(TrimLeadingSpaces(last), "-0.00");
  EXPECT_EQ(s.hp.Row(10 + n), std::string(80, ' '));
  EXPECT_AT(s, 11, 11 + n,
            "TOTALS                            " + FormatNumber(totalInterest, 10, 2) +
                FormatNumber(totalPrincipal, 10, 2) + " ");
  EXPECT_EQ(s.hp.Row(25), CentredRow("PRESS ANY KEY TO CONTINUE"));
}

TEST(TimeValue, EscapeAtFirstLoanScreenSkipsTheSchedule) {
  Session s(4242);
  s.Answer("1");
  s.hp.Press(key::Char('y'));
  s.hp.Press(key::Esc);
  tutor::LoanAmortization(s.tutor);  // returns: nothing more is read
  EXPECT_TRUE(s.hp.ScriptEmpty());
  EXPECT_EQ(s.hp.Row(22), CentredRow("COMPUTE THE AMORTIZATION TABLE FOR THIS LOAN."));
  EXPECT_NE(s.hp.Row(3), CentredRow("LOAN AMORTIZATION SCHEDULE FOR"));
  EXPECT_FALSE(s.tutor.tk.keys.escapeRequested);
}

TEST(TimeValue, EscapeAtTheAnswerShowsNoSolution) {
  Session s(4242);
  s.hp.Press(key::Esc);
  tutor::FutureValueSingleAmount(s.tutor);
  EXPECT_TRUE(s.hp.ScriptEmpty());
  for (int row = 9; row <= 17; ++row) EXPECT_EQ(s.hp.Row(row), std::string(80, ' ')) << row;
  EXPECT_FALSE(s.tutor.tk.keys.escapeRequested);
}

// The table solution differs from the calculator solution when the factor's
// 4th and 5th places are not both 0.
TEST(TimeValue, TableSolutionUsesThreePlaceFactor) {
  const struct {
    int number;
    double amount, rate, years;
    double calculator, table;
  } cases[] = {
      {1, 5000, 8, 3, 5000 * 0.79383, 5000 * 0.794},
      {6, 1000, 10, 5, 1610.51, 1611},
      {2, 1000, 10, 5, 3790.79, 3791},
      {7, 1000, 10, 5, 6105.10, 6105},
      {4, 10000, 10, 5, 10000 / 3.79079, 10000 / 3.791},
      {9, 10000, 10, 5, 10000 / 6.10510, 10000 / 6.105},
      // 1.15^3 = 1.520875 and its annuity factor for 4 years 4.993375: halves.
      {6, 10000, 15, 3, 15208.8, 15210},
      {7, 1000, 15, 4, 4993.38, 4993},
  };
  for (const auto& c : cases) {
    tutor::TimeValueSolution s = tutor::SolveTimeValue(c.number, c.amount, c.rate, c.years);
    EXPECT_NEAR(s.calculatorSolution, c.calculator, 1e-9) << c.number;
    EXPECT_NEAR(s.tableSolution, c.table, 1e-9) << c.number;
  }
}

// The time value of money submenu starts the kinds; the highlight comes back
// on the problem that ran.
TEST(TimeValue, SubmenuStartsTheKinds) {
  const struct {
    char letter;
    const char* title;
  } cases[] = {
      {'A', "FUTURE VALUE OF A SINGLE AMOUNT"},
      {'B', "FUTURE VALUE OF AN ORDINARY ANNUITY"},
      {'C', "PRESENT VALUE OF A SINGLE AMOUNT"},
      {'D', "PRESENT VALUE OF A MIXED STREAM"},
      {'E', "PRESENT VALUE OF AN ANNUITY"},
      {'F', "DEPOSITS TO ACCUMULATE A SUM"},
      {'G', "LOAN AMORTIZATION"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    HeadlessPlatform hp;
    tutor::Tutor t(hp);
    t.random.startingNumber = 99;
    hp.Press(key::Char('A'));       // master menu: the time value of money
    hp.Press(key::Char(c.letter));  // the problem
    EXPECT_THROW(tutor::RunTutor(t), platform::ScriptExhausted);
    EXPECT_EQ(hp.Row(2), CentredRow(c.title));
    EXPECT_EQ(hp.Text(24, 17, 25), "ENTER YOUR SOLUTION HERE ");
  }
}

}  // namespace
