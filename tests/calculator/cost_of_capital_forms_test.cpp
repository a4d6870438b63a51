#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calculator/forms/cost_of_capital_forms.h"
#include "calculator/forms/cost_of_capital_math.h"
#include "calculator_test_support.h"

namespace calculator_test {
namespace {

using FormFunction = void (*)(calculator::Calculator&);

// The form run with each input typed on its own line.
struct CostRun : FormDriver {
  CostRun(FormFunction run, const std::vector<std::string>& inputs) {
    for (const auto& input : inputs) TypeLine(hp, input);
    Go(run);
  }
};

std::string Percent10(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%10.2f %%", v);
  return b;
}

// The price of a bond with every cash flow discounted one period at a time.
long double BondPrice(long double par, long double couponPercent, int n, long double r) {
  const long double coupon = par * couponPercent / 100;
  long double factor = 1, price = 0;
  for (int t = 1; t <= n; ++t) {
    factor /= 1 + r;
    price += coupon * factor;
  }
  return price + par * factor;
}

std::string Typed(long double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.10Lg", v);
  return b;
}

TEST(CostOfCapitalForms, EachMenuItemStartsItsForm) {
  struct Item {
    std::vector<platform::KeyEvent> keys;  // from the Cost of Capital menu
    const char* subtopic;
    const char* page;
  };
  const Item items[] = {
      {{key::Enter}, "Long-term debt (bonds)", "Page 448"},
      {{key::Down, key::Enter}, "Preferred stock", "Page 451"},
      {{key::Down, key::Down, key::Enter, key::Enter}, "Constant growth method--common stock", "Page 453"},
      {{key::Down, key::Down, key::Enter, key::Down, key::Enter}, "CAPM method--common stock", "Page 454"},
      {{key::Down, key::Down, key::Enter, key::Up, key::Enter}, "New issues--common stock", "Page 456"},
      {{key::Up, key::Up, key::Enter}, "Weighted average cost of capital", "Page 458"},
      {{key::Up, key::Enter}, "Weighted marginal cost of capital", "Page 461"},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.subtopic);
    ProgramRun run;
    run.hp.Press(key::Char(' '));
    run.hp.Press(key::Up);  // MAIN MENU: the last item, Cost of Capital
    run.hp.Press(key::Enter);
    for (const auto& k : item.keys) run.hp.Press(k);
    run.Go();
    ASSERT_FALSE(run.ended);
    EXPECT_EQ(run.hp.Text(28 + 6, 2 + 6, 15), "Cost of Capital");
    EXPECT_EQ(run.hp.Text(57 + 6, 1 + 6, 10), "Chapter 11");
    EXPECT_EQ(run.hp.Text(55 + 6, 2 + 6, 13), "Pages 443-466");
    EXPECT_EQ(run.hp.Text(10 + 6, 4 + 6, static_cast<int>(std::string(item.subtopic).size())), item.subtopic);
    EXPECT_EQ(run.hp.Text(52 + 6, 4 + 6, 8), item.page);
  }
}

struct Example {
  const char* name;
  FormFunction form;
  std::vector<std::string> inputs;
  int row;
  const char* label;
  const char* value;  // 12 columns from column 45
};

const Example kExamples[] = {
    {"bond", calculator::CostOfDebtForm, {"1000", "960", "9", "20", "40"}, 18, "After-tax cost of debt:",
     "      5.67 %"},
    {"preferred", calculator::CostOfPreferredForm, {"8.70", "85.34"}, 14, "Cost of preferred stock is:",
     "     10.19 %"},
    {"constant growth", calculator::ConstantGrowthForm, {"50", "4", "5"}, 16,
     "Cost of common stock equity is:", "     13.00 %"},
    {"new issues", calculator::NewIssuesForm, {"50", "4", "5", "2"}, 17, "Cost of new common stock equity:",
     "     13.33 %"},
    {"capm", calculator::CapmForm, {"7", "11", "1.5"}, 16, "Cost of new common stock equity:",
     "     13.00 %"},
    {"wacc", calculator::WaccForm, {"40", "10", "5.67", "10.19", "13"}, 16,
     "Weighted average cost of capital:", "      9.79 %"},
};

TEST(CostOfCapitalForms, WorkedExamples) {
  for (const Example& e : kExamples) {
    SCOPED_TRACE(e.name);
    CostRun run(e.form, e.inputs);
    ASSERT_FALSE(run.returned);
    const std::string label = e.label;
    EXPECT_EQ(run.FormText(5, e.row, static_cast<int>(label.size())), label);
    EXPECT_EQ(run.FormText(45, e.row, 12), e.value);
    // Label and value in the inverse pair; the print bar waits below.
    EXPECT_EQ(run.FormAttribute(5, e.row), kInverse);
    EXPECT_EQ(run.FormAttribute(50, e.row), kInverse);
    EXPECT_EQ(run.FormText(42, 19, 16), "MENU       print");
  }
}

TEST(CostOfCapitalForms, LabelsAndFieldsOfTheDebtForm) {
  CostRun run(calculator::CostOfDebtForm, {"1000", "960", "9", "20", "40"});
  EXPECT_EQ(run.FormText(5, 7, 18), "Par value of bond:");
  EXPECT_EQ(run.FormAttribute(5, 7), kNormal);
  EXPECT_EQ(run.FormText(44, 7, 11), "$   1000.00");
  EXPECT_EQ(run.FormText(5, 9, 33), "Cash inflow from sale (per bond):");
  EXPECT_EQ(run.FormText(44, 9, 11), "$    960.00");
  EXPECT_EQ(run.FormText(5, 11, 20), "Coupon rate of bond:");
  EXPECT_EQ(run.FormText(45, 11, 12), "      9.00 %");
  EXPECT_EQ(run.FormText(5, 13, 30), "Number of periods to maturity:");
  EXPECT_EQ(run.FormText(45, 13, 7), "     20");
  EXPECT_EQ(run.FormText(5, 15, 9), "Tax rate:");
  EXPECT_EQ(run.FormText(45, 15, 12), "     40.00 %");
  EXPECT_EQ(run.FormAttribute(45, 15), kInverse);
}

TEST(CostOfCapitalForms, YieldIsSearchedWithComputingBlinkingInTheResultField) {
  struct Recording : HeadlessPlatform {
    std::vector<std::string> texts;
    std::vector<uint8_t> attributes;
    void Present() override {
      HeadlessPlatform::Present();
      texts.push_back(Text(45 + 6, 18 + 6, 12));
      attributes.push_back(screen().At(45 + 6, 18 + 6).attribute);
    }
  } hp;
  hp.SetExtendedPrefix(0);
  calculator::Calculator calc(hp);
  calculator::SetUpColours(calc);
  for (const char* input : {"1000", "960", "9", "20", "40"}) TypeLine(hp, input);
  try {
    calculator::CostOfDebtForm(calc);
  } catch (const platform::ScriptExhausted&) {
  }
  size_t shown = 0;
  while (shown < hp.texts.size() && hp.texts[shown] != "Computing...") ++shown;
  ASSERT_LT(shown, hp.texts.size()) << "\"Computing...\" was never shown";
  EXPECT_EQ(hp.attributes[shown], kInverse | 0x80);  // the inverse pair, blinking
  EXPECT_EQ(hp.texts.back(), "      5.67 %");
  EXPECT_EQ(hp.attributes.back(), kInverse);
}

// Bonds whose price is computed here from a chosen yield: the form must give
// that yield back (after tax, to the two places shown).
struct Bond {
  double par, coupon;
  int periods;
  double yield;  // per period, a fraction
  double tax;
};

const Bond kBonds[] = {
    {1000, 9, 20, 0.0731, 30},     // an ordinary bond at a discount
    {1000, 10, 20, 0.10, 40},      // at par
    {1000, 0, 40, 0.0176, 40},     // zero coupon, deep discount (about 50 % of par)
    {1000, 20, 40, 0.0833, 35},    // high coupon, far above par
    {1000, 20, 1, 0.1234, 0},      // one period
    {1000, 5, 255, 0.0612, 40},    // the longest maturity the field takes
    {1000, 9, 255, 0.5, 0},        // 50 % a period over 255 periods
    {100, 12, 10, 2.0, 50},        // 200 % a period
    {1000, 3, 30, 0.0011, 25},     // a yield near zero
    {500, 6.5, 120, 0.0391, 28},   // monthly-like long bond
};

TEST(CostOfDebt, YieldGivesBackThePriceTable) {
  for (const Bond& b : kBonds) {
    SCOPED_TRACE(testing::Message() << b.coupon << " % over " << b.periods << " at " << b.yield);
    const long double price = BondPrice(b.par, b.coupon, b.periods, b.yield);
    // The solver: its yield prices the bond at the proceeds to within what
    // the stopping distance allows.
    auto s = calculator::SolveBondYield(b.par, static_cast<double>(price), b.coupon, b.periods);
    ASSERT_EQ(s.outcome, calculator::Outcome::Ok);
    EXPECT_NEAR(s.yield, b.yield, calculator::kYieldTolerance);
    const long double tol = calculator::kYieldTolerance;
    const long double slack = BondPrice(b.par, b.coupon, b.periods, s.yield - tol) -
                              BondPrice(b.par, b.coupon, b.periods, s.yield + tol);
    EXPECT_LE(std::fabs(static_cast<double>(BondPrice(b.par, b.coupon, b.periods, s.yield) - price)),
              static_cast<double>(slack));
    EXPECT_LE(s.steps, 28);  // 100 halved until half of it is below 0.0000005

    // The form, with the price typed.
    char coupon[32], tax[32];
    std::snprintf(coupon, sizeof coupon, "%g", b.coupon);
    std::snprintf(tax, sizeof tax, "%g", b.tax);
    CostRun run(calculator::CostOfDebtForm,
                {Typed(b.par), Typed(price), coupon, std::to_string(b.periods), tax});
    EXPECT_EQ(run.FormText(45, 18, 12), Percent10((1 - b.tax / 100) * b.yield * 100));
  }
}

// Bonds whose after-tax cost lies within a few millionths of a percent of a
// rounding half: the cost shown is the one of the yield solved here (200
// halvings in long double, far past the places shown), on the screen and in
// the report. The first is the issue's: 8.935022 %.
TEST(CostOfDebt, KnownToThePlacesShownBesideARoundingHalf) {
  struct Item {
    const char* proceeds;
    double coupon;
    int periods;
    double tax;
  };
  const Item items[] = {
      {"1251.07", 14.15, 89, 21}, {"924.03", 11.24, 52, 1},  {"1245.91", 9.47, 91, 4},
      {"664.17", 17.52, 111, 1},  {"1400.94", 8.02, 100, 13}, {"1018.85", 4.79, 36, 17},
  };
  for (const Item& c : items) {
    SCOPED_TRACE(c.proceeds);
    const long double proceeds = std::stold(c.proceeds);
    long double low = 0, high = 100;
    for (int k = 0; k < 200; ++k) {
      const long double mid = (low + high) / 2;
      if (BondPrice(1000, c.coupon, c.periods, mid) > proceeds) low = mid;
      else high = mid;
    }
    const long double cost = (1 - c.tax / 100.0L) * low * 100;
    // Beside a half, but not so near that long double could not tell.
    const long double hundredths = cost * 100;
    const long double fromHalf = std::fabs(hundredths - std::floor(hundredths) - 0.5L);
    EXPECT_LT(fromHalf, 5e-3L);
    EXPECT_GT(fromHalf, 1e-9L);
    char shown[32], line[96];
    std::snprintf(shown, sizeof shown, "%10.2Lf %%", cost);
    std::snprintf(line, sizeof line, "            After-tax cost of debt:                %12.2Lf %%", cost);

    char coupon[32], tax[32];
    std::snprintf(coupon, sizeof coupon, "%g", c.coupon);
    std::snprintf(tax, sizeof tax, "%g", c.tax);
    FormDriver run;
    for (const std::string& input : {std::string("1000"), std::string(c.proceeds), std::string(coupon),
                                    std::to_string(c.periods), std::string(tax)})
      TypeLine(run.hp, input);
    run.hp.Press(key::Right);
    run.hp.Press(key::Enter);  // PRINT
    run.Go(calculator::CostOfDebtForm);
    ASSERT_TRUE(run.returned);
    const std::vector<std::string> lines = Lines(run.hp.printed);
    bool printed = false;
    for (const std::string& l : lines) printed = printed || l == line;
    EXPECT_TRUE(printed) << line << "\n" << run.hp.printed;
    CostRun screen(calculator::CostOfDebtForm, {"1000", c.proceeds, coupon, std::to_string(c.periods), tax});
    EXPECT_EQ(screen.FormText(45, 18, 12), shown);
  }
}

struct BadInput {
  const char* name;
  FormFunction form;
  std::vector<std::string> inputs;
  int row;
  const char* shown;  // 12 columns from column 45
};

const BadInput kBadInputs[] = {
    {"bond: no periods", calculator::CostOfDebtForm, {"1000", "960", "9", "0", "40"}, 18, " Undefined  "},
    {"bond: nothing raised", calculator::CostOfDebtForm, {"1000", "0", "9", "20", "40"}, 18, " Not found  "},
    {"bond: raised above par and all coupons (yield below 0)", calculator::CostOfDebtForm,
     {"1000", "2000", "5", "10", "40"}, 18, " Not found  "},
    {"bond: yield above 10,000 % a period", calculator::CostOfDebtForm, {"1000", "1", "20", "5", "40"}, 18,
     " Not found  "},
    {"bond: par 0", calculator::CostOfDebtForm, {"0", "960", "9", "20", "40"}, 18, " Not found  "},
    {"preferred: proceeds 0", calculator::CostOfPreferredForm, {"8.70", "0"}, 14, " Undefined  "},
    {"preferred: beyond the number range", calculator::CostOfPreferredForm, {"1E300", "1E-300"}, 14,
     "  Overflow  "},
    {"constant growth: price 0", calculator::ConstantGrowthForm, {"0", "4", "5"}, 16, " Undefined  "},
    {"new issues: price 0", calculator::NewIssuesForm, {"0", "4", "5", "2"}, 17, " Undefined  "},
    {"new issues: flotation takes the whole price", calculator::NewIssuesForm, {"2", "4", "5", "2"}, 17,
     " Undefined  "},
    {"capm: beyond the number range", calculator::CapmForm, {"0", "1E308", "1E10"}, 16, "  Overflow  "},
    // The difference of the rates is beyond the number range, but with beta 0
    // the cost is the risk-free rate.
    {"capm: extreme rates, beta 0", calculator::CapmForm, {"-1E308", "1E308", "0"}, 16, "-1.00E+308 %"},
};

TEST(CostOfCapitalForms, WhatCannotBeComputedIsNamed) {
  for (const BadInput& c : kBadInputs) {
    SCOPED_TRACE(c.name);
    CostRun run(c.form, c.inputs);
    ASSERT_FALSE(run.returned);
    const std::string shown = c.shown;
    EXPECT_EQ(run.FormText(45, c.row, static_cast<int>(shown.size())), shown);
    EXPECT_EQ(run.FormText(42, 19, 16), "MENU       print");
  }
}

TEST(CostOfDebt, YieldOfZeroIsBelowTheRangeButFound) {
  // A zero-coupon bond sold at par yields 0; at par plus every coupon, a
  // coupon bond too. Above that the yield is negative: not found.
  CostRun zero(calculator::CostOfDebtForm, {"1000", "1000", "0", "10", "40"});
  EXPECT_EQ(zero.FormText(45, 18, 12), "      0.00 %");
  CostRun coupons(calculator::CostOfDebtForm, {"1000", "1500", "5", "10", "40"});
  EXPECT_EQ(coupons.FormText(45, 18, 12), "      0.00 %");
  CostRun above(calculator::CostOfDebtForm, {"1000", "1500.01", "5", "10", "40"});
  EXPECT_EQ(above.FormText(45, 18, 12), " Not found  ");
  auto s = calculator::SolveBondYield(1000, 1000, 0, 10);
  EXPECT_EQ(s.outcome, calculator::Outcome::Ok);
  EXPECT_LE(s.yield, calculator::kLowestYield);
}

TEST(CostOfCapitalForms, PeriodsBeyondEightBitsAreRefused) {
  CostRun run(calculator::CostOfDebtForm, {"1000", "960", "9", "300"});
  EXPECT_EQ(run.FormText(60, 13, 7), "Invalid");
  CostRun again(calculator::CostOfDebtForm, {"1000", "960", "9", "300", "20", "40"});
  EXPECT_EQ(again.FormText(60, 13, 7), "       ");
  EXPECT_EQ(again.FormText(45, 18, 12), "      5.67 %");
}

// WACC cases checked in exact arithmetic: weights and costs in hundredths of
// a percent, so the weighted sum is an integer in millionths of a percent.
struct Wacc {
  int wd, wp;                 // hundredths of a percent
  std::vector<int> costs;     // hundredths, for each source with a proportion, in order
};

std::string Hundredths(long value) {
  char b[32];
  const long size = value < 0 ? -value : value;
  std::snprintf(b, sizeof b, "%s%ld.%02ld", value < 0 ? "-" : "", size / 100, size % 100);
  return b;
}

TEST(WaccForm, WeightedSumTable) {
  const Wacc cases[] = {
      {4000, 1000, {567, 1019, 1300}},
      {4000, 0, {567, 1300}},
      {10000, 0, {650}},
      {0, 0, {1425}},
      {3333, 3333, {610, 900, 1500}},
      {6010, 3990, {700, 1100}},  // common stock takes nothing
      {2500, 2400, {-150, 825, 1733}},
  };
  for (const Wacc& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wd << " " << c.wp);
    const int weights[3] = {c.wd, c.wp, 10000 - c.wd - c.wp};
    std::vector<std::string> inputs = {Hundredths(c.wd), Hundredths(c.wp)};
    long sum = 0;  // millionths of a percent
    size_t next = 0;
    for (int k = 0; k < 3; ++k) {
      if (weights[k] <= 0) continue;
      const int cost = c.costs[next++];
      char typed[32];
      std::snprintf(typed, sizeof typed, "%.2f", cost / 100.0);
      inputs.push_back(typed);
      sum += static_cast<long>(weights[k]) * cost;
    }
    ASSERT_EQ(next, c.costs.size());
    CostRun run(calculator::WaccForm, inputs);
    ASSERT_FALSE(run.returned);
    // Common stock takes the rest, shown without being asked.
    EXPECT_EQ(run.FormText(45, 10, 12), screen_text::AlignRight(Hundredths(weights[2]), 10) + " %");
    const char* costLabels[3] = {"Long-term debt cost:", "Preferred stock cost:", "Common stock cost:"};
    for (int k = 0; k < 3; ++k) {
      const std::string label = costLabels[k];
      EXPECT_EQ(run.FormText(5, 12 + k, static_cast<int>(label.size())),
                weights[k] > 0 ? label : std::string(label.size(), ' '));
      if (weights[k] <= 0) {
        EXPECT_EQ(run.FormText(45, 12 + k, 12), std::string(12, ' '));
      }
    }
    const long rounded = sum >= 0 ? (sum + 5000) / 10000 : -((-sum + 5000) / 10000);
    EXPECT_EQ(run.FormText(45, 16, 12), screen_text::AlignRight(Hundredths(rounded), 10) + " %");
  }
}

