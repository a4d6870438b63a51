#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calculator/forms/cash_budget_form.h"
#include "calculator_test_support.h"

namespace calculator_test {
namespace {

// A month's figures in whole dollars: sales, other inflows, purchases, other outflows.
using MonthFigures = std::array<long long, 4>;

// A budget whose figures are exact in cents: patterns in hundredths of a
// percent (3036 is 30.36 %), sales and purchases multiples of 100 dollars.
struct Budget {
  const char* name;
  long long beginning, minimum;
  std::vector<int> collection;  // the entries the form asks for, as typed
  std::vector<int> payment;
  std::vector<MonthFigures> months;
};

std::string Hundredths(int h) {
  return std::to_string(h / 100) + "." + (h % 100 < 10 ? "0" : "") + std::to_string(h % 100);
}

// Month m's amount collected (or paid) in cents: entry k of the pattern of
// the sales (purchases) of month m - k + 1, summed over the earlier months.
Cents Spread(const Budget& b, const std::vector<int>& pattern, int column, int m) {
  Cents sum = 0;
  for (int k = 1; k <= m && k <= static_cast<int>(pattern.size()); ++k)
    sum += b.months[m - k][column] * pattern[k - 1] / 100;
  return sum;
}

struct MonthResult {
  Cents receipts, disbursements, net, beginning, ending, surplus;
};

std::vector<MonthResult> Expected(const Budget& b) {
  std::vector<MonthResult> r;
  Cents cash = 100 * b.beginning;
  for (int m = 1; m <= static_cast<int>(b.months.size()); ++m) {
    MonthResult x;
    x.receipts = Spread(b, b.collection, 0, m) + 100 * b.months[m - 1][1];
    x.disbursements = Spread(b, b.payment, 2, m) + 100 * b.months[m - 1][3];
    x.net = x.receipts - x.disbursements;
    x.beginning = cash;
    x.ending = x.net + cash;
    x.surplus = x.ending - 100 * b.minimum;
    cash = x.ending;
    r.push_back(x);
  }
  return r;
}

// Keys of the input pages, each value on its own line, CONTINUE after each page.
void ScriptInputs(HeadlessPlatform& hp, const Budget& b) {
  TypeLine(hp, std::to_string(b.months.size()));
  TypeLine(hp, std::to_string(b.beginning));
  TypeLine(hp, std::to_string(b.minimum));
  hp.Press(key::Enter);
  for (const auto* pattern : {&b.collection, &b.payment}) {
    for (int h : *pattern) TypeLine(hp, Hundredths(h));
    hp.Press(key::Enter);
  }
  for (const MonthFigures& f : b.months) {
    for (long long v : f) TypeLine(hp, std::to_string(v));
    hp.Press(key::Enter);
  }
}

// ... then a key at each "more", up to the last month's page.
void ScriptToLastPage(HeadlessPlatform& hp, const Budget& b) {
  ScriptInputs(hp, b);
  for (size_t m = 1; m < b.months.size(); ++m) hp.Press(key::Char(' '));
}

void RunBudget(FormDriver& run) { run.Go([](calculator::Calculator& c) { calculator::CashBudgetForm(c); }); }

// The result page of a month as the user sees it, columns 6 to 54.
void ExpectResultPage(const FormDriver& run, int m, const MonthResult& x, Cents minimum,
                      bool last = false) {
  SCOPED_TRACE(m);
  EXPECT_EQ(run.FormText(27, 4, 15), "Month number " + screen_text::AlignRight(std::to_string(m), 2));
  auto money = [](const char* label, Cents c) {
    std::string s = label;
    s.resize(38, ' ');
    return s + "$" + CentsText(c, 10);
  };
  auto dashes = [](const char* label) {
    std::string s = label;
    s.resize(38, ' ');
    return s + "     ---   ";
  };
  EXPECT_EQ(run.FormText(6, 7, 49), money("Total cash receipts:", x.receipts));
  EXPECT_EQ(run.FormText(6, 8, 49), money("Less: Total cash disbursements:", x.disbursements));
  EXPECT_EQ(run.FormText(6, 9, 50), std::string(37, ' ') + std::string(13, '_'));
  EXPECT_EQ(run.FormText(6, 10, 49), money("Net cash flow:", x.net));
  EXPECT_EQ(run.FormText(6, 11, 49), money("Add: Beginning cash:", x.beginning));
  EXPECT_EQ(run.FormText(6, 13, 49), money("Ending cash:", x.ending));
  EXPECT_EQ(run.FormText(6, 14, 49), money("Less: Minimum cash balance:", minimum));
  if (x.surplus < 0) {
    EXPECT_EQ(run.FormText(6, 16, 49), money("Required total financing:", -x.surplus));
    EXPECT_EQ(run.FormText(6, 17, 49), dashes("Excess cash balance:"));
  } else {
    EXPECT_EQ(run.FormText(6, 16, 49), dashes("Required total financing:"));
    EXPECT_EQ(run.FormText(6, 17, 49), money("Excess cash balance:", x.surplus));
  }
  // On the last month the display-again bar has been drawn over "more".
  if (!last) {
    EXPECT_EQ(run.FormText(60, 19, 4), "more");
  }
}

// The printed result block of every month, the lines after its "Month number".
std::vector<std::string> ExpectedResultLines(const MonthResult& x, Cents minimum) {
  const std::string underline = std::string(49, ' ') + std::string(15, '_');
  auto money = [](const char* label, Cents c) {
    std::string s = std::string(14, ' ') + label;
    s.resize(50, ' ');
    return s + "$" + CentsText(c, 12);
  };
  std::vector<std::string> v = {money("Total cash receipts:", x.receipts),
                                money("Less: Total cash disbursements:", x.disbursements),
                                underline,
                                money("Net cash flow:", x.net),
                                money("Add: Beginning cash:", x.beginning),
                                underline,
                                money("Ending cash:", x.ending),
                                money("Less: Minimum cash balance:", minimum),
                                underline};
  const std::string financing = "              Required total financing:           $";
  const std::string excess = "              Excess cash balance:                $";
  if (x.surplus < 0) {
    v.push_back(financing + CentsText(-x.surplus, 12));
    v.push_back(excess + "        ---");
  } else {
    v.push_back(financing + "        ---");
    v.push_back(excess + CentsText(x.surplus, 12));
  }
  return v;
}

std::vector<MonthFigures> Months(int count) {
  std::vector<MonthFigures> v;
  for (int m = 1; m <= count; ++m) v.push_back({1000LL * m, 50, 700LL * m, 300LL * (m % 3)});
  return v;
}

const Budget kWorkedExample = {"three months, 50/30/20", 100, 50, {5000, 3000, 2000}, {10000},
                               {{100, 0, 0, 0}, {200, 0, 0, 0}, {300, 0, 0, 0}}};

const std::vector<Budget> kBudgets = {
    kWorkedExample,
    {"one month: the grid asks nothing", 1000, 500, {4000}, {2500}, {{10000, 100, 8000, 200}}},
    {"financing in month 1", 100, 50, {10000}, {10000}, {{0, 0, 80, 0}, {0, 100, 0, 0}}},
    {"patterns a hair under 100 in binary", 500, 0, {3036, 4012, 2952}, {4232, 3694, 1829, 245},
     Months(6)},
    {"most months, patterns over more than 20 months", -2000, 10000,
     std::vector<int>(25, 400),
     [] {
       std::vector<int> p(1, 2000);
       p.insert(p.end(), 20, 400);
       return p;
     }(),
     Months(50)},
};

TEST(CashBudgetForm, ResultsTable) {
  for (const Budget& b : kBudgets) {
    SCOPED_TRACE(b.name);
    const std::vector<MonthResult> expected = Expected(b);
    const int last = static_cast<int>(b.months.size());

    FormDriver run;
    ScriptToLastPage(run.hp, b);
    RunBudget(run);
    ASSERT_FALSE(run.returned);
    ExpectResultPage(run, last, expected[last - 1], 100 * b.minimum, true);
    EXPECT_EQ(run.FormText(38, 19, 15), "CONTINUE       ");
    EXPECT_EQ(run.FormText(53, 19, 13), "display again");

    FormDriver print;
    ScriptToLastPage(print.hp, b);
    print.hp.Press(key::Enter);  // CONTINUE
    print.hp.Press(key::Right);
    print.hp.Press(key::Enter);  // PRINT
    RunBudget(print);
    ASSERT_TRUE(print.returned);
    const std::vector<std::string> lines = Lines(print.hp.printed);
    // The result blocks follow the input blocks: the second "Month number 1".
    size_t at = 0;
    int seen = 0;
    for (; at < lines.size(); ++at)
      if (lines[at] == "                                Month number  1" && ++seen == 2) break;
    ASSERT_LT(at, lines.size());
    for (int m = 1; m <= last; ++m) {
      SCOPED_TRACE(m);
      ASSERT_LT(at + 13, lines.size());
      EXPECT_EQ(lines[at], "                                Month number " + screen_text::AlignRight(std::to_string(m), 2));
      EXPECT_EQ(lines[at + 1], "");
      const std::vector<std::string> block = ExpectedResultLines(expected[m - 1], 100 * b.minimum);
      for (size_t i = 0; i < block.size(); ++i) EXPECT_EQ(lines[at + 2 + i], block[i]) << i;
      at += 2 + block.size() + 3;
    }
  }
}

TEST(CashBudgetForm, WorkedExampleFirstMonthAndHeading) {
  FormDriver run;
  ScriptInputs(run.hp, kWorkedExample);
  RunBudget(run);
  EXPECT_EQ(run.FormText(29, 2, 11), "Cash Budget");
  EXPECT_EQ(run.FormText(57, 1, 9), "Chapter 8");
  EXPECT_EQ(run.FormText(55, 2, 13), "Pages 301-310");
  ExpectResultPage(run, 1, Expected(kWorkedExample)[0], 5000);
  EXPECT_EQ(run.FormText(44, 7, 11), "$     50.00");
}

TEST(CashBudgetForm, FirstPage) {
  FormDriver run;
  TypeLine(run.hp, "3.9");
  TypeLine(run.hp, "100");
  TypeLine(run.hp, "50");
  RunBudget(run);
  EXPECT_EQ(run.FormText(13, 8, 40), "Number of months:                      3");
  EXPECT_EQ(run.FormText(13, 11, 42), "Beginning cash balance:        $    100.00");
  EXPECT_EQ(run.FormText(13, 14, 42), "Minimum cash balance:          $     50.00");
  EXPECT_EQ(run.FormAttribute(52, 8), kInverse);
  EXPECT_EQ(run.FormAttribute(13, 8), kNormal);
  EXPECT_EQ(run.FormText(38, 19, 30), "CONTINUE       re-enter values");
}

TEST(CashBudgetForm, MonthCountIsLimitedToTheTables) {
  for (const char* refused : {"51", "255", "-1", "1000"}) {
    SCOPED_TRACE(refused);
    FormDriver run;
    TypeLine(run.hp, refused);
    RunBudget(run);
    EXPECT_EQ(run.FormText(60, 8, 7), "Invalid");
    EXPECT_EQ(run.FormText(45, 11, 1), " ");  // still on the first field
  }
  FormDriver most;
  TypeLine(most.hp, "51");
  TypeLine(most.hp, "50");
  RunBudget(most);
  EXPECT_EQ(most.FormText(45, 8, 8), "      50");
  EXPECT_EQ(most.FormText(60, 8, 7), "       ");
  EXPECT_EQ(most.FormText(44, 11, 11), "$          ");
}

// Keys of page 1 with `months` months, then the sales page entries.
void ScriptSalesPage(HeadlessPlatform& hp, int months, const std::vector<std::string>& entries) {
  TypeLine(hp, std::to_string(months));
  TypeLine(hp, "0");
  TypeLine(hp, "0");
  hp.Press(key::Enter);
  for (const std::string& e : entries) TypeLine(hp, e);
}

TEST(CashBudgetForm, PatternPages) {
  // 50 then 30: the grid asks for month 4 next, at its place.
  FormDriver run;
  ScriptSalesPage(run.hp, 6, {"50", "30"});
  RunBudget(run);
  EXPECT_EQ(run.FormText(26, 4, 17), "Sales information");
  EXPECT_EQ(run.FormText(10, 6, 47), "Cash sales percentage (month 1):        50.00 %");
  EXPECT_EQ(run.FormText(5, 10, 57), "Input percentage of sales collected in each future month:");
  EXPECT_EQ(run.FormText(1, 13, 16), "  2:    30.00 % ");
  EXPECT_EQ(run.FormText(1, 14, 16), "  3:          % ");
  EXPECT_EQ(run.FormAttribute(6, 14), kInverse);
  EXPECT_EQ(run.FormAttribute(1, 14), kNormal);

  // 60 and 50: the second is cut to 40 and the grid stops.
  FormDriver cut;
  ScriptSalesPage(cut.hp, 6, {"60", "50"});
  RunBudget(cut);
  EXPECT_EQ(cut.FormText(1, 13, 15), "  2:    40.00 %");
  EXPECT_EQ(cut.FormText(1, 14, 15), std::string(15, ' '));
  EXPECT_EQ(cut.FormText(38, 19, 30), "CONTINUE       re-enter values");

  // 100 (or more, cut to 100): no prompt line, no grid.
  FormDriver cash;
  ScriptSalesPage(cash.hp, 6, {"150"});
  RunBudget(cash);
  EXPECT_EQ(cash.FormText(45, 6, 12), "    100.00 %");
  EXPECT_EQ(cash.FormText(5, 10, 57), std::string(57, ' '));
  EXPECT_EQ(cash.FormText(38, 19, 30), "CONTINUE       re-enter values");

  // One month: the prompt line, but no grid entry.
  FormDriver one;
  ScriptSalesPage(one.hp, 1, {"40"});
  RunBudget(one);
  EXPECT_EQ(one.FormText(5, 10, 57), "Input percentage of sales collected in each future month:");
  EXPECT_EQ(one.FormText(1, 13, 10), std::string(10, ' '));
  EXPECT_EQ(one.FormText(38, 19, 30), "CONTINUE       re-enter values");

  // 30.36, 40.12 and 29.52 make 100: no fourth entry, although their binary sum falls short.
  FormDriver hair;
  ScriptSalesPage(hair.hp, 6, {"30.36", "40.12", "29.52"});
  RunBudget(hair);
  EXPECT_EQ(hair.FormText(1, 14, 15), "  3:    29.52 %");
  EXPECT_EQ(hair.FormText(1, 15, 15), std::string(15, ' '));
  EXPECT_EQ(hair.FormText(38, 19, 30), "CONTINUE       re-enter values");

  // The purchase page, after the sales page.
  FormDriver purchases;
  ScriptSalesPage(purchases.hp, 2, {"100"});
  purchases.hp.Press(key::Enter);
  TypeLine(purchases.hp, "20");
  RunBudget(purchases);
  EXPECT_EQ(purchases.FormText(24, 4, 20), "Purchase information");
  EXPECT_EQ(purchases.FormText(8, 6, 49), "Cash purchase percentage (month 1):       20.00 %");
  EXPECT_EQ(purchases.FormText(5, 10, 56), "Input percentage of purchases paid in each future month:");
  EXPECT_EQ(purchases.FormText(1, 13, 15), "  2:          %");
}

TEST(CashBudgetForm, GridWrapsAfterTwentyEntries) {
  std::vector<std::string> entries(1, "0");
  for (int k = 2; k <= 22; ++k) entries.push_back("1");
  FormDriver run;
  ScriptSalesPage(run.hp, 30, entries);
  RunBudget(run);
  EXPECT_EQ(run.FormText(1, 17, 15), "  6:     1.00 %");
  EXPECT_EQ(run.FormText(18, 13, 15), "  7:     1.00 %");
  EXPECT_EQ(run.FormText(52, 17, 15), " 21:     1.00 %");
  // Entries 22 and 23 over entries 2 and 3; 23 is being asked.
  EXPECT_EQ(run.FormText(1, 13, 15), " 22:     1.00 %");
  EXPECT_EQ(run.FormText(1, 14, 15), " 23:          %");
}

TEST(CashBudgetForm, MonthPage) {
  FormDriver run;
  ScriptSalesPage(run.hp, 12, {"100"});
  run.hp.Press(key::Enter);
  TypeLine(run.hp, "100");
  run.hp.Press(key::Enter);
  for (const char* v : {"1000", "20", "500", "30"}) TypeLine(run.hp, v);
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);  // RE-ENTER VALUES: the page again, empty
  TypeLine(run.hp, "1500");
  RunBudget(run);
  EXPECT_EQ(run.FormText(27, 4, 15), "Month number  1");
  EXPECT_EQ(run.FormText(13, 8, 42), "Forecasted sales:              $   1500.00");
  EXPECT_EQ(run.FormText(13, 10, 42), "Other cash inflows:            $          ");
  EXPECT_EQ(run.FormText(13, 12, 18), "Purchases (total):");
  EXPECT_EQ(run.FormText(13, 14, 20), "Other cash outflows:");
}

TEST(CashBudgetForm, NoMonths) {
  FormDriver run;
  ScriptSalesPage(run.hp, 0, {"50"});
  run.hp.Press(key::Enter);
  TypeLine(run.hp, "50");
  run.hp.Press(key::Enter);
  RunBudget(run);
  // The display-again bar follows the purchases page directly.
  EXPECT_EQ(run.FormText(24, 4, 20), "Purchase information");
  EXPECT_EQ(run.FormText(38, 19, 28), "CONTINUE       display again");

  FormDriver print;
  ScriptSalesPage(print.hp, 0, {"50"});
  print.hp.Press(key::Enter);
  TypeLine(print.hp, "50");
  print.hp.Press(key::Enter);
  print.hp.Press(key::Enter);
  print.hp.Press(key::Right);
  print.hp.Press(key::Enter);
  RunBudget(print);
  ASSERT_TRUE(print.returned);
  EXPECT_EQ(print.hp.printed.find("Month number"), std::string::npos);
  EXPECT_NE(print.hp.printed.find("          Number of months:                                  0"),
            std::string::npos);
}

// Ending cash equal to the minimum in cents: 8.2 % of 15 is 1.23, though the
// binary product falls a hair short of 1.23. No financing is required; the
// excess is 0.00, on screen and in the report.
TEST(CashBudgetForm, EndingCashAtTheMinimumNeedsNoFinancing) {
  auto script = [](HeadlessPlatform& hp) {
    for (const char* v : {"1", "0", "1.23"}) TypeLine(hp, v);
    hp.Press(key::Enter);
    TypeLine(hp, "8.2");
    hp.Press(key::Enter);
    TypeLine(hp, "100");
    hp.Press(key::Enter);
    for (const char* v : {"15", "0", "0", "0"}) TypeLine(hp, v);
    hp.Press(key::Enter);
  };
  FormDriver screen;
  script(screen.hp);
  RunBudget(screen);
  ExpectResultPage(screen, 1, {123, 0, 123, 0, 123, 0}, 123, true);

  FormDriver print;
  script(print.hp);
  print.hp.Press(key::Enter);  // CONTINUE
  print.hp.Press(key::Right);
  print.hp.Press(key::Enter);  // PRINT
  RunBudget(print);
  ASSERT_TRUE(print.returned);
  const std::vector<std::string> lines = Lines(print.hp.printed);
  const std::vector<std::string> expected = ExpectedResultLines({123, 0, 123, 0, 123, 0}, 123);
  ASSERT_GE(lines.size(), expected.size() + 6);
  const std::vector<std::string> block(lines.end() - 6 - expected.size(), lines.end() - 6);
  EXPECT_EQ(block, expected);
}

TEST(CashBudgetForm, EscAtMoreTakesEffectOnePageLate) {
  FormDriver run;
  ScriptInputs(run.hp, kWorkedExample);
  run.hp.Press(key::Esc);
  RunBudget(run);
  EXPECT_TRUE(run.returned);
  EXPECT_EQ(run.calc.choices.choiceKey, 32);
  EXPECT_EQ(run.FormText(27, 4, 15), "Month number  2");
  ExpectResultPage(run, 2, Expected(kWorkedExample)[1], 5000);
  EXPECT_TRUE(run.hp.printed.empty());

  // An arrow key is one key: month 2 waits for its own.
  FormDriver arrow;
  ScriptInputs(arrow.hp, kWorkedExample);
  arrow.hp.Press(key::Down);
  RunBudget(arrow);
  EXPECT_FALSE(arrow.returned);
  EXPECT_EQ(arrow.FormText(27, 4, 15), "Month number  2");
}

TEST(CashBudgetForm, DisplayAgainAndEscAtTheBars) {
  FormDriver again;
  ScriptToLastPage(again.hp, kWorkedExample);
  again.hp.Press(key::Right);
  again.hp.Press(key::Enter);
  RunBudget(again);
  EXPECT_EQ(again.FormText(27, 4, 15), "Month number  1");

  FormDriver escResults;
  ScriptToLastPage(escResults.hp, kWorkedExample);
  escResults.hp.Press(key::Esc);
  RunBudget(escResults);
  EXPECT_TRUE(escResults.returned);
  EXPECT_EQ(escResults.calc.choices.choiceKey, 32);

  FormDriver escInput;
  ScriptSalesPage(escInput.hp, 3, {"100"});
  escInput.hp.Press(key::Esc);
  RunBudget(escInput);
  EXPECT_TRUE(escInput.returned);
  EXPECT_EQ(escInput.calc.choices.choiceKey, 32);

  // MENU at the print bar puts the screen back as it was.
  FormDriver menu;
  const platform::SavedScreen before = menu.hp.screen().Save();
  ScriptToLastPage(menu.hp, kWorkedExample);
  menu.hp.Press(key::Enter);
  menu.hp.Press(key::Enter);
  RunBudget(menu);
  EXPECT_TRUE(menu.returned);
  EXPECT_TRUE(menu.hp.screen().Save() == before);
  EXPECT_TRUE(menu.hp.printed.empty());
}

TEST(CashBudgetForm, HugeFiguresShowWordsNotNan) {
  FormDriver run;
  ScriptSalesPage(run.hp, 2, {"100"});
  run.hp.Press(key::Enter);
  TypeLine(run.hp, "100");
  run.hp.Press(key::Enter);
  for (const char* v : {"1e308", "1e308", "0", "0"}) TypeLine(run.hp, v);
  run.hp.Press(key::Enter);
  for (const char* v : {"0", "0", "1e308", "1e308"}) TypeLine(run.hp, v);
  run.hp.Press(key::Enter);
  run.hp.Press(key::Char(' '));  // "more" of month 1
  run.hp.Press(key::Enter);      // CONTINUE
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);
  RunBudget(run);
  ASSERT_TRUE(run.returned);
  const std::vector<std::string> lines = Lines(run.hp.printed);
  for (size_t i = 8; i < lines.size(); ++i) {
    EXPECT_FALSE(ShowsNanOrInf(lines[i])) << lines[i];
  }
  // Month 1 takes in more than the number range holds; month 2 starts with
  // that and pays out as much: its ending cash is no number.
  EXPECT_NE(run.hp.printed.find("              Total cash receipts:                $    Overflow"),
            std::string::npos);
  EXPECT_NE(run.hp.printed.find("              Ending cash:                        $   Undefined"),
            std::string::npos);
}

