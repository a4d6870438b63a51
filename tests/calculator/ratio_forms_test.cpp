// The ratio analysis forms driven by keys: the all-ratios form with its input
// pages, result pages and report, the nineteen single-ratio forms from the
// Individual Ratios menu, and figures that leave a ratio undefined.
//
// Expected values are computed here from the typed figures in exact rational
// arithmetic with the textbook formulas, and rounded half away from zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "calculator/forms/ratio_forms.h"
#include "calculator/report.h"
#include "calculator_test_support.h"
#include "tests/support/exact_fraction.h"
#include "tests/support/screen_text.h"

namespace calculator_test {
namespace {

// ---------------------------------------------------------------------------
// Exact arithmetic.

using exact::Int;
using exact::IntText;
using screen_text::AlignRight;

// A value, or none when a divisor is 0 (the ratio is undefined).
using V = std::optional<exact::Fraction>;

V operator+(V a, V b) {
  if (!a || !b) return std::nullopt;
  return *a + *b;
}
V operator-(V a, V b) {
  if (!a || !b) return std::nullopt;
  return *a - *b;
}
V operator*(V a, V b) {
  if (!a || !b) return std::nullopt;
  return *a * *b;
}
V operator/(V a, V b) {
  if (!a || !b || b->num == 0) return std::nullopt;
  return *a / *b;
}
V Whole(long long w) { return exact::Fraction{w, 1}; }
V Decimal(const std::string& text) { return exact::Decimal(text); }

// Two places, half away from zero, right-aligned in 10 columns; "Undefined"
// for no value. A value exactly halfway between two cents is reported, as
// the program's binary arithmetic may round it either way.
std::string Fixed(V v, int width = 10) {
  if (!v) return AlignRight("Undefined", width);
  if (exact::IsHalfway(*v, 2)) ADD_FAILURE() << "test figures give an exact half cent";
  return AlignRight(exact::FixedText(exact::Rounded(*v, 2), 2), width);
}

// ---------------------------------------------------------------------------
// The figures of the all-ratios form, in the order they are typed.

struct Figure {
  const char* name;
  std::string typed;
};

std::vector<Figure> FullSet() {
  return {{"sales", "84250.50"},        {"cogs", "51230.25"},          {"credit", "47300"},
          {"lease", "1250"},            {"opex", "17400.75"},          {"interest", "2125.45"},
          {"tax", "35"},                {"preferred", "800"},          {"receivable", "9150.30"},
          {"inventories", "11800"},     {"currentAssets", "31640.80"}, {"fixedAssets", "52300"},
          {"totalAssets", "90125.45"},  {"payable", "6125.90"},        {"currentLiabilities", "15420.35"},
          {"principal", "2500"},        {"longTermDebt", "25000"},     {"totalLiabilities", "48760.10"},
          {"shares", "12500.7"},        {"price", "18.75"}};
}

std::vector<Figure> With(std::vector<Figure> figures, const char* name, const std::string& typed) {
  for (Figure& f : figures)
    if (std::string(f.name) == name) f.typed = typed;
  return figures;
}

// The derived figures and the nineteen ratios, by name.
std::map<std::string, V> Expected(const std::vector<Figure>& figures) {
  std::map<std::string, V> x;
  for (const Figure& f : figures) x[f.name] = Decimal(f.typed);
  // The share count keeps its whole part only.
  for (const Figure& f : figures)
    if (std::string(f.name) == "shares") x["shares"] = Whole(static_cast<long long>(std::stod(f.typed)));
  V hundred = Whole(100), year = Whole(360), one = Whole(1);
  V afterTax = one - x["tax"] / hundred;
  x["operatingProfit"] = x["sales"] - x["cogs"] - x["opex"];
  x["netProfit"] = (x["operatingProfit"] - x["interest"]) * afterTax;
  x["equity"] = x["totalAssets"] - x["totalLiabilities"];
  x["earnings"] = x["netProfit"] - x["preferred"];
  x["NWC"] = x["currentAssets"] - x["currentLiabilities"];
  x["CR"] = x["currentAssets"] / x["currentLiabilities"];
  x["QR"] = (x["currentAssets"] - x["inventories"]) / x["currentLiabilities"];
  x["IT"] = x["cogs"] / x["inventories"];
  x["ACP"] = x["receivable"] / (x["sales"] / year);
  x["APP"] = x["payable"] / (x["credit"] / year);
  x["FAT"] = x["sales"] / x["fixedAssets"];
  x["TAT"] = x["sales"] / x["totalAssets"];
  x["DR"] = x["totalLiabilities"] / x["totalAssets"] * hundred;
  x["DE"] = x["longTermDebt"] / x["equity"] * hundred;
  x["TIE"] = x["operatingProfit"] / x["interest"];
  x["FPC"] = (x["operatingProfit"] + x["lease"]) /
             (x["interest"] + x["lease"] + (x["principal"] + x["preferred"]) * (one / afterTax));
  x["GPM"] = (x["sales"] - x["cogs"]) / x["sales"] * hundred;
  x["OPM"] = x["operatingProfit"] / x["sales"] * hundred;
  x["NPM"] = x["netProfit"] / x["sales"] * hundred;
  x["ROI"] = x["netProfit"] / x["totalAssets"] * hundred;
  x["ROE"] = x["netProfit"] / x["equity"] * hundred;
  x["EPS"] = x["earnings"] / x["shares"];
  x["PE"] = x["price"] / x["EPS"];
  return x;
}

// A value as the result pages and reports show it: its mark ('$' or blank,
// 0 for none), the value, its suffix; a word alone for no value.
std::string Shown(char marker, V v, const std::string& suffix) {
  std::string text;
  if (marker) text += v ? std::string(1, marker) : " ";
  return text + Fixed(v) + (v ? suffix : "");
}

// ---------------------------------------------------------------------------
// Runs.

// Records the screen rows each time the program waits for a key.
class RecordingPlatform : public HeadlessPlatform {
 public:
  void Present() override {
    HeadlessPlatform::Present();
    std::vector<std::string> rows;
    for (int r = 1; r <= platform::kScreenRows; ++r) rows.push_back(Row(r));
    snapshots.push_back(rows);
  }
  std::vector<std::vector<std::string>> snapshots;
};

// RatioAnalysisForm run on its own over the headless platform.
struct FormRun : FormDriverOn<RecordingPlatform> {
  void Go(int ratioNumber) {
    FormDriverOn::Go([ratioNumber](calculator::Calculator& c) {
      calculator::RatioAnalysisForm(c, ratioNumber);
    });
  }
  // Work-window row y of the last result page shown with `heading` at (10,4)
  // (the input pages, headed "All Ratios" too, show other pages at (47,4)).
  std::string PageRow(const std::string& heading, int y) const {
    for (auto it = hp.snapshots.rbegin(); it != hp.snapshots.rend(); ++it) {
      const std::string& row4 = (*it)[4 + 6 - 1];
      if (row4.compare(9 + 6, heading.size(), heading) == 0 && row4.find("Pages 260-283") == std::string::npos)
        return (*it)[y + 6 - 1].substr(6, 68);
    }
    return "(page not shown: " + heading + ")";
  }
};

// The three input pages typed, each figure on its own line, CONTINUE after
// each page (but the last when `continueLast` is false).
void TypeAllFigures(HeadlessPlatform& hp, const std::vector<Figure>& figures, bool continueLast = true) {
  for (size_t i = 0; i < figures.size(); ++i) {
    TypeLine(hp, figures[i].typed);
    if (i == 7 || i == 12 || (i == 19 && continueLast)) hp.Press(key::Enter);
  }
}

// A work-window row of 68 columns with texts at their columns.
std::string WindowRow(std::vector<std::pair<int, std::string>> pieces) {
  std::string row(68, ' ');
  for (const auto& [column, text] : pieces) row.replace(column - 1, text.size(), text);
  return row;
}

// The layout of the result pages: row, label column and label, mark, ratio, suffix.
struct ResultRow {
  int row;
  int column;
  const char* label;
  char marker;
  const char* ratio;
  const char* suffix;
};

struct ResultPageLayout {
  const char* heading;
  const char* pages;
  std::vector<ResultRow> rows;
};

const std::vector<ResultPageLayout> kPages = {
    {"Measures of Liquidity",
     "Pages 260-262",
     {{8, 15, "Net working capital:", '$', "NWC", ""},
      {10, 15, "Current ratio:", ' ', "CR", ""},
      {12, 15, "Quick (acid-test) ratio:", ' ', "QR", ""}}},
    {"Measures of Activity",
     "Pages 262-266",
     {{8, 14, "Inventory turnover:", 0, "IT", " X"},
      {10, 14, "Average collection period:", 0, "ACP", " days"},
      {12, 14, "Average payment period:", 0, "APP", " days"},
      {14, 14, "Fixed asset turnover:", 0, "FAT", " X"},
      {16, 14, "Total asset turnover:", 0, "TAT", " X"}}},
    {"Measures of Debt",
     "Pages 267-272",
     {{8, 15, "Debt ratio:", 0, "DR", " %"},
      {10, 15, "Debt-equity ratio:", 0, "DE", " %"},
      {12, 15, "Times interest earned:", 0, "TIE", ""},
      {14, 15, "Fixed-payment coverage ratio:", 0, "FPC", ""}}},
    {"All Ratios",
     "Pages 260-282",
     {{8, 12, "Gross profit margin:", 0, "GPM", " %"},
      {9, 12, "Operating profit margin:", 0, "OPM", " %"},
      {10, 12, "Net profit margin:", 0, "NPM", " %"},
      {11, 12, "Return on investment (ROI):", 0, "ROI", " %"},
      {12, 12, "Return on equity (ROE):", 0, "ROE", " %"},
      {13, 12, "Earnings per share (EPS):", '$', "EPS", ""},
      {14, 12, "Price/earnings ratio (P/E):", 0, "PE", ""}}},
};

// Every row of the four result pages, as the last run showed them.
void ExpectResultPages(const FormRun& run, const std::map<std::string, V>& x) {
  for (const ResultPageLayout& page : kPages) {
    SCOPED_TRACE(page.heading);
    EXPECT_EQ(run.PageRow(page.heading, 4), WindowRow({{10, page.heading}, {47, page.pages}}));
    for (const ResultRow& r : page.rows) {
      EXPECT_EQ(run.PageRow(page.heading, r.row),
                WindowRow({{r.column, r.label}, {r.marker ? 44 : 45, Shown(r.marker, x.at(r.ratio), r.suffix)}}))
          << r.ratio;
    }
  }
}

TEST(AllRatiosForm, EveryRatioFromOneSetOfFigures) {
  FormRun run;
  TypeAllFigures(run.hp, FullSet());
  for (int i = 0; i < 3; ++i) run.hp.Press(key::Char(' '));  // "more"
  run.Go(1);
  ASSERT_FALSE(run.returned);
  const auto x = Expected(FullSet());
  ExpectResultPages(run, x);
  // The operating profit, net profit and earnings of the figures, as a cross-check of the test itself.
  EXPECT_EQ(Fixed(x.at("operatingProfit")), "  15619.50");
  EXPECT_EQ(Fixed(x.at("earnings")), "   7971.13");
  // Waiting in the print bar of the last page, everything in the normal pair.
  EXPECT_EQ(run.FormText(42, 19, 16), "MENU       print");
  EXPECT_EQ(run.FormAttribute(45, 8), kNormal);
  EXPECT_EQ(run.FormAttribute(44, 13), kNormal);
  EXPECT_EQ(run.FormText(28, 2, 14), "Ratio Analysis");
  EXPECT_EQ(run.FormText(57, 1, 9), "Chapter 7");
  EXPECT_EQ(run.FormText(55, 2, 13), "Pages 252-283");
}

TEST(AllRatiosForm, TheWorkedExampleOfTheDerivedFigures) {
  // Sales 1000, cost of goods 600, operating expense 200, interest 50, tax 40
  // %, preferred dividends 10: operating profit 200, net profit 90, earnings 80.
  auto figures = With(With(With(FullSet(), "sales", "1000"), "cogs", "600"), "opex", "200");
  figures = With(With(With(figures, "interest", "50"), "tax", "40"), "preferred", "10");
  figures = With(With(figures, "shares", "40"), "price", "25");
  FormRun run;
  TypeAllFigures(run.hp, figures);
  for (int i = 0; i < 3; ++i) run.hp.Press(key::Char('m'));
  run.Go(1);
  EXPECT_EQ(run.PageRow("Measures of Debt", 12), WindowRow({{15, "Times interest earned:"}, {45, "      4.00"}}));
  EXPECT_EQ(run.PageRow("All Ratios", 9), WindowRow({{12, "Operating profit margin:"}, {45, "     20.00 %"}}));
  EXPECT_EQ(run.PageRow("All Ratios", 10), WindowRow({{12, "Net profit margin:"}, {45, "      9.00 %"}}));
  EXPECT_EQ(run.PageRow("All Ratios", 13), WindowRow({{12, "Earnings per share (EPS):"}, {44, "$      2.00"}}));
  EXPECT_EQ(run.PageRow("All Ratios", 14), WindowRow({{12, "Price/earnings ratio (P/E):"}, {45, "     12.50"}}));
}

TEST(AllRatiosForm, InputPagesLabelsAndFields) {
  const auto figures = FullSet();
  FormRun run;
  TypeAllFigures(run.hp, figures, false);
  run.Go(1);
  // The bar of each page is shown once its fields are taken.
  const std::vector<std::vector<std::string>>& shots = run.hp.snapshots;
  auto pageAtBar = [&shots](const std::string& label, int row) -> std::vector<std::string> {
    for (auto it = shots.rbegin(); it != shots.rend(); ++it)
      if ((*it)[row + 6 - 1].compare(11 + 6, label.size(), label) == 0 &&
          (*it)[19 + 6 - 1].find("CONTINUE") != std::string::npos)
        return *it;
    return std::vector<std::string>(25, "(not shown)");
  };
  auto row = [](const std::vector<std::string>& shot, int y) { return shot[y + 6 - 1].substr(6, 68); };

  auto page1 = pageAtBar("Annual sales:", 4);
  EXPECT_EQ(row(page1, 3), WindowRow({{10, "All Ratios"}, {47, "Pages 260-283"}}));
  EXPECT_EQ(row(page1, 4), WindowRow({{12, "Annual sales:"}, {44, "$  84250.50"}}));
  EXPECT_EQ(row(page1, 6), WindowRow({{12, "Cost of goods sold:"}, {44, "$  51230.25"}}));
  EXPECT_EQ(row(page1, 8), WindowRow({{12, "Annual credit purchases:"}, {44, "$  47300.00"}}));
  EXPECT_EQ(row(page1, 10), WindowRow({{12, "Lease expense:"}, {44, "$   1250.00"}}));
  EXPECT_EQ(row(page1, 12), WindowRow({{12, "Total operating expense:"}, {44, "$  17400.75"}}));
  EXPECT_EQ(row(page1, 14), WindowRow({{12, "Interest expense:"}, {44, "$   2125.45"}}));
  EXPECT_EQ(row(page1, 16), WindowRow({{12, "Tax rate:"}, {45, "     35.00 %"}}));
  EXPECT_EQ(row(page1, 18), WindowRow({{12, "Total preferred dividends:"}, {44, "$    800.00"}}));
  EXPECT_EQ(row(page1, 19), WindowRow({{38, "CONTINUE       re-enter values"}}));

  auto page2 = pageAtBar("Accounts receivable:", 8);
  EXPECT_EQ(row(page2, 3), std::string(68, ' '));
  EXPECT_EQ(row(page2, 4), WindowRow({{10, "All Ratios"}, {47, "Pages 260-283"}}));
  EXPECT_EQ(row(page2, 8), WindowRow({{12, "Accounts receivable:"}, {44, "$   9150.30"}}));
  EXPECT_EQ(row(page2, 10), WindowRow({{12, "Inventories:"}, {44, "$  11800.00"}}));
  EXPECT_EQ(row(page2, 12), WindowRow({{12, "Current assets:"}, {44, "$  31640.80"}}));
  EXPECT_EQ(row(page2, 14), WindowRow({{12, "Net fixed assets:"}, {44, "$  52300.00"}}));
  EXPECT_EQ(row(page2, 16), WindowRow({{12, "Total assets:"}, {44, "$  90125.45"}}));

  auto page3 = pageAtBar("Accounts payable:", 6);
  EXPECT_EQ(row(page3, 6), WindowRow({{12, "Accounts payable:"}, {44, "$   6125.90"}}));
  EXPECT_EQ(row(page3, 8), WindowRow({{12, "Current liabilities:"}, {44, "$  15420.35"}}));
  EXPECT_EQ(row(page3, 10), WindowRow({{12, "Principal payment:"}, {44, "$   2500.00"}}));
  EXPECT_EQ(row(page3, 12), WindowRow({{12, "Long-term debt:"}, {44, "$  25000.00"}}));
  EXPECT_EQ(row(page3, 14), WindowRow({{12, "Total Liabilities:"}, {44, "$  48760.10"}}));
  // The fraction of the share count is cut off; the count is shown in 7 columns.
  EXPECT_EQ(row(page3, 16), WindowRow({{12, "No. common shares outstanding:"}, {45, "  12500"}}));
  EXPECT_EQ(row(page3, 18), WindowRow({{12, "Market price of common:"}, {44, "$     18.75"}}));
  // Labels in the normal pair, fields in the inverse pair.
  EXPECT_EQ(run.FormAttribute(12, 18), kNormal);
  EXPECT_EQ(run.FormAttribute(44, 18), kInverse);
  EXPECT_EQ(run.FormAttribute(51, 16), kInverse);
}

TEST(AllRatiosForm, AShareCountOutside32BitsIsRefused) {
  auto figures = FullSet();
  FormRun run;
  for (size_t i = 0; i < figures.size(); ++i) {
    if (i == 18) TypeLine(run.hp, "3000000000");
    TypeLine(run.hp, figures[i].typed);
    if (i == 7 || i == 12) run.hp.Press(key::Enter);
  }
  run.Go(1);
  bool refused = false;
  for (const auto& shot : run.hp.snapshots)
    refused = refused || shot[16 + 6 - 1].substr(6, 68) ==
                             WindowRow({{12, "No. common shares outstanding:"}, {45, "          "}, {60, "Invalid"}});
  EXPECT_TRUE(refused);
  EXPECT_EQ(run.FormText(12, 16, 55), WindowRow({{1, "No. common shares outstanding:"}, {34, "  12500"}}).substr(0, 55));
  EXPECT_EQ(run.FormText(60, 16, 7), "       ");
}

TEST(AllRatiosForm, ReenteringAPageTakesOnlyThatPageAgain) {
  // Page 3 is re-entered with other liabilities: the ratios use the new
  // figures and the derived equity is computed again; pages 1 and 2 stay.
  const auto figures = FullSet();
  FormRun reenter;
  for (size_t i = 0; i < 20; ++i) {
    TypeLine(reenter.hp, figures[i].typed);
    if (i == 7 || i == 12) reenter.hp.Press(key::Enter);
  }
  reenter.hp.Press(key::Right);
  reenter.hp.Press(key::Enter);
  auto changed = With(With(figures, "currentLiabilities", "12000"), "totalLiabilities", "30125.45");
  for (size_t i = 13; i < 20; ++i) TypeLine(reenter.hp, changed[i].typed);
  reenter.hp.Press(key::Enter);
  for (int i = 0; i < 3; ++i) reenter.hp.Press(key::Char(' '));
  reenter.Go(1);
  ASSERT_FALSE(reenter.returned);
  // The page after RE-ENTER VALUES is page 3 again, its fields blank.
  bool sawBlankPage3 = false;
  for (const auto& shot : reenter.hp.snapshots)
    if (shot[6 + 6 - 1].substr(6, 68) == WindowRow({{12, "Accounts payable:"}, {45, "          "}}) &&
        shot[8 + 6 - 1].substr(6, 68) == WindowRow({{12, "Current liabilities:"}}))
      sawBlankPage3 = true;
  EXPECT_TRUE(sawBlankPage3);
  // Once page 3 was shown, pages 1 and 2 never came back.
  bool page3Seen = false;
  for (const auto& shot : reenter.hp.snapshots) {
    page3Seen = page3Seen || shot[6 + 6 - 1].find("Accounts payable:") != std::string::npos;
    if (!page3Seen) continue;
    EXPECT_EQ(shot[4 + 6 - 1].find("Annual sales:"), std::string::npos);
    EXPECT_EQ(shot[8 + 6 - 1].find("Accounts receivable:"), std::string::npos);
  }
  EXPECT_TRUE(page3Seen);
  ExpectResultPages(reenter, Expected(changed));
  EXPECT_EQ(Fixed(Expected(changed).at("equity")), "  60000.00");
}

TEST(AllRatiosForm, EscAtAnInputBarLeavesWithNothingPrinted) {
  const size_t lastOfPage[] = {7, 12, 19};
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page + 1);
    FormRun run;
    run.hp.screen().Write("the menu's picture");
    const platform::SavedScreen before = run.hp.screen().Save();
    const auto figures = FullSet();
    for (size_t i = 0; i <= lastOfPage[page]; ++i) {
      TypeLine(run.hp, figures[i].typed);
      if (i == lastOfPage[0] || i == lastOfPage[1]) {
        if (i < lastOfPage[page]) run.hp.Press(key::Enter);
      }
    }
    run.hp.Press(key::Esc);
    run.Go(1);
    EXPECT_TRUE(run.returned);
    EXPECT_EQ(run.calc.choices.choiceKey, 32);
    EXPECT_TRUE(run.hp.printed.empty());
    EXPECT_TRUE(run.hp.screen().Save() == before);
    EXPECT_EQ(run.PageRow("Measures of Liquidity", 4), "(page not shown: Measures of Liquidity)");
  }
}


