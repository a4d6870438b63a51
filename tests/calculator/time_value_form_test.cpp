#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "calculator/forms/time_value_form.h"
#include "calculator/forms/time_value_math.h"
#include "calculator/report.h"
#include "calculator_test_support.h"

namespace calculator_test {
namespace {

// The form run on its own over the headless platform, until it returns or
// waits for a key the script does not have.
struct FormRun : FormDriver {
  // The form is handed over as a function and does not run yet. That happens in Go, so a test can
  // still queue keys after construction.
  FormRun() : FormDriver(calculator::TimeValueForm) {}
};

// A count of zero presses nothing, which ScriptPass relies on when the first option is wanted.
void PressTimes(HeadlessPlatform& hp, platform::KeyEvent k, int times) {
  for (int i = 0; i < times; ++i) hp.Press(k);
}

// Keys of one pass up to the result: the kind (1-3) and the value sought
// chosen from the first option, "Use ->" on present value if asked, each
// input on its own line, continuous compounding for a single payment.
void ScriptPass(HeadlessPlatform& hp, int kind, int find, bool usePresent,
                const std::vector<std::string>& inputs, bool continuous) {
  // Counts from option 1, where the selector of a fresh run starts: kind 3 takes two presses.
  // After RE-ENTER VALUES the selector starts on the earlier choice instead, so this helper suits
  // the first pass of a run.
  PressTimes(hp, key::Right, kind - 1);
  hp.Press(key::Enter);
  PressTimes(hp, key::Right, find - 1);
  hp.Press(key::Enter);
  // The "Use ->" row appears for an ordinary annuity when interest, periods or cash flow is
  // sought. Future value (4) and present value (5) leave nothing to choose, and an Enter sent
  // there would land on the next prompt. In those cases usePresent has no effect.
  if (kind == 2 && find <= 3) {
    if (usePresent) hp.Press(key::Right);
    hp.Press(key::Enter);
  }
  // Inputs go from the top row down, leaving out the value sought: for interest on a single
  // payment they are periods, future value, present value. With an empty list the form is left
  // waiting in its first field.
  for (const auto& input : inputs) TypeLine(hp, input);
  if (kind == 1) {
    // The selector starts on NO, and one Down moves it to YES.
    if (continuous) hp.Press(key::Down);
    hp.Press(key::Enter);
  }
}

// Ten columns with two decimals, as the form shows money after its dollar sign: 999.92 comes out
// with four leading blanks. The text must keep them because the comparison is exact.
std::string Fixed(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%10.2f", v);
  return b;
}

// One row of the table. The meaning of find depends on kind: for a single payment 3 is the future
// value and 4 the present value, while for annuities 3 is the cash flow, 4 the future value and 5
// the present value.
struct Case {
  const char* name;
  int kind, find;
  bool usePresent;
  std::vector<std::string> inputs;
  bool continuous;
  // The result stands on the row of the value sought: 9 for interest, 11 for periods, 13 or 15 for
  // amounts. Row 13 is the future value of a single payment but the payment of an annuity.
  int row;             // row of the result
  // 44 when the text begins with the dollar sign, 45 when it begins in the field itself.
  int column;          // where `result` starts
  // Blanks count on both sides. Those at the end prove that the rest of the field was overwritten,
  // for instance that no unit stays behind after "Undefined".
  std::string result;
  // A null pointer skips the check, which suits single payments since their row 17 holds the
  // compounding question. An empty string still demands a blank row.
  const char* note;    // annuities: the text at (5,17), "" for none
};

// 99 payments of 100 at 10 % are worth 999.92, just short of the 1000.00 of a perpetuity. That
// small gap shows whether the form switches at 100 periods and not at 99. It must be defined
// before the table, whose initialisation reads it.
const double kPv99 = 100 * (1 - std::pow(1.1, -99)) / 0.1;

// The figures can be followed by hand. 1000 at 10 % for 5 periods grows to 1000 x 1.1^5 = 1610.51,
// or to 1000 x e^0.5 = 1648.72 with continuous compounding. Three payments of 100 give 100 x (1 +
// 1.1 + 1.21) = 331.00, and paid at the start of each period 331 x 1.1 = 364.10. From 100 periods
// on an annuity counts as a perpetuity, so a present value of 1000 at 10 % pays 1000 x 0.1 =
// 100.00.
const Case kCases[] = {
    // Single payment.
    {"fv", 1, 3, false, {"10", "5", "1000"}, false, 13, 44, "$   1610.51", nullptr},
    {"fv continuous", 1, 3, false, {"10", "5", "1000"}, true, 13, 44, "$   1648.72", nullptr},
    {"interest", 1, 1, false, {"5", "1610.51", "1000"}, false, 9, 45, "     10.00 %", nullptr},
    {"interest continuous", 1, 1, false, {"5", "1648.72", "1000"}, true, 9, 45, "     10.00 %", nullptr},
    {"periods", 1, 2, false, {"10", "1610.51", "1000"}, false, 11, 45, "      5.00  periods", nullptr},
    {"periods continuous", 1, 2, false, {"10", "1648.72", "1000"}, true, 11, 45, "      5.00  periods", nullptr},
    {"pv", 1, 4, false, {"10", "5", "1610.51"}, false, 15, 44, "$   1000.00", nullptr},
    {"pv continuous", 1, 4, false, {"10", "5", "1648.72"}, true, 15, 44, "$   1000.00", nullptr},
    {"interest pv 0", 1, 1, false, {"5", "100", "0"}, false, 9, 45, " Undefined  ", nullptr},
    {"interest signs differ", 1, 1, false, {"5", "-100", "100"}, false, 9, 45, " Undefined  ", nullptr},
    {"interest 0 periods", 1, 1, false, {"0", "200", "100"}, false, 9, 45, " Undefined  ", nullptr},
    {"fv rate -100", 1, 3, false, {"-100", "5", "1000"}, false, 13, 44, "$      0.00", nullptr},
    {"pv rate -100", 1, 4, false, {"-100", "5", "1000"}, false, 15, 45, " Undefined", nullptr},
    // (1 - 0.999)^-1000 is far beyond the number range: not a formula out of bounds.
    {"pv overflow", 1, 4, false, {"-99.9", "1000", "1"}, false, 15, 45, "  Overflow", nullptr},
    // FV / PV = 1E-600 underflows, its logarithm does not: ln(1E-600) / ln(1.1).
    {"periods of a tiny ratio", 1, 2, false, {"10", "1E-300", "1E300"}, false, 11, 45,
     " -14495.31  periods", nullptr},
    {"periods rate 0", 1, 2, false, {"0", "200", "100"}, false, 11, 45, " Undefined         ", nullptr},
    {"periods continuous rate 0", 1, 2, false, {"0", "200", "100"}, true, 11, 45, " Undefined", nullptr},
    {"fv overflow", 1, 3, false, {"100000", "200", "1"}, false, 13, 45, "  Overflow", nullptr},
    // Ordinary annuity.
    {"annuity fv", 2, 4, false, {"10", "3", "100"}, false, 15, 44, "$    331.00", ""},
    {"annuity pv 99", 2, 5, false, {"10", "99", "100"}, false, 15, 44, "$" + Fixed(kPv99), ""},
    {"annuity pv perpetuity", 2, 5, false, {"10", "100", "100"}, false, 15, 44, "$   1000.00",
     "Perpetuities on page 142"},
    {"cash flow perpetuity fv", 2, 3, false, {"10", "100", "5000"}, false, 13, 44, "$      0.00",
     "Need present value to compute perpetuity."},
    {"cash flow perpetuity pv", 2, 3, true, {"10", "100", "1000"}, false, 13, 44, "$    100.00",
     "Perpetuities on page 142."},
    {"cash flow fv", 2, 3, false, {"10", "3", "331"}, false, 13, 44, "$    100.00", "Amortization on page 138."},
    {"cash flow pv", 2, 3, true, {"10", "3", "248.69"}, false, 13, 44, "$    100.00", "Amortization on page 138."},
    {"interest fv", 2, 1, false, {"3", "100", "331"}, false, 9, 45, "     10.00 %",
     "Interest/Growth rates on page 140."},
    {"interest pv", 2, 1, true, {"3", "100", "248.69"}, false, 9, 45, "     10.00 %",
     "Interest/Growth rates on page 140."},
    {"interest at 0 %", 2, 1, false, {"3", "100", "300"}, false, 9, 45, "      0.00 %",
     "Interest/Growth rates on page 140."},
    {"interest 50 % over 99 periods", 2, 1, false,
     {"99", "1", std::to_string((std::pow(1.5, 99) - 1) / 0.5)}, false, 9, 45, "     50.00 %",
     "Interest/Growth rates on page 140."},
    {"interest 1 % over 360 periods", 2, 1, false,
     {"360", "100", std::to_string(100 * (std::pow(1.01, 360) - 1) / 0.01)}, false, 9, 45, "      1.00 %",
     "Interest/Growth rates on page 140."},
    {"interest cannot converge", 2, 1, false, {"3", "100", "-331"}, false, 9, 45, " Not found  ",
     "Interest/Growth rates on page 140."},
    {"interest payment 0", 2, 1, false, {"3", "0", "331"}, false, 9, 45, " Undefined  ",
     "Interest/Growth rates on page 140."},
    {"periods fv", 2, 2, false, {"10", "100", "331"}, false, 11, 45, "      3.00  periods", ""},
    {"periods pv", 2, 2, true, {"10", "100", "248.685"}, false, 11, 45, "      3.00  periods", ""},
    {"periods pv too large", 2, 2, true, {"10", "100", "2000"}, false, 11, 45, " Undefined", ""},
    // At 0 % the payments just add up: n x PMT, PV / n, FV / n, FV / PMT.
    {"fv rate 0", 2, 4, false, {"0", "3", "100"}, false, 15, 44, "$    300.00", ""},
    {"pv rate 0", 2, 5, false, {"0", "3", "100"}, false, 15, 44, "$    300.00", ""},
    {"pv perpetuity rate 0", 2, 5, false, {"0", "100", "100"}, false, 15, 44, "$  10000.00",
     "Perpetuities on page 142"},
    {"cash flow fv rate 0", 2, 3, false, {"0", "4", "1000"}, false, 13, 44, "$    250.00",
     "Amortization on page 138."},
    {"cash flow pv rate 0", 2, 3, true, {"0", "4", "1000"}, false, 13, 44, "$    250.00",
     "Amortization on page 138."},
    {"periods rate 0", 2, 2, false, {"0", "100", "300"}, false, 11, 45, "      3.00  periods", ""},
    // 1E6 x ((1 + 1E-12)^480 - 1) / 1E-12 = 480,000,000.11496 exactly (rational arithmetic);
    // too wide for the field's 10 columns, it is shown in exponent form there.
    {"fv at a tiny rate", 2, 4, false, {"1E-10", "480", "1000000"}, false, 15, 44, "$4.8000E+08   ", ""},
    // At -100 % only the last payment of an ordinary annuity is left.
    {"fv rate -100", 2, 4, false, {"-100", "3", "100"}, false, 15, 44, "$    100.00", ""},
    // Annuity due.
    {"due fv", 3, 4, false, {"10", "3", "100"}, false, 15, 44, "$    364.10", ""},
    {"due interest", 3, 1, false, {"3", "100", "364.1"}, false, 9, 45, "     10.00 %",
     "Interest/Growth rates on page 140."},
    {"due periods", 3, 2, false, {"10", "100", "364.1"}, false, 11, 45, "      3.00  periods", ""},
    {"due cash flow", 3, 3, false, {"10", "3", "364.1"}, false, 13, 44, "$    100.00", "Amortization on page 138."},
    {"due cash flow rate 0", 3, 3, false, {"0", "4", "1000"}, false, 13, 44, "$    250.00",
     "Amortization on page 138."},
    {"due fv rate 0", 3, 4, false, {"0", "4", "250"}, false, 15, 44, "$   1000.00", ""},
    {"due cash flow perpetuity", 3, 3, false, {"10", "120", "364.1"}, false, 13, 44, "$      0.00",
     "Need present value to compute perpetuity."},
};

TEST(TimeValueForm, ResultsAndNotesTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new form for each row, so that no choice or figure of the previous case carries over.
    FormRun run;
    ScriptPass(run.hp, c.kind, c.find, c.usePresent, c.inputs, c.continuous);
    run.Go();
    // The script stops at the print bar, so a form that has returned took some key differently
    // from what was meant. The screen checks below would then say little.
    ASSERT_FALSE(run.returned);
    EXPECT_EQ(run.FormText(1, c.row, 13), "Calculated ->");
    // Reads at most 19 columns, the width of a number followed by "periods".
    EXPECT_EQ(run.FormText(c.column, c.row, static_cast<int>(c.result.size() > 19 ? 19 : c.result.size())),
              c.result.substr(0, 19));
    // Tested at column 45, the start of the value field, since a money result begins one column
    // earlier with its dollar sign.
    EXPECT_EQ(run.FormAttribute(45, c.row), kInverse);
    if (c.note) {
      std::string note = c.note;
      // Padding to 45 columns makes leftovers of a longer text fail as well. A note must not
      // exceed 45 characters: the unsigned subtraction would wrap around and the string
      // constructor would throw.
      EXPECT_EQ(run.FormText(5, 17, 45), note + std::string(45 - note.size(), ' '));
    }
    // Waiting in the print bar, in its repeat-mode wording.
    EXPECT_EQ(run.FormText(38, 19, 20), "CONTINUE       print");
  }
}

// Chooses ordinary annuity, then interest, and stops in the "Use ->" row, so three selectors are
// on screen together.
TEST(TimeValueForm, HeadingSelectorsAndLabels) {
  FormRun run;
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);
  run.hp.Press(key::Enter);
  run.Go();
  EXPECT_EQ(run.FormText(25, 2, 19), "Time Value of Money");
  EXPECT_EQ(run.FormText(57, 1, 9), "Chapter 4");
  EXPECT_EQ(run.FormText(55, 2, 13), "Pages 109-142");
  // The current option is shown in capitals as well as inverse. Capitals take the same width, so
  // the columns checked here hold whichever option is current.
  EXPECT_EQ(run.FormText(1, 4, 68), "Present/Future Value of  single payment ORDINARY ANNUITY annuity due");
  EXPECT_EQ(run.FormAttribute(41, 4), kInverse);
  EXPECT_EQ(run.FormAttribute(26, 4), kNormal);
  EXPECT_EQ(run.FormText(1, 6, 67), " Find ->  INTEREST  periods  cash flow  future value  present value");
  EXPECT_EQ(run.FormText(1, 7, 52), "       Use ->      FUTURE VALUE        present value");
  EXPECT_EQ(run.FormAttribute(20, 7), kInverse);
}

