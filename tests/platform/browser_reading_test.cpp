// What a screen reader is told about screens drawn as the programs draw them:
// a menu whose bar moves, a form with a choice bar and an input field, a new
// screen, rows that change.
#include "platform/browser/browser_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::CellRun;
using platform::Screen;

void WriteAt(Screen& screen, int column, int row, uint8_t attribute, const std::string& text) {
  screen.SetAttribute(attribute);
  screen.GotoXY(column, row);
  screen.Write(text);
}

// A menu in a box, white on blue, with the bar (blue on grey) on item `bar`.
Screen Menu(int bar) {
  Screen screen;
  screen.SetCursorVisible(false);
  screen.SetAttribute(0x1F);
  screen.ClearWindow();
  WriteAt(screen, 3, 1, 0x1F, "┌──── MASTER  MENU ────┐");
  const char* items[] = {"TALVOR TUTOR", "TALVOR DISK", "QUIT"};
  for (int i = 0; i < 3; ++i) {
    WriteAt(screen, 3, 2 + i, 0x1F, "│");
    std::string item = std::string(" ") + items[i];
    item.resize(22, ' ');
    WriteAt(screen, 4, 2 + i, i + 1 == bar ? 0x71 : 0x1F, item);
    WriteAt(screen, 26, 2 + i, 0x1F, "│");
  }
  WriteAt(screen, 3, 5, 0x1F, "└──────────────────────┘");
  WriteAt(screen, 30, 2, 0x1F, bar == 1 ? "Drills with random data." : "Your own figures.");
  return screen;
}

TEST(BrowserReading, SpokenTextLeavesOutLinesAndFillAndRunsOfBlanks) {
  const std::pair<const char*, const char*> cases[] = {
      {"║  Interest   rate: ║", "Interest rate:"},
      {"┌──── MENU ────┐", "MENU"},
      {"YOUR ANSWER 12\xC2\xB7\xC2\xB7\xC2\xB7", "YOUR ANSWER 12"},  // the fill · is silent
      {"░▒▓█ 6 * 7 = 42", "6 * 7 = 42"},
      {"   ", ""},
      {"π → ↑", "π → ↑"},
  };
  for (const auto& [shown, spoken] : cases) {
    Screen screen;
    screen.GotoXY(1, 4);
    screen.Write(shown);
    EXPECT_EQ(platform::SpokenText(screen.Cells(), CellRun{4, 1, 80}), spoken) << shown;
  }
}

TEST(BrowserReading, AMovedBarIsSaidAsTheSelectedItemAlone) {
  Screen first = Menu(1);
  Screen second = Menu(2);
  EXPECT_EQ(platform::FindHighlights(first), (std::vector<CellRun>{{2, 4, 25}}));
  platform::ScreenReading reading = platform::ReadScreen(first.Cells(), second);
  EXPECT_EQ(reading.changes, "TALVOR DISK");  // not the description beside it
  EXPECT_EQ(reading.highlighted, "Highlighted: TALVOR DISK");
  EXPECT_EQ(reading.cursor, "");
  // Back up: the first item again; nothing more when nothing changed.
  EXPECT_EQ(platform::ReadScreen(second.Cells(), first).changes, "TALVOR TUTOR");
  EXPECT_EQ(platform::ReadScreen(first.Cells(), first).changes, "");
  EXPECT_EQ(platform::ReadScreen(first.Cells(), first).highlighted, "Highlighted: TALVOR TUTOR");
}

// And its last line, where the keys to go on are named.
TEST(BrowserReading, ANewScreenIsSaidAsItsTitleAndFirstLinesWithTheHighlightedItems) {
  Screen blank;
  Screen menu = Menu(1);
  WriteAt(menu, 1, 10, 0x1F, "line 10");
  WriteAt(menu, 1, 20, 0x1F, "line 20");
  platform::ScreenReading reading = platform::ReadScreen(blank.Cells(), menu);
  EXPECT_EQ(reading.changes,
            "MASTER MENU\nTALVOR TUTOR Drills with random data.\nTALVOR DISK\nQUIT\nline 10\nline 20\n"
            "Highlighted: TALVOR TUTOR");
}