std::string NotShown(const std::string& heading) { return "(page not shown: " + heading + ")"; }

TEST(AllRatiosForm, EscAtMoreLeavesAtOnceWithNothingPrinted) {
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(kPages[page].heading);
    FormRun run;
    run.hp.screen().Write("the menu's picture");
    const platform::SavedScreen before = run.hp.screen().Save();
    TypeAllFigures(run.hp, FullSet());
    for (int i = 0; i < page; ++i) run.hp.Press(key::Char('x'));
    run.hp.Press(key::Esc);
    run.Go(1);
    EXPECT_TRUE(run.returned);
    EXPECT_EQ(run.calc.choices.choiceKey, 32);
    EXPECT_TRUE(run.hp.printed.empty());
    EXPECT_TRUE(run.hp.screen().Save() == before);
    EXPECT_EQ(run.PageRow(kPages[page].heading, 19), WindowRow({{60, "more"}}));
    EXPECT_EQ(run.PageRow(kPages[page + 1].heading, 4), NotShown(kPages[page + 1].heading));
  }
}

TEST(AllRatiosForm, AnExtendedKeyAtMoreCountsAsTwoKeys) {
  // Right at the first "more": its 0 turns the page, and the second page's
  // "more" takes its scan code, so the third page waits at once.
  FormRun first;
  TypeAllFigures(first.hp, FullSet());
  first.hp.Press(key::Right);
  first.Go(1);
  ASSERT_FALSE(first.returned);
  EXPECT_EQ(first.FormText(10, 4, 16), "Measures of Debt");
  EXPECT_EQ(first.FormText(60, 19, 4), "more");
  EXPECT_EQ(first.PageRow("Measures of Activity", 4), NotShown("Measures of Activity"));
  EXPECT_EQ(first.PageRow("Measures of Liquidity", 19), WindowRow({{60, "more"}}));

  // F1 at the third "more": the last page, and the print choice takes the
  // scan code as an ordinary key, which changes nothing.
  FormRun last;
  TypeAllFigures(last.hp, FullSet());
  last.hp.Press(key::Char(' '));
  last.hp.Press(key::Char(' '));
  last.hp.Press(key::F1);
  last.Go(1);
  ASSERT_FALSE(last.returned);
  EXPECT_EQ(last.FormText(10, 4, 10), "All Ratios");
  EXPECT_EQ(last.FormText(42, 19, 16), "MENU       print");
  EXPECT_EQ(last.FormAttribute(42, 19), kInverse);
  EXPECT_EQ(last.FormAttribute(53, 19), kNormal);
  EXPECT_EQ(last.hp.snapshots.back()[19 + 6 - 1].substr(6, 68), WindowRow({{42, "MENU"}, {53, "print"}}));

  FormRun menu;
  TypeAllFigures(menu.hp, FullSet());
  for (int i = 0; i < 3; ++i) menu.hp.Press(key::Char(' '));
  menu.hp.Press(key::Esc);  // the print choice ignores ESC
  menu.hp.Press(key::Enter);
  menu.Go(1);
  EXPECT_TRUE(menu.returned);
  EXPECT_TRUE(menu.hp.printed.empty());
}