TEST(WaccForm, ProportionsThatCannotAddUpTo100AreRefused) {
  // Debt above 100 %, then below 0; preferred taking debt and preferred above
  // 100 together, then below 0: each is refused and asked again.
  CostRun debt(calculator::WaccForm, {"120"});
  EXPECT_EQ(debt.FormText(60, 8, 7), "Invalid");
  EXPECT_EQ(debt.FormText(45, 8, 12), "         %  ");
  CostRun negative(calculator::WaccForm, {"-5"});
  EXPECT_EQ(negative.FormText(60, 8, 7), "Invalid");
  CostRun preferred(calculator::WaccForm, {"40", "70"});
  EXPECT_EQ(preferred.FormText(60, 9, 7), "Invalid");
  EXPECT_EQ(preferred.FormText(45, 8, 12), "     40.00 %");
  CostRun preferredNegative(calculator::WaccForm, {"40", "-10"});
  EXPECT_EQ(preferredNegative.FormText(60, 9, 7), "Invalid");

  CostRun accepted(calculator::WaccForm, {"120", "-5", "40", "70", "-10", "10", "5.67", "10.19", "13"});
  EXPECT_EQ(accepted.FormText(60, 8, 7), "       ");
  EXPECT_EQ(accepted.FormText(60, 9, 7), "       ");
  EXPECT_EQ(accepted.FormText(45, 8, 12), "     40.00 %");
  EXPECT_EQ(accepted.FormText(45, 9, 12), "     10.00 %");
  EXPECT_EQ(accepted.FormText(45, 10, 12), "     50.00 %");
  EXPECT_EQ(accepted.FormText(45, 16, 12), "      9.79 %");
}

