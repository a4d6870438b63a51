// The tutor's whole screens against their golden files (tests/golden/tutor/):
// every menu, the help and calculator pop-ups, and one problem of each
// family from a fixed starting number, at its question, its result panel
// and its solution detail, where a whole picture says more than rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tutor_runs.h"

namespace {

namespace key = platform::key;
using Keys = std::vector<platform::KeyEvent>;

// Letters typed one by one, then `then`.
Keys Typed(const std::string& letters, Keys then = {}) {
  Keys keys;
  for (char c : letters) keys.push_back(key::Char(c));
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}

struct Screen {
  const char* name;
  Keys keys;
};

void ExpectScreens(const std::vector<Screen>& screens) {
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    tutor_test::TutorRun run(1234, s.keys);
    ASSERT_FALSE(run.ended);
    EXPECT_TRUE(golden::Matches(run.hp.screen(), std::string("tutor/") + s.name));
  }
}

TEST(TutorGoldenScreens, EveryMenu) {
  ExpectScreens({
      // The master menu as the tutor starts: TutorMenus.MasterMenuScreen.
      {"time_value_menu", Typed("A")},
      {"valuation_menu", Typed("B")},
      {"analysis_menu", Typed("C")},
      {"liquidity_menu", Typed("CA")},
      {"activity_menu", Typed("CB")},
      {"debt_menu", Typed("CC")},
      {"profitability_menu", Typed("CD")},
      {"capital_budgeting_menu", Typed("D")},
      {"cost_of_capital_menu", Typed("E")},
      {"master_menu_bar_moved", {key::Down, key::Down}},
  });
}

TEST(TutorGoldenScreens, HelpAndCalculatorPopUps) {
  ExpectScreens({
      {"help", {key::F1}},
      {"calculator", {key::F2}},
      {"calculator_figures", {key::F2, key::Char('1'), key::Char('2'), key::Char('+'), key::Char('3'),
                              key::Char('=')}},
  });
}

TEST(TutorGoldenScreens, AProblemOfEachFamily) {
  ExpectScreens({
      {"future_value_question", Typed("AA")},
      {"future_value_result", Typed("AA", Typed("100", {key::Enter}))},
      {"future_value_detail", Typed("AA", Typed("100", {key::Enter, key::Char('Y')}))},
      {"bond_valuation_question", Typed("BA")},
      {"bond_valuation_result", Typed("BA", Typed("100", {key::Enter}))},
      {"current_ratio_question", Typed("CAA")},
      {"current_ratio_result", Typed("CAA", Typed("1", {key::Enter}))},
      {"initial_investment_question", Typed("DA")},
      {"initial_investment_result", Typed("DA", Typed("100", {key::Enter}))},
      {"net_present_value_question", Typed("DE")},
      {"net_present_value_result", Typed("DE", Typed("100", {key::Enter}))},
      {"cost_of_debt_question", Typed("EA")},
      {"cost_of_debt_result", Typed("EA", Typed("5", {key::Enter}))},
  });
}

}  // namespace