// A single payment has no cash flow, so its "Find ->" row offers four options in wider spacing,
// and row 13 carries the future value instead of the payment.
TEST(TimeValueForm, LabelsOfEachKind) {
  FormRun single;
  single.hp.Press(key::Enter);
  single.hp.Press(key::Right);
  single.hp.Press(key::Right);
  single.hp.Press(key::Enter);
  single.Go();
  EXPECT_EQ(single.FormText(1, 6, 64), "    Find ->    interest   periods   FUTURE VALUE   present value");
  EXPECT_EQ(single.FormText(1, 9, 39), "              Interest rate per period:");
  EXPECT_EQ(single.FormText(1, 11, 39), "              Number of periods (t):   ");
  EXPECT_EQ(single.FormText(1, 13, 39), "              Future value (at time t):");
  EXPECT_EQ(single.FormText(1, 15, 39), "              Present value:           ");
  EXPECT_EQ(single.FormText(1, 17, 39), "              Continuous compounding?: ");
  // The first input waits at column 45 in a blanked inverse field.
  EXPECT_EQ(single.FormText(45, 9, 12), std::string(12, ' '));
  // Column 56 is the last of the twelve columns from 45, so the inverse field is seen to reach its
  // full width.
  EXPECT_EQ(single.FormAttribute(56, 9), kInverse);
  EXPECT_EQ(single.hp.screen().cursorColumn(), 45 + 6);

  FormRun annuity;
  // No inputs: the form waits for the interest rate with its labels already drawn, which is enough
  // to read them.
  ScriptPass(annuity.hp, 2, 5, false, {}, false);
  annuity.Go();
  EXPECT_EQ(annuity.FormText(1, 13, 39), "              Payment per period:      ");
  EXPECT_EQ(annuity.FormText(1, 15, 39), "              Present value:           ");
  EXPECT_EQ(annuity.FormText(1, 7, 40), std::string(40, ' '));  // no "Use ->" row
}

