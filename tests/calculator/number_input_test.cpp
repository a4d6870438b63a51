#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculator/choice_bars.h"
#include "calculator/console.h"
#include "calculator/number_input.h"
#include "calculator/real_format.h"
#include "calculator/real_power.h"
#include "calculator_test_support.h"

namespace calculator_test {
namespace {

using calculator::ParseNumberWord;
using calculator::ReadNumber;

TEST(ParseNumberWord, AcceptsDecimalNumbersOnly) {
  struct Case {
    const char* word;
    bool valid;
    double value;
  };
  const Case cases[] = {
      {"12", true, 12},       {"-3.5", true, -3.5},  {"+7", true, 7},
      {"1e3", true, 1000},    {"2.5E-2", true, 0.025}, {"0", true, 0},
      {"1,000", false, 0},    {"$100", false, 0},    {"12%", false, 0},
      {"abc", false, 0},      {"12a", false, 0},     {"1.", false, 0},
      {".5", false, 0},       {"1e", false, 0},      {"--1", false, 0},
      {"1e999", false, 0},    {"", false, 0},        {"1.2.3", false, 0},
  };
  for (const Case& c : cases) {
    double v = -99;
    EXPECT_EQ(ParseNumberWord(c.word, v), c.valid) << c.word;
    if (c.valid) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.word;
    }
  }
}

// Reads one number on work-window row 5 at column 45, as a form field does.
double ReadAtRow5(KitRun& k) {
  calculator::InverseColours(k.calc);
  k.calc.input.inputRow = 5;
  return ReadNumber(k.calc);
}

TEST(ReadNumber, InvalidWordShowsInvalidAtColumn60AndIsAskedAgain) {
  KitRun k;
  TypeLine(k.hp, "1,000");
  EXPECT_THROW(ReadAtRow5(k), platform::ScriptExhausted);
  EXPECT_EQ(k.FormText(60, 5, 7), "Invalid");
  EXPECT_EQ(k.FormAttribute(60, 5), kNormal);
  // The refused text is gone, so the next entry's echo cannot mix with it.
  EXPECT_EQ(k.FormText(45, 5, 5), "     ");
  // The cursor waits at the input's place again.
  EXPECT_EQ(k.hp.screen().cursorColumn(), 45 + 6);
  EXPECT_EQ(k.hp.screen().cursorRow(), 5 + 6);
}

TEST(ReadNumber, NextValidEntryClearsInvalid) {
  KitRun k;
  TypeLine(k.hp, "$100");
  TypeLine(k.hp, "abc");
  TypeLine(k.hp, "100");
  EXPECT_DOUBLE_EQ(ReadAtRow5(k), 100);
  EXPECT_EQ(k.FormText(60, 5, 7), "       ");
  EXPECT_EQ(k.calc.input.inputColumn, 45);
}

TEST(ReadNumber, TwoNumbersOnOneLineFeedTwoInputs) {
  KitRun k;
  TypeLine(k.hp, "12 34");
  EXPECT_DOUBLE_EQ(ReadAtRow5(k), 12);
  k.calc.input.inputRow = 7;
  // No more keys in the script: the second number comes from the typed line.
  EXPECT_DOUBLE_EQ(ReadNumber(k.calc), 34);
  EXPECT_TRUE(k.hp.ScriptEmpty());
}

TEST(ReadNumber, EscClearsTypedTextAndBackspaceDeletesLastCharacter) {
  KitRun k;
  k.hp.Type("999");
  k.hp.Press(key::Esc);
  k.hp.Type("12");
  k.hp.Press(key::Backspace);
  k.hp.Type("3");
  k.hp.Press(key::Right);  // extended keys are not typed
  EXPECT_THROW(ReadAtRow5(k), platform::ScriptExhausted);
  EXPECT_EQ(k.FormText(45, 5, 4), "13  ");
  EXPECT_EQ(k.FormAttribute(45, 5), kInverse);  // echoed in the current colours
  KitRun entered;
  entered.hp.Type("999");
  entered.hp.Press(key::Esc);
  entered.hp.Type("12");
  entered.hp.Press(key::Backspace);
  entered.hp.Type("3");
  entered.hp.Press(key::Right);
  entered.hp.Press(key::Enter);
  EXPECT_DOUBLE_EQ(ReadAtRow5(entered), 13);
}

TEST(ReadNumber, EmptyLinesKeepTheEchoInItsField) {
  KitRun k;
  calculator::WriteAt(k.calc, 25, 2, "Time Value of Money");
  calculator::WriteAt(k.calc, 1, 6, "Number of periods");
  for (int i = 0; i < 20; ++i) k.hp.Press(key::Enter);
  k.hp.Type("  7");
  EXPECT_THROW(ReadAtRow5(k), platform::ScriptExhausted);
  // The next line is typed in the field again, not on the rows below it.
  EXPECT_EQ(k.FormText(45, 5, 3), "  7");
  EXPECT_EQ(k.hp.screen().cursorRow(), 5 + 6);
  EXPECT_EQ(k.FormText(25, 2, 19), "Time Value of Money");
  EXPECT_EQ(k.FormText(1, 6, 17), "Number of periods");
  for (int row = 7; row <= 19; ++row) EXPECT_EQ(k.FormText(1, row, 68), std::string(68, ' ')) << row;
  KitRun entered;
  for (int i = 0; i < 20; ++i) entered.hp.Press(key::Enter);
  TypeLine(entered.hp, "  7");
  EXPECT_DOUBLE_EQ(ReadAtRow5(entered), 7);
}

TEST(ReadNumber, ALineLongerThanTheFieldIsReadWhole) {
  // 23 columns are left from column 45 to the window's edge; the rest of a
  // line is kept, and the echo shows its end without wrapping.
  KitRun k;
  TypeLine(k.hp, "0.750000 480.000 1000000.00");
  EXPECT_DOUBLE_EQ(ReadAtRow5(k), 0.75);
  k.calc.input.inputRow = 7;
  EXPECT_DOUBLE_EQ(ReadNumber(k.calc), 480);
  k.calc.input.inputRow = 9;
  EXPECT_DOUBLE_EQ(ReadNumber(k.calc), 1000000);

  const std::string digits40 = "1234567890123456789012345678901234567890";
  KitRun echo;
  echo.hp.Type(digits40);
  EXPECT_THROW(ReadAtRow5(echo), platform::ScriptExhausted);
  EXPECT_EQ(echo.FormText(45, 5, 23), digits40.substr(40 - 23));
  EXPECT_EQ(echo.FormText(1, 6, 68), std::string(68, ' '));
  EXPECT_EQ(echo.hp.screen().cursorColumn(), 74);  // the window's last column, never past it
  KitRun back;
  back.hp.Type(digits40);
  back.hp.Press(key::Backspace);
  back.hp.Press(key::Backspace);
  EXPECT_THROW(ReadAtRow5(back), platform::ScriptExhausted);
  EXPECT_EQ(back.FormText(45, 5, 24), digits40.substr(38 - 23, 23) + " ");

  KitRun whole;
  TypeLine(whole.hp, digits40);
  EXPECT_DOUBLE_EQ(ReadAtRow5(whole), 1234567890123456789012345678901234567890.0);
}

TEST(ReadNumber, TheBellRingsAtTheLineLimit) {
  KitRun k;
  const std::string full(calculator::kMaxLineLength, '1');
  k.hp.Type(full + "23");
  EXPECT_THROW(ReadAtRow5(k), platform::ScriptExhausted);
  EXPECT_EQ(k.hp.tones.size(), 2u);  // one for each key past the limit
  EXPECT_EQ(k.FormText(45, 5, 23), std::string(23, '1'));
  KitRun entered;
  TypeLine(entered.hp, full);
  EXPECT_DOUBLE_EQ(ReadAtRow5(entered), std::stod(full)) << "a word that just fits is read";
}

// A word that does not fit in the line is not cut to a shorter number: it is
// refused with "Invalid", as long as any of it is left on the line. The
// words before it are read as usual. '\b' is Backspace.
TEST(ReadNumber, AWordPastTheLineLimitIsInvalid) {
  const std::string ones127(calculator::kMaxLineLength, '1');
  const std::string ones126(calculator::kMaxLineLength - 1, '1');
  const std::string ones125(calculator::kMaxLineLength - 2, '1');
  const struct Case {
    const char* name;
    std::string keys;
    std::vector<std::string> read;  // the numbers read before it, as typed
    bool invalid;                   // then "Invalid", or a wait for more
  } cases[] = {
      {"two keys past the limit", ones127 + "23", {}, true},
      {"1 and 199 zeros", "1" + std::string(199, '0'), {}, true},
      {"a word after the last blank", ones126 + " 7", {ones126}, true},
      {"a blank and a word past the limit", ones127 + " 5", {ones127}, true},
      {"after a word that fits", "12 " + std::string(124, '1') + "9", {"12"}, true},
      {"partly deleted", ones127 + "2\b", {}, true},
      {"deleted whole, then typed", ones127 + "2" + std::string(127, '\b') + "8", {"8"}, false},
      {"the lost word deleted", ones126 + " 7\b\b4", {ones125 + "4"}, false},
      {"ESC, then typed", ones127 + "2\x1b" "6", {"6"}, false},
      // A word of two keys past a refused blank is one lost word: the word
      // before it keeps what was typed of it (found by the calculator_line
      // fuzz target, which saw the marks out of order and the first word
      // marked too).
      {"a blank and a longer word past the limit", ones127 + " 99", {ones127}, true},
      {"that word deleted, then typed", ones127 + " 99\b4", {ones126 + "4"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitRun k;
    TypeLine(k.hp, c.keys);
    for (const std::string& number : c.read) EXPECT_DOUBLE_EQ(ReadAtRow5(k), std::stod(number));
    EXPECT_THROW(ReadAtRow5(k), platform::ScriptExhausted);
    EXPECT_EQ(k.FormText(60, 5, 7), c.invalid ? "Invalid" : "       ");
  }
  // Asked again, the next line gives the number.
  KitRun again;
  TypeLine(again.hp, "1" + std::string(199, '0'));
  TypeLine(again.hp, "5");
  EXPECT_DOUBLE_EQ(ReadAtRow5(again), 5);
  EXPECT_EQ(again.hp.tones.size(), 199u - 126u);
  EXPECT_EQ(again.FormText(60, 5, 7), "       ");
}

TEST(ReadNumber, EchoGoesOnceTheNumberIsTaken) {
  // The field's own picture comes back under the typed text, so a line
  // longer than the field leaves no digits beside the value shown.
  KitRun k;
  calculator::InverseColours(k.calc);
  calculator::WriteAt(k.calc, 45, 5, std::string(12, ' '));
  k.hp.Press(key::Enter);  // an empty line first: the echo stays in the field
  TypeLine(k.hp, "1610.51 1000");
  EXPECT_DOUBLE_EQ(ReadAtRow5(k), 1610.51);
  calculator::WriteAt(k.calc, 44, 5, "$" + calculator::FormatReal(1610.51, 10, 2));
  EXPECT_EQ(k.FormText(44, 5, 16), "$   1610.51     ");
  EXPECT_EQ(k.FormAttribute(56, 5), kInverse);  // the blanked field's last column
  EXPECT_EQ(k.FormAttribute(57, 5), kNormal);
  EXPECT_EQ(k.FormText(1, 6, 12), std::string(12, ' '));
  EXPECT_EQ(k.FormAttribute(1, 6), kNormal);
  // A refused entry goes too; "Invalid" stays until a valid one is typed.
  EXPECT_DOUBLE_EQ(ReadNumber(k.calc), 1000);  // 1000 was left on the line
  k.calc.input.inputRow = 7;
  calculator::WriteAt(k.calc, 45, 7, std::string(12, ' '));
  TypeLine(k.hp, "1,000,000,000");
  k.hp.Type("$5");
  EXPECT_THROW(ReadNumber(k.calc), platform::ScriptExhausted);
  EXPECT_EQ(k.FormText(45, 7, 14), "$5            ");
  EXPECT_EQ(k.FormAttribute(57, 7), kNormal);
  EXPECT_EQ(k.FormText(60, 7, 7), "Invalid");
  KitRun again;
  TypeLine(again.hp, "1,000,000,000");
  TypeLine(again.hp, "5");
  EXPECT_DOUBLE_EQ(ReadAtRow5(again), 5);
  EXPECT_EQ(again.FormText(45, 5, 22), std::string(22, ' '));
}

TEST(ReadNumber, InputColumnSetBeforeOneInputIsUsedOnceThenBackTo45) {
  KitRun k;
  k.calc.input.inputColumn = 20;
  k.hp.Type("5");
  EXPECT_THROW(ReadAtRow5(k), platform::ScriptExhausted);
  EXPECT_EQ(k.FormText(20, 5, 1), "5");
  EXPECT_EQ(k.FormText(45, 5, 1), " ");
  KitRun entered;
  entered.calc.input.inputColumn = 20;
  TypeLine(entered.hp, "5");
  EXPECT_DOUBLE_EQ(ReadAtRow5(entered), 5);
  EXPECT_EQ(entered.calc.input.inputColumn, 45);
}

TEST(FieldConventions, MoneyPercentWholeAndPlainFields) {
  KitRun k;
  TypeLine(k.hp, "1234.5 12.5 7.9 3");
  EXPECT_DOUBLE_EQ(calculator::ReadMoneyField(k.calc, 3), 1234.5);
  EXPECT_DOUBLE_EQ(calculator::ReadPercentField(k.calc, 5), 12.5);
  EXPECT_EQ(calculator::ReadWholeField(k.calc, 7), 7);
  EXPECT_DOUBLE_EQ(calculator::ReadPlainField(k.calc, 9), 3);
  EXPECT_EQ(k.FormText(44, 3, 11), "$   1234.50");
  EXPECT_EQ(k.FormText(45, 5, 12), "     12.50 %");
  EXPECT_EQ(k.FormText(45, 7, 7), "      7");
  EXPECT_EQ(k.FormText(45, 9, 10), "      3.00");
  EXPECT_EQ(k.FormAttribute(44, 3), kInverse);
}

// A typed figure whose plain form is wider than its field is shown in the
// exponent form that fits, so it never covers what follows on the row.
TEST(FieldConventions, FiguresWiderThanTheFieldStayInside) {
  KitRun k;
  TypeLine(k.hp, "123456789012 99999999.5 -12345678");
  EXPECT_DOUBLE_EQ(calculator::ReadMoneyField(k.calc, 3), 123456789012.0);
  EXPECT_DOUBLE_EQ(calculator::ReadPercentField(k.calc, 5), 99999999.5);
  EXPECT_DOUBLE_EQ(calculator::ReadPlainField(k.calc, 9), -12345678.0);
  EXPECT_EQ(k.FormText(44, 3, 12), "$1.2346E+11 ");
  EXPECT_EQ(k.FormText(45, 5, 13), "1.0000E+08 % ");
  EXPECT_EQ(k.FormText(45, 9, 11), "-1.235E+07 ");
}

TEST(FieldConventions, WholeNumberOutsideEightBitsIsRefused) {
  KitRun k;
  TypeLine(k.hp, "300");
  TypeLine(k.hp, "-1");
  TypeLine(k.hp, "255");
  EXPECT_EQ(calculator::ReadWholeField(k.calc, 7), 255);
  EXPECT_EQ(k.FormText(45, 7, 7), "    255");
  EXPECT_EQ(k.FormText(60, 7, 7), "       ");
}

TEST(ChoiceBars, ChoosePrintIgnoresEscAndArrowsToggle) {
  KitRun k;
  k.hp.Press(key::Esc);
  k.hp.Press(key::Right);
  k.hp.Press(key::Left);
  k.hp.Press(key::Down);
  k.hp.Press(key::Enter);
  calculator::ChoosePrint(k.calc);
  EXPECT_TRUE(k.calc.choices.printChosen);
  EXPECT_EQ(k.calc.choices.choiceKey, 13);
  // Blanked in the colours last used: the inverse pair of "PRINT".
  EXPECT_EQ(k.FormText(38, 19, 20), std::string(20, ' '));
  EXPECT_EQ(k.FormAttribute(38, 19), kInverse);
}

TEST(ChoiceBars, ChoosePrintShowsMenuOrContinue) {
  KitRun k;
  EXPECT_THROW(calculator::ChoosePrint(k.calc), platform::ScriptExhausted);
  EXPECT_EQ(k.FormText(42, 19, 16), "MENU       print");
  EXPECT_EQ(k.FormAttribute(42, 19), kInverse);
  k.calc.choices.repeatMode = true;
  k.hp.Press(key::Right);
  EXPECT_THROW(calculator::ChoosePrint(k.calc), platform::ScriptExhausted);
  EXPECT_EQ(k.FormText(38, 19, 20), "continue       PRINT");
}

TEST(ChoiceBars, KeysTypedAheadAreNotTakenAsScanCodes) {
  KitRun k;
  k.hp.Queue({key::Enter, key::Enter, key::Char('7'), key::Enter});
  calculator::ChoosePrint(k.calc);
  EXPECT_FALSE(k.calc.choices.printChosen);
  calculator::ChooseReenter(k.calc);
  EXPECT_TRUE(k.calc.choices.firstChosen);
  // The typed-ahead number is still there for the next input.
  k.calc.input.inputRow = 3;
  EXPECT_DOUBLE_EQ(ReadNumber(k.calc), 7);
}

TEST(ChoiceBars, ChooseReenterLeavesAtOnceOnEsc) {
  KitRun k;
  k.hp.Press(key::Left);
  k.hp.Press(key::Esc);
  calculator::ChooseReenter(k.calc);
  EXPECT_EQ(k.calc.choices.choiceKey, 27);
  EXPECT_FALSE(k.calc.choices.firstChosen);
  // Not blanked: the bar stays as it was drawn.
  EXPECT_EQ(k.FormText(38, 19, 30), "continue       RE-ENTER VALUES");
}

TEST(ChoiceBars, ChooseReenterRepeatModeAndEnter) {
  KitRun k;
  k.calc.choices.repeatMode = true;
  EXPECT_THROW(calculator::ChooseReenter(k.calc), platform::ScriptExhausted);
  EXPECT_EQ(k.FormText(38, 19, 30), "    MENU       re-enter values");
  k.hp.Press(key::Enter);
  calculator::ChooseReenter(k.calc);
  EXPECT_TRUE(k.calc.choices.firstChosen);
  EXPECT_EQ(k.FormText(38, 19, 30), std::string(30, ' '));
}

TEST(ChoiceBars, ChooseDisplayAgain) {
  KitRun k;
  k.hp.Press(key::Right);
  k.hp.Press(key::Enter);
  calculator::ChooseDisplayAgain(k.calc);
  EXPECT_FALSE(k.calc.choices.firstChosen);
  k.hp.Press(key::Right);
  k.hp.Press(key::Esc);
  calculator::ChooseDisplayAgain(k.calc);
  EXPECT_EQ(k.calc.choices.choiceKey, 27);
  EXPECT_EQ(k.FormText(38, 19, 28), "continue       DISPLAY AGAIN");
}

TEST(FormatReal, FixedPointWordsAndExponentForm) {
  const double nan = std::nan("");
  const double inf = HUGE_VAL;
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  const Case cases[] = {
      {1610.51, 10, 2, "   1610.51"},  {-2.5, 10, 2, "     -2.50"},
      {-0.001, 10, 2, "      0.00"},   {0.125, 6, 1, "   0.1"},
      {123456789.0, 5, 2, "123456789.00"}, {999999999999.99, 10, 2, "999999999999.99"},
      {2.637e20, 10, 2, "2.6370E+20"}, {-2.637e20, 12, 2, "-2.63700E+20"},
      {1e300, 10, 2, "1.000E+300"},  {nan, 10, 2, " Undefined"},
      {inf, 12, 2, "    Overflow"}, {-inf, 10, 2, "  Overflow"},
      // Decimal halves held a hair low in binary round away from zero.
      {6.855, 10, 2, "      6.86"}, {1652.805, 10, 2, "   1652.81"},
      {-1.005, 10, 2, "     -1.01"}, {2.675, 6, 2, "  2.68"}, {0.125, 6, 2, "  0.13"},
      {2.67499, 6, 2, "  2.67"},
      // A figure that rounds to 1E12 as shown is written as 1E12 is, so that
      // its text read back is written the same (found by the calculator_line
      // fuzz target: "1000000000000.00" came back as "1.000000E+12").
      {999999999999.999, 12, 2, "1.000000E+12"}, {-999999999999.5, 12, 0, "-1.00000E+12"},
      {999999999999.994, 12, 2, "999999999999.99"}, {999999999999.4, 12, 0, "999999999999"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(calculator::FormatReal(c.value, c.width, c.decimals), c.text) << c.value;
}

TEST(RealPower, PositiveBasesOnly) {
  EXPECT_NEAR(calculator::RealPower(2, 3), 8, 1e-12);
  EXPECT_NEAR(calculator::RealPower(1.1, 5), 1.61051, 1e-12);
  EXPECT_NEAR(calculator::RealPower(std::exp(1.0), 0.5), std::exp(0.5), 1e-12);
  EXPECT_TRUE(std::isnan(calculator::RealPower(0, 2)));
  EXPECT_TRUE(std::isnan(calculator::RealPower(-8, 1.0 / 3)));
}

}  // namespace
}  // namespace calculator_test