TEST(CashBudgetReport, LineByLine) {
  const Budget b = {"report", 100, 50, {5000, 3000}, {6000, 4000},
                    {{100, 10, 100, 0}, {200, 0, 300, 5}}};
  FormDriver run;
  ScriptToLastPage(run.hp, b);
  run.hp.Press(key::Enter);
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);
  RunBudget(run);
  ASSERT_TRUE(run.returned);
  // Month 1: receipts 50 + 10, payments 60: net 0, ending 100, excess 50.
  // Month 2: receipts 100 + 30, payments 180 + 40 + 5: net -95, ending 5,
  // financing 45.
  ExpectReport(run.hp.printed, {
      "                               Cash Budget",
      "",
      "           Chapter 8                                Pages 301-310",
      "",
      "",
      "          Number of months:                                  2",
      "",
      "          Beginning cash balance:                   $      100.00",
      "",
      "          Minimum cash balance:                     $       50.00",
      "",
      "",
      "          Cash sale percentage:                             50.00 %",
      "",
      "          Percentage of sales collected in month  2:        30.00 %",
      "",
      "",
      "",
      "          Cash purchase percentage:                         60.00 %",
      "",
      "          Percentage of purchases paid in month  2:         40.00 %",
      "",
      "",
      "",
      "",
      "                                Month number  1",
      "",
      "                Forecasted sales:              $      100.00",
      "",
      "                Other cash inflows:            $       10.00",
      "",
      "                Purchases (total):             $      100.00",
      "",
      "                Other cash outflows:           $        0.00",
      "",
      "",
      "",
      "                                Month number  2",
      "",
      "                Forecasted sales:              $      200.00",
      "",
      "                Other cash inflows:            $        0.00",
      "",
      "                Purchases (total):             $      300.00",
      "",
      "                Other cash outflows:           $        5.00",
      "",
      "",
      "",
      "",
      "",
      "",
      "                                Month number  1",
      "",
      "              Total cash receipts:                $       60.00",
      "              Less: Total cash disbursements:     $       60.00",
      "                                                 _______________",
      "              Net cash flow:                      $        0.00",
      "              Add: Beginning cash:                $      100.00",
      "                                                 _______________",
      "              Ending cash:                        $      100.00",
      "              Less: Minimum cash balance:         $       50.00",
      "                                                 _______________",
      "              Required total financing:           $        ---",
      "              Excess cash balance:                $       50.00",
      "",
      "",
      "",
      "                                Month number  2",
      "",
      "              Total cash receipts:                $      130.00",
      "              Less: Total cash disbursements:     $      225.00",
      "                                                 _______________",
      "              Net cash flow:                      $      -95.00",
      "              Add: Beginning cash:                $      100.00",
      "                                                 _______________",
      "              Ending cash:                        $        5.00",
      "              Less: Minimum cash balance:         $       50.00",
      "                                                 _______________",
      "              Required total financing:           $       45.00",
      "              Excess cash balance:                $        ---",
      "",
      "",
      "",
      "",
      "",
      ""});
}