// For this kind the known amount can only be the future value, so there is nothing to ask in a
// "Use ->" row. The fifth option is missing too, which is why Up from the first one has to arrive
// at the fourth.
TEST(TimeValueForm, AnnuityDueOffersNoPresentValueAndNoUseRow) {
  FormRun run;
  run.hp.Press(key::Left);  // single payment -> annuity due, wrapping
  run.hp.Press(key::Enter);
  run.hp.Press(key::Up);  // interest -> future value, wrapping within 1..4
  run.hp.Press(key::Enter);
  run.Go();
  // The blanks at the end cover the place where "present value" stands for an ordinary annuity.
  EXPECT_EQ(run.FormText(1, 6, 67), " Find ->  interest  periods  cash flow  FUTURE VALUE               ");
  EXPECT_EQ(run.FormText(1, 7, 40), std::string(40, ' '));
  EXPECT_EQ(run.FormText(1, 15, 39), "              Future value (at time t):");
}

// 5.9 periods become 5 before the calculation, not just on screen: 1000 x 1.1^5 is 1610.51,
// whereas 5.9 periods would give about 1754.76.
TEST(TimeValueForm, FractionOfPeriodsIsDropped) {
  FormRun run;
  ScriptPass(run.hp, 1, 3, false, {"10", "5.9", "1000"}, false);
  run.Go();
  EXPECT_EQ(run.FormText(45, 11, 19), "      5.00  periods");
  EXPECT_EQ(run.FormText(44, 13, 11), "$   1610.51");
  EXPECT_EQ(run.FormText(45, 9, 12), "     10.00 %");
  EXPECT_EQ(run.FormText(44, 15, 11), "$   1000.00");
  EXPECT_EQ(run.FormText(44, 17, 8), "NO   yes");
}

