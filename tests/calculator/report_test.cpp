// A report the printer does not take: a one-line notice on the bottom row
// for a moment, then the screen as it was and the form going on.
#include <gtest/gtest.h>

#include "calculator/console.h"
#include "calculator/forms/time_value_form.h"
#include "calculator/report.h"
#include "calculator_test_support.h"

namespace calculator_test {
namespace {

const std::string kNoticeRow =
    std::string(9, ' ') + "Printer not ready: LPT1.TXT could not be written." + std::string(10, ' ');

// Characters of a row of a screen from column `from` to `to` (ASCII here).
std::string Cells(const platform::Screen& screen, int row, int from, int to) {
  std::string text;
  for (int col = from; col <= to; ++col) text += static_cast<char>(screen.At(col, row).character);
  return text;
}

TEST(PrinterNotReady, NoticeOnceForTheReportThenTheScreenAsItWas) {
  KitRun k;
  calculator::WriteAt(k.calc, 1, 19, "bottom row of the form");
  const platform::SavedScreen before = k.hp.screen().Save();
  k.hp.printerReady = false;

  calculator::PrintHeader(k.calc);
  calculator::PrintLine(k.calc, "a line of the report");
  calculator::PrintText(k.calc, "the rest\n");

  ASSERT_EQ(k.hp.timedWaitScreens.size(), 1u) << "one notice for the whole report";
  const platform::Screen& shown = k.hp.timedWaitScreens[0];
  EXPECT_EQ(Cells(shown, 25, 7, 74), kNoticeRow);
  for (int col = 7; col <= 74; ++col) EXPECT_EQ(shown.At(col, 25).attribute, kInverse) << col;
  EXPECT_EQ(shown.RowText(24), k.hp.Row(24)) << "only the bottom row changes";
  EXPECT_EQ(k.hp.timedWaitMilliseconds[0], calculator::kPrinterNoticeMilliseconds);
  EXPECT_EQ(k.hp.screen().Save(), before);
  EXPECT_EQ(k.hp.screen().attribute(), kNormal);
  EXPECT_TRUE(k.hp.printed.empty());

  // The next report starts afresh: printed when the printer is back ...
  k.hp.printerReady = true;
  calculator::PrintHeader(k.calc);
  calculator::PrintLine(k.calc, "next");
  EXPECT_EQ(k.hp.timedWaitScreens.size(), 1u);
  EXPECT_EQ(k.hp.printed.substr(k.hp.printed.size() - 5), "next\n");
  // ... and noticed again when it is not.
  k.hp.printerReady = false;
  calculator::PrintHeader(k.calc);
  EXPECT_EQ(k.hp.timedWaitScreens.size(), 2u);
}

TEST(PrinterNotReady, TheFormGoesOnAndKeepsItsKeys) {
  // Single payment, future value of 1000 at 10 % for 5 periods; PRINT, then
  // MENU: the same keys as with a working printer.
  KitRun k;
  k.hp.printerReady = false;
  k.hp.Press(key::Enter);
  k.hp.Press(key::Right);
  k.hp.Press(key::Right);
  k.hp.Press(key::Enter);
  for (const char* input : {"10", "5", "1000"}) TypeLine(k.hp, input);
  k.hp.Press(key::Enter);
  k.hp.Press(key::Right);
  k.hp.Press(key::Enter);  // PRINT
  k.hp.Press(key::Enter);  // MENU
  calculator::TimeValueForm(k.calc);
  EXPECT_TRUE(k.hp.ScriptEmpty());
  ASSERT_EQ(k.hp.timedWaitScreens.size(), 1u);
  EXPECT_EQ(Cells(k.hp.timedWaitScreens[0], 25, 7, 74), kNoticeRow);
  EXPECT_EQ(Cells(k.hp.timedWaitScreens[0], 19, 50, 60), "$   1610.51")
      << "the result stays in view under the notice";
  EXPECT_TRUE(k.hp.printed.empty());
}

}  // namespace
}  // namespace calculator_test
