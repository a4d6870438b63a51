#include "tutor/problems/valuation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "toolkit/display.h"
#include "toolkit/number_format.h"
#include "tutor/random.h"
#include "tutor/tutor.h"
#include "tutor_runs.h"

namespace {

using platform::HeadlessPlatform;
namespace key = platform::key;
using toolkit::FormatNumber;
using toolkit::PadLeft;
using toolkit::TextLength;
using toolkit::TrimLeadingSpaces;
using Values = std::vector<double>;
using Texts = std::vector<std::string>;

// The interest factors from their definitions, rounded half up to 5 places
// (an exact half that the floating product lands just below included).
double R5(double x) { return std::trunc(x * 100000 + 0.5 + 1e-6) / 100000; }
double R3(double x) { return std::trunc(x * 1000 + 0.5 + 1e-6) / 1000; }
double Pvif(double rate, double n) { return R5(std::pow(1 + rate / 100, -n)); }
double Pvifa(double rate, double n) {
  double i = rate / 100;
  return R5((1 - std::pow(1 + i, -n)) / i);
}
long long Units(double x, double scale) { return std::llround(x * scale); }

using screen_text::CentredRow;
using screen_text::Rule;
const std::string kBlankRow(80, ' ');

// The text of a money amount given exactly as num / den cents (num >= 0),
// rounded half up and right-aligned in `width`: a value exactly on half a
// cent shows the cent above.
Texts CentsTexts(long long num, long long den, int width) {
  long long q = num / den, r = num % den;
  auto text = [width](long long cents) {
    std::string frac = std::to_string(cents % 100);
    if (frac.size() < 2) frac = "0" + frac;
    return PadLeft(std::to_string(cents / 100) + "." + frac, width);
  };
  return {text(2 * r >= den ? q + 1 : q)};
}

// FormatNumber of a value computed here in floating point: a value that lies
// within rounding noise of a half in the last place may be shown either way.
Texts NearTexts(double v, int width, int decimals) {
  double tol = 1e-9 * std::max(1.0, std::fabs(v));
  std::string a = FormatNumber(v - tol, width, decimals),
              b = FormatNumber(v + tol, width, decimals);
  if (a == b) return {a};
  return {a, b};
}
Texts Trim(Texts t) {
  for (auto& s : t) s = TrimLeadingSpaces(s);
  return t;
}
Texts Widen(Texts t, int width) {
  for (auto& s : t) s = PadLeft(TrimLeadingSpaces(s), width);
  return t;
}

// One piece of an expected screen line: a fixed text or a choice of texts.
struct Piece {
  Texts options;
  Piece(const char* s) : options{s} {}
  Piece(std::string s) : options{std::move(s)} {}
  Piece(Texts t) : options(std::move(t)) {}
};
Piece Num(double v, int w, int d) { return Piece(NearTexts(v, w, d)); }
Piece Trimmed(double v, int w, int d) { return Piece(Trim(NearTexts(v, w, d))); }

// The pieces stand one after the other from (column, row); the rest of the
// row is blank.
void ExpectLine(const HeadlessPlatform& hp, int column, int row, const std::vector<Piece>& pieces) {
  int pos = column;
  for (const Piece& p : pieces) {
    bool found = false;
    for (const std::string& o : p.options) {
      if (hp.Text(pos, row, TextLength(o)) == o) {
        pos += TextLength(o);
        found = true;
        break;
      }
    }
    if (!found) {
      ADD_FAILURE() << "row " << row << " column " << pos << " expected \"" << p.options[0]
                    << "\"\n  row is \"" << hp.Row(row) << "\"";
      return;
    }
  }
  EXPECT_EQ(hp.Text(pos, row, 81 - pos), std::string(81 - pos, ' ')) << "row " << row;
}
// The screen text at (column, row) as long as `expected`.
std::string At(const HeadlessPlatform& hp, int column, int row, const std::string& expected) {
  return hp.Text(column, row, TextLength(expected));
}
// A whole row: `text` from `column` on, blanks elsewhere.
std::string RowOf(int column, const std::string& text) {
  std::string s = std::string(column - 1, ' ') + text;
  return s + std::string(80 - TextLength(s), ' ');
}

bool Whole(double x) { return x == std::round(x); }
bool Tenths(double x) { return std::fabs(x * 10 - std::round(x * 10)) < 1e-9; }
bool In(double x, double lo, double hi) { return x >= lo && x <= hi; }

// One problem kind as its screens show it.
struct Kind {
  const char* name;
  void (*run)(tutor::Tutor&);
  int number;
  std::string title, question;
  int questionRow;
  std::string page;
  int labelColumn, valueColumn;
  std::vector<std::string> labels;  // rows 4, 5, ...
  std::vector<int> decimals;        // of each value as shown
  bool table;                       // shows a 3 place table solution
  bool (*valid)(const Values&);
};

const Kind kBond{"bond",
                 tutor::BondValue,
                 42,
                 "VALUE OF A CONVENTIONAL BOND",
                 "CALCULATE THE VALUE OF THE BOND",
                 15,
                 "209",
                 22,
                 51,
                 {"PAR VALUE OF THE BOND (M)...", "YEARS TO MATURITY (n).......",
                  "REQUIRED RATE OF RETURN (Kd)", "ANNUAL INTEREST PAYMENT (I)."},
                 {0, 0, 0, 0},
                 true,
                 [](const Values& v) {
                   return v[0] == 1000 && Whole(v[1]) && In(v[1], 5, 30) && Whole(v[2]) &&
                          In(v[2], 5, 16) && Whole(v[3]) && In(v[3], 50, 160);
                 }};
const Kind kYield{"yield",
                  tutor::ApproximateYieldToMaturity,
                  100,
                  "YIELD TO MATURITY",
                  "CALCULATE THE APPROXIMATE BEFORE-TAX DEBT COST",
                  13,
                  "214",
                  20,
                  53,
                  {"CURRENT PRICE OF THE BOND (Bo)..", "PAR VALUE OF BOND (M)...........",
                   "ANNUAL INTEREST IN DOLLARS (I)..", "NUMBER OF YEARS TO MATURITY (n)."},
                  {0, 0, 0, 0},
                  false,
                  [](const Values& v) {
                    return In(v[0], 600, 1400) && std::fmod(v[0], 10) == 0 && v[1] == 1000 &&
                           In(v[2], 40, 160) && std::fmod(v[2], 5) == 0 && Whole(v[3]) &&
                           In(v[3], 10, 30);
                  }};
const Kind kConstant{
    "constant growth",
    tutor::StockValueConstantGrowth,
    45,
    "STOCK VALUATION - CONSTANT GROWTH MODEL",
    "CALCULATE THE STOCK PRICE  ",
    13,
    "222",
    25,
    48,
    {"DIVIDEND, TIME 1 (D1).  ", "REQ. RATE RETURN (Ks).  ", "RATE OF GROWTH (g)....  "},
    {2, 0, 0},
    false,
    [](const Values& v) {
      double po = v[0] / ((v[1] - v[2]) / 100);
      return In(v[0], 1, 12.5) && Tenths(v[0]) && Whole(v[1]) && In(v[1], 5, 25) && Whole(v[2]) &&
             In(v[2], 2, 10) && v[2] + 2 < v[1] && In(po, 5, 625);
    }};
const Kind kVariable{"variable growth",
                     tutor::StockValueVariableGrowth,
                     97,
                     "STOCK VALUATION - VARIABLE GROWTH MODEL",
                     "CALCULATE THE STOCK PRICE",
                     15,
                     "223",
                     20,
                     53,
                     {"CURRENT YEAR DIVIDEND (Do)......", "REQUIRED RATE OF RETURN (Ks)....",
                      "RATE OF GROWTH, 1ST PERIOD (g1).", "YEARS AT 1ST GROWTH RATE (N)....",
                      "RATE OF GROWTH, 2ND PERIOD (g2)."},
                     {2, 0, 0, 0, 0},
                     true,
                     [](const Values& v) {
                       return In(v[0], 1, 12.5) && Tenths(v[0]) && Whole(v[1]) && In(v[1], 5, 25) &&
                              In(v[2], 15, 40) && std::fmod(v[2], 5) == 0 && Whole(v[3]) &&
                              In(v[3], 2, 6) && Whole(v[4]) && In(v[4], 2, 10) && v[2] > v[4] &&
                              v[1] > v[4];
                     }};
const Kind* const kKinds[] = {&kBond, &kYield, &kConstant, &kVariable};

// The solutions recomputed from the values the data screen shows.

// Bond: the coupons' present value plus the par value's, in units of
// 1e-5 dollars with the 5-place factors and 1e-3 dollars with 3-place ones.
Texts BondCalculator(const Values& v, int width) {
  long long a = Units(Pvifa(v[2], v[1]), 1e5), b = Units(Pvif(v[2], v[1]), 1e5);
  return CentsTexts(static_cast<long long>(v[3]) * a + 1000 * b, 1000, width);
}
Texts BondTable(const Values& v, int width) {
  long long a = Units(R3(Pvifa(v[2], v[1])), 1e3), b = Units(R3(Pvif(v[2], v[1])), 1e3);
  return CentsTexts(static_cast<long long>(v[3]) * a + 1000 * b, 10, width);
}
// Approximate yield: 100 (I + (M - Bo) / n) / ((M + Bo) / 2) percent, as an
// exact fraction of hundredths.
Texts YieldTexts(const Values& v, int width) {
  long long bo = std::llround(v[0]), m = std::llround(v[1]), i = std::llround(v[2]),
            n = std::llround(v[3]);
  return CentsTexts(20000 * (m - bo + i * n), n * (m + bo), width);
}
// Constant growth: D1 / (Ks - g), D1 in tenths of a dollar.
Texts ConstantTexts(const Values& v, int width) {
  long long tenths = std::llround(v[0] * 10);
  return CentsTexts(1000 * tenths, std::llround(v[1] - v[2]), width);
}
// Two-stage growth, by the model: dividends D0 (1 + g1)^t for t = 1..N
// discounted at Ks, then the price at N of dividends growing at g2 for ever.
struct TwoStage {
  int n;
  std::vector<double> dividend, factor, present;  // indexed 1..n
  double firstPeriod = 0, firstPeriodTable = 0, next = 0, horizon = 0, horizonFactor = 0,
         horizonValue = 0, value = 0, table = 0;
};
TwoStage SolveTwoStage(double d0, double ks, double g1, int n, double g2) {
  TwoStage s;
  s.n = n;
  s.dividend.assign(n + 1, 0);
  s.factor.assign(n + 1, 0);
  s.present.assign(n + 1, 0);
  for (int t = 1; t <= n; ++t) {
    s.dividend[t] = d0 * std::pow(1 + g1 / 100, t);
    s.factor[t] = Pvif(ks, t);
    s.present[t] = s.dividend[t] * s.factor[t];
    s.firstPeriod += s.present[t];
    s.firstPeriodTable += s.dividend[t] * R3(s.factor[t]);
  }
  s.next = d0 * std::pow(1 + g1 / 100, n) * (1 + g2 / 100);
  s.horizon = s.next * 100 / (ks - g2);
  s.horizonFactor = Pvif(ks, n);
  s.horizonValue = s.horizon * s.horizonFactor;
  s.value = s.firstPeriod + s.horizonValue;
  s.table = s.firstPeriodTable + s.horizon * R3(s.horizonFactor);
  return s;
}
TwoStage SolveTwoStage(const Values& v) {
  return SolveTwoStage(v[0], v[1], v[2], static_cast<int>(v[3]), v[4]);
}

Texts CalculatorTexts(const Kind& k, const Values& v, int width) {
  if (&k == &kBond) return BondCalculator(v, width);
  if (&k == &kYield) return YieldTexts(v, width);
  if (&k == &kConstant) return ConstantTexts(v, width);
  return NearTexts(SolveTwoStage(v).value, width, 2);
}
Texts TableTexts(const Kind& k, const Values& v, int width) {
  if (&k == &kBond) return BondTable(v, width);
  return NearTexts(SolveTwoStage(v).table, width, 2);
}

// One problem run of a kind from a fixed starting number.
struct KindRun : tutor_test::KindRun {
  KindRun(const Kind& kind, int start, const std::vector<platform::KeyEvent>& keys)
      : tutor_test::KindRun(kind.run, start, keys) {}
  Values Read(const Kind& kind) const {
    Values v;
    for (size_t i = 0; i < kind.labels.size(); ++i)
      v.push_back(std::stod(hp.Text(kind.valueColumn, 4 + static_cast<int>(i), 9)));
    return v;
  }
};

std::vector<platform::KeyEvent> Keys(const std::string& typed,
                                     std::vector<platform::KeyEvent> then = {}) {
  std::vector<platform::KeyEvent> keys;
  for (char c : typed) keys.push_back(key::Char(c));
  keys.push_back(key::Enter);
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}

// The title, the labels and the values as the data screen shows them.
void CheckDataScreen(const Kind& kind, const KindRun& run) {
  EXPECT_EQ(run.hp.Row(2), CentredRow(kind.title));
  for (size_t i = 0; i < kind.labels.size(); ++i) {
    int row = 4 + static_cast<int>(i);
    EXPECT_EQ(run.hp.Text(kind.labelColumn, row, static_cast<int>(kind.labels[i].size()) + 1),
              kind.labels[i] + " ")
        << kind.name << " row " << row;
    EXPECT_EQ(run.hp.Text(1, row, kind.labelColumn - 1), std::string(kind.labelColumn - 1, ' '));
    // Right-aligned in 9 columns with the kind's decimals.
    std::string text = run.hp.Text(kind.valueColumn, row, 9);
    std::string digits = TrimLeadingSpaces(text);
    size_t point = digits.find('.');
    if (kind.decimals[i] == 0)
      EXPECT_EQ(point, std::string::npos) << text;
    else
      EXPECT_EQ(digits.size() - point, 3u) << text;
    EXPECT_EQ(text, PadLeft(digits, 9));
    EXPECT_EQ(run.hp.Text(kind.valueColumn + 9, row, 80 - kind.valueColumn - 8),
              std::string(80 - kind.valueColumn - 8, ' '));
  }
}

class ValuationKinds : public testing::TestWithParam<int> {};

TEST_P(ValuationKinds, DataScreenQuestionAndPage) {
  const Kind& kind = *kKinds[GetParam()];
  KindRun run(kind, 4711, {key::Char('1')});
  ASSERT_FALSE(run.finished);
  EXPECT_EQ(run.hp.Row(1), kBlankRow);
  CheckDataScreen(kind, run);
  const int q = kind.questionRow;
  for (int r = 4 + static_cast<int>(kind.labels.size()); r <= q; ++r)
    EXPECT_EQ(run.hp.Row(r), kBlankRow) << r;
  EXPECT_EQ(run.hp.Row(q + 1), CentredRow(kind.question));
  EXPECT_EQ(run.hp.Row(q + 2), CentredRow("(SEE PAGE " + kind.page + " OF TEXTBOOK)"));
  EXPECT_EQ(run.hp.Row(q + 3), Rule(80));
  EXPECT_EQ(run.hp.Text(24, q + 4, 34), "ENTER YOUR SOLUTION HERE 1········");
  EXPECT_EQ(run.hp.Text(3, 25, 3), "ESC");
  EXPECT_EQ(run.tutor.problem.problemNumber, kind.number);
  // Every drawn value keeps to its rule, for many starting numbers.
  for (int start = 1; start <= 300; ++start) {
    KindRun r(kind, start * 7919, {});
    Values v = r.Read(kind);
    EXPECT_TRUE(kind.valid(v)) << kind.name << " start " << start * 7919;
  }
}

// For the kinds solved in exact arithmetic here, a starting number whose
// solution lies exactly on half a cent (a bond worth 1356.935, a yield of
// 19.375 %, a price of 11.875); 0 for the variable growth kind.
struct HalfCent {
  int start;
  const char* solution;
};
HalfCent HalfCentStart(const Kind& kind) {
  if (&kind == &kBond) return {50, "  1356.94"};
  if (&kind == &kYield) return {427, "    19.38"};
  if (&kind == &kConstant) return {1, "    11.88"};
  return {0, ""};
}

TEST_P(ValuationKinds, AnswerBesideTheSolution) {
  const Kind& kind = *kKinds[GetParam()];
  std::vector<int> starts = {12, 345678, 3999000, 2024};
  const HalfCent half = HalfCentStart(kind);
  if (half.start != 0) starts.push_back(half.start);
  for (int start : starts) {
    SCOPED_TRACE(start);
    KindRun run(kind, start, Keys("12.34"));
    ASSERT_FALSE(run.finished);
    if (start == half.start) {
      EXPECT_EQ(run.hp.Text(47, 14, 9), half.solution);
    }
    Values v = run.Read(kind);
    CheckDataScreen(kind, run);
    EXPECT_EQ(run.hp.Row(13), CentredRow("YOUR ANSWER...........    12.34"));
    EXPECT_EQ(run.hp.Text(1, 14, 24), std::string(24, ' '));
    ExpectLine(run.hp, 25, 14, {"CALCULATOR SOLUTION...", CalculatorTexts(kind, v, 9)});
    if (kind.table)
      ExpectLine(run.hp, 25, 15, {"3 PLACE TABLE SOLUTION", TableTexts(kind, v, 9)});
    else
      EXPECT_EQ(run.hp.Row(15), kBlankRow);
    EXPECT_EQ(run.hp.Row(16), kBlankRow);
    EXPECT_EQ(run.hp.Row(17), CentredRow("DO YOU WANT TO SEE THE SOLUTION DETAIL?"));
    EXPECT_EQ(run.hp.Text(37, 18, 8), "(Y/N)?  ");
    for (int r = 19; r <= 24; ++r) EXPECT_EQ(run.hp.Row(r), kBlankRow) << r;
  }
}

TEST_P(ValuationKinds, EscapeAtTheAnswerAndNoAtTheDetailQuestion) {
  const Kind& kind = *kKinds[GetParam()];
  KindRun esc(kind, 99, {key::Char('3'), key::Esc});
  EXPECT_TRUE(esc.finished);
  EXPECT_FALSE(esc.tutor.tk.keys.escapeRequested);
  for (int r = kind.questionRow; r <= kind.questionRow + 4; ++r)
    EXPECT_EQ(esc.hp.Row(r), kBlankRow) << r;
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(esc.hp.Row(r).find("SOLUTION"), std::string::npos) << r;
  for (auto no : {key::Char('n'), key::Char('N'), key::Esc}) {
    KindRun run(kind, 99, Keys("3", {no}));
    EXPECT_TRUE(run.finished);
    EXPECT_TRUE(run.hp.ScriptEmpty());
    EXPECT_EQ(run.hp.Row(1), kBlankRow);  // no detail screen
    EXPECT_EQ(run.hp.Row(17), CentredRow("DO YOU WANT TO SEE THE SOLUTION DETAIL?"));
  }
  // A zero answer is refused: the entry waits for another number.
  KindRun zero(kind, 99, Keys("0"));
  EXPECT_FALSE(zero.finished);
  EXPECT_EQ(zero.hp.Row(kind.questionRow + 1), CentredRow(kind.question));
}

INSTANTIATE_TEST_SUITE_P(All, ValuationKinds, testing::Range(0, 4));

// The run up to the (first) detail screen, which waits at its key prompt;
// the data are read from a run that stopped at the answer entry.
struct Detail {
  Values v;
  KindRun run;
  Detail(const Kind& kind, int start)
      : v(KindRun(kind, start, {}).Read(kind)), run(kind, start, Keys("5", {key::Char('y')})) {
    EXPECT_FALSE(run.finished);
    EXPECT_EQ(run.Read(kind), v);  // the same problem, redrawn
    CheckDataScreen(kind, run);
    EXPECT_EQ(run.hp.Row(25), CentredRow("PRESS ANY KEY TO CONTINUE"));
  }
};

// The detail's last key ends the run; ESC there is not carried to the menu.
void CheckDetailEnds(const Kind& kind, int start, int screens) {
  for (auto last : {key::Char('x'), key::Esc}) {
    std::vector<platform::KeyEvent> keys = {key::Char('y')};
    for (int s = 1; s < screens; ++s) keys.push_back(key::Enter);
    keys.push_back(last);
    KindRun done(kind, start, Keys("5", keys));
    EXPECT_TRUE(done.finished);
    EXPECT_TRUE(done.hp.ScriptEmpty());
    EXPECT_FALSE(done.tutor.tk.keys.escapeRequested);
  }
}

const int kDetailStarts[] = {12, 345678, 3999000, 2024, 77};

TEST(Valuation, BondDetail) {
  for (int start : kDetailStarts) {
    SCOPED_TRACE(start);
    Detail d(kBond, start);
    const HeadlessPlatform& hp = d.run.hp;
    const Values& v = d.v;
    const double pvif = Pvif(v[2], v[1]), pvifa = Pvifa(v[2], v[1]);
    EXPECT_EQ(hp.Row(1), kBlankRow);  // no "SOLUTION FOR" on this screen
    EXPECT_EQ(hp.Row(8), kBlankRow);
    EXPECT_EQ(hp.Row(9), Rule(80));
    EXPECT_EQ(hp.Row(10), RowOf(3, "Step 1: (From Formulas)"));
    EXPECT_EQ(hp.Row(11), kBlankRow);
    ExpectLine(hp, 1, 12, {"  (P)resent (V)alue (I)nterest (F)actor = ", Trimmed(pvif, 12, 5)});
    ExpectLine(
        hp, 1, 13,
        {"  (P)resent (V)alue (I)nterest (F)actor of an (A)nnuity = ", Trimmed(pvifa, 12, 5)});
    EXPECT_EQ(hp.Row(14), kBlankRow);
    EXPECT_EQ(hp.Row(15), RowOf(3, "Step 2:"));
    EXPECT_EQ(hp.Row(16), kBlankRow);
    EXPECT_EQ(
        hp.Row(17),
        RowOf(3, "Curr Bond Value = (Annual Int. Payment *  PVIFA   ) + (Par Value *  PVIF  )"));
    ExpectLine(hp, 1, 18,
               {"  ", Piece(BondCalculator(v, 15)), " = (", Num(v[3], 19, 2), " * ",
                Num(pvifa, 9, 5), ") + (  1000.00 * ", Num(pvif, 7, 5), ")"});
    for (int r = 19; r <= 24; ++r) EXPECT_EQ(hp.Row(r), kBlankRow) << r;
    CheckDetailEnds(kBond, start, 1);
  }
}

TEST(Valuation, YieldDetail) {
  for (int start : kDetailStarts) {
    SCOPED_TRACE(start);
    Detail d(kYield, start);
    const HeadlessPlatform& hp = d.run.hp;
    const Values& v = d.v;
    const Texts yield = Trim(YieldTexts(v, 9));
    EXPECT_EQ(hp.Row(1), CentredRow("SOLUTION FOR"));
    EXPECT_EQ(hp.Row(8), kBlankRow);
    EXPECT_EQ(hp.Row(9), Rule(80));
    EXPECT_EQ(hp.Row(10), kBlankRow);
    ExpectLine(
        hp, 1, 11,
        {std::string(26, ' ') + "M - Bo" + std::string(18, ' ') + "1000 - ", Trimmed(v[0], 7, 2)});
    ExpectLine(hp, 1, 12,
               {std::string(22, ' ') + "I + " + Rule(6) + std::string(9, ' '), Num(v[2], 6, 2),
                " + " + Rule(14)});
    ExpectLine(hp, 1, 13, {std::string(28, ' ') + "n" + std::string(26, ' '), Num(v[3], 2, 0)});
    ExpectLine(hp, 1, 14,
               {"  APPROXIMATE YIELD = " + Rule(10) + " * 100 = " + Rule(23) + " * 100 = ",
                Piece(yield), "%"});
    ExpectLine(
        hp, 1, 15,
        {std::string(24, ' ') + "M + Bo" + std::string(15, ' ') + "1000 + ", Num(v[0], 7, 2)});
    EXPECT_EQ(hp.Row(16), std::string(24, ' ') + Rule(6) + std::string(15, ' ') + Rule(14) +
                              std::string(21, ' '));
    EXPECT_EQ(hp.Row(17),
              std::string(26, ' ') + "2" + std::string(24, ' ') + "2" + std::string(28, ' '));
    for (int r = 18; r <= 24; ++r) EXPECT_EQ(hp.Row(r), kBlankRow) << r;
    CheckDetailEnds(kYield, start, 1);
  }
}

TEST(Valuation, ConstantGrowthDetail) {
  for (int start : kDetailStarts) {
    SCOPED_TRACE(start);
    Detail d(kConstant, start);
    const HeadlessPlatform& hp = d.run.hp;
    const Values& v = d.v;
    EXPECT_EQ(hp.Row(1), CentredRow("SOLUTION FOR"));
    EXPECT_EQ(hp.Row(9), Rule(80));
    EXPECT_EQ(hp.Row(10), kBlankRow);
    ExpectLine(hp, 1, 11, {"         D1       ", Num(v[0], 9, 2)});
    ExpectLine(hp, 1, 12,
               {"  Po = " + Rule(6) + "  = " + Rule(15) + " = ", Piece(Trim(ConstantTexts(v, 9)))});
    ExpectLine(hp, 1, 13,
               {"       Ks - g   ", Num(v[1] / 100, 6, 2), "  -  ", Num(v[2] / 100, 4, 2)});
    for (int r = 14; r <= 24; ++r) EXPECT_EQ(hp.Row(r), kBlankRow) << r;
    CheckDetailEnds(kConstant, start, 1);
  }
}

// The first detail screen of the two-stage model: the year lines, the rule
// and the present value of the first growth period.
void CheckFirstPeriodScreen(const HeadlessPlatform& hp, const Values& v) {
  const TwoStage s = SolveTwoStage(v);
  EXPECT_EQ(hp.Row(1), CentredRow("SOLUTION FOR"));
  EXPECT_EQ(hp.Row(9), Rule(80));
  EXPECT_EQ(hp.Row(10), "  Step 1:" + std::string(22, ' ') + "DIVIDEND AT" + std::string(16, ' ') +
                            "PRESENT VALUE" + std::string(9, ' '));
  EXPECT_EQ(hp.Row(11), RowOf(12, "YEAR      FVIF      END OF YEAR      PVIF       OF DIVIDEND"));
  for (int t = 1; t <= s.n; ++t)
    ExpectLine(
        hp, 1, 11 + t,
        {std::string(13, ' ') + std::to_string(t) + "     ", Num(std::pow(1 + v[2] / 100, t), 7, 4),
         Num(s.dividend[t], 13, 2), Num(s.factor[t], 15, 5), Num(s.present[t], 13, 2)});
  EXPECT_EQ(hp.Row(s.n + 12), std::string(60, ' ') + Rule(7) + std::string(13, ' '));
  ExpectLine(hp, 1, s.n + 13,
             {std::string(29, ' ') + "PRESENT VALUE 1ST GROWTH PERIOD", Num(s.firstPeriod, 7, 2)});
  for (int r = s.n + 14; r <= 24; ++r) EXPECT_EQ(hp.Row(r), kBlankRow) << r;
}

TEST(Valuation, VariableGrowthDetail) {
  for (int start : kDetailStarts) {
    SCOPED_TRACE(start);
    Detail d(kVariable, start);
    const Values& v = d.v;
    const TwoStage s = SolveTwoStage(v);
    const int n = s.n;
    CheckFirstPeriodScreen(d.run.hp, v);
    // The dividends of the first period are kept in the shared list.
    EXPECT_EQ(d.run.tutor.problem.cashFlowCount, n);
    for (int t = 1; t <= n; ++t)
      EXPECT_NEAR(d.run.tutor.problem.cashFlows[t], s.dividend[t], 1e-9 * s.dividend[t]);

    KindRun second(kVariable, start, Keys("5", {key::Char('y'), key::Char(' ')}));
    ASSERT_FALSE(second.finished);
    const HeadlessPlatform& hp = second.hp;
    const std::string N = std::to_string(n), N1 = std::to_string(n + 1);
    EXPECT_EQ(second.Read(kVariable), v);
    EXPECT_EQ(hp.Row(1), CentredRow("SOLUTION FOR"));
    EXPECT_EQ(hp.Row(9), Rule(80));
    EXPECT_EQ(hp.Row(10), RowOf(3, "Step 2:    D" + N1 + "   =    D" + N + "  * (1+ g2 )"));
    ExpectLine(hp, 1, 11,
               {std::string(11, ' '), Num(s.next, 6, 2), " = ", Num(s.dividend[n], 6, 2), " * (1+",
                Num(v[4] / 100, 4, 2), ")"});
    EXPECT_EQ(hp.Row(12), kBlankRow);
    ExpectLine(hp, 1, 13, {std::string(22, ' ') + "D" + N1 + "        ", Num(s.next, 6, 2)});
    ExpectLine(hp, 1, 14,
               {std::string(13, ' ') + "P" + N + "   = " + Rule(7) + " = " + Rule(11) + " = ",
                Trimmed(s.horizon, 9, 2)});
    ExpectLine(
        hp, 1, 15,
        {std::string(20, ' ') + "Ks - g2   ", Num(v[1] / 100, 4, 2), " - ", Num(v[4] / 100, 4, 2)});
    EXPECT_EQ(hp.Row(16), kBlankRow);
    EXPECT_EQ(hp.Row(17), RowOf(12, "PRESENT VALUE =     P" + N + "   *   PVIF"));
    ExpectLine(hp, 1, 18,
               {std::string(13, ' '), Num(s.horizonValue, 7, 2), "     = ", Num(s.horizon, 7, 2),
                "  * ", Num(s.horizonFactor, 8, 5)});
    EXPECT_EQ(hp.Row(19), kBlankRow);
    EXPECT_EQ(
        hp.Row(20),
        RowOf(3, "Step 3:  COMBINED PV = PRESENT VALUE 1ST PERIOD + PRESENT VALUE 2ND PERIOD"));
    ExpectLine(hp, 1, 21,
               {std::string(12, ' '), Piece(Widen(NearTexts(s.value, 9, 2), 7)), "    =      ",
                Num(s.firstPeriod, 7, 2), "             +      ", Num(s.horizonValue, 7, 2)});
    for (int r = 22; r <= 24; ++r) EXPECT_EQ(hp.Row(r), kBlankRow) << r;
    EXPECT_EQ(hp.Row(25), CentredRow("PRESS ANY KEY TO CONTINUE"));
    CheckDetailEnds(kVariable, start, 2);
  }
}

TEST(Valuation, EscapeAtTheFirstVariableGrowthScreenSkipsTheSecond) {
  Detail d(kVariable, 345678);
  KindRun esc(kVariable, 345678, Keys("5", {key::Char('y'), key::Esc}));
  EXPECT_TRUE(esc.finished);
  EXPECT_TRUE(esc.hp.ScriptEmpty());
  EXPECT_FALSE(esc.tutor.tk.keys.escapeRequested);
  CheckFirstPeriodScreen(esc.hp, d.v);  // the second screen was never drawn
}

// The first starting number whose data screen satisfies `want`.
int FindStart(const Kind& kind, const std::function<bool(const Values&)>& want, int limit = 20000) {
  for (int start = 1; start < limit; ++start) {
    KindRun r(kind, start, {});
    if (want(r.Read(kind))) return start;
  }
  return -1;
}

// The constant growth draw written out from its rules, on a generator
// started from `start`: g and Ks until Ks exceeds g by more than 2, then D1,
// and all again while the price lies outside 5 to 625.
Values DrawConstantGrowth(int start) {
  tutor::RandomState r;
  r.startingNumber = start;
  tutor::InitialiseRandom(r);
  auto whole = [&r](double lo, double hi) {
    return tutor::RoundToPlaces(tutor::RandomUniform(r, lo, hi), 0);
  };
  for (;;) {
    double g = whole(2, 10), ks = whole(5, 25);
    while (g + 2 >= ks) {
      g = whole(2, 10);
      ks = whole(5, 25);
    }
    double d1 = tutor::RoundToPlaces(tutor::RandomUniform(r, 1, 12.5), 1);
    double po = d1 * 100 / (ks - g);
    if (po >= 5 && po <= 625) return {d1, ks, g};
  }
}

// The other draws written out from their rules and drawing orders: the
// bond draws Kd, n, I; the yield Bo, the coupon, n; the variable growth Ks,
// N, Do, g1, g2, all five again while g1 <= g2 or Ks <= g2. Each is compared
// with what the data screen shows, in screen order.
TEST(Valuation, DrawsFollowTheirRulesAndOrder) {
  for (int start = 1; start <= 60; ++start) {
    const int seed = start * 65537 % 4000000;
    SCOPED_TRACE(seed);
    tutor::RandomState r;
    auto restart = [&r, seed] {
      r = tutor::RandomState{};
      r.startingNumber = seed;
      tutor::InitialiseRandom(r);
    };
    auto uniform = [&r](double lo, double hi) { return tutor::RandomUniform(r, lo, hi); };
    auto whole = [&](double lo, double hi) { return tutor::RoundToPlaces(uniform(lo, hi), 0); };

    restart();
    double kd = whole(5, 16), n = whole(5, 30), i = whole(50, 160);
    EXPECT_EQ(KindRun(kBond, seed, {}).Read(kBond), (Values{1000, n, kd, i}));

    restart();
    double bo = tutor::RoundToPlaces(uniform(600, 1400), -1);
    double coupon = tutor::RoundToPlaces(whole(1, 25) * 0.5 + 3.5, 1);
    n = whole(10, 30);
    EXPECT_EQ(KindRun(kYield, seed, {}).Read(kYield),
              (Values{bo, 1000, std::round(coupon / 100 * 1000), n}));

    EXPECT_EQ(KindRun(kConstant, seed, {}).Read(kConstant), DrawConstantGrowth(seed));

    restart();
    double ks, years, d0, g1, g2;
    do {
      ks = whole(5, 25);
      years = whole(2, 6);
      d0 = tutor::RoundToPlaces(uniform(1, 12.5), 1);
      g1 = whole(3, 8.3) * 5;
      g2 = whole(2, 10);
    } while (g1 <= g2 || ks <= g2);
    EXPECT_EQ(KindRun(kVariable, seed, {}).Read(kVariable), (Values{d0, ks, g1, years, g2}));
  }
}

// The cases the valuation problems must get right at their edges.
TEST(Valuation, EdgeCases) {
  struct Case {
    const char* what;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"constant growth D1 2.50, Ks 12, g 7 gives Po 50.00 and is accepted",
       [] {
         int start = 0;
         for (int s = 1; s < 2000000 && start == 0; ++s) {
           Values v = DrawConstantGrowth(s);
           if (v[0] == 2.5 && v[1] == 12 && v[2] == 7) start = s;
         }
         ASSERT_GT(start, 0);
         KindRun run(kConstant, start, Keys("50", {key::Char('y')}));
         EXPECT_EQ(run.Read(kConstant), (Values{2.5, 12, 7}));
         EXPECT_EQ(run.hp.Text(48, 4, 9), "     2.50");
         EXPECT_EQ(run.hp.Text(48, 5, 9), "       12");
         EXPECT_EQ(run.hp.Text(48, 6, 9), "        7");
         const std::string po = "Po = " + Rule(6) + "  = " + Rule(15) + " = 50.00 ";
         EXPECT_EQ(At(run.hp, 3, 12, po), po);
         EXPECT_EQ(At(run.hp, 10, 11,
                      "D1       "
                      "     2.50 "),
                   "D1       "
                   "     2.50 ");
         EXPECT_EQ(At(run.hp, 8, 13, "Ks - g     0.12  -  0.07 "), "Ks - g     0.12  -  0.07 ");
         KindRun panel(kConstant, start, Keys("50"));
         EXPECT_EQ(panel.hp.Row(14), CentredRow("CALCULATOR SOLUTION...    50.00"));
         EXPECT_TRUE(tutor::AcceptGrowthPair(7, 12));
         EXPECT_TRUE(tutor::AcceptConstantGrowthPrice(50));
       }},
      {"constant growth with g + 2 >= Ks is drawn again (g 10 with Ks 12; g 9 with Ks 11)",
       [] {
         EXPECT_FALSE(tutor::AcceptGrowthPair(10, 12));
         EXPECT_FALSE(tutor::AcceptGrowthPair(9, 11));
         EXPECT_FALSE(tutor::AcceptGrowthPair(10, 10));
         EXPECT_TRUE(tutor::AcceptGrowthPair(8, 11));
         for (int s = 1; s <= 400; ++s) {
           Values v = KindRun(kConstant, s * 9973, {}).Read(kConstant);
           EXPECT_GE(v[1] - v[2], 3) << s * 9973;
         }
       }},
      {"constant growth price below 5 or above 625 is drawn again",
       [] {
         EXPECT_FALSE(tutor::AcceptConstantGrowthPrice(1.0 * 100 / 23));  // 4.35
         EXPECT_TRUE(tutor::AcceptConstantGrowthPrice(5));
         EXPECT_TRUE(tutor::AcceptConstantGrowthPrice(625));
         EXPECT_FALSE(tutor::AcceptConstantGrowthPrice(625.01));
       }},
      {"variable growth with N 2 lists two years; the rule and total follow on rows 14 and 15",
       [] {
         int start = FindStart(kVariable, [](const Values& v) { return v[3] == 2; });
         ASSERT_GT(start, 0);
         Detail d(kVariable, start);
         CheckFirstPeriodScreen(d.run.hp, d.v);
         EXPECT_EQ(d.run.hp.Text(14, 12, 1), "1");
         EXPECT_EQ(d.run.hp.Text(14, 13, 1), "2");
         EXPECT_EQ(d.run.hp.Text(61, 14, 7), Rule(7));
         EXPECT_EQ(d.run.hp.Text(30, 15, 31), "PRESENT VALUE 1ST GROWTH PERIOD");
         EXPECT_EQ(d.run.hp.Row(16), kBlankRow);
       }},
      {"variable growth with Ks <= g2 is drawn again (Ks 8 with g2 9; Ks 9 with g2 9)",
       [] {
         EXPECT_FALSE(tutor::AcceptVariableGrowth(8, 15, 9));
         EXPECT_FALSE(tutor::AcceptVariableGrowth(9, 15, 9));  // the horizon divisor would be 0
         EXPECT_TRUE(tutor::AcceptVariableGrowth(10, 15, 9));
         EXPECT_FALSE(tutor::AcceptVariableGrowth(20, 10, 10));
         int lowest = 100;
         for (int s = 1; s <= 400; ++s) {
           Values v = KindRun(kVariable, s * 9973, {}).Read(kVariable);
           EXPECT_GT(v[1], v[4]) << s * 9973;
           EXPECT_GE(v[2], 15);
           EXPECT_LE(v[4], 10);
           lowest = std::min(lowest, static_cast<int>(v[1] - v[4]));
         }
         EXPECT_EQ(lowest, 1);  // Ks just above g2 does occur
       }},
      {"a bond priced at par yields the coupon rate",
       [] {
         int start = FindStart(kYield, [](const Values& v) { return v[0] == 1000; });
         ASSERT_GT(start, 0);
         KindRun run(kYield, start, Keys("1", {key::Char('y')}));
         Values v = run.Read(kYield);
         std::string rate =
             TrimLeadingSpaces(CentsTexts(std::llround(v[2]) * 10, 1, 9)[0]);  // I / 10
         EXPECT_EQ(At(run.hp, 74, 14, rate + "%"), rate + "%");
         EXPECT_EQ(run.hp.Text(51, 11, 14), "1000 - 1000.00");
       }},
      {"the yield is never negative: at the extreme draw (Bo 1400, I 40, n 10) it is 0",
       [] {
         EXPECT_EQ(tutor::ApproximateYield(1000, 1400, 40, 10), 0);
         EXPECT_NEAR(tutor::ApproximateYield(1000, 600, 160, 10), 100.0 * (40 + 160) / 800, 1e-12);
       }},
      {"a bond whose coupon rate equals the required return is worth its par value",
       [] {
         int start = FindStart(kBond, [](const Values& v) { return v[3] == 10 * v[2]; });
         ASSERT_GT(start, 0);
         KindRun run(kBond, start, Keys("1000"));
         std::string calc = run.hp.Text(47, 14, 9);
         EXPECT_NEAR(std::stod(calc), 1000, 0.011) << calc;
       }},
      {"bond at Kd 10 for 10 years paying 100: 5-place factors give 1000.00, the 3-place table "
       "1000.50",
       [] {
         tutor::BondSolution s = tutor::SolveBondValue(1000, 10, 10, 100);
         EXPECT_EQ(FormatNumber(s.pvif, 7, 5), "0.38554");
         EXPECT_EQ(FormatNumber(s.pvifa, 7, 5), "6.14457");
         EXPECT_EQ(FormatNumber(s.calculatorSolution, 9, 2), "  1000.00");  // 999.997
         EXPECT_EQ(FormatNumber(s.tableSolution, 9, 2), "  1000.50");       // 614.5 + 386
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.check();
  }
}

// Every draw the rules allow: the solvers agree with the models written out
// here, stay finite and fit the 9 columns of the result panel; the bond and
// yield panels show their exact values rounded, halves of a cent upwards.
TEST(Valuation, EveryAllowedDrawFitsTheResultPanel) {
  auto fits = [](double x) { return std::isfinite(x) && x >= 0 && x < 999999.995; };
  for (int kd = 5; kd <= 16; ++kd)
    for (int n = 5; n <= 30; ++n)
      for (int i = 50; i <= 160; ++i) {
        tutor::BondSolution s = tutor::SolveBondValue(1000, n, kd, i);
        double pvif = Pvif(kd, n), pvifa = Pvifa(kd, n);
        ASSERT_NEAR(s.calculatorSolution, i * pvifa + 1000 * pvif, 1e-9);
        ASSERT_NEAR(s.tableSolution, i * R3(pvifa) + 1000 * R3(pvif), 1e-9);
        ASSERT_TRUE(fits(s.calculatorSolution) && fits(s.tableSolution));
        // The result panel's texts, against the exact sums in 1e-5 and 1e-3 dollars.
        const Values v = {1000, static_cast<double>(n), static_cast<double>(kd),
                          static_cast<double>(i)};
        ASSERT_EQ(FormatNumber(s.calculatorSolution, 9, 2), BondCalculator(v, 9)[0])
            << kd << " " << n << " " << i;
        ASSERT_EQ(FormatNumber(s.tableSolution, 9, 2), BondTable(v, 9)[0]) << kd << " " << n << " " << i;
      }
  for (int bo = 600; bo <= 1400; bo += 10)
    for (int i = 40; i <= 160; i += 5)
      for (int n = 10; n <= 30; ++n) {
        double y = tutor::ApproximateYield(1000, bo, i, n);
        ASSERT_NEAR(y, 200.0 * (1000 - bo + i * n) / (n * (1000.0 + bo)), 1e-9);
        ASSERT_TRUE(fits(y)) << bo << " " << i << " " << n;
        const Values v = {static_cast<double>(bo), 1000, static_cast<double>(i),
                          static_cast<double>(n)};
        ASSERT_EQ(FormatNumber(y, 9, 2), YieldTexts(v, 9)[0]) << bo << " " << i << " " << n;
      }
  double highest = 0;
  for (int tenths = 10; tenths <= 125; ++tenths)
    for (int ks = 5; ks <= 25; ++ks)
      for (int g1 = 15; g1 <= 40; g1 += 5)
        for (int n = 2; n <= 6; ++n)
          for (int g2 = 2; g2 <= 10; ++g2) {
            if (!tutor::AcceptVariableGrowth(ks, g1, g2)) continue;
            double d0 = tenths / 10.0;
            tutor::VariableGrowthSolution s = tutor::SolveVariableGrowth(d0, ks, g1, n, g2);
            TwoStage t = SolveTwoStage(d0, ks, g1, n, g2);
            ASSERT_NEAR(s.calculatorSolution, t.value, 1e-9 * t.value);
            ASSERT_NEAR(s.tableSolution, t.table, 1e-9 * t.table);
            ASSERT_TRUE(fits(s.calculatorSolution) && fits(s.tableSolution));
            highest = std::max(highest, s.calculatorSolution);
          }
  EXPECT_LT(highest, 10000);  // also fits the 7 columns of the combined value
}

// The whole tutor: master menu, valuation submenu, a problem and back.
using tutor_test::TutorRun;

TEST(ValuationMenu, EachLetterStartsItsKind) {
  const char letters[] = {'A', 'B', 'C', 'D'};
  for (int k = 0; k < 4; ++k) {
    const Kind& kind = *kKinds[k];
    TutorRun run(321, {key::Char('B'), key::Char(letters[k])});
    EXPECT_EQ(run.hp.Row(2), CentredRow(kind.title)) << letters[k];
    EXPECT_EQ(run.hp.Row(kind.questionRow + 1), CentredRow(kind.question));
    EXPECT_EQ(run.hp.Row(kind.questionRow + 2),
              CentredRow("(SEE PAGE " + kind.page + " OF TEXTBOOK)"));
  }
}

TEST(ValuationMenu, BackToTheSubmenuWithTheBarOnTheProblem) {
  // ESC at the answer, 'n' at the detail question, the detail's last key.
  const std::vector<std::vector<platform::KeyEvent>> endings = {
      {key::Char('4'), key::Esc},
      {key::Char('4'), key::Enter, key::Char('n')},
      {key::Char('4'), key::Enter, key::Char('y'), key::Char('x'), key::Char('x')},
      {key::Char('4'), key::Enter, key::Char('y'), key::Esc},
  };
  for (const auto& ending : endings) {
    std::vector<platform::KeyEvent> keys = {key::Char('B'), key::Char('D')};
    keys.insert(keys.end(), ending.begin(), ending.end());
    TutorRun run(555, keys);
    ASSERT_FALSE(run.ended);
    EXPECT_NE(run.hp.Row(6).find(" VALUATION SUBMENU "), std::string::npos);
    EXPECT_EQ(run.hp.Text(5, 10, 32), "COMMON STOCK VALUATION, VARIABLE");
    EXPECT_EQ(run.HighlightedRow(), 10);  // letter D
  }
  TutorRun out(555, {key::Char('B'), key::Char('A'), key::Esc, key::Esc, key::Esc});
  EXPECT_TRUE(out.ended);
}

}  // namespace