// The inputs, then PRINT in the print bar.
struct PrintedRun : FormDriver {
  PrintedRun(FormFunction run, const std::vector<std::string>& inputs) {
    for (const auto& input : inputs) TypeLine(hp, input);
    hp.Press(key::Right);
    hp.Press(key::Enter);
    Go(run);
  }
};

TEST(CostOfCapitalReports, DebtLineByLine) {
  PrintedRun run(calculator::CostOfDebtForm, {"1000", "960", "9", "20", "40"});
  ASSERT_TRUE(run.returned);
  ExpectReport(run.hp.printed,
                      {"                               Cost of Capital",
                       "       Chapter 11                                       Pages 443-466",
                       "",
                       "",
                       "                Long-term debt (bonds)             Page 448",
                       "",
                       "",
                       std::string("            Par value of bond:                    $") + "     1000.00",
                       "",
                       std::string("            Cash inflow from sale (per bond):     $") + "      960.00",
                       "",
                       std::string("            Coupon rate of bond:                   ") + "        9.00 %",
                       "",
                       std::string("            Number of periods to maturity:         ") + "       20",
                       "",
                       std::string("            Tax rate:                              ") + "       40.00 %",
                       "",
                       "",
                       std::string("            After-tax cost of debt:                ") + "        5.67 %",
                       "",
                       ""});
}