// One typed line serves periods, future value and present value in the order they are asked. The
// Enter that follows must therefore reach the compounding selector, and (1610.51 / 1000)^(1/5) - 1
// gives the 10 %.
TEST(TimeValueForm, SeveralNumbersOnOneLineFillSeveralFields) {
  FormRun run;
  ScriptPass(run.hp, 1, 1, false, {"5 1610.51 1000"}, false);
  run.Go();
  EXPECT_EQ(run.FormText(45, 11, 19), "      5.00  periods");
  EXPECT_EQ(run.FormText(44, 13, 11), "$   1610.51");
  EXPECT_EQ(run.FormText(44, 15, 11), "$   1000.00");
  EXPECT_EQ(run.FormText(45, 9, 12), "     10.00 %");
}

// A thousands comma makes the entry invalid; it is not read as 1.
TEST(TimeValueForm, InvalidEntryIsAskedAgain) {
  FormRun run;
  ScriptPass(run.hp, 1, 3, false, {"10", "5", "1,000"}, false);
  run.Go();
  // The closing Enter of ScriptPass lands on the field being asked again, and the mark is still
  // there afterwards.
  EXPECT_EQ(run.FormText(60, 15, 7), "Invalid");
  TypeLine(run.hp, "1000");
  run.hp.Press(key::Enter);
  FormRun again;
  // The correction goes in as a fourth line after the refused one. Once it is accepted the mark
  // must be gone and the result is the usual one.
  ScriptPass(again.hp, 1, 3, false, {"10", "5", "1,000", "1000"}, false);
  again.Go();
  EXPECT_EQ(again.FormText(60, 15, 7), "       ");
  EXPECT_EQ(again.FormText(44, 13, 11), "$   1610.51");
}

// The first pass uses the present value, which makes the reset visible: kind and value sought are
// offered as they were left, but "Use ->" is back on its first option.
TEST(TimeValueForm, ReenterKeepsChoicesButUseStartsOnFutureValue) {
  FormRun run;
  ScriptPass(run.hp, 2, 3, true, {"10", "3", "248.69"}, false);
  run.hp.Press(key::Enter);  // CONTINUE
  run.hp.Press(key::Right);  // RE-ENTER VALUES
  run.hp.Press(key::Enter);
  // Enter alone is enough because the selector starts on the earlier choice. Had it gone back to
  // the first option, this key would have taken single payment.
  run.hp.Press(key::Enter);  // the kind stays ordinary annuity
  run.hp.Press(key::Enter);  // the value sought stays cash flow
  run.Go();
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.FormText(41, 4, 16), "ORDINARY ANNUITY");
  EXPECT_EQ(run.FormText(30, 6, 9), "CASH FLOW");
  EXPECT_EQ(run.FormText(20, 7, 12), "FUTURE VALUE");
  EXPECT_EQ(run.FormText(40, 7, 13), "present value");
  EXPECT_EQ(run.FormText(1, 13, 13), std::string(13, ' '));  // the body was cleared
}