TEST(BrowserReading, ALargePopUpIsSaidWithoutTheRowsBesideIt) {
  Screen before = Menu(1);
  for (int row = 6; row <= 20; ++row) WriteAt(before, 1, row, 0x1F, "DESCRIPTION TEXT OF ROW " + std::to_string(row));
  Screen after = before;
  WriteAt(after, 1, 5, 0x70, "╔══════════════════╗");
  for (int row = 6; row <= 18; ++row) WriteAt(after, 1, row, 0x70, "║                  ║");
  WriteAt(after, 3, 6, 0x70, "CALCULATOR");
  WriteAt(after, 3, 7, 0x70, "0.");
  WriteAt(after, 3, 9, 0x70, "7 8 9 + C");
  WriteAt(after, 1, 19, 0x70, "╚══════════════════╝");
  EXPECT_EQ(platform::ReadScreen(before.Cells(), after).changes,
            "CALCULATOR\n0.\n7 8 9 + C\nHighlighted: TALVOR TUTOR");
}

// A form: a choice bar (blue on cyan in a cyan on blue row) above an input
// field in the same colours as the bar, with the cursor in the field.
Screen Form(const std::string& typed) {
  Screen screen;
  screen.SetAttribute(0x13);
  screen.ClearWindow();
  WriteAt(screen, 10, 1, 0x13, "Time Value of Money");
  WriteAt(screen, 5, 12, 0x13, "Find ->  interest  periods  ");
  WriteAt(screen, 33, 12, 0x31, "FUTURE VALUE");
  WriteAt(screen, 45, 12, 0x13, "  present value");
  WriteAt(screen, 20, 15, 0x13, "Interest rate per period:");
  std::string field = typed;
  field.resize(10, ' ');
  WriteAt(screen, 46, 15, 0x31, field);
  screen.SetCursorVisible(true);
  screen.GotoXY(46 + static_cast<int>(typed.size()), 15);
  return screen;
}

TEST(BrowserReading, TheFieldUnderTheCursorIsNotTheHighlightAndTypingSaysTheField) {
  Screen empty = Form("");
  Screen typed = Form("10");
  EXPECT_EQ(platform::FindHighlights(typed), (std::vector<CellRun>{{12, 33, 44}}));
  platform::ScreenReading reading = platform::ReadScreen(empty.Cells(), typed);
  EXPECT_EQ(reading.changes, "10");
  EXPECT_EQ(reading.highlighted, "Highlighted: FUTURE VALUE");
  EXPECT_EQ(reading.cursor, "Cursor at row 15, column 48, field: 10");
  EXPECT_EQ(platform::ReadScreen(typed.Cells(), empty).changes, "blank");
  EXPECT_EQ(platform::ReadScreen(typed.Cells(), empty).cursor, "Cursor at row 15, column 46, field: blank");
}

TEST(BrowserReading, EveryChoiceBarOfAFormIsHighlightedAndOnlyTheMovedOneIsSaid) {
  Screen before = Form("");
  WriteAt(before, 5, 10, 0x13, "Value of  ");
  WriteAt(before, 15, 10, 0x31, "SINGLE PAYMENT");
  WriteAt(before, 29, 10, 0x13, " ordinary annuity");
  Screen after = before;
  WriteAt(after, 33, 12, 0x13, "FUTURE VALUE");
  WriteAt(after, 47, 12, 0x31, "present value");
  after.GotoXY(46, 15);
  EXPECT_EQ(platform::FindHighlights(after), (std::vector<CellRun>{{10, 15, 28}, {12, 47, 59}}));
  platform::ScreenReading reading = platform::ReadScreen(before.Cells(), after);
  EXPECT_EQ(reading.changes, "present value");
  EXPECT_EQ(reading.highlighted, "Highlighted: SINGLE PAYMENT, present value");
}

TEST(BrowserReading, ABarBesideTheCursorIsStillABar) {
  // The calculator's choice bars leave the cursor just after them and show
  // the chosen word in capitals.
  Screen before;
  WriteAt(before, 44, 25, 0x31, "CONTINUE");
  WriteAt(before, 52, 25, 0x13, "       print  ");
  Screen after;
  WriteAt(after, 44, 25, 0x13, "continue       ");
  WriteAt(after, 59, 25, 0x31, "PRINT");
  WriteAt(after, 64, 25, 0x13, "  ");
  before.GotoXY(65, 25);
  after.GotoXY(65, 25);
  EXPECT_EQ(platform::ReadScreen(before.Cells(), after).changes, "PRINT");
  EXPECT_EQ(platform::ReadScreen(after.Cells(), before).changes, "CONTINUE");
}