// A report value line: blanks, the label, blanks up to `width` characters
// ending with `mark`, then the value text.
std::string Line(int indent, const std::string& label, int width, char mark, const std::string& value) {
  std::string line = std::string(indent, ' ') + label;
  line.resize(width - 1, ' ');
  return line + mark + value;
}

// A result line: the mark goes blank, and the suffix away, beside a word.
std::string ResultLine(int indent, const std::string& label, int width, char mark, V v, const std::string& suffix) {
  std::string shown = Shown(mark ? mark : ' ', v, suffix);
  return Line(indent, label, width, shown[0], shown.substr(1));
}

// The all-ratios report of `figures`, line by line.
std::vector<std::string> AllRatiosReportLines(const std::vector<Figure>& figures) {
  const auto x = Expected(figures);
  std::vector<std::string> r = {std::string(34, ' ') + "All Ratios",
                                "          Chapter 7                                       Pages 260-282", "", ""};
  const char* labels[] = {"Annual sales:", "Cost of goods sold:", "Annual credit purchases:", "Lease expense:",
                          "Total operating expense:", "Interest expense:", "Tax rate:",
                          "Total preferred dividends:", "Accounts receivable:", "Inventories:", "Current assets:",
                          "Net fixed assets:", "Total assets:", "Accounts payable:", "Current liabilities:",
                          "Principal payments:", "Long-term debt:", "Total liabilities:",
                          "No. common shares outstanding:", "Market price of common:"};
  for (int i = 0; i < 20; ++i) {
    V v = x.at(figures[i].name);
    if (i == 6) r.push_back(Line(16, labels[i], 48, ' ', Fixed(v) + " %"));
    else if (i == 18) r.push_back(Line(16, labels[i], 48, ' ', AlignRight(IntText(v->num), 7)));
    else r.push_back(Line(16, labels[i], 48, '$', Fixed(v)));
    r.push_back("");
  }
  r.insert(r.end(), {"", ""});
  const std::pair<const char*, const char*> derived[] = {{"Operating profit:", "operatingProfit"},
                                                         {"Net profit after tax:", "netProfit"},
                                                         {"Stockholders' equity:", "equity"},
                                                         {"Earnings available (Common):", "earnings"}};
  for (const auto& [label, name] : derived) {
    r.push_back(ResultLine(16, label, 48, '$', x.at(name), ""));
    r.push_back("");
  }
  r.insert(r.end(), {"", ""});
  struct Section {
    const char* heading;
    int indent, width;
    std::vector<std::tuple<const char*, char, const char*, const char*>> lines;
    int blanksAfter;
  };
  const Section sections[] = {
      {"          Liquidity  Ratios                               Pages 260-262", 17, 48,
       {{"Net working capital:", '$', "NWC", ""}, {"Current ratio:", 0, "CR", ""},
        {"Quick (acid-test) ratio:", 0, "QR", ""}}, 3},
      {"          Activity  Ratios                                Pages 262-266", 17, 48,
       {{"Inventory turnover:", 0, "IT", " X"}, {"Average collection period:", 0, "ACP", " days"},
        {"Average payment period:", 0, "APP", " days"}, {"Fixed asset turnover:", 0, "FAT", " X"},
        {"Total asset turnover:", 0, "TAT", " X"}}, 3},
      {"          Debt Ratios                                     Pages 267-272", 18, 49,
       {{"Debt ratio:", 0, "DR", " %"}, {"Debt-equity ratio:", 0, "DE", " %"},
        {"Times interest earned:", 0, "TIE", ""}, {"Fixed payment coverage ratio:", 0, "FPC", ""}}, 3},
      {"          Profitability Ratios                            Pages 272-276", 18, 49,
       {{"Gross profit margin:", 0, "GPM", " %"}, {"Operating profit margin:", 0, "OPM", " %"},
        {"Net profit margin:", 0, "NPM", " %"}, {"Return on investment (ROI):", 0, "ROI", " %"},
        {"Return on equity (ROE):", 0, "ROE", " %"}, {"Earnings per share (EPS):", '$', "EPS", ""},
        {"Price/earnings ratio (P/E):", 0, "PE", ""}}, 2},
  };
  for (const Section& s : sections) {
    EXPECT_EQ(std::string(s.heading).size(), 71u);
    r.insert(r.end(), {s.heading, "", ""});
    for (size_t i = 0; i < s.lines.size(); ++i) {
      const auto& [label, mark, name, suffix] = s.lines[i];
      r.push_back(ResultLine(s.indent, label, s.width, mark, x.at(name), suffix));
      for (int b = 0; b < (i + 1 < s.lines.size() ? 1 : s.blanksAfter); ++b) r.push_back("");
    }
  }
  return r;
}