// choiceKey tells the caller how the form was left: 27, the code of ESC, from the selectors tried
// here, but 32 when ESC is pressed in the last bar.
TEST(TimeValueForm, WaysOut) {
  FormRun escKind;
  escKind.hp.Press(key::Esc);
  escKind.Go();
  EXPECT_TRUE(escKind.returned);
  EXPECT_EQ(escKind.calc.choices.choiceKey, 27);

  FormRun escUse;
  escUse.hp.Press(key::Right);
  escUse.hp.Press(key::Enter);
  escUse.hp.Press(key::Enter);
  // The third selector, "Use ->", reached through ordinary annuity and interest, lets ESC leave
  // just as the first one does.
  escUse.hp.Press(key::Esc);
  escUse.Go();
  EXPECT_TRUE(escUse.returned);
  EXPECT_EQ(escUse.calc.choices.choiceKey, 27);

  FormRun escBar;
  ScriptPass(escBar.hp, 1, 3, false, {"10", "5", "1000"}, false);
  escBar.hp.Press(key::Esc);  // ignored by the print bar
  // CONTINUE goes on without printing, hence the empty printout below. The next ESC meets the
  // following bar, which does accept it.
  escBar.hp.Press(key::Enter);
  escBar.hp.Press(key::Esc);
  escBar.Go();
  EXPECT_TRUE(escBar.returned);
  EXPECT_EQ(escBar.calc.choices.choiceKey, 32);
  EXPECT_TRUE(escBar.hp.printed.empty());

  // ESC in the continuous compounding selector does nothing.
  FormRun escInside;
  // Spelled out because ScriptPass would close the compounding selector itself, leaving no room
  // for the ESC keys.
  escInside.hp.Press(key::Enter);
  escInside.hp.Press(key::Right);
  escInside.hp.Press(key::Right);
  escInside.hp.Press(key::Enter);
  for (const char* input : {"10", "5", "1000"}) TypeLine(escInside.hp, input);
  escInside.hp.Press(key::Esc);
  escInside.hp.Press(key::Down);
  // Pressed while YES is current: it must neither leave the form nor put the choice back to NO.
  // The 1648.72 below proves that YES was used, as NO would give 1610.51.
  escInside.hp.Press(key::Esc);
  escInside.hp.Press(key::Enter);
  escInside.Go();
  EXPECT_FALSE(escInside.returned);
  EXPECT_EQ(escInside.FormText(44, 17, 8), "no   YES");
  EXPECT_EQ(escInside.FormText(44, 13, 11), "$   1648.72");
}

// A pass to the print bar, PRINT, then MENU.
void PrintAndLeave(FormRun& run) {
  // The print bar starts on CONTINUE with PRINT to its right. After printing, the next bar starts
  // on MENU, so a plain Enter leaves.
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);
  run.hp.Press(key::Enter);
  run.Go();
  // A fatal check in a helper ends only the helper. The calling test goes on and still compares
  // the printout.
  ASSERT_TRUE(run.returned);
}

// Continuous compounding adds a line of its own to the report. An entered rate is printed as
// "10.00%", without the blank that a calculated one has before the sign.
TEST(TimeValueReport, SinglePaymentLineByLine) {
  FormRun run;
  ScriptPass(run.hp, 1, 3, false, {"10", "5", "1000"}, true);
  PrintAndLeave(run);
  ExpectReport(run.hp.printed,
               {"                               Time Value of Money",
                "",
                "           Chapter 4              Single payment            Pages 109-142",
                "",
                "",
                "                       Interest rate per period:          10.00%",
                "",
                "                       Number of periods (t):              5.00",
                "",
                "        Calculated ->  Future value (at time t):  $     1648.72",
                "",
                "                       Present value:             $     1000.00",
                "",
                "                       Continuous compounding used.",
                "",
                "",
                ""});
}

// The value sought keeps its usual place in the report and is marked with "Calculated ->". The
// note on page 140 follows directly under it, where the screen has it on row 17. The page range
// also differs from that of a single payment.
TEST(TimeValueReport, AnnuityInterestLineByLine) {
  FormRun run;
  ScriptPass(run.hp, 2, 1, false, {"3", "100", "331"}, false);
  PrintAndLeave(run);
  ExpectReport(run.hp.printed,
               {"                               Time Value of Money",
                "",
                "           Chapter 4            Ordinary annuity            Pages 120-142",
                "",
                "",
                "        Calculated ->  Interest rate per period:          10.00 %",
                "                    Interest/Growth rates on page 140.",
                "",
                "                       Number of periods (t):              3.00",
                "",
                "                       Payment per period:        $      100.00",
                "",
                "                       Future value (at time t):  $      331.00",
                "",
                "",
                "",
                "",
                ""});
}

