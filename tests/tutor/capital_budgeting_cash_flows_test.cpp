#include "tutor/problems/capital_budgeting_cash_flows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shown_numbers.h"

namespace {

using namespace shown;

constexpr int kStarts[] = {11, 4242, 777777, 3999999};

// Finds a starting number whose data screen satisfies `want`.
template <class Data>
int FindStart(void (*kind)(tutor::Tutor&), Data (*read)(const platform::HeadlessPlatform&),
              const std::function<bool(const Data&)>& want) {
  for (int start = 1; start < 20000; ++start) {
    KindRun r(kind, start, {});
    if (want(read(r.hp))) return start;
  }
  return -1;
}

bool Between(double x, double low, double high) { return x >= low - 1e-9 && x <= high + 1e-9; }

// ---------------------------------------------------------------- initial investment

struct Replacement {
  long long cn, ic, co, y, p, s, t, w;
};

Replacement ReadReplacement(const platform::HeadlessPlatform& hp) {
  auto v = [&](int row) { return Whole(hp, 56, row, 9); };
  return {v(3), v(4), v(5), v(7), v(8), v(9), v(10), v(11)};
}

long long GainCents(const Replacement& d) { return 100 * d.s - d.co * LeftPercent(d.p, d.y); }
Q BookValue(const Replacement& d) { return {d.co * LeftPercent(d.p, d.y), 100}; }
Q Tax(const Replacement& d) { return {2 * GainCents(d), 500}; }
Q InitialCashFlow(const Replacement& d) {
  return {500 * (d.cn + d.ic + d.w - d.s) + 2 * GainCents(d), 500};
}

TEST(InitialInvestment, DataQuestionAndSolution) {
  const char* labels[] = {"COST OF PROPOSED MACHINE...............",
                          "INSTALLATION COST......................",
                          "COST OF PRESENT MACHINE................",
                          "NUMBER OF YEARS PRESENT                         ",
                          "MACHINE ALREADY DEPRECIATED............",
                          "ACRS NORMAL RECOVERY PERIOD............",
                          "PROCEEDS FROM SALE OF PRESENT MACHINE..",
                          "TAX RATE (%)...........................",
                          "INCREASE IN NET WORKING CAPITAL........"};
  for (int start : kStarts) {
    KindRun run(tutor::InitialInvestment, start, Answer("1"));
    ASSERT_FALSE(run.finished);
    const Replacement d = ReadReplacement(run.hp);
    EXPECT_EQ(run.tutor.problem.problemNumber, 54);
    EXPECT_EQ(run.hp.Row(2), CentredRow("INITIAL INVESTMENT - REPLACEMENT "));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(run.hp.Text(17, 3 + i, 39), std::string(labels[i]).substr(0, 39));
    EXPECT_EQ(run.hp.Text(17, 6, 48), labels[3]);
    EXPECT_EQ(run.hp.Text(56, 10, 9), "       40");
    // The drawn values lie in their ranges.
    EXPECT_TRUE(d.cn % 100 == 0 && Between(d.cn, 1000, 50000)) << d.cn;
    EXPECT_TRUE(Between(d.ic, 0.005 * d.cn - 0.5, 0.015 * d.cn + 0.5)) << d.ic;
    EXPECT_TRUE(Between(d.w, 0.15 * d.cn - 0.5, 0.25 * d.cn + 0.5)) << d.w;
    EXPECT_TRUE(Between(d.co, 0.75 * d.cn - 0.5, 0.85 * d.cn + 0.5)) << d.co;
    EXPECT_TRUE(Between(d.s, 0.25 * d.cn - 0.5, 0.35 * d.cn + 0.5)) << d.s;
    EXPECT_TRUE(d.p == 3 || d.p == 5 || d.p == 7) << d.p;
    EXPECT_TRUE(Between(d.y, 2, d.p)) << d.y;
    // The result panel, the solution built here from the values shown.
    EXPECT_EQ(run.hp.Row(15), CentredRow("YOUR ANSWER...........     1.00"));
    EXPECT_TRUE(Shows(run.hp, 25, 16, L("CALCULATOR SOLUTION...") + F(InitialCashFlow(d), 9, 2)));
    EXPECT_EQ(run.hp.Row(19), CentredRow("DO YOU WANT TO SEE THE SOLUTION DETAIL?"));
  }
  KindRun question(tutor::InitialInvestment, 11, {});
  EXPECT_EQ(question.hp.Row(19), CentredRow("CALCULATE THE INITIAL INVESTMENT UNDER REPLACEMENT"));
  EXPECT_EQ(question.hp.Row(20), CentredRow("(SEE PAGE 347 OF TEXTBOOK)"));
  EXPECT_EQ(question.hp.Text(24, 22, 25), "ENTER YOUR SOLUTION HERE ");
}

void CheckReplacementScreens(int start) {
  SCOPED_TRACE("start " + std::to_string(start));
  const Replacement d = ReadReplacement(KindRun(tutor::InitialInvestment, start, {}).hp);
  const Q gain{GainCents(d), 100};
  KindRun one(tutor::InitialInvestment, start, Answer("1", 'y'));
  EXPECT_EQ(one.hp.Row(1), CentredRow("SOLUTION FOR"));
  EXPECT_EQ(ReadReplacement(one.hp).cn, d.cn);  // the problem redrawn above
  EXPECT_EQ(one.hp.Row(13), Rule(80));
  EXPECT_EQ(one.hp.Text(3, 14, 7), "Step 1:");
  EXPECT_EQ(one.hp.Row(15), CentredRow("BOOK VALUE SCHEDULE FOR PRESENT MACHINE"));
  EXPECT_TRUE(Shows(one.hp, 21, 16 + static_cast<int>(d.y),
                    L(AlignRight(std::to_string(d.y), 2)) + "  " +
                        F(Q{d.co * Acrs(d.p, d.y), 100}, 10, 2) +
                        F(Q{d.co * (100 - LeftPercent(d.p, d.y)), 100}, 13, 2) +
                        F(BookValue(d), 12, 2)));
  EXPECT_EQ(one.hp.Row(25), CentredRow("PRESS ANY KEY TO CONTINUE"));

  KindRun two(tutor::InitialInvestment, start, Answer("1", 'y', 1));
  EXPECT_EQ(two.hp.Text(3, 14, 7), "Step 2:");
  EXPECT_TRUE(Shows(two.hp, 3, 15,
                    L("BOOK VALUE OF PRESENT MACHINE AFTER " + std::to_string(d.y) + " YEARS ") +
                        T(BookValue(d), 2)));
  EXPECT_EQ(two.hp.Text(3, 17, 7), "Step 3:");
  EXPECT_EQ(two.hp.Text(3, 18, 51), "PROCEEDS FROM SALE - BOOK VALUE = GAIN/LOSS ON SALE");
  EXPECT_TRUE(Shows(two.hp, 3, 19,
                    L() + F(d.s, 18, 2) + " - " + F(BookValue(d), 10, 2) + " = " + F(gain, 12, 2)));
  EXPECT_EQ(two.hp.Text(3, 21, 7), "Step 4:");
  EXPECT_EQ(two.hp.Text(3, 22, 70),
            "GAIN/LOSS ON SALE *      TAX RATE      =  TAX/TAX SAVINGS ON GAIN/LOSS");
  EXPECT_TRUE(Shows(two.hp, 3, 23, L() + F(gain, 17, 2) + " *              0.40  = " + F(Tax(d), 19, 2)));

  KindRun three(tutor::InitialInvestment, start, Answer("1", 'y', 2));
  EXPECT_EQ(three.hp.Text(3, 14, 7), "Step 5:");
  EXPECT_TRUE(Shows(three.hp, 3, 15, L("  COST OF PROPOSED MACHINE              ") + F(d.cn, 9, 2)));
  EXPECT_TRUE(Shows(three.hp, 3, 16, L("+ INSTALLATION COSTS                    ") + F(d.ic, 9, 2)));
  EXPECT_TRUE(Shows(three.hp, 3, 17, L("- PROCEEDS FROM SALE OF PRESENT MACHINE ") + F(d.s, 9, 2)));
  const bool saving = GainCents(d) < 0;
  EXPECT_TRUE(Shows(three.hp, 3, 18,
                    L(saving ? "- TAX SAVINGS ON SALE                   "
                             : "+ TAX ON SALE OF PRESENT MACHINE        ") +
                        F(Tax(d), 9, 2)));
  EXPECT_TRUE(Shows(three.hp, 3, 19, L("+ CHANGE IN NET WORKING CAPITAL         ") + F(d.w, 9, 2)));
  EXPECT_EQ(three.hp.Text(43, 20, 9), Rule(9));
  EXPECT_TRUE(Shows(three.hp, 3, 21,
                    L("  INITIAL CASH FLOW (REPLACEMENT)       ") + F(InitialCashFlow(d), 9, 2)));

  KindRun done(tutor::InitialInvestment, start, Answer("1", 'y', 3));
  EXPECT_TRUE(done.finished);
  EXPECT_TRUE(done.hp.ScriptEmpty());
}

TEST(InitialInvestment, SolutionScreens) {
  for (int start : kStarts) CheckReplacementScreens(start);
}

// A sale below book value: the tax is a saving, printed with its minus sign
// and added as it is.
TEST(InitialInvestment, LossOnSaleIsATaxSaving) {
  int start = FindStart<Replacement>(tutor::InitialInvestment, ReadReplacement,
                                     [](const Replacement& d) { return GainCents(d) < 0; });
  ASSERT_GT(start, 0);
  CheckReplacementScreens(start);
  KindRun three(tutor::InitialInvestment, start, Answer("1", 'y', 2));
  EXPECT_EQ(three.hp.Text(3, 18, 21), "- TAX SAVINGS ON SALE");
  EXPECT_NE(three.hp.Text(43, 18, 9).find('-'), std::string::npos);
  // The present machine depreciated over its whole class.
  start = FindStart<Replacement>(tutor::InitialInvestment, ReadReplacement,
                                 [](const Replacement& d) { return d.y == d.p; });
  ASSERT_GT(start, 0);
  CheckReplacementScreens(start);
}

TEST(InitialInvestment, EscapeAtASolutionScreenEndsTheRun) {
  Keys keys = Answer("1", 'y');
  keys.push_back(key::Esc);
  KindRun esc(tutor::InitialInvestment, 4242, keys);
  EXPECT_TRUE(esc.finished);
  EXPECT_FALSE(esc.tutor.tk.keys.escapeRequested);
  EXPECT_EQ(esc.hp.Text(3, 14, 7), "Step 1:");  // no second screen was drawn
  Keys answerEsc = {key::Char('1'), key::Esc};
  KindRun atAnswer(tutor::InitialInvestment, 4242, answerEsc);
  EXPECT_TRUE(atAnswer.finished);
  EXPECT_EQ(atAnswer.hp.Row(16), screen_text::FullRow(""));
}

// ---------------------------------------------------------------- operating cash inflow

struct Operating {
  long long cn, co, y, p, years, h;
  long long rp, ep, rq, eq;  // as shown, whole dollars
  long long gain;            // the yearly gain in profit, whole tens
};

Operating ReadOperating(const platform::HeadlessPlatform& hp) {
  Operating d{};
  d.cn = Whole(hp, 29, 3, 7);
  d.co = Whole(hp, 29, 4, 7);
  d.y = Whole(hp, 29, 6, 7);
  d.p = Whole(hp, 29, 8, 7);
  for (int r = 6; r <= 12 && hp.Text(44, r, 1) != " "; ++r) ++d.years;
  d.h = std::stoi(hp.Text(19, 9, 1));
  d.rp = Whole(hp, 45, 6, 9);
  d.ep = Whole(hp, 54, 6, 9);
  d.rq = Whole(hp, 63, 6, 9);
  d.eq = Whole(hp, 72, 6, 9);
  d.gain = 10 * std::llround(((d.rp - d.ep) - (d.rq - d.eq)) / 10.0);
  return d;
}

// Incremental inflow of a year in dollars: 0.6 gain + 0.4 (dp - dq).
Q Incremental(const Operating& d, long long year, bool withGain) {
  long long dp = d.cn * Acrs(static_cast<int>(d.p), static_cast<int>(year));
  long long dq = d.co * Acrs(static_cast<int>(d.p), static_cast<int>(year + d.y));
  return {300 * (withGain ? d.gain : 0) + 2 * (dp - dq), 500};
}

void CheckOperatingRun(int start) {
  SCOPED_TRACE("start " + std::to_string(start));
  KindRun run(tutor::OperatingCashInflow, start, Answer("1"));
  const Operating d = ReadOperating(run.hp);
  EXPECT_EQ(run.hp.Row(2), CentredRow("OPERATING CASH INFLOWS REPLACEMENT "));
  EXPECT_TRUE(d.cn % 100 == 0 && Between(d.cn, 1000, 50000)) << d.cn;
  EXPECT_TRUE(Between(d.co, 0.75 * d.cn - 0.5, 0.85 * d.cn + 0.5)) << d.co;
  EXPECT_TRUE(d.p == 3 || d.p == 5 || d.p == 7);
  EXPECT_TRUE(Between(d.y, 2, d.p));
  EXPECT_TRUE(Between(d.years, 3, 7));
  EXPECT_TRUE(Between(d.h, 1, d.p));
  EXPECT_TRUE(Between(d.gain, 0.1 * d.cn - 5, 0.5 * d.cn + 5)) << d.gain;
  EXPECT_TRUE(Between(d.eq, 8000, 20000)) << d.eq;
  for (int i = 2; i <= d.years; ++i)  // the same figures every year
    EXPECT_EQ(run.hp.Text(45, 5 + i, 36), run.hp.Text(45, 6, 36));
  EXPECT_TRUE(Shows(run.hp, 1, 9, L("INDICATED YEAR IS " + std::to_string(d.h) + ".  ")));
  const Q solution = Incremental(d, d.h, d.years >= d.h);
  EXPECT_TRUE(Shows(run.hp, 25, 16, L("CALCULATOR SOLUTION...") + F(solution, 9, 2)));

  // Depreciation of both machines by year of the proposed machine's class.
  KindRun one(tutor::OperatingCashInflow, start, Answer("1", 'y'));
  EXPECT_EQ(one.hp.Row(12), Rule(80));
  EXPECT_EQ(one.hp.Text(1, 14, 72),
            "YEAR    COST    ACRS%    DEPRECIATION      COST    ACRS%    DEPRECIATION");
  const int p = static_cast<int>(d.p);
  for (int i = 1; i <= p + 1; ++i) {
    const int pp = Acrs(p, i), pq = Acrs(p, i + static_cast<int>(d.y));
    EXPECT_TRUE(Shows(one.hp, 3, 14 + i,
                      L(std::to_string(i) + "    ") + F(d.cn, 6, 0) + "    " + F(pp, 2, 0) +
                          "%" + "        " + F(Q{d.cn * pp, 100}, 6, 0) + "        " +
                          F(d.co, 6, 0) + "    " + F(pq, 2, 0) + "%" + "        " +
                          F(Q{d.co * pq, 100}, 6, 0)));
  }
  EXPECT_EQ(one.hp.Row(p + 16), CentredRow("See P.356 for explanation"));

  // The inflow tables: the depreciation column exactly, the others as the
  // columns' own arithmetic within the rounding of what they show.
  KindRun two(tutor::OperatingCashInflow, start, Answer("1", 'y', 1));
  EXPECT_EQ(two.hp.Row(1), CentredRow("WITH PROPOSED MACHINE (See P.357 for explanation)"));
  const int r = static_cast<int>(d.years) + 5;
  EXPECT_EQ(two.hp.Row(r), CentredRow("WITH PRESENT MACHINE (See P.357 for explanation)"));
  for (int machine = 0; machine < 2; ++machine) {
    const int first = machine == 0 ? 4 : r + 3;
    EXPECT_TRUE(Shows(two.hp, 3, first - 2,
                      L("     REVENUE  EXPENSE   PROFIT  DEPREC.    NPBT    TAXES     NPAT   INFLOWS")));
    EXPECT_TRUE(Shows(two.hp, 3, first - 1,
                      L("YEAR   (1)      (2)       (3)     (4)      (5)      (6)      (7)      (8)")));
    for (int i = 1; i <= d.years; ++i) {
      const int row = first + i - 1;
      auto col = [&](int k) { return Whole(two.hp, 6 + 9 * k, row, 9); };
      const long long cost = machine == 0 ? d.cn : d.co;
      const int pct = i <= p + 1 ? Acrs(p, i + (machine == 0 ? 0 : static_cast<int>(d.y))) : 0;
      EXPECT_EQ(two.hp.Text(5, row, 1), std::to_string(i));
      EXPECT_TRUE(Shows(two.hp, 33, row, L() + F(Q{cost * pct, 100}, 9, 0)));
      EXPECT_EQ(col(0), machine == 0 ? d.rp : d.rq);
      EXPECT_EQ(col(1), machine == 0 ? d.ep : d.eq);
      EXPECT_LE(std::llabs(col(2) - (col(0) - col(1))), 1);
      EXPECT_LE(std::llabs(col(4) - (col(2) - col(3))), 1);
      EXPECT_LE(std::fabs(col(5) - 0.4 * col(4)), 1);
      EXPECT_LE(std::llabs(col(6) - (col(4) - col(5))), 1);
      EXPECT_LE(std::llabs(col(7) - (col(3) + col(6))), 1);
    }
  }

  // The incremental inflows, each 0.6 gain + 0.4 (dp - dq) exactly.
  KindRun three(tutor::OperatingCashInflow, start, Answer("1", 'y', 2));
  EXPECT_EQ(three.hp.Row(13), CentredRow("OPERATING CASH INFLOWS (See P.358 for explanation)"));
  EXPECT_EQ(three.hp.Text(21, 14, 46), Rule(46));
  EXPECT_TRUE(Shows(three.hp, 15, 15, L("YEAR  PROPOSED MACHINE  PRESENT MACHINE  INCREMENTAL")));
  for (int i = 1; i <= d.years; ++i) {
    EXPECT_EQ(three.hp.Text(17, 15 + i, 1), std::to_string(i));
    EXPECT_TRUE(Shows(three.hp, 50, 15 + i, L() + F(Incremental(d, i, true), 15, 0)));
    EXPECT_LE(std::llabs(Whole(three.hp, 18, 15 + i, 15) - Whole(three.hp, 33, 15 + i, 17) -
                         Whole(three.hp, 50, 15 + i, 15)),
              1);
  }
  KindRun done(tutor::OperatingCashInflow, start, Answer("1", 'y', 3));
  EXPECT_TRUE(done.finished);
}

TEST(OperatingCashInflow, DataSolutionAndScreens) {
  for (int start : kStarts) CheckOperatingRun(start);
  KindRun question(tutor::OperatingCashInflow, 11, {});
  const Operating d = ReadOperating(question.hp);
  EXPECT_EQ(question.hp.Row(16),
            CentredRow("CALCULATE THE OPERATING CASH FLOW FOR YEAR " + std::to_string(d.h)));
  EXPECT_EQ(question.hp.Row(17), CentredRow("(SEE PAGE 354 OF TEXTBOOK)"));
}

// The edges: a year after the revenue table counts no gain; a 3-year class
// with a longer revenue table; the present machine depreciated to its end.
TEST(OperatingCashInflow, Edges) {
  int late = FindStart<Operating>(tutor::OperatingCashInflow, ReadOperating,
                                  [](const Operating& d) { return d.h > d.years; });
  ASSERT_GT(late, 0);
  CheckOperatingRun(late);
  KindRun run(tutor::OperatingCashInflow, late, Answer("1"));
  const Operating d = ReadOperating(run.hp);
  EXPECT_TRUE(Shows(run.hp, 25, 16, L("CALCULATOR SOLUTION...") + F(Incremental(d, d.h, false), 9, 2)));
  int shortClass = FindStart<Operating>(tutor::OperatingCashInflow, ReadOperating,
                                        [](const Operating& o) { return o.p == 3 && o.years > 4; });
  ASSERT_GT(shortClass, 0);
  CheckOperatingRun(shortClass);
  int fully = FindStart<Operating>(tutor::OperatingCashInflow, ReadOperating,
                                   [](const Operating& o) { return o.y == o.p; });
  ASSERT_GT(fully, 0);
  CheckOperatingRun(fully);
}

// ---------------------------------------------------------------- terminal cash flow

struct Terminal {
  long long cn, n, t, p, sn, co, y, so, w;
};

Terminal ReadTerminal(const platform::HeadlessPlatform& hp) {
  auto v = [&](int row) { return Whole(hp, 51, row, 9); };
  return {v(4), v(5), v(6), v(7), v(8), v(9), v(10), v(11), v(12)};
}

long long NewBookCents(const Terminal& d) { return d.cn * LeftPercent(d.p, d.n); }
long long OldBookCents(const Terminal& d) { return d.co * LeftPercent(d.p, d.y + d.n); }
long long NewGainCents(const Terminal& d) { return 100 * d.sn - NewBookCents(d); }
long long OldGainCents(const Terminal& d) { return 100 * d.so - OldBookCents(d); }
Q TerminalFlow(const Terminal& d) {
  return {500 * (d.sn - d.so + d.w) - 2 * NewGainCents(d) + 2 * OldGainCents(d), 500};
}

void CheckTerminalRun(int start) {
  SCOPED_TRACE("start " + std::to_string(start));
  KindRun run(tutor::TerminalCashFlow, start, Answer("1"));
  const Terminal d = ReadTerminal(run.hp);
  const char* labels[] = {"COST OF NEW ASSET...........", "YEAR OF TERMINAL CASH FLOW..",
                          "TAX RATE....................", "ACRS RECOVERY PERIOD, BOTH..",
                          "PROCEEDS, SALE NEW ASSET....", "COST OF OLD ASSET...........",
                          "YEARS OLD ASSET DEPRECIATED.", "PROCEEDS, SALE OLD ASSET....",
                          "DECR. IN NET WORKING CAPITAL"};
  EXPECT_EQ(run.hp.Row(2), CentredRow("TERMINAL CASH FLOW - REPLACEMENT "));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(run.hp.Text(22, 4 + i, 28), labels[i]);
  EXPECT_TRUE(d.cn % 100 == 0 && Between(d.cn, 1000, 50000));
  EXPECT_EQ(d.t, 40);
  EXPECT_TRUE(d.p == 3 || d.p == 5 || d.p == 7);
  EXPECT_TRUE(Between(d.n, 1, d.p));
  EXPECT_TRUE(Between(d.y, 2, d.p));
  EXPECT_TRUE(Between(d.sn, 0.25 * d.cn - 0.5, 0.35 * d.cn + 0.5));
  EXPECT_TRUE(Between(d.co, 0.75 * d.cn - 0.5, 0.85 * d.cn + 0.5));
  EXPECT_TRUE(d.so % 10 == 0 && Between(d.so, 0.1 * d.cn - 5, 0.5 * d.cn + 5));
  EXPECT_TRUE(Between(d.w, 0.15 * d.cn - 0.5, 0.25 * d.cn + 0.5));
  EXPECT_EQ(run.hp.Row(14), CentredRow("CALCULATE THE TERMINAL CASH FLOW"));
  EXPECT_TRUE(Shows(run.hp, 25, 16, L("CALCULATOR SOLUTION...") + F(TerminalFlow(d), 9, 2)));

  struct Asset {
    const char* age;
    long long cost, proceeds, book, gain, years;
  };
  const Asset assets[2] = {
      {"NEW", d.cn, d.sn, NewBookCents(d), NewGainCents(d), d.n},
      {"OLD", d.co, d.so, OldBookCents(d), OldGainCents(d), d.y + d.n},
  };
  for (int a = 0; a < 2; ++a) {
    const Asset& s = assets[a];
    const std::string age = s.age;
    KindRun schedule(tutor::TerminalCashFlow, start, Answer("1", 'y', 2 * a));
    EXPECT_EQ(schedule.hp.Row(13), Rule(80));
    EXPECT_EQ(schedule.hp.Text(3, 14, 7), "Step " + std::to_string(1 + 3 * a) + ":");
    EXPECT_EQ(schedule.hp.Text(24, 14, 33), "BOOK VALUE SCHEDULE FOR " + age + " ASSET");
    if (s.years <= d.p + 1) {
      EXPECT_TRUE(Shows(schedule.hp, 48, 15 + static_cast<int>(s.years), L() + F(Q{s.book, 100}, 12, 2)));
    }

    KindRun sale(tutor::TerminalCashFlow, start, Answer("1", 'y', 2 * a + 1));
    EXPECT_EQ(sale.hp.Text(3, 14, 7), "Step " + std::to_string(2 + 3 * a) + ":");
    EXPECT_EQ(sale.hp.Text(3, 15, 50), "PROCEEDS FROM SALE    BOOK VALUE      GAIN/LOSS ON");
    EXPECT_TRUE(Shows(sale.hp, 3, 16,
                      L("   OF " + age + " ASSET    - OF " + age + " ASSET = SALE OF " + age + " ASSET")));
    EXPECT_TRUE(Shows(sale.hp, 8, 17,
                      L() + F(s.proceeds, 9, 2) + "     -  " + F(Q{s.book, 100}, 9, 2) + "   =   " +
                          F(Q{s.gain, 100}, 9, 2)));
    EXPECT_EQ(sale.hp.Text(3, 19, 7), "Step " + std::to_string(3 + 3 * a) + ":");
    EXPECT_EQ(sale.hp.Text(3, 21, 53), "SALE OF " + age + " ASSET  *   TAX RATE   = SALE OF " + age + " ASSET");
    EXPECT_TRUE(Shows(sale.hp, 8, 22,
                      L() + F(Q{s.gain, 100}, 9, 2) + "     *     0.40     =   " +
                          F(Q{2 * s.gain, 500}, 9, 2)));
  }

  KindRun summary(tutor::TerminalCashFlow, start, Answer("1", 'y', 4));
  EXPECT_EQ(summary.hp.Text(3, 14, 43), "Step 7:                 SUMMARY OF SOLUTION");
  const Q xn{2 * NewGainCents(d), 500}, xo{2 * OldGainCents(d), 500};
  EXPECT_TRUE(Shows(summary.hp, 13, 16, L("  PROCEEDS FROM SALE OF NEW ASSET... ") + F(d.sn, 9, 2)));
  EXPECT_TRUE(Shows(summary.hp, 13, 17, L("- PROCEEDS FROM SALE OF OLD ASSET... ") + F(d.so, 9, 2)));
  EXPECT_TRUE(Shows(summary.hp, 13, 18,
                    L(xn.num > 0 ? "- TAXES ON SALE OF NEW ASSET........."
                                 : "+ TAX SAVINGS FROM SALE OF NEW ASSET.") +
                        F(xn, 9, 2)));
  EXPECT_TRUE(Shows(summary.hp, 13, 19,
                    L(xo.num > 0 ? "+ TAXES ON SALE OF OLD ASSET........."
                                 : "- TAX SAVINGS FROM SALE OF OLD ASSET.") +
                        F(xo, 9, 2)));
  EXPECT_TRUE(Shows(summary.hp, 13, 20, L("+ CHANGE IN NET WORKING CAPITAL......") + F(d.w, 9, 2)));
  EXPECT_EQ(summary.hp.Text(50, 21, 9), Rule(9));
  EXPECT_TRUE(Shows(summary.hp, 31, 22, L("TERMINAL CASH FLOW") + F(TerminalFlow(d), 10, 2)));
  KindRun done(tutor::TerminalCashFlow, start, Answer("1", 'y', 5));
  EXPECT_TRUE(done.finished);
}

TEST(TerminalCashFlow, DataSolutionAndScreens) {
  for (int start : kStarts) CheckTerminalRun(start);
  KindRun question(tutor::TerminalCashFlow, 11, {});
  EXPECT_EQ(question.hp.Row(17), CentredRow("(SEE PAGE 359 OF TEXTBOOK)"));
  EXPECT_EQ(question.hp.Text(24, 19, 25), "ENTER YOUR SOLUTION HERE ");
}

// A loss on the new asset's sale: a tax saving on the summary's third line.
TEST(TerminalCashFlow, LossOnTheNewAsset) {
  int start = FindStart<Terminal>(tutor::TerminalCashFlow, ReadTerminal,
                                  [](const Terminal& d) { return NewGainCents(d) < 0; });
  ASSERT_GT(start, 0);
  CheckTerminalRun(start);
  KindRun summary(tutor::TerminalCashFlow, start, Answer("1", 'y', 4));
  EXPECT_EQ(summary.hp.Text(13, 18, 37), "+ TAX SAVINGS FROM SALE OF NEW ASSET.");
}

}  // namespace