TEST(CostOfCapitalReports, DebtWithoutAYield) {
  PrintedRun run(calculator::CostOfDebtForm, {"1000", "0", "9", "20", "40"});
  ASSERT_TRUE(run.returned);
  std::vector<std::string> lines = Lines(run.hp.printed);
  ASSERT_EQ(lines.size(), 8u + 21u);
  EXPECT_EQ(lines[8 + 18], std::string("            After-tax cost of debt:                ") + "   Not found");
}

TEST(CostOfCapitalReports, PreferredLineByLine) {
  PrintedRun run(calculator::CostOfPreferredForm, {"8.70", "85.34"});
  ASSERT_TRUE(run.returned);
  ExpectReport(run.hp.printed,
                      {"                                Cost of Capital",
                       "       Chapter 11                                      Pages 443-466",
                       "",
                       "",
                       "           Preferred stock                           Page 451",
                       "",
                       "",
                       std::string("            Annual per share dividend:            $") + "        8.70",
                       "",
                       std::string("            Cash inflow from sale (per share):    $") + "       85.34",
                       "",
                       "",
                       std::string("            Cost of preferred stock is:            ") + "       10.19 %",
                       "",
                       ""});
}

TEST(CostOfCapitalReports, ConstantGrowthLineByLine) {
  PrintedRun run(calculator::ConstantGrowthForm, {"50", "4", "5"});
  ASSERT_TRUE(run.returned);
  ExpectReport(run.hp.printed,
                      {"                                Cost of Capital",
                       "       Chapter 11                                      Pages 443-466",
                       "",
                       "",
                       "          Constant growth method--common stock         Page 453",
                       "",
                       "",
                       std::string("            Current value of common stock:        $") + "       50.00",
                       "",
                       std::string("            Dividends per share:                  $") + "        4.00",
                       "",
                       std::string("            Growth rate:                           ") + "        5.00 %",
                       "",
                       "",
                       std::string("            Cost of common stock equity:           ") + "       13.00 %",
                       "",
                       ""});
}