// At 100 periods the annuity is a perpetuity, whose payment cannot be found from a future value,
// so 0.00 stands for "no answer". The report prints two notes here, while the form shows just the
// second.
TEST(TimeValueReport, PerpetuityPaymentNeedsPresentValue) {
  FormRun run;
  ScriptPass(run.hp, 2, 3, false, {"10", "100", "5000"}, false);
  PrintAndLeave(run);
  ExpectReport(run.hp.printed,
               {"                               Time Value of Money",
                "",
                "           Chapter 4            Ordinary annuity            Pages 120-142",
                "",
                "",
                "                       Interest rate per period:          10.00%",
                "",
                "                       Number of periods (t):            100.00",
                "",
                "        Calculated ->  Payment per period:        $        0.00",
                "                    Perpetuities on page 142.",
                "                    Need present value to compute perpetuity.",
                "",
                "                       Future value (at time t):  $     5000.00",
                "",
                "",
                "",
                "",
                ""});
}

// No rate turns three payments of 100 into -331. The report must carry the word the form shows,
// set to the right in the number's place.
TEST(TimeValueReport, WordInPlaceOfAResultThatCannotBeComputed) {
  FormRun run;
  ScriptPass(run.hp, 2, 1, false, {"3", "100", "-331"}, false);
  PrintAndLeave(run);
  std::vector<std::string> lines = Lines(run.hp.printed);
  // Guards the fixed index below, which would otherwise read past the end of a short printout.
  ASSERT_GT(lines.size(), 13u);
  // The calculated rate is five lines below the title, as in the annuity report above, which puts
  // the title at index 8.
  EXPECT_EQ(lines[13], "        Calculated ->  Interest rate per period:      Not found");
  // Starts at the title. A value that is not a number or is infinite would be printed as "nan" or
  // "inf", so neither may turn up anywhere from there on.
  for (size_t i = 8; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].find("nan"), std::string::npos) << lines[i];
    EXPECT_EQ(lines[i].find("inf"), std::string::npos) << lines[i];
  }
}

// Prints twice in one run. The second pass feeds the first result back in: 1610.51 / 1.1^5 =
// 1000.00.
TEST(TimeValueReport, ReportsFollowEachOtherOnePerPrint) {
  FormRun run;
  ScriptPass(run.hp, 1, 3, false, {"10", "5", "1000"}, false);
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);  // PRINT
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);  // RE-ENTER VALUES
  run.hp.Press(key::Enter);  // single payment again
  // One press is enough because the selector still stands on future value from the first pass.
  run.hp.Press(key::Right);  // future value -> present value
  run.hp.Press(key::Enter);
  for (const char* input : {"10", "5", "1610.51"}) TypeLine(run.hp, input);
  run.hp.Press(key::Enter);  // no continuous compounding
  run.hp.Press(key::Right);
  run.hp.Press(key::Enter);
  run.hp.Press(key::Enter);
  run.Go();
  ASSERT_TRUE(run.returned);
  std::vector<std::string> lines = Lines(run.hp.printed);
  // Exactly two reports of 24 lines, so the second can be addressed by adding 24 to an index of
  // the first.
  ASSERT_EQ(lines.size(), 2 * 24u);
  EXPECT_EQ(lines[17], "        Calculated ->  Future value (at time t):  $     1610.51");
  // The same amount is now an input, so the "Calculated ->" mark must have moved to the present
  // value.
  EXPECT_EQ(lines[24 + 17], "                       Future value (at time t):  $     1610.51");
  EXPECT_EQ(lines[24 + 19], "        Calculated ->  Present value:             $     1000.00");
}

TEST(AnnuityRate, NewtonIterationFromTenPercent) {
  using calculator::AnnuityFactorKind;
  // 3.31 is 1 + 1.1 + 1.21, the value of three payments of 1 at 10 %. The solver takes and returns
  // rates as fractions, unlike the form's state, which holds percent.
  auto at10 = calculator::SolveAnnuityRate(AnnuityFactorKind::FutureOrdinary, 3.31, 3);
  EXPECT_TRUE(at10.converged);
  EXPECT_NEAR(at10.rate, 0.10, 1e-9);
  EXPECT_LE(at10.iterations, 2);  // starts at the answer: one step to confirm it

  struct Item {
    AnnuityFactorKind kind;
    double rate, n;
  };
  // The last group has targets far from the factor at the starting rate: 245 periods at 60 % give
  // a factor around 1E50, against around 1E11 at 10 %.
  const Item cases[] = {{AnnuityFactorKind::FutureOrdinary, 0.005, 1},
                        {AnnuityFactorKind::FutureDue, 0.5, 99},
                        {AnnuityFactorKind::Present, 0.5, 99},
                        {AnnuityFactorKind::Present, 0.005, 60},
                        {AnnuityFactorKind::FutureOrdinary, 0.25, 40},
                        {AnnuityFactorKind::Present, -0.05, 10},
                        // Long annuities: monthly over 30 and 40 years, and a high
                        // rate over many periods, far from the start at 10 %.
                        {AnnuityFactorKind::FutureOrdinary, 0.01, 360},
                        {AnnuityFactorKind::FutureOrdinary, 0.027, 480},
                        {AnnuityFactorKind::FutureOrdinary, 0.34, 244},
                        {AnnuityFactorKind::FutureDue, 0.6, 245},
                        {AnnuityFactorKind::FutureDue, 0.001, 1000},
                        {AnnuityFactorKind::Present, 0.005, 360}};
  for (const Item& c : cases) {
    // A round trip: the factor is computed from a known rate and the solver has to find that rate
    // again, so no target needs to be worked out by hand.
    double target = calculator::AnnuityFactor(c.kind, c.rate, c.n);
    auto s = calculator::SolveAnnuityRate(c.kind, target, c.n);
    // With a constant factor the slope is 0 and a Newton step has nothing to divide by, so
    // reporting failure is the right outcome.
    if (c.kind == AnnuityFactorKind::FutureOrdinary && c.n == 1) {
      EXPECT_FALSE(s.converged);  // one period: the factor is 1 at every rate
      continue;
    }
    EXPECT_TRUE(s.converged) << c.rate << " " << c.n;
    // 1e-6 as a fraction is 0.0001 percentage points, well below the two decimals the form shows.
    EXPECT_NEAR(s.rate, c.rate, 1e-6) << c.rate << " " << c.n;
  }
}