// The MAIN MENU's Cash Budget and the Cash Flows menu's two items start
// their forms; ESC at a form's first re-enter bar brings back the menu
// exactly as it was.
TEST(FormsFromTheMenus, CashBudgetAndCashFlowsStartTheirForms) {
  struct Path {
    std::vector<platform::KeyEvent> toItem;
    const char* firstLabel;
    int labelColumn, labelRow;
    std::vector<std::string> entries;
  };
  const std::vector<Path> paths = {
      {{key::Down, key::Down, key::Down}, "Number of months:", 13, 8, {"1", "0", "0"}},
      {{key::Down, key::Down, key::Down, key::Down, key::Enter}, "Cost of NEW asset:", 13, 8,
       {"1", "2", "3", "4", "5"}},
      {{key::Down, key::Down, key::Down, key::Down, key::Enter, key::Down},
       "Cost of NEW asset:", 13, 8, {"1", "2", "3", "4", "5"}}};
  for (const Path& path : paths) {
    SCOPED_TRACE(path.firstLabel);
    ProgramRun at;
    at.hp.Press(key::Char(' '));
    for (const auto& k : path.toItem) at.hp.Press(k);
    at.Go();

    ProgramRun form;
    form.hp.Press(key::Char(' '));
    for (const auto& k : path.toItem) form.hp.Press(k);
    form.hp.Press(key::Enter);
    for (const std::string& e : path.entries) TypeLine(form.hp, e);
    form.Go();
    EXPECT_FALSE(form.ended);
    std::string label = path.firstLabel;
    EXPECT_EQ(form.hp.Text(path.labelColumn + 6, path.labelRow + 6, static_cast<int>(label.size())), label);
    EXPECT_EQ(form.hp.Text(38 + 6, 19 + 6, 30), "CONTINUE       re-enter values");

    ProgramRun back;
    back.hp.Press(key::Char(' '));
    for (const auto& k : path.toItem) back.hp.Press(k);
    back.hp.Press(key::Enter);
    for (const std::string& e : path.entries) TypeLine(back.hp, e);
    back.hp.Press(key::Esc);
    back.Go();
    EXPECT_FALSE(back.ended);
    EXPECT_EQ(back.hp.screen().Bytes(), at.hp.screen().Bytes());
  }
}

TEST(FormsFromTheMenus, CashFlowsItemsGiveTheirModes) {
  for (bool initial : {true, false}) {
    ProgramRun run;
    run.hp.Press(key::Char(' '));
    for (int i = 0; i < 4; ++i) run.hp.Press(key::Down);
    run.hp.Press(key::Enter);
    if (!initial) run.hp.Press(key::Down);
    run.hp.Press(key::Enter);
    for (const char* e : {"1", "2", "3", "4", "5"}) TypeLine(run.hp, e);
    run.hp.Press(key::Enter);
    for (const char* e : {"10", "5", "20"}) TypeLine(run.hp, e);
    run.hp.Press(key::Enter);
    run.Go();
    EXPECT_FALSE(run.ended);
    if (initial) EXPECT_EQ(run.hp.Text(8 + 6, 15 + 6, 21), "  Initial investment:");
    else EXPECT_EQ(run.hp.Text(29 + 6, 7 + 6, 13), "Miscellaneous");
  }
}

}  // namespace
}  // namespace calculator_test