TEST(CostOfCapitalReports, CapmLineByLine) {
  PrintedRun run(calculator::CapmForm, {"7", "11", "1.5"});
  ASSERT_TRUE(run.returned);
  ExpectReport(run.hp.printed,
                      {"                              Cost of Capital",
                       "       Chapter 11                                      Pages 443-466",
                       "",
                       "",
                       "          CAPM method--common stock                   Page 454",
                       "",
                       "",
                       std::string("            Risk-free rate of return:              ") + "        7.00 %",
                       "",
                       std::string("            Market rate of return:                 ") + "       11.00 %",
                       "",
                       std::string("            Relevant risk (beta):                  ") + "        1.50",
                       "",
                       "",
                       std::string("            Cost of new common stock equity:       ") + "       13.00 %",
                       "",
                       ""});
}

TEST(CostOfCapitalReports, NewIssuesLineByLine) {
  PrintedRun run(calculator::NewIssuesForm, {"50", "4", "5", "2"});
  ASSERT_TRUE(run.returned);
  ExpectReport(run.hp.printed,
                      {"                               Cost of Capital",
                       "       Chapter 11                                       Pages 443-466",
                       "",
                       "",
                       "            New issues--common stock                   Page 456",
                       "",
                       "",
                       std::string("            Current share value of stock:         $") + "       50.00",
                       "",
                       std::string("            Dividends per share:                  $") + "        4.00",
                       "",
                       std::string("            Growth rate:                           ") + "        5.00 %",
                       "",
                       std::string("            Flotation cost per share:             $") + "        2.00",
                       "",
                       "",
                       std::string("            Cost of new common stock equity:       ") + "       13.33 %",
                       "",
                       ""});
}