TEST(AnnuityRate, NoRateGivesUpWithinTheStepLimit) {
  using calculator::AnnuityFactorKind;
  // With g = 1 + rate the factor is 1 + g + g^2, which is never below 0.75, so -3.31 and 0.5 have
  // no solution. 1.0 needs g = 0 or g = -1, that is -100 % or -200 %, and these do not count as an
  // answer either.
  for (double target : {-3.31, 1.0, 0.5}) {
    auto s = calculator::SolveAnnuityRate(AnnuityFactorKind::FutureOrdinary, target, 3);
    EXPECT_FALSE(s.converged) << target;
    // A search without a solution has to stop by its step count, or the form would hang on such
    // figures.
    EXPECT_LE(s.iterations, calculator::kMaxRateSteps) << target;
  }
}

// The annuity factor less the target at the growth factor w = a / kHalfPlaces,
// times a positive number, in exact integers (payment and value in cents,
// the payment above 0): ordinary annuity, future value given, n ≥ 2:
// sum_{k<n} w^k - V/P; annuity due: sum_{1..n} w^k - V/P; present value
// given: (sum_{1..n} w^-k - V/P) w^n.
constexpr long long kHalfPlaces = 20000;  // w in steps of half of 0.01 %
enum class Given { OrdinaryPresent, OrdinaryFuture, DueFuture };
__int128 ExactSign(Given given, long long paymentCents, long long valueCents, int n, long long a) {
  const __int128 d = kHalfPlaces;
  auto power = [](__int128 b, int e) {
    __int128 r = 1;
    for (int k = 0; k < e; ++k) r *= b;
    return r;
  };
  __int128 v = 0;
  switch (given) {
    case Given::OrdinaryFuture:
      for (int k = 0; k < n; ++k) v += power(a, k) * power(d, n - 1 - k);
      v = v * paymentCents - valueCents * power(d, n - 1);
      break;
    case Given::DueFuture:
      for (int k = 1; k <= n; ++k) v += power(a, k) * power(d, n - k);
      v = v * paymentCents - valueCents * power(d, n);
      break;
    case Given::OrdinaryPresent:
      for (int k = 1; k <= n; ++k) v += power(a, n - k) * power(d, k);
      v = v * paymentCents - valueCents * power(a, n);
      break;
  }
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// The rate (hundredths of a percent) that the annuity's rate rounds to, from
// -100.00 % up to 100.00 %: the one whose rounding interval holds the sign
// change (the factor only rises or only falls with w). Found by walking the
// intervals' ends, w = 0 (-100 %) first; false when none holds it or an end
// is a root (a rate exactly at a rounding half).
bool ExactRateFigure(Given given, long long paymentCents, long long valueCents, int n, long long& hundredths) {
  __int128 previous = ExactSign(given, paymentCents, valueCents, n, 0);
  if (previous == 0) return false;  // exactly -100 %, no rate above it
  for (long long s = -10000; s <= 10000; ++s) {
    const long long a = kHalfPlaces + 2 * s + 1;  // the interval of s ends here
    const __int128 sign = ExactSign(given, paymentCents, valueCents, n, a);
    if (sign == 0) return false;
    if (sign != previous) {
      hundredths = s;
      return true;
    }
  }
  return false;
}

// The annuity rate near -100 %: ordinary annuities with the present or the
// future value given and annuities due, payments of 1, 100 and 12,345.67
// over 1 to 3 periods, values from rates of -99 % to -99.99 % rounded to
// cents. The rate shown is the rate of the typed figures rounded to its two
// places, solved above in exact integers.
TEST(AnnuityRate, NearMinus100PercentRightToTheLastPlace) {
  const long long payments[] = {100, 10000, 1234567};
  const long double rates[] = {-99.0L, -99.9L, -99.95L, -99.99L};
  int checked = 0;
  for (Given given : {Given::OrdinaryPresent, Given::OrdinaryFuture, Given::DueFuture}) {
    for (long long paymentCents : payments) {
      for (int n = 1; n <= 3; ++n) {
        // One period of an ordinary annuity is worth its payment at every rate.
        if (given == Given::OrdinaryFuture && n == 1) continue;
        for (long double rate : rates) {
          const long double w = 1 + rate / 100;
          long double factor = 0;
          for (int k = 1; k <= n; ++k)
            factor += given == Given::OrdinaryPresent ? std::pow(w, -k)
                      : given == Given::DueFuture     ? std::pow(w, k)
                                                      : std::pow(w, k - 1);
          const long long valueCents = std::llround(factor * static_cast<long double>(paymentCents));
          long long hundredths = 0;
          if (!ExactRateFigure(given, paymentCents, valueCents, n, hundredths)) continue;
          SCOPED_TRACE(testing::Message() << static_cast<int>(given) << " payment " << CentsText(paymentCents, 0)
                                          << " n " << n << " value " << CentsText(valueCents, 0));
          FormRun run;
          ScriptPass(run.hp, given == Given::DueFuture ? 3 : 2, 1, given == Given::OrdinaryPresent,
                     {std::to_string(n), CentsText(paymentCents, 0), CentsText(valueCents, 0)}, false);
          run.Go();
          EXPECT_EQ(run.FormText(45, 9, 12), Fixed(static_cast<double>(hundredths) / 100) + " %");
          ++checked;
        }
      }
    }
  }
  EXPECT_GE(checked, 70);
}

// The cases of the issue, as worked examples: rates at or below -99.9 %.
TEST(AnnuityRate, NearMinus100PercentWorkedExamples) {
  struct Item {
    int kind;
    bool usePresent;
    std::vector<std::string> inputs;  // periods, payment, value
    const char* shown;
  };
  const Item items[] = {
      {2, true, {"2", "1", "1001000"}, "    -99.90 %"},     // 1000 + 1000^2 = 1,001,000
      {2, true, {"2", "1", "100010000"}, "    -99.99 %"},   // 10^4 + 10^8
      {2, false, {"2", "100", "100.10"}, "    -99.90 %"},   // 100 + 100 x 0.001
      {3, false, {"1", "100", "0.01"}, "    -99.99 %"},     // 100 x 0.0001
      {2, true, {"1", "100", "1000000"}, "    -99.99 %"},   // 100 / 0.0001
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.inputs[2]);
    FormRun run;
    ScriptPass(run.hp, item.kind, 1, item.usePresent, item.inputs, false);
    run.Go();
    EXPECT_EQ(run.FormText(45, 9, 12), item.shown);
  }
}

