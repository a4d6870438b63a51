#include "tutor/problems/capital_budgeting_decisions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "shown_numbers.h"
#include "tutor/problems/capital_budgeting_cash_flows.h"

namespace {

using namespace shown;

constexpr int kStarts[] = {11, 4242, 777777, 3999999};

// A one-project data screen as shown: investment, inflows, terminal flow,
// the cost of capital line and, for the payback kind, twice the hurdle.
struct Shown {
  long long investment = 0;
  std::vector<long long> flows{0};  // flows[1..n]
  int n = 0;
  long long terminal = 0;
  long long rate = 0;
  long long twiceHurdle = 0;
};

Shown ReadProject(const platform::HeadlessPlatform& hp) {
  Shown s;
  s.investment = -Whole(hp, 49, 4, 9);
  for (int r = 6; r <= 11 && hp.Text(25, r, 6) == "  YEAR"; ++r) s.flows.push_back(Whole(hp, 49, r, 9));
  s.n = static_cast<int>(s.flows.size()) - 1;
  s.terminal = Whole(hp, 49, s.n + 6, 9);
  s.rate = Whole(hp, 49, s.n + 7, 9);
  if (hp.Text(25, s.n + 8, 14) == "PAYBACK HURDLE")
    s.twiceHurdle = std::llround(2 * std::stod(hp.Text(49, s.n + 8, 9)));
  return s;
}

// NPV at `rate` with the 5-place factors, in units of 0.00001.
long long Npv5(const Shown& s, int rate) {
  long long v = -s.investment * 100000;
  for (int i = 1; i <= s.n; ++i) v += s.flows[i] * Pvif5(rate, i);
  return v + s.terminal * Pvif5(rate, s.n);
}
// The same with the factors of a 3-place table, in units of 0.001.
long long Npv3(const Shown& s, int rate) {
  long long v = -s.investment * 1000;
  for (int i = 1; i <= s.n; ++i) v += s.flows[i] * Pvif3(rate, i);
  return v + s.terminal * Pvif3(rate, s.n);
}
// The largest error the rounding of the inflows to tens can leave.
long long RoundingBound5(int rate, int n) {
  long long b = 0;
  for (int i = 1; i <= n; ++i) b += 5 * Pvif5(rate, i);
  return b;
}

void CheckProjectData(const platform::HeadlessPlatform& hp, const Shown& s) {
  EXPECT_EQ(hp.Text(25, 4, 24), "INITIAL INVESTMENT....  ");
  EXPECT_EQ(hp.Text(25, 5, 24), "OPERATING CASH INFLOWS  ");
  for (int i = 1; i <= s.n; ++i) {
    EXPECT_EQ(hp.Text(25, 5 + i, 24), "  YEAR" + AlignRight(std::to_string(i), 2) + "..............  ");
    EXPECT_EQ(s.flows[i] % 10, 0) << i;
  }
  EXPECT_EQ(hp.Text(25, s.n + 6, 24), "TERMINAL CASH INFLOW..  ");
  EXPECT_EQ(hp.Text(25, s.n + 7, 24), "COST OF CAPITAL.......  ");
  EXPECT_EQ(s.terminal % 10, 0);
  EXPECT_TRUE(s.investment % 100 == 0 && s.investment >= 1000 && s.investment <= 10000)
      << s.investment;
}

template <class Want>
int FindStart(void (*kind)(tutor::Tutor&), Want want, int from = 1) {
  for (int start = from; start < from + 30000; ++start) {
    KindRun r(kind, start, {});
    if (want(r.hp)) return start;
  }
  return -1;
}

// A tutor for drawing one solution screen from data set up by the test.
struct Screen {
  platform::HeadlessPlatform hp;
  tutor::Tutor tutor{hp};
  bool finished = false;
  explicit Screen(int problemNumber, const Keys& keys) {
    toolkit::InitDisplay(tutor.tk);
    tutor.problem.problemNumber = problemNumber;
    for (auto k : keys) hp.Press(k);
  }
  template <class Draw>
  void Run(Draw draw) {
    try {
      draw();
      finished = true;
    } catch (const platform::ScriptExhausted&) {
    }
  }
};

// ---------------------------------------------------------------- net present value

TEST(NetPresentValue, DataAndSolutions) {
  for (int start : kStarts) {
    SCOPED_TRACE(start);
    KindRun run(tutor::NetPresentValue, start, Answer("1"));
    ASSERT_FALSE(run.finished);
    const Shown s = ReadProject(run.hp);
    EXPECT_EQ(run.hp.Row(2), CentredRow("CALCULATION OF NET PRESENT VALUE"));
    CheckProjectData(run.hp, s);
    EXPECT_TRUE(s.n >= 2 && s.n <= 6);
    EXPECT_TRUE(s.rate >= 5 && s.rate <= 25);
    const int k = static_cast<int>(s.rate);
    // The NPV target lies within half the investment either side of 0.
    EXPECT_LE(std::llabs(Npv5(s, k)), s.investment * 100000 / 2 + RoundingBound5(k, s.n));
    EXPECT_EQ(run.hp.Row(15), CentredRow("YOUR ANSWER...........     1.00"));
    EXPECT_TRUE(Shows(run.hp, 25, 16, L("CALCULATOR SOLUTION...") + F(Q{Npv5(s, k), 100000}, 9, 2)));
    EXPECT_TRUE(Shows(run.hp, 25, 17, L("3 PLACE TABLE SOLUTION") + F(Q{Npv3(s, k), 1000}, 9, 2)));
    EXPECT_EQ(run.hp.Row(19), CentredRow("DO YOU WANT TO SEE THE SOLUTION DETAIL?"));
  }
  KindRun question(tutor::NetPresentValue, 11, {});
  EXPECT_EQ(question.hp.Row(17), CentredRow("CALCULATE THE NET PRESENT VALUE"));
  EXPECT_EQ(question.hp.Row(18), CentredRow("(SEE PAGE 383 OF TEXTBOOK)"));
  EXPECT_EQ(question.hp.Text(24, 20, 25), "ENTER YOUR SOLUTION HERE ");
}

// Where the lines of Step 2 fall, by life: page (1 or 2) and row. Step 1's
// lines run from row 17 on the first page; the decision is always on the
// second page, two rows below the last line.
struct Paging {
  int n;
  int step2Page, step2Row, pvPage, pvRow, lessPage, lessRow, equalsPage, equalsRow, decisionRow;
};
constexpr Paging kPaging[] = {
    {2, 1, 21, 1, 22, 1, 23, 1, 24, 16},
    {3, 1, 22, 1, 23, 1, 24, 2, 15, 17},
    {4, 1, 23, 1, 24, 2, 15, 2, 16, 18},
    {5, 2, 15, 2, 16, 2, 17, 2, 18, 20},
    {6, 2, 15, 2, 16, 2, 17, 2, 18, 20},
};

void CheckNpvDetail(int start, const Paging& paging) {
  SCOPED_TRACE("start " + std::to_string(start) + " life " + std::to_string(paging.n));
  KindRun data(tutor::NetPresentValue, start, Answer("1"));
  const Shown s = ReadProject(data.hp);
  ASSERT_EQ(s.n, paging.n);
  const int k = static_cast<int>(s.rate);
  // The solution as the result panel shows it, checked there against the flows.
  ASSERT_TRUE(Shows(data.hp, 25, 16, L("CALCULATOR SOLUTION...") + F(Q{Npv5(s, k), 100000}, 9, 2)));
  const long long npvCents = std::llround(std::stod(data.hp.Text(47, 16, 9)) * 100);

  KindRun pages[2] = {KindRun(tutor::NetPresentValue, start, Answer("1", 'y')),
                      KindRun(tutor::NetPresentValue, start, Answer("1", 'y', 1))};
  const auto& one = pages[0].hp;
  EXPECT_EQ(one.Row(1), CentredRow("SOLUTION FOR"));
  EXPECT_EQ(one.Row(2), CentredRow("CALCULATION OF NET PRESENT VALUE"));
  CheckProjectData(one, ReadProject(one));
  EXPECT_EQ(one.Row(14), Rule(80));
  EXPECT_EQ(one.Text(3, 16, 7), "Step 1:");
  for (int i = 1; i <= s.n; ++i)
    EXPECT_TRUE(Shows(one, 5, 16 + i,
                      L("YR " + std::to_string(i) + ": ") + F(s.flows[i], 7, 0) + " * " +
                          F(Q{Pvif5(k, i), 100000}, 8, 5) + " = " +
                          F(Q{s.flows[i] * Pvif5(k, i), 100000}, 11, 2)));
  EXPECT_TRUE(Shows(one, 5, 17 + s.n,
                    L("TCF : ") + F(s.terminal, 7, 0) + " * " + F(Q{Pvif5(k, s.n), 100000}, 8, 5) +
                        " = " + F(Q{s.terminal * Pvif5(k, s.n), 100000}, 11, 2)));
  EXPECT_EQ(one.Row(25), CentredRow("PRESS ANY KEY TO CONTINUE"));

  auto hp = [&](int page) -> const platform::HeadlessPlatform& { return pages[page - 1].hp; };
  EXPECT_EQ(hp(paging.step2Page).Text(3, paging.step2Row, 8), "Step 2: ");
  EXPECT_TRUE(Shows(hp(paging.pvPage), 5, paging.pvRow,
                    L("PRESENT VALUE OF CASH INFLOWS ") + F(Q{npvCents + 100 * s.investment, 100}, 9, 2)));
  EXPECT_TRUE(Shows(hp(paging.lessPage), 5, paging.lessRow,
                    L("LESS: INITIAL INVESTMENT   ") + F(s.investment, 12, 2)));
  EXPECT_TRUE(Shows(hp(paging.equalsPage), 5, paging.equalsRow,
                    L("EQUALS: NET PRESENT VALUE  ") + F(Q{npvCents, 100}, 12, 2)));
  const std::string decision =
      npvCents > 0 ? "THEREFORE ACCEPT THE PROJECT" : "THEREFORE REJECT THE PROJECT";
  EXPECT_EQ(hp(2).Text(24, paging.decisionRow, 28), decision);
  // The second page: the lines it continues with on rows 15.., the rest
  // of rows 15 to 24 blank; the data above kept.
  int lastLine = paging.decisionRow;
  for (int r = lastLine + 1; r <= 24; ++r) EXPECT_EQ(hp(2).Row(r), screen_text::FullRow("")) << r;
  for (int r = 15; r < lastLine; ++r) {
    bool used = (paging.step2Page == 2 && r == paging.step2Row) ||
                (paging.pvPage == 2 && r == paging.pvRow) ||
                (paging.lessPage == 2 && r == paging.lessRow) ||
                (paging.equalsPage == 2 && r == paging.equalsRow);
    if (!used) {
      EXPECT_EQ(hp(2).Row(r), screen_text::FullRow("")) << r;
    }
  }
  EXPECT_EQ(hp(2).Row(14), Rule(80));
  EXPECT_EQ(hp(2).Row(25), CentredRow("PRESS ANY KEY TO CONTINUE"));

  KindRun done(tutor::NetPresentValue, start, Answer("1", 'y', 2));
  EXPECT_TRUE(done.finished);
  EXPECT_TRUE(done.hp.ScriptEmpty());
}

TEST(NetPresentValue, PagedDetailForEveryLife) {
  for (const Paging& p : kPaging) {
    int start = FindStart(tutor::NetPresentValue,
                          [&](const platform::HeadlessPlatform& hp) { return ReadProject(hp).n == p.n; });
    ASSERT_GT(start, 0) << p.n;
    CheckNpvDetail(start, p);
  }
  // A second six-year project, and one with a negative NPV.
  int six = FindStart(tutor::NetPresentValue,
                      [](const platform::HeadlessPlatform& hp) { return ReadProject(hp).n == 6; }, 5000);
  ASSERT_GT(six, 0);
  CheckNpvDetail(six, kPaging[4]);
  int negative = FindStart(tutor::NetPresentValue, [](const platform::HeadlessPlatform& hp) {
    Shown s = ReadProject(hp);
    return Npv5(s, static_cast<int>(s.rate)) < 0;
  });
  ASSERT_GT(negative, 0);
  KindRun n(tutor::NetPresentValue, negative, {});
  CheckNpvDetail(negative, kPaging[ReadProject(n.hp).n - 2]);
}

// The decision at its bound: an NPV that is exactly 0.00 rejects, 0.01 accepts.
// At 10 percent, 900 x 0.90909 + (930 + 500) x 0.82645 = 2000.0045.
TEST(NetPresentValue, DecisionAtZero) {
  struct Case {
    long long year2;
    long long npvUnits;  // NPV in units of 0.00001
    const char* decision;
  };
  const long long year1[] = {900, 100};
  const Case cases[] = {{930, 450, "THEREFORE REJECT THE PROJECT"},
                        {1810, 850, "THEREFORE ACCEPT THE PROJECT"}};
  for (int c = 0; c < 2; ++c) {
    const Case& cs = cases[c];
    ASSERT_EQ(year1[c] * Pvif5(10, 1) + (cs.year2 + 500) * Pvif5(10, 2) - 200000000, cs.npvUnits);
    for (int keys = 0; keys < 2; ++keys) {
      Screen screen(tutor::kNetPresentValueNumber, Keys(keys, key::Char(' ')));
      tutor::Project project;
      project.interestRate = 10;
      project.projectLife = 2;
      project.initialInvestment = 2000;
      project.terminalCashFlow = 500;
      auto& flows = screen.tutor.problem.cashFlows;
      flows[1] = year1[c];
      flows[2] = cs.year2;
      flows[3] = 500;
      for (int i = 1; i <= 3; ++i) flows[7 + i] = flows[i] * Pvif5(10, i < 3 ? i : 2) / 1e5;
      const tutor::ProjectNpv npv = tutor::ComputeProjectNpv(flows, project);
      EXPECT_EQ(npv.npv, c == 0 ? 0.0 : 0.01);
      screen.tutor.problem.calculatorSolution = npv.npv;
      screen.Run([&] { tutor::ShowNetPresentValueDetail(screen.tutor, project); });
      EXPECT_FALSE(screen.finished);
      if (keys == 0)
        EXPECT_TRUE(Shows(screen.hp, 5, 24, L("EQUALS: NET PRESENT VALUE  ") + F(Q{c, 100}, 12, 2)));
      else
        EXPECT_EQ(screen.hp.Text(24, 16, 28), cs.decision);
    }
  }
}

// ---------------------------------------------------------------- internal rate of return

void CheckIrr(int start) {
  SCOPED_TRACE("start " + std::to_string(start));
  KindRun run(tutor::InternalRateOfReturn, start, Answer("1"));
  const Shown s = ReadProject(run.hp);
  EXPECT_EQ(run.hp.Row(2), CentredRow("CALCULATION OF INTERNAL RATE OF RETURN"));
  CheckProjectData(run.hp, s);
  // The solution is a whole percent at which the NPV of the flows shown is
  // 0 up to the rounding of the inflows to tens.
  const double irr = std::stod(run.hp.Text(47, 16, 9));
  const int k = static_cast<int>(std::llround(irr));
  EXPECT_EQ(irr, k);
  EXPECT_TRUE(k >= 5 && k <= 25);
  EXPECT_LE(std::llabs(Npv5(s, k)), RoundingBound5(k, s.n));
  const long long coc = s.rate;  // the cost of capital line
  EXPECT_TRUE(2 * coc >= k - 1 && 2 * coc <= 3 * k + 1) << coc << " " << k;
  EXPECT_EQ(run.hp.Row(19), CentredRow("DO YOU WANT TO SEE THE SOLUTION DETAIL?"));

  KindRun detail(tutor::InternalRateOfReturn, start, Answer("1", 'y'));
  EXPECT_EQ(detail.hp.Row(14), Rule(80));
  int row = 16;
  long long previous = 0;
  for (int r = std::max(1, k - 2); r <= k + 2; ++r, ++row) {
    EXPECT_TRUE(Shows(detail.hp, 3, row,
                      L("NET PRESENT VALUE AT " + std::to_string(r) + "% DISCOUNT RATE IS ") +
                          F(Q{Npv5(s, r), 100000}, 9, 2)));
    if (r > k - 2) {
      EXPECT_LT(Npv5(s, r), previous);  // falling with the rate
    }
    previous = Npv5(s, r);
  }
  EXPECT_EQ(detail.hp.Row(21), screen_text::FullRow(""));
  EXPECT_TRUE(Shows(detail.hp, 3, 22,
                    L("AT " + std::to_string(k) +
                      "% DISCOUNT RATE, NPV IS APPROXIMATELY ZERO.  SO, THIS IS THE IRR TO THE")));
  EXPECT_EQ(detail.hp.Text(3, 23, 24), "NEAREST WHOLE PERCENT.  ");
  EXPECT_TRUE(Shows(detail.hp, 27, 23,
                    L(k > coc ? "IRR > CAPITAL COST; PROJECT IS ACCEPTED"
                              : "IRR <= CAPITAL COST; PROJECT IS REJECTED")));
  EXPECT_EQ(detail.hp.Row(25), CentredRow("PRESS ANY KEY TO CONTINUE"));
  KindRun done(tutor::InternalRateOfReturn, start, Answer("1", 'y', 1));
  EXPECT_TRUE(done.finished);
}

int IrrShown(const platform::HeadlessPlatform& hp) {
  // The rate the kind drew is not on the data screen: find it by the NPV.
  Shown s = ReadProject(hp);
  for (int k = 5; k <= 25; ++k)
    if (std::llabs(Npv5(s, k)) <= RoundingBound5(k, s.n)) return k;
  return 0;
}

TEST(InternalRateOfReturn, SolutionAndDetail) {
  for (int start : kStarts) CheckIrr(start);
  KindRun question(tutor::InternalRateOfReturn, 11, {});
  EXPECT_EQ(question.hp.Row(17), CentredRow("CALCULATE THE INTERNAL RATE OF RETURN (%)"));
  EXPECT_EQ(question.hp.Row(18), CentredRow("(SEE PAGE 386 OF TEXTBOOK)"));
}

// The decision on each side of its bound, and the lowest and highest rates.
// The exact IRR of 1,000 invested for 600 a year over two years: with
// x = 1 / (1 + r), 600 x^2 + 600 x - 1000 = 0, so x = (-600 + sqrt(600^2 +
// 4 x 600 x 1000)) / 1200 and r = 1 / x - 1 (13.07 %).
TEST(InternalRateOfReturn, TheExactRateIsTheRootOfTheUnroundedNpv) {
  tutor::CashFlowList flows{};
  flows[1] = 600;
  flows[2] = 600;
  flows[3] = 0;  // no terminal flow
  tutor::Project project;
  project.interestRate = 13;
  project.projectLife = 2;
  project.initialInvestment = 1000;
  project.terminalCashFlow = 0;
  const double x = (-600 + std::sqrt(600.0 * 600 + 4 * 600.0 * 1000)) / 1200;
  EXPECT_NEAR(tutor::ExactInternalRateOfReturn(flows, project), (1 / x - 1) * 100, 1e-9);
  // No root within reach (flows that never pay the investment back): the
  // drawn rate.
  flows[1] = flows[2] = 1;
  EXPECT_EQ(tutor::ExactInternalRateOfReturn(flows, project), 13);
}

TEST(InternalRateOfReturn, DecisionAndRateEdges) {
  using Hp = const platform::HeadlessPlatform&;
  const std::function<bool(Hp)> wants[] = {
      [](Hp hp) { return IrrShown(hp) == ReadProject(hp).rate; },
      [](Hp hp) { return IrrShown(hp) > ReadProject(hp).rate; },
      [](Hp hp) { return IrrShown(hp) < ReadProject(hp).rate; },
      [](Hp hp) { return IrrShown(hp) == 5; },
      [](Hp hp) { return IrrShown(hp) == 25; },
  };
  for (const auto& want : wants) {
    int start = FindStart(tutor::InternalRateOfReturn, want);
    ASSERT_GT(start, 0);
    CheckIrr(start);
  }
  int equal = FindStart(tutor::InternalRateOfReturn, wants[0]);
  KindRun detail(tutor::InternalRateOfReturn, equal, Answer("1", 'y'));
  EXPECT_EQ(detail.hp.Text(27, 23, 40), "IRR <= CAPITAL COST; PROJECT IS REJECTED");
  int low = FindStart(tutor::InternalRateOfReturn, wants[3]);
  KindRun lowest(tutor::InternalRateOfReturn, low, Answer("1", 'y'));
  EXPECT_EQ(lowest.hp.Text(3, 16, 24), "NET PRESENT VALUE AT 3% ");
  EXPECT_EQ(lowest.hp.Text(3, 20, 24), "NET PRESENT VALUE AT 7% ");
  int high = FindStart(tutor::InternalRateOfReturn, wants[4]);
  KindRun highest(tutor::InternalRateOfReturn, high, Answer("1", 'y'));
  EXPECT_EQ(highest.hp.Text(3, 16, 24), "NET PRESENT VALUE AT 23%");
  EXPECT_EQ(highest.hp.Text(3, 20, 24), "NET PRESENT VALUE AT 27%");
}

// ---------------------------------------------------------------- payback period

struct PaybackShown {
  int year = 0;            // the year the investment is passed
  long long previous = 0;  // the cumulative inflow before it
  Q years;
};

PaybackShown PaybackOf(const Shown& s) {
  PaybackShown p;
  long long cumulative = 0;
  for (int i = 1; i <= s.n; ++i) {
    if (cumulative + s.flows[i] > s.investment) {
      p.year = i;
      p.previous = cumulative;
      p.years = {(i - 1) * s.flows[i] + (s.investment - cumulative), s.flows[i]};
      return p;
    }
    cumulative += s.flows[i];
  }
  return p;
}

void CheckPayback(int start) {
  SCOPED_TRACE("start " + std::to_string(start));
  KindRun run(tutor::PaybackPeriod, start, Answer("1"));
  const Shown s = ReadProject(run.hp);
  EXPECT_EQ(run.hp.Row(2), CentredRow("CALCULATION OF PAYBACK PERIOD"));
  CheckProjectData(run.hp, s);
  EXPECT_EQ(s.n, 6);
  EXPECT_EQ(run.hp.Text(25, 14, 24), "PAYBACK HURDLE........  ");
  EXPECT_TRUE(s.twiceHurdle >= 6 && s.twiceHurdle <= 12) << s.twiceHurdle;
  const PaybackShown p = PaybackOf(s);
  ASSERT_GT(p.year, 0);
  EXPECT_NE(p.years.num % p.years.den, 0);  // never a whole number of years
  EXPECT_TRUE(Shows(run.hp, 25, 17, L("CALCULATOR SOLUTION...") + F(p.years, 9, 2)));
  EXPECT_EQ(run.hp.Row(20), CentredRow("DO YOU WANT TO SEE THE SOLUTION DETAIL?"));

  KindRun one(tutor::PaybackPeriod, start, Answer("1", 'y'));
  EXPECT_EQ(one.hp.Row(15), Rule(80));
  EXPECT_EQ(one.hp.Text(3, 16, 47), "Step 1:   YEAR    CASH FLOW    CUMMULATIVE CASH");
  long long cumulative = 0;
  for (int i = 1; i <= 6; ++i) {
    cumulative += s.flows[i];
    EXPECT_TRUE(Shows(one.hp, 14, 16 + i,
                      L(AlignRight(std::to_string(i), 2)) + F(s.flows[i], 12, 0) + F(cumulative, 18, 2)));
  }
  EXPECT_TRUE(Shows(one.hp, 3, 24,
                    L("Step 2:  PAYBACK OCCURS BETWEEN YEARS " + std::to_string(p.year - 1) +
                      " AND " + std::to_string(p.year) + ".")));

  KindRun two(tutor::PaybackPeriod, start, Answer("1", 'y', 1));
  EXPECT_EQ(two.hp.Row(15), Rule(80));
  EXPECT_EQ(two.hp.Text(3, 16, 23), "Step 3:  PAYBACK PERIOD");
  EXPECT_TRUE(Shows(two.hp, 12, 17,
                    L(" PREVIOUS      |INITIAL CASH   CUMMULATIVE CASH|     CASH FLOW IN")));
  EXPECT_TRUE(Shows(two.hp, 12, 18,
                    L("YEAR NUMBER  + |  OUTFLOW    -  PREVIOUS YEAR  | ÷  EXCEEDING YEAR")));
  EXPECT_TRUE(Shows(two.hp, 16, 19,
                    L(AlignRight(std::to_string(p.year - 1), 2)) + "       + (" + F(s.investment, 9, 0) +
                        "    -" + F(p.previous, 15, 0) + "  ) " + "÷" + F(s.flows[p.year], 13, 0)));
  EXPECT_TRUE(Shows(two.hp, 12, 21, L("  = ") + T(p.years, 2) + " YRS"));
  // The payback as shown, in hundredths, against the hurdle.
  const bool over = exact::Rounded(p.years, 2) > 50 * s.twiceHurdle;
  EXPECT_TRUE(Shows(two.hp, 3, 23,
                    L(over ? "PAYBACK > HURDLE SO PROJECT IS REJECTED."
                           : "PAYBACK < HURDLE SO PROJECT IS ACCEPTED.")));
  KindRun done(tutor::PaybackPeriod, start, Answer("1", 'y', 2));
  EXPECT_TRUE(done.finished);
}

TEST(PaybackPeriod, SolutionAndDetail) {
  for (int start : kStarts) CheckPayback(start);
  KindRun question(tutor::PaybackPeriod, 11, {});
  EXPECT_EQ(question.hp.Row(17), CentredRow("CALCULATE THE PAYBACK PERIOD (YEARS)"));
  EXPECT_EQ(question.hp.Row(18), CentredRow("(SEE PAGE 381 OF TEXTBOOK)"));
  // Over many starting numbers the payback is reached and never whole.
  for (int start = 1; start <= 400; ++start) {
    KindRun r(tutor::PaybackPeriod, start * 9973, {});
    PaybackShown p = PaybackOf(ReadProject(r.hp));
    ASSERT_GT(p.year, 0) << start;
    ASSERT_NE(p.years.num % p.years.den, 0) << start;
  }
  // Nor whole as shown: within half a hundredth of a year of a whole number
  // (start 1009 drew 8290 in three years against 8300 and 2690 in year 4:
  // 3.004 years, which reads 3.00).
  for (int start = 1; start <= 3000; ++start) {
    KindRun r(tutor::PaybackPeriod, start, Answer("1"));
    const long long hundredths = exact::Rounded(PaybackOf(ReadProject(r.hp)).years, 2);
    ASSERT_NE(hundredths % 100, 0) << start;
    ASSERT_NE(r.hp.Text(53, 17, 3), ".00") << start;
  }
}

// The payback computed from hand-made inflows, and the decision at the hurdle:
// 1000 paid back by 300, 300, 300 and half of 200 is 3.5 years.
TEST(PaybackPeriod, ComputationAndDecisionAtTheHurdle) {
  struct Case {
    long long flows[6];
    bool reached;
    int year;
    double previous, years;
  };
  const Case cases[] = {
      {{300, 300, 300, 200, 100, 100}, true, 4, 900, 3.5},
      {{100, 1200, 10, 10, 10, 10}, true, 2, 100, 1.75},
      {{500, 500, 400, 10, 10, 10}, true, 3, 1000, 2.0},  // paid back exactly at 2
      {{100, 100, 100, 100, 100, 100}, false, 0, 0, 0},   // never paid back
  };
  for (const Case& c : cases) {
    tutor::CashFlowList flows{};
    for (int i = 0; i < 6; ++i) flows[1 + i] = c.flows[i];
    tutor::Project project;
    project.projectLife = 6;
    project.initialInvestment = 1000;
    tutor::Payback p = tutor::ComputePayback(flows, project);
    EXPECT_EQ(p.reached, c.reached) << c.flows[0];
    if (!c.reached) continue;
    EXPECT_EQ(p.year, c.year);
    EXPECT_EQ(p.previous, c.previous);
    EXPECT_DOUBLE_EQ(p.years, c.years);
  }
  for (double hurdle : {3.5, 3.0}) {
    Screen screen(tutor::kPaybackPeriodNumber, {key::Char(' '), key::Char(' ')});
    tutor::Project project;
    project.interestRate = 10;
    project.projectLife = 6;
    project.initialInvestment = 1000;
    project.paybackHurdle = hurdle;
    auto& flows = screen.tutor.problem.cashFlows;
    for (int i = 0; i < 6; ++i) flows[1 + i] = cases[0].flows[i];
    tutor::Payback p = tutor::ComputePayback(flows, project);
    screen.tutor.problem.calculatorSolution = p.years;
    screen.tutor.problem.solutionText = "3.50";
    screen.Run([&] { tutor::ShowPaybackDetail(screen.tutor, project, p); });
    EXPECT_TRUE(screen.finished);
    EXPECT_EQ(screen.hp.Text(3, 23, 40), hurdle == 3.5 ? "PAYBACK < HURDLE SO PROJECT IS ACCEPTED."
                                                       : "PAYBACK > HURDLE SO PROJECT IS REJECTED.");
    EXPECT_EQ(screen.hp.Text(12, 21, 13), "  = 3.50 YRS ");
    EXPECT_TRUE(Shows(screen.hp, 16, 19,
                      L(" 3       + (     1000    -            900  ) ÷          200      ")));
  }
  // 100 of 199 in year 4 is 3.5025 years, shown 3.50: equal to a hurdle of
  // 3.50 as the student reads it, so accepted; 3.5076 (100 of 197) is not.
  for (long long year4 : {199, 197}) {
    Screen screen(tutor::kPaybackPeriodNumber, {key::Char(' '), key::Char(' ')});
    tutor::Project project;
    project.interestRate = 10;
    project.projectLife = 6;
    project.initialInvestment = 1000;
    project.paybackHurdle = 3.5;
    auto& flows = screen.tutor.problem.cashFlows;
    const long long six[] = {300, 300, 300, year4, 100, 100};
    for (int i = 0; i < 6; ++i) flows[1 + i] = six[i];
    tutor::Payback p = tutor::ComputePayback(flows, project);
    screen.tutor.problem.calculatorSolution = p.years;
    screen.tutor.problem.solutionText = year4 == 199 ? "3.50" : "3.51";
    screen.Run([&] { tutor::ShowPaybackDetail(screen.tutor, project, p); });
    EXPECT_NEAR(p.years, year4 == 199 ? 3.5025 : 3.5076, 1e-4);
    EXPECT_EQ(screen.hp.Text(3, 23, 40), year4 == 199 ? "PAYBACK < HURDLE SO PROJECT IS ACCEPTED."
                                                      : "PAYBACK > HURDLE SO PROJECT IS REJECTED.");
  }
}

// ---------------------------------------------------------------- annualized NPV

struct TwoShown {
  Shown a, b;
  int longer = 0;
};

TwoShown ReadTwoProjects(const platform::HeadlessPlatform& hp) {
  TwoShown t;
  for (int r = 8; r <= 13 && hp.Text(38, r, 4) == "YEAR"; ++r) ++t.longer;
  for (Shown* s : {&t.a, &t.b}) {
    const int column = s == &t.a ? 21 : 51;
    s->investment = -Whole(hp, column, 6, 9);
    for (int r = 8; r < 8 + t.longer && hp.Text(column, r, 9) != "         "; ++r)
      s->flows.push_back(Whole(hp, column, r, 9));
    s->n = static_cast<int>(s->flows.size()) - 1;
    s->terminal = Whole(hp, column, 8 + t.longer, 9);
    s->rate = Whole(hp, column, 9 + t.longer, 9);
  }
  return t;
}

// The NPV shown in cents (nearest to the exact value), and the ANPV
// difference with 5-place and with 3-place annuity factors.
long long NpvCents(const Shown& s) { return exact::Rounded(Q{Npv5(s, static_cast<int>(s.rate)), 100000}, 2); }
long long TableNpvCents(const Shown& s) {
  return exact::Rounded(Q{Npv3(s, static_cast<int>(s.rate)), 1000}, 2);
}
Q AnpvDifference(const TwoShown& t) {
  const int k = static_cast<int>(t.a.rate);
  const long long fa = Pvifa5(k, t.a.n), fb = Pvifa5(k, t.b.n);
  return {NpvCents(t.a) * 1000 * fb - NpvCents(t.b) * 1000 * fa, fa * fb};
}
Q TableAnpvDifference(const TwoShown& t) {
  const int k = static_cast<int>(t.a.rate);
  const long long qa = (Pvifa5(k, t.a.n) + 50) / 100, qb = (Pvifa5(k, t.b.n) + 50) / 100;
  return {TableNpvCents(t.a) * 10 * qb - TableNpvCents(t.b) * 10 * qa, qa * qb};
}

void CheckAnpv(int start) {
  SCOPED_TRACE("start " + std::to_string(start));
  KindRun run(tutor::AnnualizedNetPresentValue, start, Answer("1"));
  const TwoShown t = ReadTwoProjects(run.hp);
  EXPECT_EQ(run.hp.Row(2), CentredRow("ANNUALIZED NET PRESENT VALUE"));
  EXPECT_EQ(run.hp.Text(21, 4, 39), "PROJECT A                     PROJECT B");
  EXPECT_EQ(run.hp.Text(21, 5, 9), Rule(9));
  EXPECT_EQ(run.hp.Text(51, 5, 9), Rule(9));
  EXPECT_EQ(run.hp.Text(30, 6, 21), "  INITIAL INVESTMENT ");
  EXPECT_EQ(run.hp.Text(30, 7, 22), "OPERATING CASH INFLOWS");
  EXPECT_EQ(run.hp.Text(30, 8 + t.longer, 21), "  TERMINAL CASH FLOW ");
  EXPECT_EQ(run.hp.Text(30, 9 + t.longer, 21), "  COST OF CAPITAL (%)");
  const int k = static_cast<int>(t.a.rate);
  EXPECT_EQ(t.b.rate, k);
  EXPECT_NE(t.a.investment, t.b.investment);
  EXPECT_NE(t.a.n, t.b.n);
  EXPECT_EQ(std::max(t.a.n, t.b.n), t.longer);
  for (const Shown* s : {&t.a, &t.b}) {
    EXPECT_TRUE(s->n >= 2 && s->n <= 6);
    // Both NPV targets are 0 or more: each NPV is near or above 0.
    EXPECT_GE(Npv5(*s, k), -RoundingBound5(k, s->n));
  }
  EXPECT_TRUE(Shows(run.hp, 25, 19, L("CALCULATOR SOLUTION...") + F(AnpvDifference(t), 9, 2)));
  EXPECT_TRUE(Shows(run.hp, 25, 20, L("3 PLACE TABLE SOLUTION") + F(TableAnpvDifference(t), 9, 2)));
  EXPECT_EQ(run.hp.Row(22), CentredRow("DO YOU WANT TO SEE THE SOLUTION DETAIL?"));

  KindRun one(tutor::AnnualizedNetPresentValue, start, Answer("1", 'y'));
  const auto& hp = one.hp;
  EXPECT_EQ(hp.Row(1), CentredRow("SOLUTION FOR"));
  EXPECT_EQ(hp.Text(25, 3, 9), "PROJECT A");
  EXPECT_EQ(hp.Text(57, 3, 9), "PROJECT B");
  EXPECT_EQ(hp.Text(15, 4, 29), Rule(29));
  EXPECT_EQ(hp.Text(47, 4, 29), Rule(29));
  EXPECT_EQ(hp.Text(15, 5, 29), "INFLOW     PVIF    PRES. VAL.");
  EXPECT_EQ(hp.Text(47, 5, 29), "INFLOW     PVIF    PRES. VAL.");
  const int last = t.longer + 6;
  long long sums[2] = {0, 0};
  for (int side = 0; side < 2; ++side) {
    const Shown& s = side == 0 ? t.a : t.b;
    for (int i = 1; i <= s.n + 1; ++i) {
      const bool terminal = i == s.n + 1;
      const long long flow = terminal ? s.terminal : s.flows[i];
      const long long f = Pvif5(k, terminal ? s.n : i);
      const int row = terminal ? last : 5 + i;
      const Line rest = L(" * ") + F(Q{f, 100000}, 7, 5) + " = " + F(Q{flow * f, 100000}, 9, 2);
      Line line = side == 1 ? L() + F(flow, 6, 0)
                  : terminal ? L("TCF ") + F(flow, 9, 0)
                             : L("YEAR" + AlignRight(std::to_string(i), 2)) + F(flow, 8, 0);
      for (const Piece& p : rest.pieces) line = line + p;
      const int column = side == 1 ? 47 : terminal ? 8 : 7;
      EXPECT_TRUE(Shows(hp, column, row, line));
      sums[side] += std::llround(std::stod(hp.Text(side == 0 ? 34 : 66, row, 9)) * 100);
    }
  }
  EXPECT_EQ(hp.Text(34, last + 1, 9), Rule(9));
  EXPECT_EQ(hp.Text(66, last + 1, 9), Rule(9));
  // The sums add up the present values as shown.
  EXPECT_TRUE(Shows(hp, 15, last + 2,
                    L("SUM OF PRES. VALUE") + F(Q{sums[0], 100}, 10, 2) + "    SUM OF PRES. VALUE" +
                        F(Q{sums[1], 100}, 10, 2)));
  EXPECT_TRUE(Shows(hp, 15, last + 3,
                    L("LESS: INITIAL INV.") + F(t.a.investment, 10, 2) + "    LESS: INITIAL INV." +
                        F(t.b.investment, 10, 2)));
  EXPECT_TRUE(Shows(hp, 15, last + 4,
                    L("EQUALS: NPV       ") + F(Q{sums[0] - 100 * t.a.investment, 100}, 10, 2) +
                        "    EQUALS: NPV       " + F(Q{sums[1] - 100 * t.b.investment, 100}, 10, 2)));
  EXPECT_EQ(hp.Text(15, last + 6, 18), "ANPV = NPV ÷ PVIFA");
  EXPECT_EQ(hp.Text(47, last + 6, 18), "ANPV = NPV ÷ PVIFA");
  for (int side = 0; side < 2; ++side) {
    const Shown& s = side == 0 ? t.a : t.b;
    const int c = side == 0 ? 22 : 54;
    const long long fa = Pvifa5(k, s.n);
    EXPECT_TRUE(Shows(hp, c, last + 8, L() + F(Q{NpvCents(s), 100}, 9, 2)));
    EXPECT_EQ(hp.Text(c - 2, last + 9, 11), "= " + Rule(9));
    EXPECT_TRUE(Shows(hp, side == 0 ? 32 : 66, last + 9, L("= ") + T(Q{NpvCents(s) * 1000, fa}, 2)));
    EXPECT_TRUE(Shows(hp, c, last + 10, L() + F(Q{fa, 100000}, 9, 5)));
  }
  const Q difference = AnpvDifference(t);
  const long long shownCents = exact::Rounded(difference, 2);
  const std::string preference = shownCents > 0   ? "SO, PROJECT A IS PREFERRED."
                                 : shownCents < 0 ? "SO, PROJECT B IS PREFERRED."
                                                  : "THE PROJECTS ARE EQUALLY DESIRABLE.";
  const Line differenceLine =
      L("THE DIFFERENCE IN ANNUALIZED NET PRESENT VALUES IS ") + T(difference, 2);
  if (last > 10) {
    // Six or five years: the decision follows on a cleared second screen.
    EXPECT_EQ(hp.Row(25), CentredRow("PRESS ANY KEY TO CONTINUE"));
    KindRun two(tutor::AnnualizedNetPresentValue, start, Answer("1", 'y', 1));
    EXPECT_TRUE(Shows(two.hp, 15, 2, differenceLine));
    EXPECT_TRUE(Shows(two.hp, 15, 3, L(preference)));
    EXPECT_EQ(two.hp.Row(1), screen_text::FullRow(""));
    for (int r = 4; r <= 24; ++r) EXPECT_EQ(two.hp.Row(r), screen_text::FullRow("")) << r;
    KindRun done(tutor::AnnualizedNetPresentValue, start, Answer("1", 'y', 2));
    EXPECT_TRUE(done.finished);
  } else {
    EXPECT_TRUE(Shows(hp, 15, last + 12, differenceLine));
    EXPECT_TRUE(Shows(hp, 15, last + 13, L(preference)));
    KindRun done(tutor::AnnualizedNetPresentValue, start, Answer("1", 'y', 1));
    EXPECT_TRUE(done.finished);
  }
}

TEST(AnnualizedNetPresentValue, BothProjectsSolutionAndDetail) {
  for (int start : kStarts) CheckAnpv(start);
  KindRun question(tutor::AnnualizedNetPresentValue, 11, {});
  EXPECT_EQ(question.hp.Row(18), CentredRow("CALCULATE ANPV FOR PROJECT A MINUS ANPV FOR PROJECT B"));
  EXPECT_EQ(question.hp.Row(19), CentredRow("(SEE PAGE 411 OF TEXTBOOK)"));
  EXPECT_EQ(question.hp.Text(24, 21, 25), "ENTER YOUR SOLUTION HERE ");
  // One screen and two screens of detail; both preferences.
  using Hp = const platform::HeadlessPlatform&;
  const std::function<bool(Hp)> wants[] = {
      [](Hp hp) { return ReadTwoProjects(hp).longer <= 4; },
      [](Hp hp) { return ReadTwoProjects(hp).longer == 6; },
      [](Hp hp) { return ReadTwoProjects(hp).longer == 5; },
      [](Hp hp) { return AnpvDifference(ReadTwoProjects(hp)).num > 0; },
      [](Hp hp) { return AnpvDifference(ReadTwoProjects(hp)).num < 0; },
  };
  for (const auto& want : wants) {
    int start = FindStart(tutor::AnnualizedNetPresentValue, want);
    ASSERT_GT(start, 0);
    CheckAnpv(start);
  }
}

// A difference that shows as 0.00 prefers neither project.
TEST(AnnualizedNetPresentValue, EqualProjects) {
  for (double difference : {0.0, 0.004, -0.004, 0.005, -0.006}) {
    Screen screen(tutor::kAnnualizedNetPresentValueNumber, {});
    tutor::Project a, b;
    a.interestRate = b.interestRate = 10;
    a.projectLife = 2;
    b.projectLife = 3;
    a.initialInvestment = 1000;
    b.initialInvestment = 2000;
    auto& flows = screen.tutor.problem.cashFlows;
    flows[1] = flows[2] = 600;
    flows[22] = flows[23] = flows[24] = 900;
    screen.tutor.problem.calculatorSolution = difference;
    screen.Run([&] { tutor::ShowAnnualizedNetPresentValueDetail(screen.tutor, a, 41.3, b, 238.1); });
    const char* want = std::fabs(difference) < 0.005 ? "THE PROJECTS ARE EQUALLY DESIRABLE."
                       : difference > 0            ? "SO, PROJECT A IS PREFERRED."
                                                   : "SO, PROJECT B IS PREFERRED.";
    EXPECT_TRUE(Shows(screen.hp, 15, 22, L(want))) << difference;
    // 41.30 / 1.73554 and 238.10 / 2.48685
    EXPECT_EQ(screen.hp.Text(32, 18, 7), "= 23.80");
    EXPECT_EQ(screen.hp.Text(66, 18, 7), "= 95.74");
  }
}

// The present values of the detail are rounded half up to cents, also where
// the binary product lands a hair below the half: at 5 percent
// 2550 x 0.82270 = 2097.885 and 2500 x 0.90703 = 2267.575.
TEST(AnnualizedNetPresentValue, PresentValuesAtAHalfCentRoundUp) {
  Screen screen(tutor::kAnnualizedNetPresentValueNumber, {});
  tutor::Project a, b;
  a.interestRate = b.interestRate = 5;
  a.projectLife = 4;
  b.projectLife = 2;
  a.initialInvestment = 9000;
  b.initialInvestment = 4000;
  b.terminalCashFlow = 2500;
  auto& flows = screen.tutor.problem.cashFlows;
  for (int i = 1; i <= 4; ++i) flows[i] = 2550;
  flows[22] = flows[23] = 1000;
  flows[24] = 2500;
  screen.Run([&] { tutor::ShowAnnualizedNetPresentValueDetail(screen.tutor, a, 42.18, b, 126.99); });
  // 2550 x 0.95238, 0.90703, 0.86384 and 0.82270.
  const char* yearsA[] = {"2428.57", "2312.93", "2202.79", "2097.89"};
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(screen.hp.Text(7, 5 + i, 36),
              "YEAR " + std::to_string(i) + "    2550 * " +
                  std::string(i == 1 ? "0.95238" : i == 2 ? "0.90703" : i == 3 ? "0.86384" : "0.82270") +
                  " =   " + yearsA[i - 1]);
  EXPECT_EQ(screen.hp.Text(47, 10, 28), "  2500 * 0.90703 =   2267.58");
  // 952.38 + 907.03 + 2267.58 and the four lines of project A.
  EXPECT_EQ(screen.hp.Text(15, 12, 60),
            "SUM OF PRES. VALUE   9042.18    SUM OF PRES. VALUE   4126.99");
  EXPECT_EQ(screen.hp.Text(15, 14, 60),
            "EQUALS: NPV       " + std::string("     42.18") + "    EQUALS: NPV       " + "    126.99");
}

// ---------------------------------------------------------------- how a run ends

// ESC at the answer and 'N' at the detail question end every kind's run; ESC
// at a solution screen ends the detail of every kind with more than one,
// except the payback kind, whose two screens have no ESC test between them.
TEST(CapitalBudgetingRuns, EscapeAndNo) {
  const struct {
    void (*run)(tutor::Tutor&);
    int detailRow;           // the row of the detail question
    int pagesAfterFirst;     // solution screens after the first (at most)
    bool escapeEndsDetail;
  } kinds[] = {
      {tutor::InitialInvestment, 19, 2, true},  {tutor::OperatingCashInflow, 19, 2, true},
      {tutor::TerminalCashFlow, 19, 4, true},   {tutor::PaybackPeriod, 20, 1, false},
      {tutor::NetPresentValue, 19, 1, true},    {tutor::InternalRateOfReturn, 19, 0, false},
      {tutor::AnnualizedNetPresentValue, 22, 1, true},
  };
  for (const auto& kind : kinds) {
    KindRun esc(kind.run, 4242, {key::Char('7'), key::Esc});
    EXPECT_TRUE(esc.finished);
    EXPECT_FALSE(esc.tutor.tk.keys.escapeRequested);
    for (char no : {'n', 'N'}) {
      KindRun run(kind.run, 4242, Answer("7", no));
      EXPECT_TRUE(run.finished);
      EXPECT_EQ(run.hp.Row(kind.detailRow), CentredRow("DO YOU WANT TO SEE THE SOLUTION DETAIL?"));
      EXPECT_EQ(run.hp.Row(1), screen_text::FullRow(""));  // no solution screen
    }
    if (kind.pagesAfterFirst == 0) continue;
    Keys keys = Answer("7", 'y');
    keys.push_back(key::Esc);
    KindRun escDetail(kind.run, 4242, keys);
    EXPECT_EQ(escDetail.finished, kind.escapeEndsDetail);
    if (kind.escapeEndsDetail) {
      EXPECT_FALSE(escDetail.tutor.tk.keys.escapeRequested);
      continue;
    }
    // The remaining pages each take a key; the ESC is not carried to the menu.
    for (int k = 1; k < kind.pagesAfterFirst + 1; ++k) keys.push_back(key::Char(' '));
    KindRun rest(kind.run, 4242, keys);
    EXPECT_TRUE(rest.finished);
    EXPECT_TRUE(rest.hp.ScriptEmpty());
    EXPECT_FALSE(rest.tutor.tk.keys.escapeRequested);
  }
}

// A lone ESC at the first "PRESS ANY KEY TO CONTINUE" of a paged solution
// leaves the rest unshown: the run ends on the first page as it was drawn
// (the screen of a run stopped at that prompt), with nothing after it, and
// the ESC is not carried to the menu. NPV solutions of every life, ANPV
// solutions of two screens (longer life 5 and 6).
TEST(CapitalBudgetingRuns, EscapeAtAPageSkipsTheRest) {
  using Hp = const platform::HeadlessPlatform&;
  const struct {
    const char* name;
    void (*kind)(tutor::Tutor&);
    std::function<bool(Hp)> want;
  } cases[] = {
      {"NPV, 2 years", tutor::NetPresentValue, [](Hp hp) { return ReadProject(hp).n == 2; }},
      {"NPV, 3 years", tutor::NetPresentValue, [](Hp hp) { return ReadProject(hp).n == 3; }},
      {"NPV, 4 years", tutor::NetPresentValue, [](Hp hp) { return ReadProject(hp).n == 4; }},
      {"NPV, 5 years", tutor::NetPresentValue, [](Hp hp) { return ReadProject(hp).n == 5; }},
      {"NPV, 6 years", tutor::NetPresentValue, [](Hp hp) { return ReadProject(hp).n == 6; }},
      {"ANPV, 5 years", tutor::AnnualizedNetPresentValue,
       [](Hp hp) { return ReadTwoProjects(hp).longer == 5; }},
      {"ANPV, 6 years", tutor::AnnualizedNetPresentValue,
       [](Hp hp) { return ReadTwoProjects(hp).longer == 6; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int start = FindStart(c.kind, c.want);
    ASSERT_GT(start, 0);
    KindRun first(c.kind, start, Answer("1", 'y'));
    ASSERT_FALSE(first.finished);
    ASSERT_EQ(first.hp.Row(25), CentredRow("PRESS ANY KEY TO CONTINUE"));
    KindRun second(c.kind, start, Answer("1", 'y', 1));
    ASSERT_FALSE(second.finished) << "a second page follows a key";

    Keys keys = Answer("1", 'y');
    keys.push_back(key::Esc);
    KindRun esc(c.kind, start, keys);
    EXPECT_TRUE(esc.finished);
    EXPECT_TRUE(esc.hp.ScriptEmpty());
    EXPECT_FALSE(esc.tutor.tk.keys.escapeRequested);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(esc.hp.Row(r), first.hp.Row(r)) << "row " << r;
  }
}

// ---------------------------------------------------------------- the menu

using tutor_test::TutorRun;

TEST(CapitalBudgetingMenu, LettersAToGStartTheSevenKinds) {
  const struct {
    char letter;
    const char* title;
    int number;
  } items[] = {
      {'A', "INITIAL INVESTMENT - REPLACEMENT ", 54}, {'B', "OPERATING CASH INFLOWS REPLACEMENT ", 56},
      {'C', "TERMINAL CASH FLOW - REPLACEMENT ", 58},  {'D', "CALCULATION OF PAYBACK PERIOD", 61},
      {'E', "CALCULATION OF NET PRESENT VALUE", 59},   {'F', "CALCULATION OF INTERNAL RATE OF RETURN", 60},
      {'G', "ANNUALIZED NET PRESENT VALUE", 62},
  };
  for (const auto& item : items) {
    TutorRun run(321, std::string("D") + item.letter);
    EXPECT_EQ(run.hp.Row(2), CentredRow(item.title)) << item.letter;
    EXPECT_EQ(run.tutor.problem.problemNumber, item.number);
    EXPECT_EQ(run.hp.Text(24, run.tutor.problem.questionRow + 4, 25), "ENTER YOUR SOLUTION HERE ");
  }
}

}  // namespace
