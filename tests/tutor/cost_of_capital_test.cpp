#include "tutor/problems/cost_of_capital.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "toolkit/display.h"
#include "toolkit/number_format.h"
#include "tutor/tutor.h"
#include "tutor_runs.h"

namespace {

using platform::HeadlessPlatform;
namespace key = platform::key;
using toolkit::FormatNumber;
using toolkit::FormatNumberTrimmed;
using Values = std::vector<double>;

std::string F(double x, int w, int d) { return FormatNumber(x, w, d); }
std::string T(double x, int w, int d) { return FormatNumberTrimmed(x, w, d); }
double Round2(double x) { return std::trunc(x * 100 + 0.5 + 1e-6) / 100; }

using screen_text::CentredRow;

struct Line {
  int column, row;
  std::string text;
};

// One problem kind: what its screens show, and its formula and detail lines
// computed here from the values its data screen shows.
struct Kind {
  const char* name;
  void (*run)(tutor::Tutor&);
  int number;
  std::string title, question, page;
  int k;
  std::vector<std::string> labels;  // rows 4, 5, ...
  double (*solution)(const Values&);
  bool (*valid)(const Values&);
  int separatorRow;
  std::vector<Line> (*detail)(const Values&, double solution);
};

bool Near(double a, double b) { return std::fabs(a - b) < 1e-9; }
bool Whole(double x) { return Near(x, std::round(x)); }
bool In(double x, double lo, double hi) { return x >= lo - 1e-9 && x <= hi + 1e-9; }
using screen_text::Rule;

const Kind kKinds[] = {
    {"debt", tutor::AfterTaxCostOfDebt, 65, "AFTER-TAX COST OF DEBT",
     "CALCULATE THE AFTER-TAX COST OF DEBT", "450", 2,
     {"PRE-TAX COST OF DEBT (Kd).", "TAX RATE (T).............."},
     [](const Values& v) { return v[0] * (1 - v[1] / 100); },
     [](const Values& v) { return In(v[0], 4, 16) && Whole(v[0] * 2) && v[1] == 40; }, 7,
     [](const Values& v, double ki) {
       return std::vector<Line>{
           {3, 9, "   Ki     =    Kd    *  (1 - TAX RATE)"},
           {3, 10, F(ki, 7, 2) + "%  = " + F(v[0], 7, 2) + "% *  (1 -   0.40  )"}};
     }},
    {"preferred", tutor::CostOfPreferredStock, 66, "COST OF PREFERRED STOCK",
     "CALCULATE THE COST OF PREFERRED STOCK", "451", 3,
     {"NET PROCEEDS (Np)...........", "ANNUAL DOLLAR DIVIDEND (Dp)."},
     [](const Values& v) { return v[1] * 100 / v[0]; },
     [](const Values& v) { return In(v[0], 40, 160) && Whole(v[0]) && In(v[1], 2, 10) && Whole(v[1] * 2); },
     7,
     [](const Values& v, double kp) {
       return std::vector<Line>{{6, 9, "Dp"},
                                {3, 10, Rule(7) + " = Kp"},
                                {6, 11, "Np"},
                                {3, 13, F(v[1], 7, 2)},
                                {3, 14, Rule(7) + " = " + T(kp / 100, 6, 4) + " OR " + T(kp, 6, 2) + "%"},
                                {3, 15, F(v[0], 7, 2)}};
     }},
    {"constant growth", tutor::CostOfCommonStockConstantGrowth, 68,
     "COST OF COMMON STOCK - CONSTANT GROWTH", "CALCULATE THE COST OF COMMON STOCK", "453", 9,
     {"PER SHARE DIVIDEND, END-OF-YEAR 1 (D1)..", "VALUE OF COMMON STOCK (Po)..............",
      "CONSTANT RATE OF GROWTH IN DIVIDENDS (g)"},
     [](const Values& v) { return v[0] * 100 / v[1] + v[2]; },
     [](const Values& v) {
       double ks = v[0] * 100 / v[1] + v[2];
       return In(v[0], 1, 12.5) && Whole(v[0] * 10) && In(v[1], 5, 625) && Whole(v[1]) &&
              In(v[2], 2, 10) && Whole(v[2]) && In(ks, 10, 30);
     },
     8,
     [](const Values& v, double ks) {
       return std::vector<Line>{{6, 10, "D1"},
                                {3, 11, Rule(7) + " +   g   =   Ks"},
                                {6, 12, "Po"},
                                {3, 14, F(v[0], 7, 2)},
                                {3, 15, Rule(7) + " + " + F(v[2] / 100, 4, 2) + "  = " +
                                            T(ks / 100, 6, 4) + " OR " + T(ks, 6, 2) + "%"},
                                {3, 16, F(v[1], 7, 2)}};
     }},
    {"capm", tutor::CostOfCommonStockCapm, 67, "CAPITAL ASSET PRICING MODEL (CAPM)",
     "CALCULATE THE COST OF COMMON STOCK", "454", 5,
     {"RISK FREE RATE OF RETURN (Rf)...", "BETA COEFFICIENT (b)............",
      "RETURN ON MARKET PORTFOLIO (Km)."},
     [](const Values& v) { return v[0] + v[1] * (v[2] - v[0]); },
     [](const Values& v) { return In(v[0], 5, 12) && In(v[1], 0.5, 2.0) && In(v[2], 8, 20); }, 8,
     [](const Values& v, double ks) {
       return std::vector<Line>{
           {3, 10, "  Ks   =   Rf   + [  b   * (  Km   -   Rf  ) ]"},
           {3, 12, F(ks, 5, 2) + "% = " + F(v[0], 5, 2) + "% + [" + F(v[1], 5, 2) + " * (" +
                       F(v[2], 5, 2) + "% - " + F(v[0], 5, 2) + "%) ]"}};
     }},
    {"new issues", tutor::CostOfNewCommonStock, 69, "COST OF NEW COMMON STOCK",
     "CALCULATE THE COST OF NEW COMMON STOCK", "456", 9,
     {"VALUE OF COMMON STOCK (Po)..............", "PER SHARE DIVIDEND, END-OF-YEAR 1 (D1)..",
      "CONSTANT RATE OF GROWTH IN DIVIDENDS (g)", "FLOTATION COST ($)......................",
      "UNDERPRICING COST ($)..................."},
     [](const Values& v) { return v[1] / (v[0] - v[3] - v[4]) * 100 + v[2]; },
     [](const Values& v) {
       double kn = v[1] / (v[0] - v[3] - v[4]) * 100 + v[2];
       return v[0] < 200 && In(v[0], 5, 625) && In(v[3], 0.5, 3) && In(v[4], 1, 3) && In(kn, 5, 40);
     },
     9,
     [](const Values& v, double kn) {
       double nn = v[0] - v[3] - v[4];
       return std::vector<Line>{
           {3, 10, "Nn = Po - FLOAT COST - UNDERPRICING COST = " + T(v[0], 9, 2) + " - " +
                       T(v[3], 9, 2) + " - " + T(v[4], 9, 2) + " = " + T(nn, 9, 2)},
           {11, 12, "D1"},
           {3, 13, Rule(16) + " +  g    =   Kn"},
           {4, 14, "       Nn"},
           {9, 16, F(v[1], 5, 2)},
           {3, 17, Rule(16) + " +" + F(v[2] / 100, 5, 2) + "  = " + T(kn / 100, 6, 4) + " OR " +
                       T(kn, 6, 2) + "%"},
           {7, 18, F(nn, 8, 2)}};
     }},
    {"wacc", tutor::WeightedAverageCostOfCapital, 70, "WEIGHTED AVERAGE COST OF CAPITAL (WACC)",
     "CALCULATE THE WEIGHTED AVERAGE COST OF CAPITAL (WACC)", "458", 2,
     {"PRE-TAX COST OF DEBT (Kd).", "COST OF PFD. STOCK (Kp)...", "COST OF COMMON EQUITY (Kr)",
      "WT. FOR DEBT (Wi).........", "WT. FOR PREF'D. STOCK (Wp)", "WT. FOR COMMON EQUITY (Ws)",
      "TAX RATE (T).............."},
     [](const Values& v) {
       return Round2(v[3] / 100 * v[0] * (1 - v[6] / 100)) + Round2(v[4] / 100 * v[1]) +
              Round2(v[5] / 100 * v[2]);
     },
     [](const Values& v) {
       return In(v[0], 6, 16) && In(v[1] - v[0], 1.5, 2.5) && In(v[2] - v[0], 5, 8) &&
              In(v[3], 5, 55) && Whole(v[3]) && (v[4] == 0 || v[4] == 5 || v[4] == 10) &&
              Near(v[3] + v[4] + v[5], 100) && (v[6] == 34 || v[6] == 25 || v[6] == 15);
     },
     11,
     [](const Values& v, double ka) {
       double ki = v[0] * (1 - v[6] / 100);
       return std::vector<Line>{
           {3, 12, "Step 1:"},
           {3, 13, "  Kd   * (1 -  T  ) =  Ki"},
           {3, 14, F(v[0], 5, 2) + "% * (1 - " + F(v[6] / 100, 4, 2) + ") = " + T(ki, 6, 2) + "%"},
           {3, 16, "Step 2:"},
           {3, 17, "  Ka   = ( Wi  *   Ki  ) + ( Wp  *   Kp  ) + ( Ws  *   Kr  )"},
           {3, 18, F(ka, 5, 2) + "% = (" + F(v[3] / 100, 4, 2) + " * " + F(ki, 5, 2) + "%) + (" +
                       F(v[4] / 100, 4, 2) + " * " + F(v[1], 5, 2) + "%) + (" + F(v[5] / 100, 4, 2) +
                       " * " + F(v[2], 5, 2) + "%)"}};
     }},
};

// One problem run of a kind from a fixed starting number.
struct KindRun : tutor_test::KindRun {
  KindRun(const Kind& kind, int start, const std::vector<platform::KeyEvent>& keys)
      : tutor_test::KindRun(kind.run, start, keys) {}
  Values Read(const Kind& kind) const {
    Values v;
    for (size_t i = 0; i < kind.labels.size(); ++i)
      v.push_back(std::stod(hp.Text(48 + kind.k, 4 + static_cast<int>(i), 9)));
    return v;
  }
};

std::vector<platform::KeyEvent> Answer(const std::string& typed) {
  std::vector<platform::KeyEvent> keys;
  for (char c : typed) keys.push_back(key::Char(c));
  keys.push_back(key::Enter);
  return keys;
}

std::vector<platform::KeyEvent> Plus(std::vector<platform::KeyEvent> a,
                                     std::vector<platform::KeyEvent> b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void CheckDataScreen(const Kind& kind, const KindRun& run) {
  EXPECT_EQ(run.hp.Row(2), CentredRow(kind.title));
  for (size_t i = 0; i < kind.labels.size(); ++i)
    EXPECT_EQ(run.hp.Text(25 - kind.k, 4 + static_cast<int>(i), static_cast<int>(kind.labels[i].size())),
              kind.labels[i]);
}

class CostOfCapitalKinds : public testing::TestWithParam<int> {};

TEST_P(CostOfCapitalKinds, DataScreenQuestionAndPage) {
  const Kind& kind = kKinds[GetParam()];
  KindRun run(kind, 4711, {key::Char('1')});
  ASSERT_FALSE(run.finished);
  CheckDataScreen(kind, run);
  EXPECT_EQ(run.hp.Row(14), CentredRow(kind.question));
  EXPECT_EQ(run.hp.Row(15), CentredRow("(SEE PAGE " + kind.page + " OF TEXTBOOK)"));
  EXPECT_EQ(run.hp.Text(24, 17, 34), "ENTER YOUR SOLUTION HERE 1········");
  EXPECT_EQ(run.hp.Text(3, 25, 3), "ESC");
  EXPECT_EQ(run.tutor.problem.problemNumber, kind.number);
  // Every value lies in its range, for many starting numbers.
  for (int start = 1; start <= 300; ++start) {
    KindRun r(kind, start * 7919, {});
    Values v = r.Read(kind);
    EXPECT_TRUE(kind.valid(v)) << kind.name << " start " << start * 7919;
  }
}

TEST_P(CostOfCapitalKinds, AnswerBesideTheSolution) {
  const Kind& kind = kKinds[GetParam()];
  for (int start : {12, 345678, 3999000}) {
    KindRun run(kind, start, Answer("12.34"));
    ASSERT_FALSE(run.finished);
    Values v = run.Read(kind);
    CheckDataScreen(kind, run);
    EXPECT_EQ(run.hp.Row(13), CentredRow("YOUR ANSWER...........    12.34"));
    EXPECT_EQ(run.hp.Row(14), CentredRow("CALCULATOR SOLUTION..." + F(kind.solution(v), 9, 2)));
    EXPECT_EQ(run.hp.Row(15), std::string(80, ' '));
    EXPECT_EQ(run.hp.Row(16), std::string(80, ' '));
    EXPECT_EQ(run.hp.Row(17), CentredRow("DO YOU WANT TO SEE THE SOLUTION DETAIL?"));
    EXPECT_EQ(run.hp.Text(37, 18, 8), "(Y/N)?  ");
  }
}

TEST_P(CostOfCapitalKinds, SolutionDetailScreen) {
  const Kind& kind = kKinds[GetParam()];
  for (int start : {12, 345678, 3999000}) {
    KindRun data(kind, start, {});
    const Values v = data.Read(kind);
    KindRun run(kind, start, Plus(Answer("5"), {key::Char('y')}));
    ASSERT_FALSE(run.finished);
    EXPECT_EQ(run.Read(kind), v);  // the same data, redrawn
    EXPECT_EQ(run.hp.Row(1), CentredRow("SOLUTION FOR"));
    CheckDataScreen(kind, run);
    EXPECT_EQ(run.hp.Text(1, kind.separatorRow, 80), Rule(80));
    for (const Line& l : kind.detail(v, kind.solution(v)))
      EXPECT_EQ(run.hp.Text(l.column, l.row, toolkit::TextLength(l.text)), l.text)
          << kind.name << " row " << l.row;
    EXPECT_EQ(run.hp.Row(25), CentredRow("PRESS ANY KEY TO CONTINUE"));
    // Any key ends the run; so does ESC, which is not carried to the menu.
    for (auto last : {key::Char('x'), key::Esc}) {
      KindRun done(kind, start, Plus(Answer("5"), {key::Char('y'), last}));
      EXPECT_TRUE(done.finished);
      EXPECT_TRUE(done.hp.ScriptEmpty());
      EXPECT_FALSE(done.tutor.tk.keys.escapeRequested);
    }
  }
}

TEST_P(CostOfCapitalKinds, EscapeAtTheAnswerAndNoAtTheDetailQuestion) {
  const Kind& kind = kKinds[GetParam()];
  KindRun esc(kind, 99, {key::Char('3'), key::Esc});
  EXPECT_TRUE(esc.finished);
  EXPECT_FALSE(esc.tutor.tk.keys.escapeRequested);
  for (int r = 13; r <= 18; ++r) EXPECT_EQ(esc.hp.Row(r), std::string(80, ' ')) << r;
  for (auto no : {key::Char('n'), key::Char('N'), key::Esc}) {
    KindRun run(kind, 99, Plus(Answer("3"), {no}));
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.hp.Row(1), std::string(80, ' '));  // no detail screen
    EXPECT_EQ(run.hp.Row(17), CentredRow("DO YOU WANT TO SEE THE SOLUTION DETAIL?"));
  }
}

INSTANTIATE_TEST_SUITE_P(All, CostOfCapitalKinds, testing::Range(0, 6));

// Finds a starting number whose data screen satisfies `want`.
template <class Want>
int FindStart(const Kind& kind, Want want) {
  for (int start = 1; start < 20000; ++start) {
    KindRun r(kind, start, {});
    if (want(r.Read(kind))) return start;
  }
  return -1;
}

TEST(CostOfCapital, DebtAtTenPercent) {
  const Kind& kind = kKinds[0];
  int start = FindStart(kind, [](const Values& v) { return v[0] == 10; });
  ASSERT_GT(start, 0);
  KindRun run(kind, start, Plus(Answer("6"), {key::Char('Y')}));
  EXPECT_EQ(run.hp.Text(3, 10, 38), "   6.00%  =   10.00% *  (1 -   0.40  )");
}

TEST(CostOfCapital, PreferredAtEightyAndSix) {
  const Kind& kind = kKinds[1];
  int start = FindStart(kind, [](const Values& v) { return v[0] == 80 && v[1] == 6; });
  ASSERT_GT(start, 0);
  KindRun run(kind, start, Plus(Answer("7.5"), {key::Char('y')}));
  EXPECT_EQ(run.hp.Text(11, 14, 17), "= 0.0750 OR 7.50%");
}

TEST(CostOfCapital, CapmWithTheMarketBelowTheRiskFreeRate) {
  const Kind& kind = kKinds[3];
  int start = FindStart(kind, [](const Values& v) { return v[2] < v[0]; });
  ASSERT_GT(start, 0);
  KindRun run(kind, start, Answer("5"));
  Values v = run.Read(kind);
  double ks = v[0] + v[1] * (v[2] - v[0]);
  EXPECT_LT(ks, v[0]);
  EXPECT_EQ(run.hp.Row(14), CentredRow("CALCULATOR SOLUTION..." + F(ks, 9, 2)));
}

TEST(CostOfCapital, ValidityRules) {
  EXPECT_TRUE(tutor::AcceptConstantGrowth(10));
  EXPECT_TRUE(tutor::AcceptConstantGrowth(30));
  EXPECT_FALSE(tutor::AcceptConstantGrowth(10.5 * 100 / 50 + 10));  // 31
  EXPECT_FALSE(tutor::AcceptConstantGrowth(9.99));
  EXPECT_TRUE(tutor::AcceptNewCommonStock(150, 5));
  EXPECT_TRUE(tutor::AcceptNewCommonStock(150, 40));
  EXPECT_FALSE(tutor::AcceptNewCommonStock(200, 20));
  EXPECT_FALSE(tutor::AcceptNewCommonStock(150, 40.01));
  EXPECT_FALSE(tutor::AcceptNewCommonStock(150, 4.99));
  // Solutions exactly on a bound, computed as the kinds compute them, which
  // lands a hair outside: D1 1.1, Po 5, g 8 gives Ks 30; Po 7, F 2.14,
  // U 1.11, D1 1.2, g 8 gives Kn 40.
  const double d1 = tutor::RoundToPlaces(1.1, 1), po = 5, g = 8;
  EXPECT_TRUE(tutor::AcceptConstantGrowth(d1 * 100 / po + g));
  const double nn = 7 - tutor::RoundToPlaces(2.14, 2) - tutor::RoundToPlaces(1.11, 2);
  EXPECT_TRUE(tutor::AcceptNewCommonStock(7, tutor::RoundToPlaces(1.2, 1) / nn * 100 + 8));
}

TEST(CostOfCapital, WaccComponents) {
  tutor::WaccSolution s = tutor::SolveWacc(10, 12, 16, 30, 5, 65, 34);
  EXPECT_DOUBLE_EQ(s.weightedDebtCost, 1.98);
  EXPECT_DOUBLE_EQ(s.weightedPreferredCost, 0.60);
  EXPECT_DOUBLE_EQ(s.weightedEquityCost, 10.40);
  EXPECT_EQ(FormatNumber(s.total, 9, 2), "    12.98");
  // Components that are exact halves round up: 0.05 x (6.6 + 2.3) = 0.445
  // and 0.15 x 6 x 0.85 = 0.765.
  s = tutor::SolveWacc(6.6, 6.6 + 2.3, 12, 15, 5, 80, 15);
  EXPECT_EQ(FormatNumber(s.weightedDebtCost, 4, 2), "0.84");  // 0.8415
  EXPECT_EQ(FormatNumber(s.weightedPreferredCost, 4, 2), "0.45");
  s = tutor::SolveWacc(6, 8, 12, 15, 0, 85, 15);
  EXPECT_EQ(FormatNumber(s.weightedDebtCost, 4, 2), "0.77");
  EXPECT_EQ(FormatNumber(s.weightedEquityCost, 5, 2), "10.20");
  EXPECT_EQ(FormatNumber(s.total, 9, 2), "    10.97");
}

// The whole tutor: master menu, cost of capital submenu, a problem and back.
using tutor_test::TutorRun;

TEST(CostOfCapitalMenu, LettersCAndDRunConstantGrowthAndCapm) {
  TutorRun run(321);
  run.hp.Press(key::Char('E'));
  run.hp.Press(key::Char('C'));
  run.Go();
  EXPECT_EQ(run.hp.Row(2), CentredRow("COST OF COMMON STOCK - CONSTANT GROWTH"));
  EXPECT_EQ(run.hp.Row(15), CentredRow("(SEE PAGE 453 OF TEXTBOOK)"));

  TutorRun capm(321);
  for (char c : {'E', 'D'}) capm.hp.Press(key::Char(c));
  capm.Go();
  EXPECT_EQ(capm.hp.Row(2), CentredRow("CAPITAL ASSET PRICING MODEL (CAPM)"));
  EXPECT_EQ(capm.hp.Row(14), CentredRow("CALCULATE THE COST OF COMMON STOCK"));
  EXPECT_EQ(capm.hp.Row(15), CentredRow("(SEE PAGE 454 OF TEXTBOOK)"));
}

TEST(CostOfCapitalMenu, BackToTheSubmenuWithTheBarOnTheProblem) {
  // ESC at the answer, 'n' at the detail question, ESC at the detail's prompt.
  const std::vector<std::vector<platform::KeyEvent>> endings = {
      {key::Char('4'), key::Esc},
      {key::Char('4'), key::Enter, key::Char('n')},
      {key::Char('4'), key::Enter, key::Char('y'), key::Esc},
  };
  for (const auto& ending : endings) {
    TutorRun run(555);
    run.hp.Press(key::Char('E'));
    run.hp.Press(key::Char('F'));
    for (auto k : ending) run.hp.Press(k);
    run.Go();
    ASSERT_FALSE(run.ended);
    EXPECT_EQ(run.hp.Text(5, 12, 29), "WEIGHTED AVE. COST OF CAPITAL");
    EXPECT_EQ(run.HighlightedRow(), 12);  // letter F
    EXPECT_EQ(run.hp.Text(7, 6, 25), " COST OF CAPITAL SUBMENU ");
  }
  // Enter there opens the same problem again, with new data.
  TutorRun again(555);
  for (auto k : {key::Char('E'), key::Char('F'), key::Char('4'), key::Esc, key::Enter})
    again.hp.Press(k);
  again.Go();
  EXPECT_EQ(again.hp.Row(2), CentredRow("WEIGHTED AVERAGE COST OF CAPITAL (WACC)"));
  // ESC twice more ends the tutor from the submenu.
  TutorRun out(555);
  for (auto k : {key::Char('E'), key::Char('A'), key::Esc, key::Esc, key::Esc}) out.hp.Press(k);
  out.Go();
  EXPECT_TRUE(out.ended);
}

}  // namespace
