#include "tutor/menu_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "tests/support/golden.h"
#include "tests/support/screen_text.h"
#include "tutor/tutor_run.h"

namespace {

using platform::HeadlessPlatform;
namespace key = platform::key;

// Runs the tutor on a headless platform until it ends or waits for a key the
// script does not have; the screen is then read as the user sees it.
struct TutorRun {
  HeadlessPlatform hp;
  tutor::Tutor tutor{hp};
  bool ended = false;
  int exitCode = -1;
  void Go() {
    try {
      exitCode = tutor::RunTutor(tutor);
      ended = true;
    } catch (const platform::ScriptExhausted&) {
    }
  }
  std::string Row(int r) const { return hp.Row(r); }
  uint8_t Attr(int c, int r) const { return hp.screen().At(c, r).attribute; }
  // The item row whose text starts at column 5 in the highlight attribute.
  int HighlightedRow() const {
    for (int r = 7; r <= 14; ++r)
      if (Attr(5, r) == 113 || Attr(5, r) == 112) return r;
    return 0;
  }
};

using screen_text::FullRow;

TEST(TutorMenus, MasterMenuScreen) {
  TutorRun run;
  run.Go();
  ASSERT_FALSE(run.ended);
  // Every row, the bar over the first item's text only and the rest white on
  // blue (tests/golden/tutor/master_menu.txt).
  EXPECT_TRUE(golden::Matches(run.hp.screen(), "tutor/master_menu"));
  EXPECT_FALSE(run.hp.screen().cursorVisible());
}

TEST(TutorMenus, MonochromeMarkerGivesReverseVideoBar) {
  TutorRun run;
  run.hp.files.insert("monochro.me");
  run.Go();
  EXPECT_EQ(run.Attr(5, 7), 112);
  EXPECT_EQ(run.Attr(5, 8), 0x07);
  EXPECT_FALSE(run.hp.colourMode);
}

// Each master-menu item with the title of the menu it opens, at its column.
struct Walk {
  char letter;
  int titleColumn;
  const char* title;
  const char* firstItem;
};

TEST(TutorMenus, WalkToEverySubmenuAndBack) {
  const Walk walks[] = {
      {'A', 6, "TIME VALUE OF MONEY SUBMENU", "FUTURE VALUE OF A SINGLE AMOUNT"},
      {'B', 11, " VALUATION SUBMENU ", "BASIC BOND VALUATION"},
      {'C', 4, " ANALYSIS OF FINANCIAL STATEMENTS ", "ANALYZING LIQUIDITY"},
      {'D', 6, " CAPITAL BUDGETING SUBMENU ", "INITIAL INVESTMENT"},  // menu 8
      {'E', 7, " COST OF CAPITAL SUBMENU ", "AFTER-TAX COST OF DEBT"},  // menu 9
  };
  for (const auto& w : walks) {
    SCOPED_TRACE(w.letter);
    TutorRun down;
    down.hp.Press(key::Char(w.letter));
    down.Go();
    std::string title(w.title);
    EXPECT_EQ(down.hp.Text(w.titleColumn, 6, static_cast<int>(title.size())), title);
    EXPECT_EQ(down.hp.Text(5, 7, static_cast<int>(std::string(w.firstItem).size())), w.firstItem);
    EXPECT_EQ(down.HighlightedRow(), 7);

    TutorRun back;
    back.hp.Press(key::Char(w.letter));
    back.hp.Press(key::Esc);
    back.Go();
    EXPECT_EQ(back.hp.Text(14, 6, 12), "MASTER  MENU");
    EXPECT_EQ(back.HighlightedRow(), 7 + (w.letter - 'A'));
  }
}

TEST(TutorMenus, WalkToEveryTertiaryMenuAndBack) {
  const Walk walks[] = {
      {'A', 4, " ANALYZING LIQUIDITY TERTIARY MENU ", "CURRENT RATIO"},
      {'B', 4, " ANALYZING ACTIVITY TERTIARY MENU ", "INVENTORY TURNOVER RATIO"},
      {'C', 6, " ANALYZING DEBT TERIARY MENU ", "DEBT RATIO"},
      {'D', 12, " ANALYZING PROFITABILITY ", "GROSS PROFIT MARGIN"},
  };
  for (const auto& w : walks) {
    SCOPED_TRACE(w.letter);
    TutorRun down;
    down.hp.Press(key::Char('C'));
    down.hp.Press(key::Char(w.letter));
    down.Go();
    std::string title(w.title);
    EXPECT_EQ(down.hp.Text(w.titleColumn, 6, static_cast<int>(title.size())), title);
    EXPECT_EQ(down.hp.Text(5, 7, static_cast<int>(std::string(w.firstItem).size())), w.firstItem);

    TutorRun back;  // ESC from the tertiary menu: the analysis submenu, bar on its item
    back.hp.Press(key::Char('C'));
    back.hp.Press(key::Char(w.letter));
    back.hp.Press(key::Esc);
    back.Go();
    EXPECT_EQ(back.hp.Text(4, 6, 34), " ANALYSIS OF FINANCIAL STATEMENTS ");
    EXPECT_EQ(back.HighlightedRow(), 7 + (w.letter - 'A'));

    TutorRun top;  // ESC again: the master menu, bar on the analysis item
    top.hp.Press(key::Char('C'));
    top.hp.Press(key::Char(w.letter));
    top.hp.Press(key::Esc);
    top.hp.Press(key::Esc);
    top.Go();
    EXPECT_EQ(top.hp.Text(14, 6, 12), "MASTER  MENU");
    EXPECT_EQ(top.HighlightedRow(), 9);
  }
}

TEST(TutorMenus, ProfitabilityMenuShowsEightItemsAndReentryStartsAtFirst) {
  TutorRun run;
  run.hp.Press(key::Char('C'));
  run.hp.Press(key::Char('D'));
  for (int k = 0; k < 9; ++k) run.hp.Press(key::Down);  // stops at the eighth item
  run.Go();
  EXPECT_EQ(run.hp.Text(5, 14, 25), "DUPONT SYSTEM OF ANALYSIS");
  EXPECT_EQ(run.HighlightedRow(), 14);
  EXPECT_EQ(run.hp.Text(46, 7, 29), "Tests your ability to compute");
  EXPECT_EQ(run.hp.Text(46, 10, 22), "System Ratio Analysis.");
  EXPECT_EQ(run.hp.Text(46, 11, 31), std::string(31, ' '));

  TutorRun again;
  again.hp.Press(key::Char('C'));
  again.hp.Press(key::Char('D'));
  again.hp.Press(key::Down);
  again.hp.Press(key::Esc);
  again.hp.Press(key::Enter);  // the bar is on ANALYZING PROFITABILITY
  again.Go();
  EXPECT_EQ(again.hp.Text(12, 6, 25), " ANALYZING PROFITABILITY ");
  EXPECT_EQ(again.HighlightedRow(), 7);
}

TEST(TutorMenus, ArrowsMoveWithoutWrapAndOtherKeysAreSilent) {
  struct Case {
    std::vector<platform::KeyEvent> keys;
    int highlightedRow;
    const char* descriptionRow7;  // 31 columns from column 46
  };
  const Case cases[] = {
      {{key::Up}, 7, "          Chapter 4.           "},  // no wrap at the top
      {{key::Left}, 7, "          Chapter 4.           "},
      {{key::Down, key::Down}, 9, "         Chapter 7.            "},
      {{key::Right}, 8, "         Chapter 6.            "},
      {{key::Down, key::Down, key::Down, key::Down, key::Down, key::Down}, 11,
       "        Chapter 11.            "},  // no wrap at the bottom
      {{key::Down, key::Up}, 7, "          Chapter 4.           "},
      {{key::Char('F'), key::Char('1'), key::Char('z'), key::F10, key::Home, key::Char(' ')}, 7,
       "          Chapter 4.           "},
  };
  for (const auto& c : cases) {
    TutorRun run;
    for (auto k : c.keys) run.hp.Press(k);
    run.Go();
    ASSERT_FALSE(run.ended);
    EXPECT_EQ(run.HighlightedRow(), c.highlightedRow);
    EXPECT_EQ(run.hp.Text(46, 7, 31), c.descriptionRow7);
    EXPECT_EQ(run.hp.Text(14, 6, 12), "MASTER  MENU");  // still the master menu
    EXPECT_TRUE(run.hp.tones.empty());
  }
}

TEST(TutorMenus, LettersInEitherCaseAndEnterChoose) {
  struct Case {
    std::vector<platform::KeyEvent> keys;
    const char* titleAtColumn11;
  };
  const Case cases[] = {
      {{key::Char('b')}, " VALUATION SUBMENU "},
      {{key::Char('B')}, " VALUATION SUBMENU "},
      {{key::Down, key::Enter}, " VALUATION SUBMENU "},
      {{key::Down, key::Down, key::Down, key::Down, key::Enter}, "T OF CAPITAL SUBMENU "},
  };
  for (const auto& c : cases) {
    TutorRun run;
    for (auto k : c.keys) run.hp.Press(k);
    run.Go();
    std::string want(c.titleAtColumn11);
    EXPECT_EQ(run.hp.Text(11, 6, static_cast<int>(want.size())), want);
  }
  // In the two-item liquidity menu 'C' chooses nothing.
  TutorRun run;
  for (char ch : {'C', 'A', 'C'}) run.hp.Press(key::Char(ch));
  run.Go();
  EXPECT_EQ(run.hp.Text(4, 6, 35), " ANALYZING LIQUIDITY TERTIARY MENU ");
}

TEST(TutorMenus, KeysTypedAheadAreNotLost) {
  TutorRun run;
  run.hp.Queue({key::Char('C'), key::Char('d'), key::Down});  // typed in one burst
  run.Go();
  EXPECT_EQ(run.hp.Text(12, 6, 25), " ANALYZING PROFITABILITY ");
  EXPECT_EQ(run.HighlightedRow(), 8);
}

// The screen and the cursor exactly as a pop-up found them.
struct Snapshot {
  platform::SavedScreen screen;
  platform::CursorShape shape;
  bool visible;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const TutorRun& run) {
  return {run.hp.screen().Save(), run.hp.screen().cursorShape(), run.hp.screen().cursorVisible()};
}

TEST(TutorMenus, PopupsGiveTheMenuBackByteForByte) {
  TutorRun plain;
  plain.hp.Press(key::Char('E'));
  plain.hp.Press(key::Down);
  plain.Go();
  const Snapshot menu = Take(plain);
  EXPECT_EQ(menu.shape.startLine, 0x20);  // the cursor is hidden in menus

  const std::vector<std::vector<platform::KeyEvent>> scripts = {
      {key::F1, key::Char('x')},                     // menu help, closed by a key
      {key::F1, key::Esc},                           // ESC at the help only closes it
      {key::F2, key::Char('7'), key::Esc},           // calculator
      {key::F1, key::F2, key::Esc, key::Char('x')},  // calculator over the help screen
      {key::F1, key::F1, key::Esc, key::Esc, key::Esc},  // data help over menu help
  };
  for (size_t i = 0; i < scripts.size(); ++i) {
    SCOPED_TRACE(i);
    TutorRun run;
    run.hp.Press(key::Char('E'));
    run.hp.Press(key::Down);
    for (auto k : scripts[i]) run.hp.Press(k);
    run.Go();
    ASSERT_FALSE(run.ended);
    EXPECT_TRUE(Take(run) == menu);
    EXPECT_FALSE(run.tutor.tk.keys.escapeRequested);
  }
}

TEST(TutorMenus, InnerPopupGivesTheOuterOneBack) {
  TutorRun help;
  help.hp.Press(key::F1);
  help.Go();
  const Snapshot helpScreen = Take(help);
  EXPECT_EQ(help.hp.Text(33, 1, 16), "MENU HELP SCREEN");

  TutorRun run;
  run.hp.Press(key::F1);
  run.hp.Press(key::F2);
  run.hp.Type("12");
  run.hp.Press(key::Esc);
  run.Go();
  EXPECT_TRUE(Take(run) == helpScreen);
  EXPECT_EQ(run.tutor.tk.calculator.calcDisplay, "12");
}

TEST(TutorMenus, EscAtMasterMenuEndsWithClearedWhiteOnBlackScreen) {
  for (bool twice : {false, true}) {
    TutorRun run;
    run.hp.Press(key::Char('A'));
    run.hp.Press(key::Esc);
    if (twice) run.hp.Queue({key::Esc, key::Esc});  // ESC pressed twice quickly
    else run.hp.Press(key::Esc);
    run.Go();
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0);
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c) {
        ASSERT_EQ(run.hp.screen().At(c, r).character, ' ');
        ASSERT_EQ(run.hp.screen().At(c, r).attribute, 0x0F);
      }
    EXPECT_TRUE(run.hp.colourMode);
    EXPECT_TRUE(run.hp.ScriptEmpty());
  }
}

}  // namespace