TEST(CostOfCapitalReports, WaccLineByLineWithASourceLeftOut) {
  PrintedRun run(calculator::WaccForm, {"40", "0", "5.67", "13"});
  ASSERT_TRUE(run.returned);
  ExpectReport(run.hp.printed,
                      {"                              Cost of Capital",
                       "       Chapter 11                                      Pages 443-466",
                       "",
                       "",
                       "          Weighted average cost of capital            Page 458",
                       "",
                       "",
                       std::string("            Long-term debt proportion:             ") + "       40.00 %",
                       "",
                       std::string("            Preferred stock proportion:            ") + "        0.00 %",
                       "",
                       std::string("            Common stock proportion:               ") + "       60.00 %",
                       "",
                       "",
                       std::string("            Long-term debt cost:                   ") + "        5.67 %",
                       "",
                       std::string("            Preferred stock cost:                  ") + "        0.00 %",
                       "",
                       std::string("            Common stock cost:                     ") + "       13.00 %",
                       "",
                       "",
                       std::string("            Weighted average cost of capital:      ") + "       10.07 %",
                       "",
                       ""});
}

TEST(CostOfCapitalForms, MenuPutsTheScreenUnderTheFormBack) {
  for (FormFunction form : {calculator::CostOfPreferredForm, calculator::WaccForm}) {
    FormDriver run;
    calculator::NormalColours(run.calc);
    run.calc.screen.GotoXY(3, 20);
    run.calc.screen.Write("the menu underneath");
    const auto before = run.hp.screen().Bytes();
    for (const char* input : {"40", "10", "5.67", "10.19", "13"}) TypeLine(run.hp, input);
    run.hp.Press(key::Enter);  // MENU
    run.Go(form);
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(run.hp.screen().Bytes(), before);
    EXPECT_TRUE(run.hp.printed.empty());
  }
}

}  // namespace
}  // namespace calculator_test
