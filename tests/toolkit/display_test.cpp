#include "toolkit/display.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/headless_backend.h"
#include "toolkit/key_reader.h"

namespace {

using platform::HeadlessPlatform;
namespace key = platform::key;

using toolkit::DisplayKind;

struct DisplayFixture : testing::Test {
  HeadlessPlatform hp;
  toolkit::Toolkit tk{hp};
};

TEST_F(DisplayFixture, MarkerFileInAnyCaseForcesMonochrome) {
  for (const char* name : {"MONOCHRO.ME", "monochro.me", "Monochro.Me"}) {
    HeadlessPlatform p;
    toolkit::Toolkit t{p};
    p.files.insert(name);
    toolkit::SetUpDisplay(t);
    EXPECT_EQ(t.display.displayKind, DisplayKind::Monochrome) << name;
    EXPECT_FALSE(p.colourMode) << name;
    EXPECT_EQ(toolkit::ComposeAttribute(t, 1, 7, 3, 0, 0), 112) << name;  // reverse video
    EXPECT_EQ(p.screen().At(1, 1).attribute, 0x07) << name;
  }
  toolkit::SetUpDisplay(tk);
  EXPECT_EQ(tk.display.displayKind, DisplayKind::EgaColour);
  EXPECT_TRUE(hp.colourMode);
  EXPECT_EQ(toolkit::ComposeAttribute(tk, 1, 7, 3, 0, 0), 113);  // blue on light grey
  EXPECT_EQ(hp.screen().At(80, 25).attribute, 0x1F);           // white on blue
  hp.colourDisplay = false;
  toolkit::SetUpDisplay(tk);
  EXPECT_EQ(tk.display.displayKind, DisplayKind::Monochrome);
}

TEST_F(DisplayFixture, ComposeAttributeByKind) {
  tk.display.displayKind = DisplayKind::EgaColour;
  EXPECT_EQ(toolkit::ComposeAttribute(tk, 14, 4, 1, 1, 1), 14 | 64 | 128 | 8);
  tk.display.displayKind = DisplayKind::EgaMonochrome;
  EXPECT_EQ(toolkit::ComposeAttribute(tk, 14, 4, 1, 1, 0), 1 | 128);
  tk.display.displayKind = static_cast<DisplayKind>(7);  // no display the programs know
  EXPECT_EQ(toolkit::ComposeAttribute(tk, 14, 4, 1, 1, 0), 0);
}

TEST_F(DisplayFixture, CentringAndBrackets) {
  toolkit::InitDisplay(tk);
  toolkit::WriteCentred(tk, 3, std::string(25, 'x'));
  EXPECT_EQ(hp.Text(27, 3, 2), " x");  // 25 characters start at column 28
  toolkit::WriteCentred(tk, 4, std::string(24, 'y'));
  EXPECT_EQ(hp.Text(28, 4, 2), " y");  // 24 characters start at column 29
  toolkit::WriteCentred(tk, 5, std::string(85, 'z'));
  EXPECT_EQ(hp.Text(1, 5, 80), std::string(80, 'z'));  // no leading blanks; wraps on
  EXPECT_EQ(hp.Text(1, 6, 6), "zzzzz ");
  toolkit::DrawLeftBracket(tk, 10, 10, 2);  // height 2 draws nothing
  EXPECT_EQ(hp.Text(10, 10, 1), " ");
  EXPECT_EQ(hp.Text(10, 11, 1), " ");
  toolkit::DrawLeftBracket(tk, 10, 10, 4);
  toolkit::DrawRightBracket(tk, 20, 10, 3);
  EXPECT_EQ(hp.Text(10, 10, 11), "┌         ┐");
  EXPECT_EQ(hp.Text(10, 11, 11), "│         │");
  EXPECT_EQ(hp.Text(10, 12, 11), "│         ┘");
  EXPECT_EQ(hp.Text(10, 13, 1), "└");
  toolkit::DrawLine(tk, "=", 'X', 1, 15, 5);  // an unknown direction draws nothing
  EXPECT_EQ(hp.Text(1, 15, 5), "     ");
}

TEST_F(DisplayFixture, TitlesClearRowAndHighlight) {
  toolkit::SetUpDisplay(tk);
  toolkit::WriteAt(tk, 1, 5, std::string(80, 'x'));
  toolkit::ShowBuildingStatements(tk);
  EXPECT_EQ(hp.Row(5), std::string(80, ' '));  // the screen was cleared first
  EXPECT_EQ(hp.Text(25, 10, 31), " BUILDING FINANCIAL STATEMENTS ");
  EXPECT_EQ(hp.Text(34, 11, 13), " PLEASE WAIT ");
  toolkit::ShowSolutionTitle(tk);
  EXPECT_EQ(hp.Text(34, 1, 14), " SOLUTION FOR ");
  toolkit::WriteHighlighted(tk, 5, 20, "BAR");
  EXPECT_EQ(hp.screen().At(5, 20).attribute, 113);
  EXPECT_EQ(hp.screen().attribute(), 0x1F);  // the previous attribute is back
  toolkit::ClearRow(tk, 10);
  toolkit::ClearRow(tk, 20);
  EXPECT_EQ(hp.Row(10), std::string(80, ' '));
  EXPECT_EQ(hp.Row(20), std::string(80, ' '));
  EXPECT_EQ(hp.screen().At(5, 20).attribute, 0x1F);
  EXPECT_EQ(hp.Text(35, 1, 12), "SOLUTION FOR");  // nothing scrolled
}

TEST_F(DisplayFixture, KeyBarAndBeep) {
  toolkit::SetUpDisplay(tk);
  toolkit::DrawKeyBar(tk);
  EXPECT_EQ(hp.Row(25),
            "  ESC exit to menu  F1 help screen  F2 screen calculator  F10 done  <CR> done   ");
  EXPECT_EQ(hp.screen().At(3, 25).attribute, 113);
  EXPECT_EQ(hp.screen().At(7, 25).attribute, 0x1F);
  EXPECT_EQ(hp.screen().At(74, 25).attribute, 0x1F);
  toolkit::Beep(tk);
  ASSERT_EQ(hp.tones.size(), 1u);
  EXPECT_EQ(hp.tones[0], (platform::Tone{880, 150}));
}

TEST_F(DisplayFixture, ReadKeyServesHelpAndCalculatorThenWaitsAgain) {
  toolkit::InitDisplay(tk);
  toolkit::WriteAt(tk, 5, 5, "under the prompt");
  auto before = tk.screen.Save();
  // F1 at the prompt: both help pages, each closed by a key; then F2 and the
  // calculator closed with ESC; then ';' typed together with ESC reads as F1.
  hp.Press(key::F1);
  hp.Press(key::Esc);
  hp.Press(key::Esc);
  hp.Press(key::F2);
  hp.Press(key::Esc);
  hp.Queue({key::Esc, key::Char(';')});
  hp.Press(key::Char('x'));
  hp.Press(key::Char('x'));
  hp.Press(key::Char('q'));
  toolkit::ReadKey(tk);
  EXPECT_EQ(tk.keys.lastKey, 'q');
  EXPECT_EQ(tk.keys.lastScan, 0);
  EXPECT_FALSE(tk.keys.escapeRequested);
  EXPECT_EQ(tk.screen.Save(), before);
}

TEST_F(DisplayFixture, PressAnyKey) {
  toolkit::InitDisplay(tk);
  hp.Press(key::Esc);
  toolkit::PressAnyKey(tk);
  EXPECT_EQ(hp.Text(28, 25, 25), "PRESS ANY KEY TO CONTINUE");
  EXPECT_TRUE(tk.keys.escapeRequested);
  tk.keys.escapeRequested = false;
  hp.Press(key::Down);  // an extended key is not ESC
  toolkit::PressAnyKey(tk);
  EXPECT_FALSE(tk.keys.escapeRequested);
  EXPECT_EQ(tk.keys.lastScan, platform::scan::Down);
}

// Opens a help pop-up after `keysFirst` keys and leaves it where it waits
// for the next key, so the page can be read.
std::unique_ptr<HeadlessPlatform> HelpPage(toolkit::Popup kind, toolkit::HelpVariant variant, int keysFirst) {
  auto p = std::make_unique<HeadlessPlatform>();
  toolkit::Toolkit t{*p};
  t.helpVariant = variant;
  toolkit::InitDisplay(t);
  for (int k = 0; k < keysFirst; ++k) p->Press(key::Char('x'));
  EXPECT_THROW(toolkit::ShowPopup(t, kind), platform::ScriptExhausted);
  return p;
}

TEST(HelpScreens, BothWordings) {
  using toolkit::HelpVariant;
  auto menuHelp = HelpPage(toolkit::Popup::MenuHelp, HelpVariant::Tutor, 0);
  EXPECT_EQ(menuHelp->Text(33, 1, 16), "MENU HELP SCREEN");
  EXPECT_EQ(menuHelp->Text(25, 3, 35), "THERE ARE TWO WAYS YOU CAN SELECT A");
  EXPECT_EQ(menuHelp->Text(25, 10, 36), "    TO MOVE THE FLASHING BACKGROUND ");
  EXPECT_EQ(menuHelp->Text(25, 17, 18), "LEAVE THE PROGRAM.");
  EXPECT_EQ(menuHelp->Text(28, 25, 25), "PRESS ANY KEY TO CONTINUE");
  auto launcherHelp = HelpPage(toolkit::Popup::MenuHelp, HelpVariant::Launcher, 0);
  EXPECT_EQ(launcherHelp->Text(25, 10, 38), "    TO MOVE THE HIGHLIGHTED BACKGROUND");

  auto page1 = HelpPage(toolkit::Popup::DataHelp, HelpVariant::Tutor, 0);
  EXPECT_EQ(page1->Text(33, 1, 16), "DATA HELP SCREEN");
  EXPECT_EQ(page1->Text(21, 14, 40), "  DATA ENTRY COMPLETE. START PROCESSING.");
  EXPECT_EQ(page1->Text(21, 20, 37), "  MOVE CURSOR 1 POSITION TO THE RIGHT");
  auto launcherPage1 = HelpPage(toolkit::Popup::DataHelp, HelpVariant::Launcher, 0);
  EXPECT_EQ(launcherPage1->Text(21, 14, 33), "  SAME EFFECT AS DOWN ARROW KEY. ");
  auto page2 = HelpPage(toolkit::Popup::DataHelp, HelpVariant::Tutor, 1);
  EXPECT_EQ(page2->Text(21, 1, 17), "  CTRL-LEFT ARROW");
  EXPECT_EQ(page2->Text(1, 3, 80), std::string(80, ' '));
  EXPECT_EQ(page2->Text(21, 21, 32), "  TOGGLE INSERT CHARACTER ON/OFF");
  EXPECT_EQ(page2->Text(28, 25, 25), "PRESS ANY KEY TO CONTINUE");
}

}  // namespace
