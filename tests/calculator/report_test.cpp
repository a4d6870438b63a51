// A report the printer does not take: a one-line notice on the bottom row
// for a moment, then the screen as it was and the form going on.
#include <gtest/gtest.h>

#include "calculator/console.h"
#include "calculator/forms/cost_of_capital_forms.h"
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

  calculator::PrintReport(k.calc, "a line of the report\nthe rest\n");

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
  calculator::PrintReport(k.calc, "next\n");
  EXPECT_EQ(k.hp.timedWaitScreens.size(), 1u);
  EXPECT_EQ(k.hp.printed.substr(k.hp.printed.size() - 5), "next\n");
  // ... and noticed again when it is not.
  k.hp.printerReady = false;
  calculator::PrintReport(k.calc, "again\n");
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

// A report reaches the printer in one piece, heading and all, so that the
// printer can take it whole or not at all; refused, it leaves nothing and
// gives one notice. The time value form prints by itself, the other forms
// through the shared print bar.
TEST(PrintedReport, OnePieceWholeOrNothing) {
  const std::string heading = "\n\n" + std::string(21, ' ') + calculator::kTextbookTitle +
                              "\n                          The Talvor Disk - version 6.0\n" +
                              std::string(31, ' ') + calculator::kAuthorName + "\n\n\n\n";
  struct Case {
    const char* name;
    std::function<void(HeadlessPlatform&)> keys;
    void (*form)(calculator::Calculator&);
    const char* lastLine;
  };
  const Case cases[] = {
      {"time value",
       [](HeadlessPlatform& hp) {
         hp.Press(key::Enter);
         hp.Press(key::Right);
         hp.Press(key::Right);
         hp.Press(key::Enter);
         for (const char* input : {"10", "5", "1000"}) TypeLine(hp, input);
         hp.Press(key::Enter);
         hp.Press(key::Right);
         hp.Press(key::Enter);  // PRINT
         hp.Press(key::Enter);  // MENU
       },
       calculator::TimeValueForm, "1610.51"},
      {"cost of debt",
       [](HeadlessPlatform& hp) {
         for (const char* input : {"1000", "960", "9", "20", "40"}) TypeLine(hp, input);
         hp.Press(key::Right);
         hp.Press(key::Enter);  // PRINT
       },
       calculator::CostOfDebtForm, "5.67 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool ready : {true, false}) {
      FormDriver run;
      run.hp.printerReady = ready;
      c.keys(run.hp);
      run.Go(c.form);
      ASSERT_TRUE(run.returned);
      EXPECT_EQ(run.hp.printCalls, 1);
      EXPECT_EQ(run.hp.timedWaitScreens.size(), ready ? 0u : 1u);
      if (ready) {
        EXPECT_EQ(run.hp.printed.substr(0, heading.size()), heading);
        EXPECT_NE(run.hp.printed.find(c.lastLine), std::string::npos);
      } else {
        EXPECT_TRUE(run.hp.printed.empty());
      }
    }
  }
}

}  // namespace
}  // namespace calculator_test
