#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/forms/cash_flow_form.h"
#include "calculator_test_support.h"

namespace calculator_test {
namespace {

// One year of an asset: dollars and a whole depreciation percentage.
struct Year {
  long long revenue, expenses;
  int percent;
};

// A replacement project in whole dollars and whole percents, chosen so that
// every figure is an exact number of cents (depreciable bases are multiples
// of 100).
struct Project {
  const char* name;
  long long cost, installation;
  int gainsRate, ordinaryRate;
  long long workingCapital;
  long long oldPrice, oldBook, oldSale;
  bool depreciable;
  std::vector<Year> newYears, oldYears;
  long long newProceeds, oldProceeds;
};

// Tax in cents on selling for s at book value b an asset bought for p
// (dollars times percent is cents).
Cents Tax(long long s, long long b, long long p, int belowRate, int gains, int ordinary) {
  if (s == b) return 0;
  if (s < b) return (s - b) * belowRate;
  if (s > p) return gains * (s - p) + ordinary * (p - b);
  return ordinary * (s - b);
}

Cents OldSaleTax(const Project& p) {
  return Tax(p.oldSale, p.oldBook, p.oldPrice, p.depreciable ? p.ordinaryRate : p.gainsRate,
             p.gainsRate, p.ordinaryRate);
}

Cents InitialInvestment(const Project& p) {
  return 100 * (p.cost + p.installation - p.oldSale + p.workingCapital) + OldSaleTax(p);
}

// Operating cash inflow in cents: (R - E - D)(1 - T) + D.
Cents Inflow(const Year& y, long long base, int ordinary) {
  Cents depreciation = y.percent * base;  // percent of base dollars, in cents
  Cents beforeTax = 100 * (y.revenue - y.expenses) - depreciation;
  return beforeTax / 100 * (100 - ordinary) + depreciation;
}

std::vector<Cents> RelevantFlows(const Project& p) {
  const long long base = p.cost + p.installation;
  const size_t life = p.newYears.size();
  std::vector<Cents> flows(life + 1);
  flows[0] = -InitialInvestment(p);
  long long newPercent = 0, oldPercent = 0;
  for (size_t y = 1; y <= life; ++y) {
    flows[y] = Inflow(p.newYears[y - 1], base, p.ordinaryRate) -
               Inflow(p.oldYears[y - 1], p.oldPrice, p.ordinaryRate);
    newPercent += p.newYears[y - 1].percent;
    oldPercent += p.oldYears[y - 1].percent;
  }
  long long newBook = base - newPercent * base / 100;
  long long oldBook = p.oldBook - oldPercent * p.oldPrice / 100;
  if (newBook < 0) newBook = 0;
  if (oldBook < 0) oldBook = 0;
  // A sale below the final book value is taxed at the ordinary rate for both assets.
  Cents newTax = Tax(p.newProceeds, newBook, p.cost, p.ordinaryRate, p.gainsRate, p.ordinaryRate);
  Cents oldTax = Tax(p.oldProceeds, oldBook, p.oldPrice, p.ordinaryRate, p.gainsRate, p.ordinaryRate);
  flows[life] += 100 * (p.newProceeds + p.workingCapital - p.oldProceeds) - newTax + oldTax;
  return flows;
}

// Keys of the initial investment stages, each value on its own line.
void ScriptInitial(HeadlessPlatform& hp, const Project& p) {
  for (long long v : {p.cost, p.installation}) TypeLine(hp, std::to_string(v));
  TypeLine(hp, std::to_string(p.gainsRate));
  TypeLine(hp, std::to_string(p.ordinaryRate));
  TypeLine(hp, std::to_string(p.workingCapital));
  hp.Press(key::Enter);  // CONTINUE
  for (long long v : {p.oldPrice, p.oldBook, p.oldSale}) TypeLine(hp, std::to_string(v));
  if (p.oldSale < p.oldBook) {
    if (p.depreciable) hp.Press(key::Right);
    hp.Press(key::Enter);
  }
  hp.Press(key::Enter);  // CONTINUE
}

void ScriptYears(HeadlessPlatform& hp, const std::vector<Year>& years) {
  int total = 0;
  for (const Year& y : years) {
    TypeLine(hp, std::to_string(y.revenue));
    TypeLine(hp, std::to_string(y.expenses));
    if (total < 100) {
      TypeLine(hp, std::to_string(y.percent));
      total += y.percent;
    }
  }
  hp.Press(key::Enter);
}

// Keys of the relevant-cash-flows mode up to the last page of the flows.
void ScriptRelevant(HeadlessPlatform& hp, const Project& p, int recovery = 5) {
  ScriptInitial(hp, p);
  TypeLine(hp, std::to_string(p.newYears.size()));
  TypeLine(hp, std::to_string(recovery));
  hp.Press(key::Enter);
  ScriptYears(hp, p.newYears);
  ScriptYears(hp, p.oldYears);
  TypeLine(hp, std::to_string(p.newProceeds));
  TypeLine(hp, std::to_string(p.oldProceeds));
  hp.Press(key::Enter);
  for (size_t page = 1; page * 10 <= p.newYears.size(); ++page) hp.Press(key::Char(' '));
}

void RunInitialOnly(FormDriver& run) {
  run.Go([](calculator::Calculator& c) { calculator::CashFlowForm(c, calculator::CashFlows::InitialInvestment); });
}
void RunRelevant(FormDriver& run) {
  run.Go([](calculator::Calculator& c) { calculator::CashFlowForm(c, calculator::CashFlows::RelevantCashFlows); });
}

std::vector<Year> Years(int count, const std::vector<int>& percents, long long revenue,
                        long long step, long long expenses) {
  std::vector<Year> v;
  for (int y = 1; y <= count; ++y) {
    int pct = y <= static_cast<int>(percents.size()) ? percents[y - 1] : 0;
    v.push_back({revenue + step * y, expenses, pct});
  }
  return v;
}

const Project kWorkedExample = {
    "gain on the old asset above its price, life 5",
    380000, 20000, 40, 40, 17000, 240000, 96000, 280000, false,
    Years(5, {20, 32, 19, 12, 12}, 200000, 10000, 100000),
    Years(5, {12, 12, 5, 0, 0}, 150000, 0, 90000),
    20000,  // the new asset's book value at the end: no tax
    0};

const std::vector<Project> kProjects = {
    kWorkedExample,
    {"loss on a depreciable old asset, life 1", 380000, 20000, 40, 40, 17000, 240000, 96000, 70000,
     true, Years(1, {100}, 500000, 0, 100000), Years(1, {0}, 100000, 0, 20000), 50000, 10000},
    {"loss on a non-depreciable old asset, life 3", 380000, 20000, 30, 40, 5000, 240000, 96000,
     70000, false, Years(3, {33, 45, 22}, 300000, -20000, 150000),
     Years(3, {10, 10, 10}, 120000, 0, 100000), 500000, 40000},
    {"sale between book value and price, life 12", 100000, 0, 20, 35, 0, 50000, 20000, 35000, false,
     Years(12, {20, 20, 20, 20}, 30000, 0, 10000), Years(12, {}, 12000, 100, 9000), 0, 0},
    {"old asset sold at its book value, longest life 99", 380000, 20000, 40, 40, 17000, 240000,
     96000, 96000, false, Years(99, std::vector<int>(99, 1), 50000, 1000, 30000),
     Years(99, {}, 20000, 0, 15000),
     3000,  // below the new asset's final book value of 4000: an ordinary loss
     0},
};

// The rows of the flows page on screen as the user sees them, years first..last.
void ExpectFlowPage(const FormDriver& run, const std::vector<Cents>& flows, size_t first) {
  for (size_t y = first; y < flows.size() && y < first + 10; ++y) {
    SCOPED_TRACE(y);
    const int row = 9 + static_cast<int>(y - first);
    std::string expected = screen_text::AlignRight(std::to_string(y), 3) + std::string(9, ' ');
    if (flows[y] < 0) expected += "$" + CentsText(-flows[y], 10) + "    |" + std::string(13, ' ');
    else if (flows[y] > 0) expected += std::string(15, ' ') + "|  $" + CentsText(flows[y], 10);
    else expected += std::string(15, ' ') + "|" + std::string(13, ' ');
    EXPECT_EQ(run.FormText(10, row, 41), expected);
  }
}

std::vector<std::string> ExpectedFlowLines(const std::vector<Cents>& flows) {
  std::vector<std::string> lines;
  for (size_t y = 0; y < flows.size(); ++y) {
    std::string line = std::string(13, ' ') + screen_text::AlignRight(std::to_string(y), 3);
    if (flows[y] < 0) line += std::string(12, ' ') + "$" + CentsText(-flows[y], 12) + "  |";
    else if (flows[y] > 0) line += std::string(27, ' ') + "|  $" + CentsText(flows[y], 12);
    else line += std::string(27, ' ') + "|";
    lines.push_back(line);
  }
  return lines;
}

TEST(CashFlowForm, InitialInvestmentTable) {
  for (const Project& p : kProjects) {
    SCOPED_TRACE(p.name);
    FormDriver run;
    ScriptInitial(run.hp, p);
    RunInitialOnly(run);
    ASSERT_FALSE(run.returned);
    EXPECT_EQ(run.FormText(8, 11, 47), "+ Taxes on sale of old asset:       $" + CentsText(OldSaleTax(p), 10));
    EXPECT_EQ(run.FormText(8, 15, 47), "  Initial investment:               $" + CentsText(InitialInvestment(p), 10));
    EXPECT_EQ(run.FormText(42, 19, 16), "MENU       print");
  }
}

TEST(CashFlowForm, WorkedExampleOnScreen) {
  FormDriver run;
  ScriptInitial(run.hp, kWorkedExample);
  RunInitialOnly(run);
  EXPECT_EQ(run.FormText(21, 2, 28), "Capital Budgeting Cash Flows");
  EXPECT_EQ(run.FormText(57, 1, 9), "Chapter 9");
  EXPECT_EQ(run.FormText(55, 2, 13), "Pages 347-353");
  EXPECT_EQ(run.FormText(20, 4, 30), "Determining Initial Investment");
  const char* rows[] = {"  Cost of new asset:                $ 380000.00",
                        "+ Installation costs:               $  20000.00",
                        "- Proceeds from sale of old asset:  $ 280000.00",
                        "+ Taxes on sale of old asset:       $  73600.00",
                        "+ Change in new working capital:    $  17000.00",
                        "___________________________________________________",
                        "",
                        "  Initial investment:               $ 210600.00"};
  for (int i = 0; i < 8; ++i) {
    std::string want = rows[i];
    want.resize(51, ' ');
    EXPECT_EQ(run.FormText(8, 8 + i, 51), want) << "row " << 8 + i;
  }
  EXPECT_EQ(run.FormAttribute(50, 15), kInverse);
  EXPECT_EQ(run.FormAttribute(8, 15), kNormal);
}

TEST(CashFlowForm, InputStagesAndTheDepreciableQuestion) {
  auto newAsset = [](HeadlessPlatform& hp) {
    for (const char* v : {"380000", "20000", "40", "40", "17000"}) TypeLine(hp, v);
  };
  FormDriver run;
  newAsset(run.hp);
  RunInitialOnly(run);
  EXPECT_EQ(run.FormText(13, 8, 42), "Cost of NEW asset:             $ 380000.00");
  EXPECT_EQ(run.FormText(13, 12, 44), "Capital gains tax rate:              40.00 %");
  EXPECT_EQ(run.FormText(13, 16, 42), "Change in net working capital: $  17000.00");
  EXPECT_EQ(run.FormText(38, 19, 30), "CONTINUE       re-enter values");

  // Sale below book value: the question, starting on NO.
  FormDriver below;
  newAsset(below.hp);
  below.hp.Press(key::Enter);
  for (const char* v : {"240000", "96000", "70000"}) TypeLine(below.hp, v);
  RunInitialOnly(below);
  EXPECT_EQ(below.FormText(13, 14, 43), "Was old asset depreciable?     yes       NO");
  EXPECT_EQ(below.FormAttribute(54, 14), kInverse);
  EXPECT_EQ(below.FormAttribute(44, 14), kNormal);

  // ESC does nothing there; any arrow toggles.
  FormDriver toggled;
  newAsset(toggled.hp);
  toggled.hp.Press(key::Enter);
  for (const char* v : {"240000", "96000", "70000"}) TypeLine(toggled.hp, v);
  toggled.hp.Press(key::Esc);
  toggled.hp.Press(key::Left);
  RunInitialOnly(toggled);
  EXPECT_FALSE(toggled.returned);
  EXPECT_EQ(toggled.FormText(44, 14, 13), "YES       no ");
  EXPECT_EQ(toggled.FormAttribute(44, 14), kInverse);

  // Sale at book value: no question, the bar follows.
  FormDriver noQuestion;
  newAsset(noQuestion.hp);
  noQuestion.hp.Press(key::Enter);
  for (const char* v : {"240000", "96000", "96000"}) TypeLine(noQuestion.hp, v);
  RunInitialOnly(noQuestion);
  EXPECT_EQ(noQuestion.FormText(1, 14, 60), std::string(60, ' '));
  EXPECT_EQ(noQuestion.FormText(38, 19, 30), "CONTINUE       re-enter values");
}

TEST(CashFlowForm, EscInEitherReenterBarEndsTheForm) {
  using calculator::CashFlows;
  for (CashFlows what : {CashFlows::InitialInvestment, CashFlows::RelevantCashFlows}) {
    FormDriver first;
    for (const char* v : {"1", "2", "3", "4", "5"}) TypeLine(first.hp, v);
    first.hp.Press(key::Esc);
    first.Go([what](calculator::Calculator& c) { calculator::CashFlowForm(c, what); });
    EXPECT_TRUE(first.returned);
    EXPECT_EQ(first.calc.choices.choiceKey, 32);

    FormDriver second;
    for (const char* v : {"1", "2", "3", "4", "5"}) TypeLine(second.hp, v);
    second.hp.Press(key::Right);
    second.hp.Press(key::Enter);  // RE-ENTER VALUES: the same stage again
    for (const char* v : {"1", "2", "3", "4", "5"}) TypeLine(second.hp, v);
    second.hp.Press(key::Enter);
    for (const char* v : {"10", "20", "30"}) TypeLine(second.hp, v);
    second.hp.Press(key::Esc);
    second.Go([what](calculator::Calculator& c) { calculator::CashFlowForm(c, what); });
    EXPECT_TRUE(second.returned);
    EXPECT_EQ(second.calc.choices.choiceKey, 32);
    EXPECT_TRUE(second.hp.printed.empty());
  }
}

TEST(CashFlowForm, RelevantCashFlowsTable) {
  for (const Project& p : kProjects) {
    SCOPED_TRACE(p.name);
    const std::vector<Cents> flows = RelevantFlows(p);
    FormDriver run;
    ScriptRelevant(run.hp, p);
    RunRelevant(run);
    ASSERT_FALSE(run.returned);
    EXPECT_EQ(run.FormText(25, 4, 19), "Relevant Cash Flows");
    EXPECT_EQ(run.FormText(55, 2, 13), "Pages 344-362");
    const size_t life = p.newYears.size();
    ExpectFlowPage(run, flows, life / 10 * 10);
    if (life >= 10) EXPECT_EQ(run.FormText(38, 19, 28), "CONTINUE       display again");
    else EXPECT_EQ(run.FormText(42, 19, 16), "MENU       print");

    // The printed flows, every year.
    FormDriver print;
    ScriptRelevant(print.hp, p);
    if (life >= 10) print.hp.Press(key::Enter);
    print.hp.Press(key::Right);
    print.hp.Press(key::Enter);
    RunRelevant(print);
    ASSERT_TRUE(print.returned);
    std::vector<std::string> lines = Lines(print.hp.printed);
    size_t at = 0;
    while (at < lines.size() && lines[at] != "                               Relevant Cash Flow") ++at;
    ASSERT_LT(at + 5 + life, lines.size());
    std::vector<std::string> expected = ExpectedFlowLines(flows);
    for (size_t y = 0; y <= life; ++y) EXPECT_EQ(lines[at + 5 + y], expected[y]) << "year " << y;
  }
}

// Keys of the relevant-cash-flows mode up to the first page of the flows.
void ScriptToFirstPage(HeadlessPlatform& hp, const Project& p) {
  ScriptInitial(hp, p);
  TypeLine(hp, std::to_string(p.newYears.size()));
  TypeLine(hp, "5");
  hp.Press(key::Enter);
  ScriptYears(hp, p.newYears);
  ScriptYears(hp, p.oldYears);
  TypeLine(hp, std::to_string(p.newProceeds));
  TypeLine(hp, std::to_string(p.oldProceeds));
  hp.Press(key::Enter);
}

TEST(CashFlowForm, PagesOfALongLife) {
  const Project& p = kProjects.back();
  const std::vector<Cents> flows = RelevantFlows(p);
  FormDriver first;
  ScriptToFirstPage(first.hp, p);
  RunRelevant(first);
  ExpectFlowPage(first, flows, 0);
  EXPECT_EQ(first.FormText(60, 19, 4), "more");
  EXPECT_EQ(first.FormText(10, 6, 40), "Year          Outflows     |     Inflows");
  EXPECT_EQ(first.FormText(9, 7, 47), "______    __________________|__________________");
  EXPECT_EQ(first.FormText(37, 8, 1), "|");

  // An arrow key at "more" is one key: it turns one page, not two.
  FormDriver second;
  ScriptToFirstPage(second.hp, p);
  second.hp.Press(key::Down);
  RunRelevant(second);
  ExpectFlowPage(second, flows, 10);

  // ESC at "more" ends the form; the menu stays open.
  FormDriver esc;
  ScriptToFirstPage(esc.hp, p);
  esc.hp.Press(key::Esc);
  RunRelevant(esc);
  EXPECT_TRUE(esc.returned);
  EXPECT_EQ(esc.calc.choices.choiceKey, 32);
  EXPECT_TRUE(esc.hp.printed.empty());

  // DISPLAY AGAIN starts from year 0 again.
  FormDriver again;
  ScriptRelevant(again.hp, p);
  again.hp.Press(key::Right);
  again.hp.Press(key::Enter);
  RunRelevant(again);
  ExpectFlowPage(again, flows, 0);
  EXPECT_FALSE(again.returned);

  // ESC at the display-again bar ends the form.
  FormDriver escBar;
  ScriptRelevant(escBar.hp, p);
  escBar.hp.Press(key::Esc);
  RunRelevant(escBar);
  EXPECT_TRUE(escBar.returned);
  EXPECT_EQ(escBar.calc.choices.choiceKey, 32);
}

// The relevant-cash-flows mode draws its second heading over the form
// without saving the screen again: MENU at the end puts back the screen that
// was there before the form opened, not the form's own.
TEST(CashFlowForm, MenuPutsBackTheScreenOfBeforeTheForm) {
  using calculator::CashFlows;
  for (CashFlows what : {CashFlows::InitialInvestment, CashFlows::RelevantCashFlows}) {
    FormDriver run;
    run.hp.screen().SetWindow(1, 1, 80, 25);
    run.hp.screen().GotoXY(3, 3);
    run.hp.screen().Write("the menu underneath");
    const platform::SavedScreen before = run.hp.screen().Save();
    if (what == CashFlows::InitialInvestment) ScriptInitial(run.hp, kProjects[1]);
    else ScriptRelevant(run.hp, kProjects[1]);
    run.hp.Press(key::Enter);  // MENU
    run.Go([what](calculator::Calculator& c) { calculator::CashFlowForm(c, what); });
    ASSERT_TRUE(run.returned);
    EXPECT_TRUE(run.hp.screen().Save() == before);
  }
}

TEST(CashFlowForm, LifeAndRecoveryPeriodAreChecked) {
  auto script = [](HeadlessPlatform& hp, const std::vector<std::string>& entries) {
    ScriptInitial(hp, kWorkedExample);
    for (const std::string& e : entries) TypeLine(hp, e);
  };
  FormDriver zero;
  script(zero.hp, {"0"});
  RunRelevant(zero);
  EXPECT_EQ(zero.FormText(29, 7, 13), "Miscellaneous");
  EXPECT_EQ(zero.FormText(20, 4, 31), "Determining Relevant Cash Flows");
  EXPECT_EQ(zero.FormText(13, 10, 25), "Life of project in years:");
  EXPECT_EQ(zero.FormText(13, 12, 25), "Recovery period in years:");
  EXPECT_EQ(zero.FormText(60, 10, 7), "Invalid");

  FormDriver hundred;
  script(hundred.hp, {"100"});
  RunRelevant(hundred);
  EXPECT_EQ(hundred.FormText(60, 10, 7), "Invalid");

  FormDriver recovery;
  script(recovery.hp, {"100", "99.9", "4"});  // 99.9: the whole part is taken
  RunRelevant(recovery);
  EXPECT_EQ(recovery.FormText(45, 10, 7), "     99");
  EXPECT_EQ(recovery.FormText(60, 10, 7), "       ");
  EXPECT_EQ(recovery.FormText(45, 12, 10), std::string(10, ' '));  // asked again
  EXPECT_EQ(recovery.FormText(15, 14, 39), "Valid recovery years are 3, 5, 7 and 10");

  FormDriver valid;
  script(valid.hp, {"1", "4", "10"});
  RunRelevant(valid);
  EXPECT_EQ(valid.FormText(45, 10, 7), "      1");
  EXPECT_EQ(valid.FormText(45, 12, 7), "     10");
  EXPECT_EQ(valid.FormText(38, 19, 30), "CONTINUE       re-enter values");
}

TEST(CashFlowForm, DepreciationPercentagesStopAt100) {
  FormDriver run;
  ScriptInitial(run.hp, kWorkedExample);
  TypeLine(run.hp, "4");
  TypeLine(run.hp, "3");
  run.hp.Press(key::Enter);
  for (const char* v : {"100", "10", "70", "100", "10", "40", "100", "10"}) TypeLine(run.hp, v);
  RunRelevant(run);
  EXPECT_EQ(run.FormText(17, 5, 36), "Operating cash inflows for NEW ASSET");
  EXPECT_EQ(run.FormText(53, 6, 16), "Percent 100.00 %");
  EXPECT_EQ(run.FormText(5, 7, 59), "Year       Revenue          Expenses           Depreciation");
  EXPECT_EQ(run.FormText(5, 9, 59), "   1      $    100.00      $     10.00              70.00 %");
  EXPECT_EQ(run.FormText(5, 10, 59), "   2      $    100.00      $     10.00              30.00 %");
  // Year 3 got no percentage field: the fourth year's revenue is asked next.
  EXPECT_EQ(run.FormText(5, 11, 59), "   3      $    100.00      $     10.00                     ");
  EXPECT_EQ(run.FormText(5, 12, 4), "   4");
  EXPECT_EQ(run.FormText(15, 12, 11), std::string(11, ' '));
}

// A depreciation percentage below 0 would take the asset's book value above
// its cost, and a total of -100 or less no longer fits its place at (61,6):
// its " %" ran past the window's edge onto the table's heading row.
TEST(CashFlowForm, NegativeDepreciationPercentageIsRefused) {
  FormDriver run;
  ScriptInitial(run.hp, kWorkedExample);
  TypeLine(run.hp, "2");
  TypeLine(run.hp, "3");
  run.hp.Press(key::Enter);
  for (const char* v : {"100", "10", "-150"}) TypeLine(run.hp, v);
  RunRelevant(run);
  EXPECT_EQ(run.FormText(52, 9, 8), std::string(8, ' '));  // asked again in the blank field
  EXPECT_EQ(run.FormText(60, 9, 7), "Invalid");
  EXPECT_EQ(run.FormText(53, 6, 16), "Percent         ");
  EXPECT_EQ(run.FormText(1, 7, 68),
            "    Year       Revenue          Expenses           Depreciation     ");

  FormDriver valid;
  ScriptInitial(valid.hp, kWorkedExample);
  TypeLine(valid.hp, "2");
  TypeLine(valid.hp, "3");
  valid.hp.Press(key::Enter);
  for (const char* v : {"100", "10", "-150", "0", "100", "10"}) TypeLine(valid.hp, v);
  RunRelevant(valid);
  EXPECT_EQ(valid.FormText(5, 9, 64),
            "   1      $    100.00      $     10.00               0.00 %     ");
  EXPECT_EQ(valid.FormText(53, 6, 16), "Percent   0.00 %");
  EXPECT_EQ(valid.FormText(5, 10, 4), "   2");
}

TEST(CashFlowForm, TotalAHairUnder100CountsAsComplete) {
  // 30.36 + 40.12 + 29.52 is 99.99999999999999 in binary floating point.
  FormDriver run;
  ScriptInitial(run.hp, kWorkedExample);
  TypeLine(run.hp, "5");
  TypeLine(run.hp, "3");
  run.hp.Press(key::Enter);
  for (const char* v : {"0", "0", "30.36", "0", "0", "40.12", "0", "0", "29.52", "0", "0", "0", "0"})
    TypeLine(run.hp, v);
  RunRelevant(run);
  EXPECT_EQ(run.FormText(61, 6, 8), "100.00 %");
  EXPECT_EQ(run.FormText(52, 12, 12), std::string(12, ' '));
  EXPECT_EQ(run.FormText(52, 13, 12), std::string(12, ' '));
  EXPECT_EQ(run.FormText(38, 19, 30), "CONTINUE       re-enter values");
}

TEST(CashFlowForm, ReenteredTableKeepsNoPercentageOfTheEarlierPass) {
  // First pass 30, 30, 40; second pass 100 in year 1: years 2 and 3 must not
  // keep 30 and 40, or the new asset would be depreciated 170 %.
  Project p = kWorkedExample;
  p.newYears = Years(3, {100, 0, 0}, 200000, 0, 100000);
  p.oldYears = Years(3, {10, 10, 10}, 150000, 0, 90000);
  p.newProceeds = 0;
  FormDriver run;
  ScriptInitial(run.hp, p);
  TypeLine(run.hp, "3");
  TypeLine(run.hp, "3");
  run.hp.Press(key::Enter);
  for (const char* v : {"200000", "100000", "30", "200000", "100000", "30", "200000", "100000", "40"})
    TypeLine(run.hp, v);
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);  // RE-ENTER VALUES
  ScriptYears(run.hp, p.newYears);
  ScriptYears(run.hp, p.oldYears);
  TypeLine(run.hp, "0");
  TypeLine(run.hp, "0");
  run.hp.Press(key::Enter);
  RunRelevant(run);
  ExpectFlowPage(run, RelevantFlows(p), 0);
}

// Both assets depreciated by 2550 in year 1 (1.7 % of 150,000 and 5.1 % of
// 50,000) with the same revenue and expenses: the inflows are equal, though
// in binary the two products differ in their last bit. The year shows
// neither an outflow nor an inflow, on screen and in the report.
TEST(CashFlowForm, EqualInflowsTypedWithFractionsShowNoFlow) {
  const Project p = {"equal inflows", 150000, 0, 40, 40, 0, 50000, 50000, 50000, false, {}, {}, 0, 0};
  auto script = [&p](HeadlessPlatform& hp) {
    ScriptInitial(hp, p);
    TypeLine(hp, "2");
    TypeLine(hp, "3");
    hp.Press(key::Enter);
    for (const char* percent : {"1.7", "5.1"}) {
      for (const char* v : {"1000", "500", percent, "1000", "500", "0"}) TypeLine(hp, v);
      hp.Press(key::Enter);
    }
    TypeLine(hp, "0");
    TypeLine(hp, "0");
    hp.Press(key::Enter);
  };
  FormDriver screen;
  script(screen.hp);
  RunRelevant(screen);
  const std::string zeroRow = "  1" + std::string(24, ' ') + "|" + std::string(13, ' ');
  EXPECT_EQ(screen.FormText(10, 10, 41), zeroRow);

  FormDriver print;
  script(print.hp);
  print.hp.Press(key::Right);
  print.hp.Press(key::Enter);
  RunRelevant(print);
  ASSERT_TRUE(print.returned);
  const std::vector<std::string> lines = Lines(print.hp.printed);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[lines.size() - 6], "               1                           |");
}