// The figures typed, every page turned, and PRINT.
void TypeAndPrint(HeadlessPlatform& hp, const std::vector<Figure>& figures) {
  TypeAllFigures(hp, figures);
  for (int i = 0; i < 3; ++i) hp.Press(key::Char(' '));
  hp.Press(key::Right);
  hp.Press(key::Enter);
}

TEST(AllRatiosReport, LineByLine) {
  FormRun run;
  TypeAndPrint(run.hp, FullSet());
  run.Go(1);
  EXPECT_TRUE(run.returned);
  ExpectReport(run.hp.printed, AllRatiosReportLines(FullSet()));
  EXPECT_EQ(run.hp.printed.back(), '\n');
  // Some lines written out in full, as a check of the layout above.
  const auto got = Lines(run.hp.printed);
  ASSERT_GT(got.size(), 84u);
  EXPECT_EQ(got[12], "                Annual sales:                  $  84250.50");
  EXPECT_EQ(got[24], "                Tax rate:                            35.00 %");
  EXPECT_EQ(got[48], "                No. common shares outstanding:    12500");
  EXPECT_EQ(got[64], "          Liquidity  Ratios                               Pages 260-262");
  EXPECT_EQ(got[67], "                 Net working capital:          $  16220.45");
  EXPECT_EQ(got[78], "                 Inventory turnover:                  4.34 X");
}

