// The calculator's whole screens against their golden files
// (tests/golden/calculator/): every menu, and every form's first screen and
// its result for a set of figures, reached from the program's start as a
// user reaches them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator_test_support.h"
#include "tests/support/golden.h"

namespace calculator_test {
namespace {

// One step of a script: a key, or a line typed and Enter.
struct Step {
  bool line = false;
  platform::KeyEvent k;
  std::string text;
};
Step K(platform::KeyEvent k) { return {false, k, ""}; }
Step L(const std::string& text) { return {true, {}, text}; }
std::vector<Step> Lines(const std::vector<std::string>& texts) {
  std::vector<Step> steps;
  for (const auto& t : texts) steps.push_back(L(t));
  return steps;
}
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// From the credit screen to the item of each menu level: its position in
// that menu (0 first), chosen with Down and Enter.
std::vector<Step> To(std::vector<int> items) {
  std::vector<Step> steps;
  for (int item : items) {
    for (int i = 0; i < item; ++i) steps.push_back(K(key::Down));
    steps.push_back(K(key::Enter));
  }
  return steps;
}

void ExpectScreen(const std::string& name, const std::vector<Step>& steps) {
  SCOPED_TRACE(name);
  ProgramRun run;
  run.hp.Press(key::Char(' '));  // past the credit screen
  for (const Step& s : steps) {
    if (s.line) TypeLine(run.hp, s.text);
    else run.hp.Press(s.k);
  }
  run.Go();
  ASSERT_FALSE(run.ended);
  EXPECT_TRUE(golden::Matches(run.hp.screen(), "calculator/" + name));
}

TEST(CalculatorGoldenScreens, EveryMenu) {
  // The main menu as the program starts: MainMenu.ScreenRowByRow.
  ExpectScreen("main_menu_cost_of_capital", {K(key::Up)});
  ExpectScreen("time_value_menu", To({0}));
  ExpectScreen("valuation_menu", To({1}));
  ExpectScreen("financial_ratios_menu", To({2}));
  ExpectScreen("individual_ratios_menu", To({2, 1}));
  ExpectScreen("cash_flows_menu", To({4}));
  ExpectScreen("cost_of_capital_menu", To({6}));
  ExpectScreen("common_stock_menu", To({6, 2}));
}

struct Form {
  const char* name;
  std::vector<int> path;
  std::vector<Step> figures;  // up to the result
};

const std::vector<Form>& Forms() {
  const std::vector<Step> enter = {K(key::Enter)};
  static const std::vector<Form> forms = {
      {"single_payment_future_value", {0, 0},
       {K(key::Enter), K(key::Right), K(key::Right), K(key::Enter), L("10"), L("5"), L("1000"),
        K(key::Enter)}},
      {"mixed_stream", {0, 1}, std::vector<Step>{K(key::Enter)} + Lines({"10", "3", "100", "200", "300"}) + enter},
      {"bonds", {1, 0}, Lines({"1000", "10", "10", "12"}) + enter},
      {"common_stock_valuation", {1, 1}, Lines({"1.5", "15", "7"})},
      {"all_ratios", {2, 0},
       Lines({"84250.50", "51230.25", "47300", "1250", "17400.75", "2125.45", "35", "800"}) + enter +
           Lines({"9150.30", "11800", "31640.80", "52300", "90125.45"}) + enter +
           Lines({"6125.90", "15420.35", "2500", "25000", "48760.10", "12500.7", "18.75"}) + enter},
      {"cash_budget", {3},
       Lines({"1", "1000", "500"}) + enter + Lines({"40.00"}) + enter + Lines({"25.00"}) + enter +
           Lines({"10000", "100", "8000", "200"}) + enter},
      {"initial_investment", {4, 0},
       Lines({"10000", "500", "40", "40", "1000"}) + enter + Lines({"5000", "2000", "3000"}) + enter},
      {"relevant_cash_flows", {4, 1},
       Lines({"10000", "500", "40", "40", "1000"}) + enter + Lines({"5000", "2000", "3000"}) + enter +
           Lines({"1", "5"}) + enter + Lines({"8000", "3000", "100"}) + enter + Lines({"6000", "2500", "100"}) +
           enter + Lines({"4000", "1000"}) + enter},
      {"capital_budgeting_techniques", {5}, Lines({"10", "1000", "1"}) + enter + Lines({"1100"}) + enter},
      {"cost_of_debt", {6, 0}, Lines({"1000", "960", "9", "20", "40"})},
      {"cost_of_preferred_stock", {6, 1}, Lines({"8.70", "85.34"})},
      {"constant_growth", {6, 2, 0}, Lines({"50", "4", "5"})},
      {"capm", {6, 2, 1}, Lines({"7", "11", "1.5"})},
      {"new_issues", {6, 2, 2}, Lines({"50", "4", "5", "2"})},
      {"wacc", {6, 3}, Lines({"40", "10", "5.67", "10.19", "13"})},
      {"wmcc", {6, 4},
       Lines({"40", "0", "2", "1"}) + enter + Lines({"400000", "5.6", "8.4"}) + enter + Lines({"12"}) + enter},
  };
  return forms;
}

TEST(CalculatorGoldenScreens, EveryFormsFirstScreenAndResult) {
  for (const Form& f : Forms()) {
    ExpectScreen(std::string(f.name) + "_first", To(f.path));
    ExpectScreen(std::string(f.name) + "_result", To(f.path) + f.figures);
  }
}

// The nineteen single-ratio forms of the Individual Ratios menu (ratio
// numbers 2 to 20), each with its figures.
TEST(CalculatorGoldenScreens, EveryIndividualRatioFirstScreenAndResult) {
  const std::vector<std::vector<std::string>> figures = {
      {"5000", "2000"},        {"5000", "2000"},       {"5000", "2000", "1000"},
      {"51230.25", "11800"},   {"1000", "36000"},      {"6125.90", "47300"},
      {"84250.50", "52300"},   {"84250.50", "90125.45"}, {"90125.45", "48760.10"},
      {"25000", "41365.35"},   {"-1500.75", "2125.45"}, {"200", "20", "30", "10", "0", "50"},
      {"84250.50", "51230.25"}, {"15619.50", "84250.50"}, {"8771.13", "84250.50"},
      {"8771.13", "90125.45"}, {"8771.13", "41365.35"}, {"1000", "400.9"},
      {"7971.13", "12500", "18.75"}};
  for (int item = 0; item < 19; ++item) {
    const std::string name = "individual_ratio_" + std::to_string(item + 2);
    ExpectScreen(name + "_first", To({2, 1, item}));
    ExpectScreen(name + "_result", To({2, 1, item}) + Lines(figures[item]));
  }
}

}  // namespace
}  // namespace calculator_test