TEST(CashFlowForm, HugeFiguresShowWordsNotNan) {
  auto script = [](HeadlessPlatform& hp) {
    ScriptInitial(hp, kWorkedExample);
    TypeLine(hp, "2");
    TypeLine(hp, "3");
    hp.Press(key::Enter);
    // Year 1: both inflows beyond the number range; year 2: the old one only.
    for (const char* v : {"1e308", "-1e308", "50", "1", "1", "1e308"}) TypeLine(hp, v);
    hp.Press(key::Enter);
    for (const char* v : {"1e308", "-1e308", "10", "1e308", "-1e308", "10"}) TypeLine(hp, v);
    hp.Press(key::Enter);
    TypeLine(hp, "0");
    TypeLine(hp, "0");
    hp.Press(key::Enter);
  };
  FormDriver screen;
  script(screen.hp);
  RunRelevant(screen);
  EXPECT_EQ(screen.FormText(10, 10, 41), "  1                        |  $ Undefined");
  EXPECT_EQ(screen.FormText(10, 11, 41), "  2         $  Overflow    |             ");

  FormDriver run;
  script(run.hp);
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);
  RunRelevant(run);
  ASSERT_TRUE(run.returned);
  const std::vector<std::string> lines = Lines(run.hp.printed);
  for (size_t i = 8; i < lines.size(); ++i) {  // after the heading
    const std::string& line = lines[i];
    EXPECT_FALSE(ShowsNanOrInf(line)) << line;
  }
  // Year 1 has no number (beyond the range on both sides), year 2 an
  // outflow beyond the range.
  std::vector<std::string> flows(lines.end() - 7, lines.end() - 4);
  EXPECT_EQ(flows[1], "               1                           |  $   Undefined");
  EXPECT_EQ(flows[2], "               2            $    Overflow  |");
}