// One figure that leaves ratios undefined, and the ratios it leaves undefined.
struct ZeroCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> figures;  // name, typed
  std::vector<const char*> undefined;
};

// (The operating expense is moved a little where the figures would give a
// net profit of an exact half cent.)
const ZeroCase kZeroCases[] = {
    {"current liabilities 0", {{"currentLiabilities", "0"}}, {"CR", "QR"}},
    {"inventories 0", {{"inventories", "0"}}, {"IT"}},
    {"sales 0", {{"sales", "0"}}, {"ACP", "GPM", "OPM", "NPM"}},
    {"credit purchases 0", {{"credit", "0"}}, {"APP"}},
    {"net fixed assets 0", {{"fixedAssets", "0"}}, {"FAT"}},
    {"total assets 0", {{"totalAssets", "0"}}, {"TAT", "DR", "ROI"}},
    {"equity 0", {{"totalLiabilities", "90125.45"}}, {"DE", "ROE"}},
    {"interest expense 0", {{"interest", "0"}, {"opex", "17400.70"}}, {"TIE"}},
    {"fixed charges 0",
     {{"interest", "-1250"}, {"principal", "0"}, {"preferred", "0"}, {"opex", "17400.70"}},
     {"FPC"}},
    {"shares 0", {{"shares", "0"}}, {"EPS", "PE"}},
    {"shares 0.9, cut to 0", {{"shares", "0.9"}}, {"EPS", "PE"}},
    {"earnings 0", {{"preferred", "8771.1325"}}, {"PE"}},
    {"tax rate 100", {{"tax", "100"}}, {"FPC"}},
};

TEST(AllRatiosForm, EachZeroDivisorLeavesOnlyItsRatiosUndefined) {
  const char* ratios[] = {"NWC", "CR",  "QR",  "IT",  "ACP", "APP", "FAT", "TAT", "DR", "DE",
                          "TIE", "FPC", "GPM", "OPM", "NPM", "ROI", "ROE", "EPS", "PE"};
  for (const ZeroCase& c : kZeroCases) {
    SCOPED_TRACE(c.name);
    auto figures = FullSet();
    for (const auto& [name, typed] : c.figures) figures = With(figures, name, typed);
    const auto x = Expected(figures);
    // The case names exactly the ratios the formulas leave undefined.
    std::vector<std::string> none;
    for (const char* r : ratios)
      if (!x.at(r)) none.push_back(r);
    EXPECT_EQ(none, std::vector<std::string>(c.undefined.begin(), c.undefined.end()));

    FormRun run;
    TypeAndPrint(run.hp, figures);
    run.Go(1);
    EXPECT_TRUE(run.returned);
    ExpectResultPages(run, x);
    ExpectReport(run.hp.printed, AllRatiosReportLines(figures));
  }
}

TEST(AllRatiosForm, ResultsBeyondTheNumberRangeShowOverflow) {
  // Current assets and liabilities at the ends of the range: their difference
  // is beyond it, their quotient is not. Sales over tiny fixed assets likewise.
  auto figures = With(With(FullSet(), "currentAssets", "1E308"), "currentLiabilities", "-1E308");
  figures = With(figures, "fixedAssets", "1e-305");
  FormRun run;
  TypeAllFigures(run.hp, figures);
  for (int i = 0; i < 3; ++i) run.hp.Press(key::Char(' '));
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);
  run.Go(1);
  EXPECT_TRUE(run.returned);
  EXPECT_EQ(run.PageRow("Measures of Liquidity", 8), WindowRow({{15, "Net working capital:"}, {44, "   Overflow"}}));
  EXPECT_EQ(run.PageRow("Measures of Liquidity", 10), WindowRow({{15, "Current ratio:"}, {44, "      -1.00"}}));
  EXPECT_EQ(run.PageRow("Measures of Activity", 14), WindowRow({{14, "Fixed asset turnover:"}, {45, "  Overflow"}}));
  EXPECT_EQ(run.PageRow("Measures of Activity", 16),
            WindowRow({{14, "Total asset turnover:"}, {45, Fixed(Decimal("84250.50") / Decimal("90125.45")) + " X"}}));
  const auto lines = Lines(run.hp.printed);
  auto has = [&lines](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_TRUE(has(Line(17, "Net working capital:", 48, ' ', "  Overflow")));
  EXPECT_TRUE(has(Line(17, "Fixed asset turnover:", 48, ' ', "  Overflow")));
  EXPECT_TRUE(has(Line(16, "Current assets:", 48, '$', "1.000E+308")));
  EXPECT_TRUE(has(Line(16, "Current liabilities:", 48, '$', "-1.00E+308")));
}

// ---------------------------------------------------------------------------
// The single-ratio forms, started from the Individual Ratios menu.

enum Kind { Money, Percent, Shares };

struct SingleInput {
  int row;
  const char* label;
  Kind kind;
  std::string typed;
};

struct SingleCase {
  int number;
  const char* title;
  const char* page;
  int labelColumn;
  std::vector<SingleInput> inputs;
  int resultRow;
  const char* resultLabel;
  char marker;  // '$', ' ', or 0 for a value at column 45
  std::function<V(const std::vector<V>&)> formula;
  const char* suffix;
  const char* example;  // a worked example of the result written out, or nullptr
  // The report: group title, its indent T, the gap G after "Chapter 7", the
  // indent I and width W of the value lines.
  const char* group;
  int t, g, i, w;
};

const char* const kCA = "Current assets:";
const char* const kCL = "Current liabilities:";
const char* const kEbit = "Operating profit (EBIT):";
const char* const kNpat = "Net profit after taxes:";
const char* const kEarnings = "Earnings available (Common):";
const char* const kShares = "No. common shares outstanding:";

