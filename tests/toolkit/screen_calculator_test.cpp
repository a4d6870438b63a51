#include "toolkit/screen_calculator.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "toolkit/display.h"
#include "toolkit/key_reader.h"

namespace {

using platform::HeadlessPlatform;

struct CalculatorFixture : testing::Test {
  HeadlessPlatform hp;
  toolkit::Toolkit tk{hp};
  void SetUp() override {
    hp.SetExtendedPrefix(27);
    toolkit::InitDisplay(tk);
  }
  // Opens the calculator, presses each key on its own, and returns the display
  // field (columns 2-19 of row 8) as it was when ESC closed it.
  std::string Run(std::string_view keys) {
    for (char c : keys) hp.Press(platform::key::Char(c));
    hp.Press(platform::key::Esc);
    toolkit::DrawCalculator(tk);
    toolkit::RunScreenCalculator(tk);
    return hp.Text(2, 8, 18);
  }
};

TEST_F(CalculatorFixture, KeySequences) {
  struct Case {
    const char* keys;
    const char* display;  // columns 2-19 of row 8
  };
  const Case cases[] = {
      {"7+=", "                7."},  // an empty display reads as 0
      {"1/3=", "          0.333333"},
      {"2+3=", "                5."},
      {"2+3=4", "                 4"},      // a digit after '=' starts a new number
      {"2+3*4=", "               12."},     // an operator does not carry out the pending one
      {"2+3=*4=", "               20."},    // chaining goes through '='
      {"2+3==", "               10."},      // '=' again repeats the operation
      {"2P10=", "             1024."},
      {"5-8=", "               -3."},
      {"12.5*2=", "               25."},
      {"1.2.3+1=", "                1."},   // two points read as 0
      {"C", "                  "},
      {"5/0=", "             Error"},
      {"0-2=P.5=", "             Error"},   // negative base, fractional exponent
      {"0-1=SC0PR=", "M            Error"},  // 0 to the power -1
      {"9=", "                9."},         // no operator pending: the number itself
      {"99999999999*99999999999=", "      99999999999."},  // clamped
      {"1234567890123456789", "123456789012345678"},    // 18 characters at most
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    toolkit::ResetCalculator(tk.calculator);
    EXPECT_EQ(Run(c.keys), c.display);
  }
}

TEST_F(CalculatorFixture, ThirdTimesThreeKeepsSevenDecimals) {
  toolkit::ResetCalculator(tk.calculator);
  EXPECT_EQ(Run("1/3="), "          0.333333");
  EXPECT_EQ(Run("*3="), "          0.999999");
  EXPECT_DOUBLE_EQ(tk.calculator.calcAccumulator, 0.9999999);
}

TEST_F(CalculatorFixture, StateSurvivesClosingAndOperatorUsesOldAccumulator) {
  toolkit::ResetCalculator(tk.calculator);
  Run("4+1=");  // accumulator 5, display "5."
  EXPECT_EQ(Run("12"), "              5.12");  // a new opening does not clear the display
  EXPECT_EQ(Run(""), "              5.12");
  // '+' right after opening keeps the old accumulator 5 instead of taking
  // 5.12, so 5 + 2 = 7.
  EXPECT_EQ(Run("+2="), "                7.");
}

TEST_F(CalculatorFixture, MemoryIndicator) {
  toolkit::ResetCalculator(tk.calculator);
  Run("S");  // storing an empty display still shows "M"
  EXPECT_EQ(hp.Text(2, 8, 1), "M");
  EXPECT_TRUE(tk.calculator.calcMemory.empty());
  // At the next opening "M" is shown only when the memory is not empty.
  Run("");
  EXPECT_EQ(hp.Text(2, 8, 1), " ");
  Run("42S");
  Run("C9+R=");
  EXPECT_EQ(hp.Text(2, 8, 1), "M");
  EXPECT_EQ(hp.Text(2, 8, 18), "M              51.");
  EXPECT_EQ(hp.screen().At(2, 8).attribute, toolkit::ComposeAttribute(tk, 1, 7, 3, 0, 0));
}

TEST_F(CalculatorFixture, EighteenCharactersOverwriteTheIndicatorColumn) {
  toolkit::ResetCalculator(tk.calculator);
  EXPECT_EQ(Run("123456789012345678"), "123456789012345678");
}

TEST_F(CalculatorFixture, KeysTypedTogetherAreLostAndNoneLeftWaiting) {
  toolkit::ResetCalculator(tk.calculator);
  hp.Queue({platform::key::Char('1'), platform::key::Char('2')});  // both lost
  hp.Press(platform::key::Char('3'));
  hp.Press(platform::key::F1);  // an extended key is ignored
  hp.Queue({platform::key::Esc, platform::key::Char('x')});  // lost with the ESC...
  hp.Press(platform::key::Esc);
  hp.Press(platform::key::Char('q'));  // ...and closing leaves no key waiting
  toolkit::DrawCalculator(tk);
  toolkit::RunScreenCalculator(tk);
  EXPECT_EQ(hp.Text(2, 8, 18), "                 3");
  EXPECT_FALSE(hp.KeyWaiting());
}

TEST_F(CalculatorFixture, PopupGivesScreenBackUnchanged) {
  toolkit::WriteAt(tk, 3, 10, "some text under the calculator");
  tk.screen.SetCursorAbsolute(40, 12);
  auto before = tk.screen.Save();
  hp.Type("12+3=");
  hp.Press(platform::key::Esc);
  toolkit::ShowPopup(tk, toolkit::Popup::Calculator);
  EXPECT_EQ(tk.screen.Save(), before);
  EXPECT_TRUE(tk.screen.cursorVisible());
  EXPECT_DOUBLE_EQ(tk.calculator.calcAccumulator, 15);
}

TEST_F(CalculatorFixture, Picture) {
  toolkit::DrawCalculator(tk);
  EXPECT_EQ(hp.Text(1, 7, 20), "╔══════════════════╗");
  EXPECT_EQ(hp.Text(1, 11, 20), "║ │7││8││9│ │+││C│ ║");
  EXPECT_EQ(hp.Text(1, 20, 20), "║ │0││.││=│ │/││R│ ║");
  EXPECT_EQ(hp.Text(1, 21, 20), "║ └─┘└─┘└─┘ └─┘└─┘ ║");
  EXPECT_EQ(hp.Text(1, 23, 20), "║PRESS ESC TO EXIT ║");
  EXPECT_EQ(hp.Text(1, 24, 20), "╚══════════════════╝");
}

}  // namespace