TEST(CashFlowReport, RelevantCashFlowsLineByLine) {
  const Project p = {"report", 100000, 0, 30, 40, 1000, 60000, 30000, 20000, true,
                     Years(2, {60, 40}, 50000, 0, 20000), Years(2, {25, 25}, 30000, 0, 20000),
                     1000, 0};
  FormDriver run;
  ScriptRelevant(run.hp, p, 3);
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);
  RunRelevant(run);
  ASSERT_TRUE(run.returned);
  // Old sale 20000 below book 30000, depreciable: tax -4000 at 40 %;
  // investment 100000 - 20000 - 4000 + 1000 = 77000.
  // Year 1: new (50000 - 20000 - 60000) x 0.6 + 60000 = 42000, old
  // (30000 - 20000 - 15000) x 0.6 + 15000 = 12000: 30000. Year 2: new
  // (50000 - 20000 - 40000) x 0.6 + 40000 = 34000, old 12000: 22000; terminal: new
  // asset sold for 1000 at book 0, price 100000: 400 tax; old sold for 0 at
  // book 30000 - 30000 = 0: no tax; 1000 - 400 + 1000 - 0 + 0 = 1600.
  ExpectReport(run.hp.printed, {
      "                          Capital Budgeting Cash Flows",
      "",
      "           Chapter 9                                        Pages 347-353",
      "",
      "                         Determining Initial Investment",
      "",
      "",
      "              Cost of new asset:                  $   100000.00",
      "",
      "              Installation cost:                  $        0.00",
      "",
      "              Capital gains tax rate:                     30.00 %",
      "",
      "              Ordinary tax rate:                          40.00 %",
      "",
      "              Change in net working capital:      $     1000.00",
      "",
      "",
      "              Purchase price (old asset):         $    60000.00",
      "",
      "              Book value:                         $    30000.00",
      "",
      "              Sale price:                         $    20000.00",
      "",
      "              Old asset was depreciable",
      "",
      "",
      "",
      "",
      "              Cost of new asset:                  $   100000.00",
      "",
      "            + Installation costs:                 $        0.00",
      "",
      "            - Proceeds from sale of old asset:    $    20000.00",
      "",
      "            + Taxes on sale of old asset:         $    -4000.00",
      "",
      "            + Change in new working capital:      $     1000.00",
      "            ______________________________________________________",
      "",
      "              Initial investment:                 $    77000.00",
      "",
      "",
      "",
      "",
      "",
      "              Life of project:                             2 years",
      "",
      "              Recovery period:                             3 years",
      "",
      "",
      "",
      "",
      "",
      "                     Operating Cash Inflows for NEW ASSET",
      "",
      "                                                           Percent",
      "            Year        Revenue              Expenses    Depreciation",
      "",
      "             1     $    50000.00         $    20000.00      60.00 %",
      "             2     $    50000.00         $    20000.00      40.00 %",
      "",
      "",
      "",
      "                     Operating Cash Inflows for OLD ASSET",
      "",
      "                                                           Percent",
      "            Year        Revenue              Expenses    Depreciation",
      "",
      "             1     $    30000.00         $    20000.00      25.00 %",
      "             2     $    30000.00         $    20000.00      25.00 %",
      "",
      "",
      "",
      "                               Terminal Cash Flow",
      "",
      "              Proceeds from sale of NEW asset:    $     1000.00",
      "",
      "              Proceeds from sale of OLD asset:    $        0.00",
      "",
      "",
      "",
      "",
      "",
      "                               Relevant Cash Flow",
      "",
      "             Year            Outflows      |      Inflows  ",
      "            ______      ___________________|__________________",
      "                                           |",
      "               0            $    77000.00  |",
      "               1                           |  $    30000.00",
      "               2                           |  $    23600.00",
      "",
      "",
      "",
      ""});
}

TEST(CashFlowReport, InitialInvestmentOnlyEndsAfterItsBlock) {
  FormDriver run;
  ScriptInitial(run.hp, kWorkedExample);
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);
  RunInitialOnly(run);
  ASSERT_TRUE(run.returned);
  std::vector<std::string> got = Lines(run.hp.printed);
  ASSERT_EQ(got.size(), 8u + 43u);
  EXPECT_EQ(got[8 + 28], "              Cost of new asset:                  $   380000.00");
  EXPECT_EQ(got[8 + 34], "            + Taxes on sale of old asset:         $    73600.00");
  EXPECT_EQ(got[8 + 39], "              Initial investment:                 $   210600.00");
  // The sale was above book value: no depreciable line, 4 empty lines.
  EXPECT_EQ(got[8 + 22], "              Sale price:                         $   280000.00");
  for (int i = 23; i <= 27; ++i) EXPECT_EQ(got[8 + i], "") << i;
}

}  // namespace
}  // namespace calculator_test