const std::vector<SingleCase> kSingleCases = {
    {2, "Net Working Capital", "Page 260", 15, {{8, kCA, Money, "5000"}, {10, kCL, Money, "2000"}}, 14,
     "Net working capital:", '$', [](const std::vector<V>& v) { return v[0] - v[1]; }, "", "$   3000.00",
     "Liquidity Ratios", 30, 42, 21, 52},
    {3, "Current Ratio", "Page 260", 15, {{8, kCA, Money, "5000"}, {10, kCL, Money, "2000"}}, 14,
     "Current ratio:", ' ', [](const std::vector<V>& v) { return v[0] / v[1]; }, "", "       2.50",
     "Liquidity Ratios", 31, 42, 21, 52},
    {4, "Quick (acid-test) Ratio", "Page 261", 15,
     {{8, kCA, Money, "5000"}, {10, kCL, Money, "2000"}, {12, "Total inventory:", Money, "1000"}}, 16,
     "Quick (acid-test) ratio:", ' ', [](const std::vector<V>& v) { return (v[0] - v[2]) / v[1]; }, "",
     "       2.00", "Liquidity Ratios", 32, 42, 21, 52},
    {5, "Inventory Turnover", "Page 263", 14,
     {{8, "Cost of goods sold:", Money, "51230.25"}, {10, "Total inventory:", Money, "11800"}}, 14,
     "Inventory turnover:", 0, [](const std::vector<V>& v) { return v[0] / v[1]; }, " X", nullptr,
     "Activity Ratios", 29, 40, 20, 51},
    {6, "Average Collection Period", "Page 264", 14,
     {{8, "Accounts receivable:", Money, "1000"}, {10, "Annual sales:", Money, "36000"}}, 14,
     "Average collection period:", 0, [](const std::vector<V>& v) { return v[0] / (v[1] / Whole(360)); },
     " days", "     10.00 days", "Activity  Ratios", 30, 42, 20, 51},
    {7, "Average Payment Period", "Page 265", 14,
     {{8, "Accounts payable:", Money, "6125.90"}, {10, "Annual credit purchases:", Money, "47300"}}, 14,
     "Average payment period:", 0, [](const std::vector<V>& v) { return v[0] * Whole(360) / v[1]; }, " days",
     nullptr, "Activity  Ratios", 30, 42, 20, 51},
    {8, "Fixed Asset Turnover", "Page 265", 14,
     {{8, "Annual sales::", Money, "84250.50"}, {10, "Net fixed assets:", Money, "52300"}}, 14,
     "Fixed asset turnover:", 0, [](const std::vector<V>& v) { return v[0] / v[1]; }, " X", nullptr,
     "Activity  Ratios", 30, 41, 20, 51},
    {9, "Total Asset Turnover", "Page 266", 14,
     {{8, "Annual sales:", Money, "84250.50"}, {10, "Total assets:", Money, "90125.45"}}, 14,
     "Total asset turnover:", 0, [](const std::vector<V>& v) { return v[0] / v[1]; }, " X", nullptr,
     "Activity  Ratios", 30, 41, 20, 51},
    {10, "Debt Ratio", "Page 269", 15,
     {{8, "Total assets:", Money, "90125.45"}, {10, "Total liabilities:", Money, "48760.10"}}, 14,
     "Debt ratio:", 0, [](const std::vector<V>& v) { return v[1] * Whole(100) / v[0]; }, " %", nullptr,
     "Debt Ratios", 33, 42, 21, 52},
    {11, "Debt-Equity Ratio", "Page 270", 15,
     {{8, "Long-term debt:", Money, "25000"}, {10, "Stockholders' equity:", Money, "41365.35"}}, 14,
     "Debt-equity ratio:", 0, [](const std::vector<V>& v) { return v[0] * Whole(100) / v[1]; }, " %", nullptr,
     "Debt Ratios", 33, 42, 21, 52},
    {12, "Times Interest Earned", "Page 270", 15,
     {{8, kEbit, Money, "-1500.75"}, {10, "Interest expense:", Money, "2125.45"}}, 14,
     "Times interest earned:", 0, [](const std::vector<V>& v) { return v[0] / v[1]; }, "", nullptr,
     "Debt Ratios", 33, 42, 21, 52},
    {13, "Fixed-Payment Coverage Ratio", "Page 271", 15,
     {{6, kEbit, Money, "200"},
      {8, "Interest expense:", Money, "20"},
      {10, "Principal payments:", Money, "30"},
      {12, "Lease payments:", Money, "10"},
      {14, "Total preferred dividends:", Money, "0"},
      {16, "Tax rate:", Percent, "50"}},
     18, "Fixed payment coverage ratio:", 0,
     [](const std::vector<V>& v) {
       return (v[0] + v[3]) / (v[1] + v[3] + (v[2] + v[4]) / (Whole(1) - v[5] / Whole(100)));
     },
     "", "      2.33", "Debt Ratios", 33, 42, 21, 52},
    {14, "Gross Profit Margin", "Page 273", 15,
     {{8, "Annual sales:", Money, "84250.50"}, {10, "Cost of goods sold:", Money, "51230.25"}}, 14,
     "Gross profit margin:", 0, [](const std::vector<V>& v) { return (v[0] - v[1]) * Whole(100) / v[0]; }, " %",
     nullptr, "Profitability Ratios", 30, 42, 21, 52},
    {15, "Operating Profit Margin", "Page 274", 15,
     {{8, kEbit, Money, "15619.50"}, {10, "Annual sales:", Money, "84250.50"}}, 14, "Operating profit margin:", 0,
     [](const std::vector<V>& v) { return v[0] * Whole(100) / v[1]; }, " %", nullptr, "Profitability Ratios", 30,
     42, 21, 52},
    {16, "Net Profit Margin", "Page 274", 15,
     {{8, kNpat, Money, "8771.13"}, {10, "Annual sales:", Money, "84250.50"}}, 14, "Net profit margin:", 0,
     [](const std::vector<V>& v) { return v[0] * Whole(100) / v[1]; }, " %", nullptr, "Profitability Ratios", 30,
     42, 21, 52},
    {17, "Return on Investment (ROI)", "Page 274", 15,
     {{8, kNpat, Money, "8771.13"}, {10, "Total assets:", Money, "90125.45"}}, 14,
     "Return on investment (ROI):", 0, [](const std::vector<V>& v) { return v[0] * Whole(100) / v[1]; }, " %",
     nullptr, "Profitability Ratios", 30, 42, 21, 52},
    {18, "Return on Equity (ROE)", "Page 275", 15,
     {{8, kNpat, Money, "8771.13"}, {10, "Stockholders' equity:", Money, "41365.35"}}, 14,
     "Return on equity (ROE):", 0, [](const std::vector<V>& v) { return v[0] * Whole(100) / v[1]; }, " %",
     nullptr, "Profitability Ratios", 30, 42, 21, 52},
    {19, "Earnings Per Share (EPS)", "Page 275", 15, {{8, kEarnings, Money, "1000"}, {10, kShares, Shares, "400.9"}},
     14, "Earnings per share (EPS):", '$', [](const std::vector<V>& v) { return v[0] / v[1]; }, "", "$      2.50",
     "Profitability Ratios", 30, 42, 21, 52},
    {20, "Price/Earnings Ratio", "Page 276", 15,
     {{8, kEarnings, Money, "7971.13"}, {10, kShares, Shares, "12500"}, {12, "Market price of common:", Money, "18.75"}},
     16, "Price/earnings ratio:", 0, [](const std::vector<V>& v) { return v[2] / (v[0] / v[1]); }, "", nullptr,
     "Profitability Ratios", 30, 42, 21, 52},
};

