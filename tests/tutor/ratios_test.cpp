#include "tutor/problems/ratios.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "tests/support/exact_fraction.h"
#include "tests/support/monkey.h"
#include "tests/support/screen_text.h"
#include "toolkit/display.h"
#include "tutor/tutor_run.h"
#include "tutor_runs.h"

namespace {

using platform::HeadlessPlatform;
namespace key = platform::key;

using screen_text::AlignRight;
using screen_text::FullRow;
using screen_text::CentredRow;
using screen_text::Rule;

// A ratio of whole numbers (its denominator of either sign, not 0), and its
// text rounded to cents, an exact half away from zero.
using Ratio = exact::Fraction;
std::string CentsText(long long c) { return exact::FixedText(c, 2); }
std::string Text(Ratio r) { return exact::FixedText(exact::Rounded(exact::Make(r.num, r.den), 2), 2); }
// A whole amount with two decimals, right-aligned in `width`.
std::string V(long long x, int width = 9) { return AlignRight(std::to_string(x) + ".00", width); }

// The statements as the screen shows them: whole thousands, the price in cents.
struct Firm {
  long long cash, ar, inv, tca, gfa, ad, nfa, ta, ap, np, cl, ltd, tl, ps, cs, pic, re, tle;
  long long sales, cogs, gp, sga, ebit, interest, ebt, taxes, eat, priceCents;
  long long Equity() const { return cs + re + pic; }
};

enum class Shown { Balance, Income, Both };

long long Number(const HeadlessPlatform& hp, int column, int row, int width) {
  std::string t = hp.Text(column, row, width);
  EXPECT_EQ(t.find('*'), std::string::npos) << "row " << row << " col " << column;
  return std::stoll(t);
}

Firm ReadFirm(const HeadlessPlatform& hp, Shown shown) {
  Firm f{};
  if (shown != Shown::Income) {
    const int c = shown == Shown::Both ? 1 : 21;  // where the balance sheet's lines start
    auto left = [&](int row) { return Number(hp, c + 14, row, 4); };
    auto right = [&](int row) { return Number(hp, c + 35, row, 4); };
    f.cash = left(4), f.ap = right(4), f.ar = left(5), f.np = right(5), f.inv = left(6), f.cl = right(6);
    f.tca = left(7), f.ltd = right(7), f.tl = right(8), f.gfa = left(9), f.ps = right(9);
    f.ad = left(10), f.cs = right(10), f.nfa = left(11), f.pic = right(11), f.re = right(12);
    f.ta = left(13), f.tle = right(13);
  }
  if (shown != Shown::Balance) {
    const int c = (shown == Shown::Both ? 41 : 21) + 32;  // the income statement's amounts
    f.sales = Number(hp, c, 4, 5), f.cogs = Number(hp, c, 5, 5), f.gp = Number(hp, c, 6, 5);
    f.sga = Number(hp, c, 7, 5), f.ebit = Number(hp, c, 8, 5), f.interest = Number(hp, c, 9, 5);
    f.ebt = Number(hp, c, 10, 5), f.taxes = Number(hp, c, 11, 5), f.eat = Number(hp, c, 12, 5);
    std::string price = hp.Text(c, 14, 5);
    EXPECT_EQ(price.find('*'), std::string::npos);
    f.priceCents = std::llround(std::stod(price) * 100);
  }
  return f;
}

struct Line {
  int column, row;
  std::string text;
};

struct Kind {
  const char* name;
  void (*run)(tutor::Tutor&);
  int number;
  std::string title;
  Shown shown;
  std::string question, page;
  Ratio (*ratio)(const Firm&);
  bool percent;
  // The detail screen's fraction, from the firm and the result text.
  std::vector<Line> (*detail)(const Firm&, const std::string& result);
};

const Kind kKinds[] = {
    {"current", tutor::CurrentRatio, 11, "CALCULATION OF CURRENT RATIO", Shown::Balance,
     "CALCULATE THE CURRENT RATIO", "260", [](const Firm& f) { return Ratio{f.tca, f.cl}; }, false,
     [](const Firm& f, const std::string& r) {
       return std::vector<Line>{{21, 17, "CURRENT ASSETS"},
                                {41, 17, V(f.tca, 10)},
                                {3, 18, "CURRENT RATIO = " + Rule(19) + " = " + Rule(10) + " = " + r},
                                {19, 19, "CURRENT LIABILITIES"},
                                {41, 19, V(f.cl, 10)}};
     }},
    {"quick", tutor::QuickRatio, 12, "CALCULATION OF QUICK RATIO", Shown::Balance, "CALCULATE THE QUICK RATIO",
     "261", [](const Firm& f) { return Ratio{f.tca - f.inv, f.cl}; }, false,
     [](const Firm& f, const std::string& r) {
       return std::vector<Line>{{17, 17, "CURRENT ASSETS - INVENTORY"},
                                {46, 17, V(f.tca) + " - " + V(f.inv)},
                                {3, 18, "QUICK RATIO = " + Rule(26) + " = " + Rule(21) + " = " + r},
                                {20, 19, "CURRENT LIABILITIES"},
                                {52, 19, V(f.cl, 10)}};
     }},
    {"inventory", tutor::InventoryTurnover, 13, "CALCULATION OF INVENTORY TURN RATIO", Shown::Both,
     "CALCULATE THE INVENTORY TURNOVER RATIO", "263", [](const Firm& f) { return Ratio{f.cogs, f.inv}; }, false,
     [](const Firm& f, const std::string& r) {
       return std::vector<Line>{{24, 17, "COST OF GOODS SOLD"},
                                {45, 17, V(f.cogs)},
                                {3, 18, "INVENTORY TURNOVER = " + Rule(18) + " = " + Rule(9) + " = " + r},
                                {28, 19, "INVENTORY"},
                                {45, 19, V(f.inv)}};
     }},
    {"collection", tutor::AverageCollectionPeriod, 14, "CALCULATION OF AVE. COLLECTION PERIOD", Shown::Both,
     "CALCULATE THE AVERAGE COLLECTION PERIOD", "264", [](const Firm& f) { return Ratio{f.ar * 360, f.sales}; },
     false,
     [](const Firm& f, const std::string& r) {
       return std::vector<Line>{
           {32, 17, "ACCOUNTS RECEIVABLE"},
           {55, 17, V(f.ar)},
           {3, 18, "AVERAGE COLLECTION PERIOD = " + Rule(21) + " = " + Rule(9) + " = " + r},
           {55, 19, V(f.sales)},
           {31, 20, "AVERAGE SALES PER DAY   " + Rule(9)},
           {58, 21, "360"}};
     }},
    {"fixed asset", tutor::FixedAssetTurnover, 15, "CALCULATION OF FIXED ASSET TURNOVER RATIO", Shown::Both,
     "CALCULATE THE FIXED ASSET TURNOVER RATIO", "265", [](const Firm& f) { return Ratio{f.sales, f.nfa}; },
     false,
     [](const Firm& f, const std::string& r) {
       return std::vector<Line>{{31, 17, "SALES"},
                                {45, 17, V(f.sales)},
                                {3, 18, "FIXED ASSET TURNOVER = " + Rule(16) + " = " + Rule(9) + " = " + r},
                                {26, 19, "NET FIXED ASSETS"},
                                {45, 19, V(f.nfa)}};
     }},
    {"total asset", tutor::TotalAssetTurnover, 16, "CALCULATION OF TOTAL ASSET TURNOVER RATIO", Shown::Both,
     "CALCULATE THE TOTAL ASSET TURNOVER RATIO", "266", [](const Firm& f) { return Ratio{f.sales, f.ta}; },
     false,
     [](const Firm& f, const std::string& r) {
       return std::vector<Line>{{29, 17, "SALES"},
                                {41, 17, V(f.sales)},
                                {3, 18, "TOTAL ASSET TURNOVER = " + Rule(12) + " = " + Rule(9) + " = " + r},
                                {26, 19, "TOTAL ASSETS"},
                                {41, 19, V(f.ta)}};
     }},
    {"debt", tutor::DebtRatio, 18, "CALCULATION OF DEBT RATIO", Shown::Balance, "CALCULATE THE DEBT RATIO (%)",
     "269", [](const Firm& f) { return Ratio{f.tl * 100, f.ta}; }, true,
     [](const Firm& f, const std::string& r) {
       return std::vector<Line>{
           {16, 17, "TOTAL LIABILITIES"},
           {42, 17, V(f.tl)},
           {3, 18, "DEBT RATIO = " + Rule(17) + " * 100 = " + Rule(9) + " * 100 = " + r + "%"},
           {18, 19, "TOTAL ASSETS"},
           {42, 19, V(f.ta)}};
     }},
    {"debt-equity", tutor::DebtEquityRatio, 19, "CALCULATION OF DEBT-EQUITY RATIO", Shown::Balance,
     "CALCULATE THE DEBT-EQUITY RATIO (%)", "270", [](const Firm& f) { return Ratio{f.ltd * 100, f.Equity()}; },
     true,
     [](const Firm& f, const std::string& r) {
       return std::vector<Line>{
           {26, 17, "LONG-TERM DEBT"},
           {52, 17, V(f.ltd)},
           {3, 18, "DEBT-EQUITY RATIO = " + Rule(20) + " * 100 = " + Rule(9) + " * 100 = " + r + "%"},
           {23, 19, "STOCKHOLDERS' EQUITY"},
           {52, 19, V(f.Equity())}};
     }},
    {"times interest", tutor::TimesInterestEarned, 20, "CALCULATION OF TIMES INTEREST EARNED", Shown::Income,
     "CALCULATE THE TIMES INTEREST EARNED", "270", [](const Firm& f) { return Ratio{f.ebit, f.interest}; },
     false,
     [](const Firm& f, const std::string& r) {
       return std::vector<Line>{{27, 17, "EARNINGS BEFORE INTEREST & TAXES"},
                                {62, 17, V(f.ebit)},
                                {3, 18, "TIMES INTEREST EARNED = " + Rule(32) + " = " + Rule(9) + " = " + r},
                                {40, 19, "INTEREST"},
                                {62, 19, V(f.interest)}};
     }},
    {"gross margin", tutor::GrossProfitMargin, 21, "CALCULATION OF GROSS PROFIT MARGIN", Shown::Income,
     "CALCULATE THE GROSS PROFIT MARGIN (%)", "273", [](const Firm& f) { return Ratio{f.gp * 100, f.sales}; },
     true,
     [](const Firm& f, const std::string& r) {
       return std::vector<Line>{{25, 17, "SALES - COST OF GOODS SOLD"},
                                {3, 18, "GROSS PROFIT MARGIN = " + Rule(26) + " * 100"},
                                {35, 19, "SALES"},
                                {25, 21, V(f.sales) + " - " + V(f.cogs)},
                                {22, 22, " = " + Rule(21) + "      * 100 = " + r + "%"},
                                {31, 23, V(f.sales, 10)}};
     }},
    {"operating margin", tutor::OperatingProfitMargin, 22, "CALCULATION OF OPERATING PROFIT MARGIN",
     Shown::Income, "CALC. THE OPERATING PROFIT MARGIN (%)", "274",
     [](const Firm& f) { return Ratio{f.ebit * 100, f.sales}; }, true,
     [](const Firm& f, const std::string& r) {
       return std::vector<Line>{
           {29, 17, "OPERATING PROFIT"},
           {54, 17, V(f.ebit)},
           {3, 18, "OPERATING PROFIT MARGIN = " + Rule(16) + " * 100 = " + Rule(9) + " * 100 = " + r + "%"},
           {34, 19, "SALES"},
           {54, 19, V(f.sales)}};
     }},
    {"net margin", tutor::NetProfitMargin, 23, "CALCULATION OF NET PROFIT MARGIN", Shown::Income,
     "CALCULATE THE NET PROFIT MARGIN (%)", "274", [](const Firm& f) { return Ratio{f.eat * 100, f.sales}; },
     true,
     [](const Firm& f, const std::string& r) {
       return std::vector<Line>{{23, 17, "NET PROFITS AFTER TAXES"},
                                {55, 17, V(f.eat)},
                                {3, 18, "NET PROFIT MARGIN = " + Rule(23) + " * 100 = " + Rule(9) + " * 100"},
                                {32, 19, "SALES"},
                                {55, 19, V(f.sales)},
                                {52, 22, " = " + r + "%"}};
     }},
    {"investment", tutor::ReturnOnInvestment, 25, "CALCULATION OF RETURN ON INVESTMENT (ROI)", Shown::Both,
     "CALCULATE THE RETURN ON INVESTMENT (ROI)", "274", [](const Firm& f) { return Ratio{f.eat * 100, f.ta}; },
     true,
     [](const Firm& f, const std::string& r) {
       return std::vector<Line>{
           {26, 17, "NET PROFITS AFTER TAXES"},
           {58, 17, V(f.eat)},
           {3, 18, "RETURN ON INVESTMENT = " + Rule(23) + " * 100 = " + Rule(9) + " * 100"},
           {31, 19, "TOTAL ASSETS"},
           {58, 19, V(f.ta)},
           {55, 21, " = " + r + "%"}};
     }},
    {"equity", tutor::ReturnOnEquity, 26, "CALCULATION OF RETURN ON EQUITY", Shown::Both,
     "CALCULATE THE RETURN ON EQUITY (%)", "275", [](const Firm& f) { return Ratio{f.eat * 100, f.Equity()}; },
     true,
     [](const Firm& f, const std::string& r) {
       return std::vector<Line>{{22, 17, "NET PROFITS AFTER TAXES"},
                                {54, 17, V(f.eat)},
                                {3, 18, "RETURN ON EQUITY = " + Rule(23) + " * 100 = " + Rule(9) + " * 100"},
                                {23, 19, "STOCKHOLDERS' EQUITY"},
                                {54, 19, V(f.Equity())},
                                {51, 21, " = " + r + "%"}};
     }},
    {"per share", tutor::EarningsPerShare, 28, "CALCULATION OF EARNINGS PER SHARE (EPS)", Shown::Both,
     "CALCULATE THE EARNINGS PER SHARE (EPS)", "275", [](const Firm& f) { return Ratio{f.eat, f.cs}; }, false,
     [](const Firm& f, const std::string& r) {
       return std::vector<Line>{{25, 17, "EARNINGS AVAILABLE FOR COMMON STOCKHOLDERS"},
                                {3, 18, "EARNINGS PER SHARE = " + Rule(44)},
                                {24, 19, "NUMBER OF SHARES OF COMMON STOCK OUTSTANDING"},
                                {24, 21, V(f.eat)},
                                {21, 22, " = " + Rule(9) + " = " + r},
                                {24, 23, V(f.cs)}};
     }},
    // Where the rules meet the label and the equals sign, the texts stay whole.
    {"price-earnings", tutor::PriceEarningsRatio, 29, "CALCULATION OF PRICE-EARNINGS (P/E) RATIO", Shown::Both,
     "CALCULATE THE PRICE-EARNINGS (P/E) RATIO", "276",
     [](const Firm& f) { return Ratio{f.priceCents * f.cs, f.eat * 100}; }, false,
     [](const Firm& f, const std::string& r) {
       return std::vector<Line>{{26, 17, "MARKET PRICE PER SHARE OF COMMON STOCK"},
                                {3, 18, "PRICE/EARNINGS RATIO = " + Rule(38) + std::string(17, ' ')},
                                {36, 19, "EARNINGS PER SHARE"},
                                {24, 21, AlignRight(CentsText(f.priceCents), 9)},
                                {23, 22, " = " + Rule(7) + "   = " + r},
                                {24, 23, AlignRight(Text(Ratio{f.eat, f.cs}), 9)}};
     }},
    {"dupont", tutor::DuPontSystem, 31, "CALCULATION OF DUPONT SYSTEM", Shown::Both,
     "CALCULATE THE RETURN ON COMMON EQUITY USING THE DUPONT SYSTEM (%)", "276",
     [](const Firm& f) { return Ratio{f.eat * 100, f.Equity()}; }, true, nullptr},
};

// One problem run of a kind from a fixed starting number.
struct KindRun : tutor_test::KindRun {
  KindRun(const Kind& kind, int start, const std::vector<platform::KeyEvent>& keys)
      : tutor_test::KindRun(kind.run, start, keys) {}
  void Run(const Kind& kind) { tutor_test::KindRun::Run(kind.run); }
  std::vector<std::string> Statements() const {
    std::vector<std::string> rows;
    for (int r = 3; r <= 14; ++r) rows.push_back(hp.Row(r));
    return rows;
  }
};

std::vector<platform::KeyEvent> Answer(const std::string& typed, std::vector<platform::KeyEvent> more = {}) {
  std::vector<platform::KeyEvent> keys;
  for (char c : typed) keys.push_back(key::Char(c));
  keys.push_back(key::Enter);
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

void CheckStatementTitles(const Kind& kind, const HeadlessPlatform& hp) {
  EXPECT_EQ(hp.Row(2), CentredRow(kind.title));
  switch (kind.shown) {
    case Shown::Balance:
      EXPECT_EQ(hp.Row(3), FullRow(std::string(20 + 13, ' ') + "BALANCE SHEET"));
      break;
    case Shown::Income:
      EXPECT_EQ(hp.Row(3), FullRow(std::string(20 + 15, ' ') + "INCOME STATEMENT"));
      break;
    case Shown::Both:
      EXPECT_EQ(hp.Row(3), FullRow(std::string(13, ' ') + "BALANCE SHEET" + std::string(29, ' ') +
                                  "INCOME STATEMENT"));
      break;
  }
}

constexpr int kStarts[] = {4711, 100639, 2000001, 3333333};

// A starting number, for each kind, whose first firm gives a ratio exactly on
// half a cent (1.085 = 217 / 200 for the quick ratio): the screens show the
// cent above.
struct HalfCentStart {
  int number, start;
};
constexpr HalfCentStart kHalfCentStarts[] = {
    {11, 17},  {12, 98},   {13, 394}, {14, 79},  {15, 88},  {16, 8},   {18, 92},  {19, 269}, {20, 5},
    {21, 100}, {22, 265}, {23, 785}, {25, 26},  {26, 536}, {28, 100}, {29, 282}, {31, 536},
};

// The usual starting numbers and the kind's half-cent one.
std::vector<int> StartsFor(const Kind& kind) {
  std::vector<int> starts(std::begin(kStarts), std::end(kStarts));
  for (const HalfCentStart& h : kHalfCentStarts)
    if (h.number == kind.number) starts.push_back(h.start);
  return starts;
}

// Whether the ratio lies exactly on half a cent.
bool ExactHalfCent(Ratio r) { return exact::IsHalfway(exact::Make(r.num, r.den), 2); }

class RatioKinds : public testing::TestWithParam<int> {};

TEST_P(RatioKinds, StatementsQuestionAndPage) {
  const Kind& kind = kKinds[GetParam()];
  KindRun run(kind, 4711, {key::Char('1')});
  ASSERT_FALSE(run.finished);
  EXPECT_EQ(run.tutor.problem.problemNumber, kind.number);
  CheckStatementTitles(kind, run.hp);
  EXPECT_EQ(run.hp.Row(15), std::string(80, ' '));
  EXPECT_EQ(run.hp.Row(17), std::string(80, ' '));
  EXPECT_EQ(run.hp.Row(18), CentredRow(kind.question));
  EXPECT_EQ(run.hp.Row(19), CentredRow("(SEE PAGE " + kind.page + " OF TEXTBOOK)"));
  EXPECT_EQ(run.hp.Row(20), Rule(80));
  EXPECT_EQ(run.hp.Text(24, 21, 34), "ENTER YOUR SOLUTION HERE 1········");
  EXPECT_EQ(run.hp.Text(3, 25, 3), "ESC");
}

TEST_P(RatioKinds, TheHalfCentStartGivesAHalfCent) {
  const Kind& kind = kKinds[GetParam()];
  const int start = StartsFor(kind).back();
  KindRun run(kind, start, Answer("1"));
  EXPECT_TRUE(ExactHalfCent(kind.ratio(ReadFirm(run.hp, kind.shown)))) << start;
}

TEST_P(RatioKinds, SolutionFromTheStatementsShown) {
  const Kind& kind = kKinds[GetParam()];
  for (int start : StartsFor(kind)) {
    SCOPED_TRACE(start);
    KindRun run(kind, start, Answer("12.5"));
    ASSERT_FALSE(run.finished);
    const Firm f = ReadFirm(run.hp, kind.shown);
    const Ratio r = kind.ratio(f);
    ASSERT_NE(r.den, 0);
    CheckStatementTitles(kind, run.hp);
    EXPECT_EQ(run.hp.Row(16), CentredRow("YOUR ANSWER...........    12.50"));
    EXPECT_EQ(run.hp.Row(17), CentredRow("CALCULATOR SOLUTION..." + AlignRight(Text(r), 9)));
    EXPECT_EQ(run.hp.Row(18), std::string(80, ' '));
    EXPECT_EQ(run.hp.Row(20), CentredRow("DO YOU WANT TO SEE THE SOLUTION DETAIL?"));
    EXPECT_EQ(run.hp.Text(37, 21, 8), "(Y/N)?  ");
  }
}

TEST_P(RatioKinds, SolutionDetailScreen) {
  const Kind& kind = kKinds[GetParam()];
  for (int start : StartsFor(kind)) {
    if (kind.detail == nullptr) {
      // The DuPont diagram takes the whole screen, with no title above it;
      // its boxes have their own test.
      KindRun run(kind, start, Answer("3", {key::Char('y')}));
      ASSERT_FALSE(run.finished);
      EXPECT_EQ(run.hp.Row(1), FullRow(std::string(25, ' ') + "THE DUPONT SYSTEM OF ANALYSIS"));
      EXPECT_EQ(run.hp.Row(2), std::string(80, ' '));
      KindRun done(kind, start, Answer("3", {key::Char('y'), key::Esc}));
      EXPECT_TRUE(done.finished);
      EXPECT_FALSE(done.tutor.tk.keys.escapeRequested);
      continue;
    }
    SCOPED_TRACE(start);
    KindRun data(kind, start, {});
    const std::vector<std::string> statements = data.Statements();
    KindRun run(kind, start, Answer("3", {key::Char('y')}));
    ASSERT_FALSE(run.finished);
    EXPECT_EQ(run.Statements(), statements);  // the same firm, drawn again
    EXPECT_EQ(run.hp.Row(1), CentredRow("SOLUTION FOR"));
    CheckStatementTitles(kind, run.hp);
    EXPECT_EQ(run.hp.Row(15), Rule(80));
    EXPECT_EQ(run.hp.Row(16), std::string(80, ' '));
    const Firm f = ReadFirm(run.hp, kind.shown);
    const std::vector<Line> lines = kind.detail(f, Text(kind.ratio(f)));
    // Every row of the fraction, blanks included, is as the table says.
    for (int row = 17; row <= 24; ++row) {
      std::vector<std::string> cells;
      for (int c = 0; c < 80; ++c) cells.push_back(" ");
      for (const Line& l : lines) {
        if (l.row != row) continue;
        // Split the text into code points and lay them on the row.
        int c = l.column - 1;
        for (size_t i = 0; i < l.text.size();) {
          size_t len = (static_cast<unsigned char>(l.text[i]) & 0x80) == 0 ? 1 : 3;
          cells[c++] = l.text.substr(i, len);
          i += len;
        }
      }
      std::string joined;
      for (const auto& s : cells) joined += s;
      EXPECT_EQ(run.hp.Row(row), joined) << kind.name << " row " << row;
    }
    EXPECT_EQ(run.hp.Row(25), CentredRow("PRESS ANY KEY TO CONTINUE"));
    // Any key ends the run; ESC is not carried to the menu.
    for (auto last : {key::Char('x'), key::Esc}) {
      KindRun done(kind, start, Answer("3", {key::Char('y'), last}));
      EXPECT_TRUE(done.finished);
      EXPECT_TRUE(done.hp.ScriptEmpty());
      EXPECT_FALSE(done.tutor.tk.keys.escapeRequested);
    }
  }
}

TEST_P(RatioKinds, EscapeAtTheAnswerAndTheNextRunBuildsANewFirm) {
  const Kind& kind = kKinds[GetParam()];
  KindRun run(kind, 99, {key::Char('3'), key::Esc});
  EXPECT_TRUE(run.finished);
  EXPECT_FALSE(run.tutor.tk.keys.escapeRequested);
  for (int r = 16; r <= 21; ++r) EXPECT_EQ(run.hp.Row(r), std::string(80, ' ')) << r;
  const std::vector<std::string> first = run.Statements();
  run.hp.Press(key::Esc);
  run.Run(kind);
  EXPECT_TRUE(run.finished);
  EXPECT_NE(run.Statements(), first);
  // 'N' skips the detail.
  KindRun no(kind, 99, Answer("3", {key::Char('n')}));
  EXPECT_TRUE(no.finished);
  EXPECT_EQ(no.hp.Row(1), std::string(80, ' '));
}

INSTANTIATE_TEST_SUITE_P(All, RatioKinds, testing::Range(0, static_cast<int>(std::size(kKinds))));

const Kind& KindNumbered(int number) {
  for (const Kind& k : kKinds)
    if (k.number == number) return k;
  return kKinds[0];
}

TEST(Ratios, AllSeventeenKinds) {
  EXPECT_EQ(std::size(kKinds), 17u);
}

// From this starting number the first firm drawn has an interest expense of
// 0; the times interest earned problem builds another.
TEST(Ratios, TimesInterestEarnedNeverDividesByZero) {
  constexpr int kZeroInterestStart = 100639;
  const Kind& margin = KindNumbered(22);
  KindRun first(margin, kZeroInterestStart, Answer("1"));
  EXPECT_EQ(first.hp.Text(22, 9, 36), "|      INTEREST EXPENSE            0");

  const Kind& tie = KindNumbered(20);
  KindRun run(tie, kZeroInterestStart, Answer("1", {key::Char('y')}));
  const Firm f = ReadFirm(run.hp, Shown::Income);
  EXPECT_GT(f.interest, 0);
  EXPECT_NE(run.Statements(), first.Statements());
  EXPECT_EQ(run.hp.Text(62, 19, 9), V(f.interest));

  tutor::RandomState random;
  random.startingNumber = kZeroInterestStart;
  tutor::InitialiseRandom(random);
  tutor::StatementSet set;
  tutor::BuildRatioStatements(random, 20, set);
  EXPECT_NE(set.statements.interestExpense, 0);
  random = tutor::RandomState{};
  random.startingNumber = kZeroInterestStart;
  tutor::InitialiseRandom(random);
  tutor::BuildRatioStatements(random, 22, set);
  EXPECT_EQ(set.statements.interestExpense, 0);
}

TEST(Ratios, DuPontDiagram) {
  const Kind& kind = KindNumbered(31);
  for (int start : StartsFor(kind)) {
    SCOPED_TRACE(start);
    KindRun run(kind, start, Answer("20", {key::Char('Y')}));
    ASSERT_FALSE(run.finished);
    const HeadlessPlatform& hp = run.hp;
    // The firm, read from the problem screen of the same run.
    KindRun data(kind, start, {});
    const Firm f = ReadFirm(data.hp, Shown::Both);
    const long long equity = f.Equity();
    EXPECT_EQ(f.tle, f.ta);
    const char* frame[23] = {
        "                         THE DUPONT SYSTEM OF ANALYSIS",
        "",
        " ╔══════════════╗  ╔═══════╗   ╔═══════╗  ╔══════╗",
        " ║ NET  PROFITS ║  ║ SALES ║   ║ SALES ║  ║TOTAL ║",
        " ║ AFTER  TAXES ║  ║       ║   ║       ║  ║ASSETS║",
        nullptr,
        " ╚═══════╤══════╝  ╚═══╤═══╝   ╚═══╤═══╝  ╚══╤═══╝",
        "         └───────┬─────┘           └────┬────┘",
        "          ╔══════╧═══╗           ╔══════╧════╗    ╔══════════╗         ╔══════╗",
        "          ║NET PROFIT║           ║TOTAL ASSET║    ║TOTAL LIA.║         ║EQUITY║",
        "          ║  MARGIN  ║           ║  TURNOVER ║    ║AND EQUITY║         ║      ║",
        nullptr,
        "          ╚═════╤════╝           ╚═════╤═════╝    ╚════╤═════╝         ╚═══╤══╝",
        "                └───────────┬──────────┘               └─────────┬─────────┘",
        "                 ╔══════════╧═════════╗                 ╔════════╧════════╗",
        "                 ║RETURN ON INVESTMENT║                 ║EQUITY MULTIPLIER║",
        nullptr,
        "                 ╚═════════╤══════════╝                 ╚═════════╤═══════╝",
        "                           └──────────────────┬───────────────────┘",
        "                                    ╔═════════╧═════════╗",
        "                                    ║RETURN ON EQUITY   ║",
        nullptr,
        "                                    ╚═══════════════════╝",
    };
    for (int row = 1; row <= 23; ++row) {
      if (frame[row - 1] == nullptr) continue;
      EXPECT_EQ(hp.Row(row), FullRow(frame[row - 1])) << row;
    }
    // The boxes' values, each computed here from the statements.
    const std::string pct = "%";
    EXPECT_EQ(hp.Row(6), FullRow(" ║    " + AlignRight(std::to_string(f.eat), 5) + "     ║  ║ " + AlignRight(std::to_string(f.sales), 5) +
                               " ║   ║ " + AlignRight(std::to_string(f.sales), 5) + " ║  ║ " +
                               AlignRight(std::to_string(f.ta), 4) + " ║"));
    EXPECT_EQ(hp.Row(12), FullRow("          ║  " + AlignRight(Text(Ratio{f.eat * 100, f.sales}), 5) + pct + "  ║           ║   " +
                                AlignRight(Text(Ratio{f.sales, f.ta}), 5) + "   ║    ║   " + AlignRight(std::to_string(f.tle), 4) +
                                "   ║         ║ " + AlignRight(std::to_string(equity), 4) + " ║"));
    EXPECT_EQ(hp.Row(17), FullRow("                 ║       " + AlignRight(Text(Ratio{f.eat * 100, f.ta}), 5) + pct +
                                "       ║                 ║      " + AlignRight(Text(Ratio{f.tle, equity}), 5) +
                                "      ║"));
    EXPECT_EQ(hp.Row(22), FullRow("                                    ║      " +
                                AlignRight(Text(Ratio{f.eat * 100, equity}), 5) + pct + "       ║"));
    EXPECT_EQ(hp.Row(25), CentredRow("PRESS ANY KEY TO CONTINUE"));
    // The result panel gave the same return on equity.
    EXPECT_EQ(data.hp.Row(18), CentredRow(kind.question));
  }
}

TEST(Ratios, DuPontEqualsReturnOnEquity) {
  for (int start : kStarts) {
    KindRun dupont(KindNumbered(31), start, Answer("1"));
    KindRun roe(KindNumbered(26), start, Answer("1"));
    EXPECT_EQ(dupont.Statements(), roe.Statements());
    EXPECT_EQ(dupont.hp.Row(17), roe.hp.Row(17));
  }
}

// The whole tutor: the analysis submenu, a tertiary menu and its problems.
using TutorRun = tutor_test::TutorRunOn<monkey::CheckingPlatform>;

TEST(RatioMenus, LettersOpenTheGroupsAndTheirProblems) {
  struct Case {
    char group, item;
    const char* title;
  };
  const Case cases[] = {{'A', 'B', "CALCULATION OF QUICK RATIO"},
                        {'B', 'D', "CALCULATION OF TOTAL ASSET TURNOVER RATIO"},
                        {'C', 'C', "CALCULATION OF TIMES INTEREST EARNED"},
                        {'D', 'G', "CALCULATION OF PRICE-EARNINGS (P/E) RATIO"},
                        {'D', 'H', "CALCULATION OF DUPONT SYSTEM"}};
  for (const Case& c : cases) {
    TutorRun run(321);
    for (char k : {'C', c.group, c.item}) run.hp.Press(key::Char(k));
    run.Go();
    EXPECT_EQ(run.hp.Row(2), CentredRow(c.title));
  }
}

TEST(RatioMenus, BackToTheTertiaryMenuAfterAProblem) {
  TutorRun run(321);
  for (char k : {'C', 'D', 'E'}) run.hp.Press(key::Char(k));
  for (auto k : Answer("7", {key::Char('y'), key::Char('x')})) run.hp.Press(k);
  run.Go();
  EXPECT_NE(run.hp.Row(6).find("─ ANALYZING PROFITABILITY ─"), std::string::npos) << run.hp.Row(6);
  // The bar stays on the problem just run.
  EXPECT_EQ(run.hp.screen().At(5, 11).attribute, 113);
  EXPECT_EQ(run.hp.Text(5, 11, 16), "RETURN ON EQUITY");
  EXPECT_NE(run.hp.screen().At(5, 7).attribute, 113);
}

TEST(RatioMenus, InnerMenusStartAtTheirFirstItem) {
  // Profitability, ESC back to the analysis submenu with its bar on D, and
  // profitability again with its bar on A.
  TutorRun run(321);
  for (auto k : {key::Char('C'), key::Char('D'), key::Down, key::Down, key::Esc}) run.hp.Press(k);
  run.Go();
  EXPECT_NE(run.hp.Row(6).find(" ANALYSIS OF FINANCIAL STATEMENTS "), std::string::npos) << run.hp.Row(6);
  EXPECT_EQ(run.hp.Text(5, 10, 23), "ANALYZING PROFITABILITY");
  EXPECT_EQ(run.hp.screen().At(5, 10).attribute, 113);
  EXPECT_NE(run.hp.screen().At(5, 7).attribute, 113);
  TutorRun again(321);
  for (auto k : {key::Char('C'), key::Char('D'), key::Down, key::Down, key::Esc, key::Enter}) again.hp.Press(k);
  again.Go();
  EXPECT_NE(again.hp.Row(6).find(" ANALYZING PROFITABILITY "), std::string::npos) << again.hp.Row(6);
  EXPECT_EQ(again.hp.screen().At(5, 7).attribute, 113);
  EXPECT_NE(again.hp.screen().At(5, 9).attribute, 113);
}

TEST(RatioMenus, RandomKeysInTheRatioProblems) {
  int ratioRuns = 0;
  for (unsigned seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE(seed);
    monkey::CheckingPlatform hp;
    // Into the analysis submenu first; the random letters then open its groups.
    hp.Press(key::Char('C'));
    monkey::QueueRandomKeys(hp, seed * 31, 1200, 2);
    tutor::Tutor tutor(hp);
    tutor.random.startingNumber = static_cast<int32_t>(seed * 104729 % 4000000);
    try {
      EXPECT_EQ(tutor::RunTutor(tutor), 0);
    } catch (const platform::ScriptExhausted&) {
    }
    const int n = tutor.problem.problemNumber;
    if (n >= 11 && n <= 31) ++ratioRuns;
    if (HasFailure()) break;
  }
  // The keys did reach the ratio problems.
  EXPECT_GE(ratioRuns, 10);
}

}  // namespace