TEST(BrowserReading, ChangedRowsAreSaidInOrder) {
  Screen before = Form("");
  Screen after = Form("");
  WriteAt(after, 60, 15, 0x13, "Invalid");
  WriteAt(after, 20, 17, 0x13, "Number of periods (t):");
  after.GotoXY(46, 15);
  EXPECT_EQ(platform::ReadScreen(before.Cells(), after).changes, "Invalid\nNumber of periods (t):");
  // A changed figure is said whole, and a pop-up without the rows beside it.
  Screen figure = Form("");
  WriteAt(figure, 20, 19, 0x13, "Future value:    1610.51   beside");
  Screen changed = figure;
  WriteAt(changed, 42, 19, 0x13, "6");
  WriteAt(changed, 1, 3, 0x13, "║ 42. ║");
  EXPECT_EQ(platform::ReadScreen(figure.Cells(), changed).changes, "42.\n1610.61");
}

TEST(BrowserReading, TheFieldEditorsFieldIsItsFillAndWhatIsTypedNotItsLabel) {
  Screen before;
  WriteAt(before, 24, 17, 0x1F, "ENTER YOUR SOLUTION HERE \xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7");
  before.GotoXY(49, 17);
  Screen after = before;
  WriteAt(after, 49, 17, 0x1F, "12");
  after.GotoXY(51, 17);
  platform::ScreenReading reading = platform::ReadScreen(before.Cells(), after);
  EXPECT_EQ(reading.changes, "12");
  EXPECT_EQ(reading.cursor, "Cursor at row 17, column 51, field: 12");
  EXPECT_EQ(platform::ReadScreen(after.Cells(), before).cursor, "Cursor at row 17, column 49, field: blank");
}

TEST(BrowserReading, ACursorOnTheBackgroundReadsTheTextAroundIt) {
  Screen screen;
  screen.GotoXY(1, 8);
  screen.Write("Label one:   ENTRY    next   text");
  screen.GotoXY(16, 8);
  EXPECT_EQ(platform::ReadScreen(screen.Cells(), screen).cursor, "Cursor at row 8, column 16, field: ENTRY");
}

TEST(BrowserReading, TheKeyCapsOfAHintLineAreNoSelection) {
  Screen screen;
  screen.SetAttribute(0x1F);
  screen.ClearWindow();
  WriteAt(screen, 3, 25, 0x71, "ESC");
  WriteAt(screen, 7, 25, 0x1F, "exit to menu");
  WriteAt(screen, 20, 25, 0x71, "F1");
  WriteAt(screen, 23, 25, 0x1F, "help screen");
  WriteAt(screen, 60, 25, 0x71, "<CR>");
  WriteAt(screen, 65, 25, 0x1F, "done");
  EXPECT_TRUE(platform::FindHighlights(screen).empty());
  EXPECT_EQ(platform::ReadScreen(Screen().Cells(), screen).highlighted, "");
  // A bar on the same screen still is one.
  WriteAt(screen, 10, 5, 0x71, "TALVOR TUTOR");
  EXPECT_EQ(platform::ReadScreen(Screen().Cells(), screen).highlighted, "Highlighted: TALVOR TUTOR");
}

TEST(BrowserReading, AnExponentIsReadInItsPlaceInTheFormula) {
  Screen before;
  Screen after;
  WriteAt(after, 3, 10, 0x07, "Step 1:");
  WriteAt(after, 12, 11, 0x07, "n");
  WriteAt(after, 3, 12, 0x07, "(1 +  k )  = (F)uture (V)alue");
  WriteAt(after, 12, 13, 0x07, "19");
  WriteAt(after, 3, 14, 0x07, "(1 + .18)  = 23.21444");
  EXPECT_TRUE(platform::IsExponentRow(after.Cells(), 11));
  EXPECT_FALSE(platform::IsExponentRow(after.Cells(), 10));
  EXPECT_FALSE(platform::IsExponentRow(after.Cells(), 12));
  EXPECT_EQ(platform::ReadScreen(before.Cells(), after).changes,
            "Step 1:\n(1 + k ) to the power n = (F)uture (V)alue\n(1 + .18) to the power 19 = 23.21444");
  // A short word over another word, or over a blank with a blank before it, is no exponent.
  Screen words;
  WriteAt(words, 3, 4, 0x07, "No");
  WriteAt(words, 3, 5, 0x07, "Yes, at once");
  WriteAt(words, 20, 6, 0x07, "ok");
  WriteAt(words, 3, 7, 0x07, "Item");
  EXPECT_EQ(platform::ReadScreen(before.Cells(), words).changes, "No\nYes, at once\nok\nItem");
}

}  // namespace