// The typed figures as exact values; a share count keeps its whole part.
std::vector<V> Values(const SingleCase& c) {
  std::vector<V> v;
  for (const SingleInput& in : c.inputs)
    v.push_back(in.kind == Shares ? Whole(static_cast<long long>(std::stod(in.typed))) : Decimal(in.typed));
  return v;
}

// The field of a typed figure as the form shows it.
std::pair<int, std::string> FieldText(const SingleInput& in, V v) {
  switch (in.kind) {
    case Money: return {44, "$" + Fixed(v)};
    case Percent: return {45, Fixed(v) + " %"};
    case Shares: return {45, AlignRight(IntText(v->num), 7)};
  }
  return {};
}

// Keys past the credit screen to item `number` of the Individual Ratios menu.
std::vector<platform::KeyEvent> ToSingleRatioItem(int number) {
  std::vector<platform::KeyEvent> keys = {key::Char(' '), key::Down, key::Down, key::Enter, key::Down, key::Enter};
  for (int i = 2; i < number; ++i) keys.push_back(key::Down);
  return keys;
}

// The same, and Enter: the form of that item opens.
std::vector<platform::KeyEvent> ToSingleRatioForm(int number) {
  auto keys = ToSingleRatioItem(number);
  keys.push_back(key::Enter);
  return keys;
}

const std::vector<platform::KeyEvent> kPrint = {key::Right, key::Enter};

// The whole program run with `keys`, then each of `lines` typed, then `after`.
struct MenuProgram : ProgramRun {
  MenuProgram(const std::vector<platform::KeyEvent>& keys, const std::vector<std::string>& lines = {},
              const std::vector<platform::KeyEvent>& after = {}) {
    for (const auto& k : keys) hp.Press(k);
    for (const auto& l : lines) TypeLine(hp, l);
    for (const auto& k : after) hp.Press(k);
    Go();
  }
  std::string WindowRowText(int y) const { return hp.Text(7, y + 6, 68); }
  uint8_t FormAttribute(int x, int y) const { return hp.screen().At(x + 6, y + 6).attribute; }
};

std::vector<std::string> Typed(const SingleCase& c) {
  std::vector<std::string> typed;
  for (const SingleInput& in : c.inputs) typed.push_back(in.typed);
  return typed;
}

TEST(SingleRatioForms, EachFormItsFiguresResultAndTitle) {
  for (const SingleCase& c : kSingleCases) {
    SCOPED_TRACE(c.number);
    MenuProgram menu(ToSingleRatioItem(c.number));
    MenuProgram run(ToSingleRatioForm(c.number), Typed(c));
    ASSERT_FALSE(run.ended);
    const std::vector<V> v = Values(c);
    // The heading of every ratio form, then the form's own title.
    EXPECT_EQ(run.WindowRowText(1), WindowRow({{57, "Chapter 7"}}));
    EXPECT_EQ(run.WindowRowText(2), WindowRow({{28, "Ratio Analysis"}, {55, "Pages 252-283"}}));
    EXPECT_EQ(run.WindowRowText(4), WindowRow({{10, c.title}, {52, c.page}}));
    for (size_t k = 0; k < c.inputs.size(); ++k) {
      const SingleInput& in = c.inputs[k];
      EXPECT_EQ(run.WindowRowText(in.row), WindowRow({{c.labelColumn, in.label}, FieldText(in, v[k])})) << in.label;
      EXPECT_EQ(run.FormAttribute(c.labelColumn, in.row), kNormal);
      EXPECT_EQ(run.FormAttribute(50, in.row), kInverse);
    }
    const V result = c.formula(v);
    const std::string shown = Shown(c.marker, result, c.suffix);
    EXPECT_EQ(run.WindowRowText(c.resultRow),
              WindowRow({{c.labelColumn, c.resultLabel}, {c.marker ? 44 : 45, shown}}));
    if (c.example) {
      EXPECT_EQ(shown, c.example);
    }
    // The result and its label in the inverse pair, its mark too.
    EXPECT_EQ(run.FormAttribute(c.labelColumn, c.resultRow), kInverse);
    EXPECT_EQ(run.FormAttribute(c.marker ? 44 : 45, c.resultRow), kInverse);
    EXPECT_EQ(run.FormAttribute(54, c.resultRow), kInverse);
    // Waiting in the print bar; no re-entry choice.
    EXPECT_EQ(run.WindowRowText(19), WindowRow({{42, "MENU"}, {53, "print"}}));
    // Rows 1 to 5: the menu's picture up to ratio number 5, the title screen drawn again after it.
    if (c.number <= 5) {
      for (int r = 1; r <= 5; ++r) EXPECT_EQ(run.hp.Row(r), menu.hp.Row(r)) << r;
    } else {
      EXPECT_EQ(run.hp.Row(3), std::string(33, ' ') + "to  accompany" + std::string(34, ' '));
      EXPECT_NE(menu.hp.Row(3), run.hp.Row(3));
    }
  }
}

// The report of a single-ratio form, line by line.
std::vector<std::string> SingleReportLines(const SingleCase& c) {
  const std::vector<V> v = Values(c);
  const bool liquidityPair = c.number == 2 || c.number == 3;
  std::vector<std::string> r = {std::string(c.t, ' ') + c.group,
                                std::string(10, ' ') + "Chapter 7" + std::string(c.g, ' ') + c.page, "", ""};
  for (size_t k = 0; k < c.inputs.size(); ++k) {
    const SingleInput& in = c.inputs[k];
    std::string label = c.number == 8 && k == 0 ? "Annual sales:" : in.label;
    int width = c.number == 20 && k == 2 ? 53 : c.w;
    switch (in.kind) {
      case Money: r.push_back(Line(c.i, label, width, '$', Fixed(v[k]))); break;
      case Percent: r.push_back(Line(c.i, label, width, ' ', Fixed(v[k]) + " %")); break;
      case Shares: r.push_back(Line(c.i, label, width + 1, ' ', AlignRight(IntText(v[k]->num), 7))); break;
    }
    int blanks = k + 1 < c.inputs.size() ? 1 : liquidityPair ? 4 : 3;
    for (int b = 0; b < blanks; ++b) r.push_back("");
  }
  r.push_back(ResultLine(c.i, c.resultLabel, c.number == 8 ? 50 : c.w, c.marker == '$' ? '$' : ' ', c.formula(v),
                         c.suffix));
  for (int b = 0; b < (liquidityPair ? 3 : 2); ++b) r.push_back("");
  return r;
}

TEST(SingleRatioForms, EachReportLineByLineAndTheMenuBackAfterIt) {
  for (const SingleCase& c : kSingleCases) {
    SCOPED_TRACE(c.number);
    MenuProgram menu(ToSingleRatioItem(c.number));
    MenuProgram run(ToSingleRatioForm(c.number), Typed(c), kPrint);
    ASSERT_FALSE(run.ended);
    ExpectReport(run.hp.printed, SingleReportLines(c));
    EXPECT_EQ(run.hp.screen().Bytes(), menu.hp.screen().Bytes());
  }
}

TEST(SingleRatioForms, ReportLinesWrittenOut) {
  // Form 8's report line of its first figure, form 19's share count and form 20's market price.
  const std::pair<int, const char*> lines[] = {
      {8, "                    Annual sales:                 $  84250.50"},
      {19, "                     No. common shares outstanding:      400"},
      {20, "                     Market price of common:        $     18.75"}};
  for (const auto& [number, text] : lines) {
    SCOPED_TRACE(number);
    MenuProgram run(ToSingleRatioForm(number), Typed(kSingleCases[number - 2]), kPrint);
    const auto got = Lines(run.hp.printed);
    EXPECT_NE(std::find(got.begin(), got.end(), text), got.end()) << run.hp.printed;
  }
}