// The annuity values against their definition, summed term by term in long
// double (no subtraction, so nothing cancels): every value the form shows
// must hold 11 significant digits, at tiny rates too.
TEST(TimeValueMath, AnnuityValuesHoldElevenDigits) {
  using calculator::ComputeTimeValue;
  using calculator::Outcome;
  // In percent, as typed into the form. The tiny rates are the hard ones: (1 + x)^n - 1 subtracts
  // two nearly equal numbers there and loses digits if computed directly.
  const double rates[] = {1e-10, 1e-6, 0.01, 0.5, 12, 50, -5};
  const double periods[] = {1, 12, 99, 480};
  for (double rate : rates) {
    for (double n : periods) {
      // The long double divisor keeps the reference more precise than the double values under
      // test, where that type is wider.
      const long double x = rate / 100.0L;
      long double future = 0, present = 0, growth = 1;
      for (int j = 0; j < n; ++j) {
        // Added before growth is multiplied, because the last payment earns no interest; the
        // present value comes after it, as the first payment is one period away. For three periods
        // at 10 % this gives 3.31 and 2.48685.
        future += growth;
        growth *= 1 + x;
        present += 1 / growth;
      }
      calculator::TimeValueState fv;
      fv.flowKind = 2;
      fv.findWhat = 4;
      fv.rate = rate;
      fv.periods = n;
      fv.payment = 1000000;
      ASSERT_EQ(ComputeTimeValue(fv), Outcome::Ok) << rate << " " << n;
      // Dividing by the reference turns the tolerance into a relative one, so the same limit suits
      // one period and 480.
      EXPECT_NEAR(fv.futureValue / (1000000 * future), 1, 1e-11) << rate << " " << n;
      calculator::TimeValueState due = fv;
      due.flowKind = 3;
      ASSERT_EQ(ComputeTimeValue(due), Outcome::Ok);
      // Each payment of an annuity due earns one period more, hence the extra factor 1 + x.
      EXPECT_NEAR(due.futureValue / (1000000 * future * (1 + x)), 1, 1e-11) << rate << " " << n;
      if (n < 100) {  // from 100 periods on the form takes the perpetuity
        calculator::TimeValueState pv = fv;
        pv.findWhat = 5;
        ASSERT_EQ(ComputeTimeValue(pv), Outcome::Ok);
        EXPECT_NEAR(pv.presentValue / (1000000 * present), 1, 1e-11) << rate << " " << n;
        calculator::TimeValueState payment = pv;
        // The reverse direction: the present value of payments of 1000000 goes in and that payment
        // must come out. knownIsFuture has to be false for the present value to be the amount
        // used.
        payment.findWhat = 3;
        payment.knownIsFuture = false;
        // Rounding to double costs about 1e-16 of the value, far too little to disturb the 1e-11
        // limit.
        payment.presentValue = 1000000 * static_cast<double>(present);
        ASSERT_EQ(ComputeTimeValue(payment), Outcome::Ok);
        EXPECT_NEAR(payment.payment / 1000000, 1, 1e-11) << rate << " " << n;
      }
    }
  }
}

}  // namespace
}  // namespace calculator_test