TEST(SingleRatioForms, PrintChoiceIgnoresEscAndMenuPrintsNothing) {
  const SingleCase& c = kSingleCases[0];
  MenuProgram menu(ToSingleRatioItem(2));
  MenuProgram run(ToSingleRatioForm(2), Typed(c), {key::Esc, key::Enter});
  EXPECT_FALSE(run.ended);
  EXPECT_TRUE(run.hp.printed.empty());
  EXPECT_EQ(run.hp.screen().Bytes(), menu.hp.screen().Bytes());
  // The Individual Ratios menu is still open: ESC goes back to Financial Ratios only.
  MenuProgram up(ToSingleRatioForm(2), Typed(c), {key::Esc, key::Enter, key::Esc});
  EXPECT_FALSE(up.ended);
  EXPECT_EQ(up.hp.Text(30, 8, 26), "╔════Financial Ratios════╗");
  EXPECT_EQ(up.hp.Text(15, 3, 29).find("Individual Ratios"), std::string::npos);
}

TEST(SingleRatioForms, ZeroDivisorsAndOverflowShowAWordWithoutMarkOrSuffix) {
  struct Zero {
    int number;
    std::vector<std::string> typed;
    int column;
    const char* shown;
  };
  const Zero zeros[] = {
      {3, {"5000", "0"}, 44, "  Undefined"},        {4, {"5000", "0", "1000"}, 44, "  Undefined"},
      {5, {"600", "0"}, 45, " Undefined"},          {6, {"1000", "0"}, 45, " Undefined"},
      {7, {"1000", "0"}, 45, " Undefined"},         {8, {"1000", "0"}, 45, " Undefined"},
      {9, {"1000", "0"}, 45, " Undefined"},         {10, {"0", "500"}, 45, " Undefined"},
      {11, {"500", "0"}, 45, " Undefined"},         {12, {"200", "0"}, 45, " Undefined"},
      {14, {"0", "600"}, 45, " Undefined"},         {15, {"200", "0"}, 45, " Undefined"},
      {16, {"90", "0"}, 45, " Undefined"},          {17, {"90", "0"}, 45, " Undefined"},
      {18, {"90", "0"}, 45, " Undefined"},          {19, {"1000", "0"}, 44, "  Undefined"},
      {20, {"1000", "0", "25"}, 45, " Undefined"},  {20, {"0", "400", "25"}, 45, " Undefined"},
      {13, {"200", "20", "30", "10", "0", "100"}, 45, " Undefined"},
      {13, {"200", "-10", "0", "10", "0", "40"}, 45, " Undefined"},
      {8, {"1E300", "1E-300"}, 45, "  Overflow"},   {2, {"1E308", "-1E308"}, 44, "   Overflow"},
  };
  for (const Zero& z : zeros) {
    SCOPED_TRACE(z.number);
    const SingleCase& c = kSingleCases[z.number - 2];
    MenuProgram run(ToSingleRatioForm(z.number), z.typed);
    ASSERT_FALSE(run.ended);
    EXPECT_EQ(run.WindowRowText(c.resultRow), WindowRow({{c.labelColumn, c.resultLabel}, {z.column, z.shown}}));
    // And the same in the report.
    MenuProgram printed(ToSingleRatioForm(z.number), z.typed, kPrint);
    const auto lines = Lines(printed.hp.printed);
    ASSERT_GE(lines.size(), 4u);
    const std::string& result = lines[lines.size() - (z.number <= 3 ? 4 : 3)];
    EXPECT_EQ(result, Line(c.i, c.resultLabel, z.number == 8 ? 50 : c.w, ' ',
                           std::string(z.shown).substr(z.column == 44 ? 1 : 0)));
  }
}

TEST(SingleRatioForms, ShareCountsOutside32BitsAreRefused) {
  struct Shares {
    std::vector<std::string> typed;  // the entries at the share field, the last one taken
    const char* field;
    const char* eps;
  };
  // Earnings of twice the largest count, so that EPS is 2 at the top of the range.
  const Shares cases[] = {
      {{"2147483648", "2147483647.9"}, "2147483647", "$      2.00"},
      {{"-2147483649", "-2147483648"}, "-2147483648", "$     -2.00"},
      {{"1e10", "1E300", "0.5"}, "      0", "  Undefined"},
  };
  for (const Shares& s : cases) {
    SCOPED_TRACE(s.field);
    MenuProgram refused(ToSingleRatioForm(19), {"4294967294", s.typed[0]});
    EXPECT_EQ(refused.WindowRowText(10).substr(59, 7), "Invalid");
    EXPECT_EQ(refused.WindowRowText(10).substr(44, 10), std::string(10, ' '));
    std::vector<std::string> lines = {"4294967294"};
    lines.insert(lines.end(), s.typed.begin(), s.typed.end());
    MenuProgram run(ToSingleRatioForm(19), lines);
    EXPECT_EQ(run.WindowRowText(10), WindowRow({{15, kShares}, {45, s.field}}));
    EXPECT_EQ(run.WindowRowText(14), WindowRow({{15, "Earnings per share (EPS):"}, {44, s.eps}}));
  }
}

TEST(RatioAnalysisForm, OtherNumbersOpenAndCloseTheWorkAreaOnly) {
  for (int number : {0, 21, 255, -1}) {
    SCOPED_TRACE(number);
    FormRun run;
    run.hp.screen().Write("the menu's picture");
    const platform::SavedScreen before = run.hp.screen().Save();
    run.Go(number);
    EXPECT_TRUE(run.returned);
    EXPECT_TRUE(run.hp.screen().Save() == before);
    EXPECT_TRUE(run.hp.snapshots.empty());  // no key was read
  }
}

TEST(RatioAnalysisForm, AllRatiosFromTheMenuAndBackByteForByte) {
  const std::vector<platform::KeyEvent> toAllRatios = {key::Char(' '), key::Down, key::Down, key::Enter};
  MenuProgram menu(toAllRatios);
  auto keys = toAllRatios;
  keys.push_back(key::Enter);
  MenuProgram form(keys);
  EXPECT_EQ(form.WindowRowText(3), WindowRow({{10, "All Ratios"}, {47, "Pages 260-283"}}));
  EXPECT_EQ(form.WindowRowText(4), WindowRow({{12, "Annual sales:"}, {45, "          "}}));
  // Rows 1 to 5 as the menu left them: the All Ratios number draws no title screen.
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(form.hp.Row(r), menu.hp.Row(r));
  // Each figure on its line; an empty line is the Enter that takes CONTINUE after each page.
  std::vector<std::string> typed;
  for (const Figure& f : FullSet()) {
    typed.push_back(f.typed);
    if (typed.size() == 8 || typed.size() == 14 || typed.size() == 22) typed.push_back("");
  }
  MenuProgram printed(keys, typed, {key::Char(' '), key::Char(' '), key::Char(' '), key::Right, key::Enter});
  EXPECT_FALSE(printed.ended);
  EXPECT_EQ(printed.hp.screen().Bytes(), menu.hp.screen().Bytes());
  ExpectReport(printed.hp.printed, AllRatiosReportLines(FullSet()));
}

}  // namespace
}  // namespace calculator_test
