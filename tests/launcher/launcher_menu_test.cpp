#include "launcher/launcher_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "platform/headless/headless_backend.h"
#include "tests/launcher/launcher_fakes.h"
#include "tests/support/golden.h"
#include "tests/support/screen_text.h"

namespace {

using launcher_test::FakeProcesses;
using launcher_test::FileThere;
using launcher_test::FileMode;
using launcher_test::TempDir;
using platform::HeadlessPlatform;
namespace key = platform::key;

constexpr uint8_t kHighlight = 113;  // blue on light grey
constexpr uint8_t kNormal = 0x1F;    // white on blue

// The launcher on a headless platform with a fake process runner. Go() runs
// it until it ends or waits for a key the script does not have.
struct LauncherRun {
  HeadlessPlatform hp;
  FakeProcesses processes;
  launcher::Launcher launcher{hp, processes};
  bool ended = false;
  int exitCode = -1;

  void Go() {
    try {
      exitCode = launcher::RunLauncher(launcher);
      ended = true;
    } catch (const platform::ScriptExhausted&) {
    }
  }
  std::string Row(int r) const { return hp.Row(r); }
  uint8_t Attr(int c, int r) const { return hp.screen().At(c, r).attribute; }
  // The item row (8 or 9) drawn in the highlight attribute; 0 when none.
  int HighlightedRow() const {
    int found = 0;
    for (int r = 8; r <= 9; ++r)
      if (Attr(5, r) == kHighlight || Attr(5, r) == 112) found = found ? -1 : r;
    return found;
  }
};

using screen_text::FullRow;

TEST(LauncherMenu, ScreenRowByRow) {
  LauncherRun run;
  run.Go();
  ASSERT_FALSE(run.ended);
  // Every row, the notices centred, the bar on the first item
  // (tests/golden/launcher/master_menu.txt).
  EXPECT_TRUE(golden::Matches(run.hp.screen(), "launcher/master_menu"));
  EXPECT_EQ(run.HighlightedRow(), 8);
  for (int c = 5; c < 5 + 12; ++c) EXPECT_EQ(run.Attr(c, 8), kHighlight);
  EXPECT_EQ(run.Attr(5, 9), kNormal);
  EXPECT_EQ(run.Attr(46, 8), kNormal);
  EXPECT_FALSE(run.hp.screen().cursorVisible()) << "the cursor is hidden while keys are read";
  EXPECT_TRUE(run.hp.tones.empty());
}

TEST(LauncherMenu, MonochromeMarkerGivesMonochromeAttributes) {
  LauncherRun run;
  run.hp.files.insert("monochro.me");
  run.Go();
  EXPECT_FALSE(run.hp.colourMode);
  EXPECT_EQ(run.Attr(5, 8), 112);
  EXPECT_EQ(run.Attr(5, 9), 0x07);
}

// The key table of the launcher's menu, run on RunLauncherMenu itself.
TEST(LauncherMenu, KeyTable) {
  struct Case {
    const char* what;
    std::vector<std::vector<platform::KeyEvent>> keys;  // each group typed together
    toolkit::MenuChoice choice;
    int beeps;
    bool escapeRequested;
  };
  const toolkit::MenuChoice First{1}, Second{2}, Left = toolkit::MenuChoice::LeftWithEsc();
  const std::vector<Case> cases = {
      {"Enter takes the highlighted item", {{key::Enter}}, First, 0, false},
      {"a lower-case letter", {{key::Char('b')}}, Second, 0, false},
      {"'c' and 'C' are silent", {{key::Char('c')}, {key::Char('C')}, {key::Char('a')}}, First, 0, false},
      {"'M' is silent too", {{key::Char('M')}, {key::Char('B')}}, Second, 0, false},
      {"'1' beeps", {{key::Char('1')}, {key::Char('A')}}, First, 1, false},
      {"letters past 'M' and other keys beep",
       {{key::Char('N')}, {key::Char('z')}, {key::Char(' ')}, {key::Char('B')}}, Second, 3, false},
      {"Up at the first item changes nothing", {{key::Up}, {key::Enter}}, First, 0, false},
      {"Down at the last item changes nothing", {{key::Down}, {key::Down}, {key::Enter}}, Second, 0, false},
      {"Right and Left move as well", {{key::Right}, {key::Left}, {key::Right}, {key::Enter}}, Second, 0, false},
      {"other extended keys are ignored", {{key::Ext(platform::scan::F3)}, {key::Home}, {key::Enter}}, First, 0, false},
      {"keys typed ahead are all taken", {{key::Char('1'), key::Down, key::Char('x'), key::Enter}}, Second, 2, false},
      {"ESC alone", {{key::Esc}}, Left, 0, false},
      {"ESC ESC", {{key::Esc, key::Esc}}, Left, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LauncherRun run;
    launcher::StartLauncher(run.launcher);
    for (const auto& group : c.keys) run.hp.Queue(group);
    EXPECT_EQ(launcher::RunLauncherMenu(run.launcher, 1), c.choice);
    EXPECT_EQ(static_cast<int>(run.hp.tones.size()), c.beeps);
    for (const auto& tone : run.hp.tones) EXPECT_EQ(tone, (platform::Tone{880, 150}));
    EXPECT_EQ(run.launcher.tk.keys.escapeRequested, c.escapeRequested);
    EXPECT_TRUE(run.hp.ScriptEmpty());
    EXPECT_TRUE(run.hp.screen().cursorVisible()) << "the cursor is shown again on return";
  }
}

TEST(LauncherMenu, MovingTheBarChangesTheDescription) {
  LauncherRun run;
  run.hp.Press(key::Down);
  run.Go();
  EXPECT_EQ(run.HighlightedRow(), 9);
  EXPECT_EQ(run.hp.Text(46, 8, 32), "Computer calculation of answers ");
  EXPECT_EQ(run.hp.Text(46, 9, 32), "for data input by the user.     ");
  EXPECT_EQ(run.hp.Text(46, 10, 32), std::string(32, ' '));
}

TEST(LauncherMenu, HelpScreensInTheLaunchersWording) {
  LauncherRun run;
  run.hp.Press(key::F1);
  run.Go();
  EXPECT_EQ(run.Row(1), FullRow("                                MENU HELP SCREEN"));
  EXPECT_EQ(run.hp.Text(25, 10, 38), "    TO MOVE THE HIGHLIGHTED BACKGROUND");
  // F1 at its "PRESS ANY KEY TO CONTINUE": the DATA HELP SCREEN.
  LauncherRun data;
  data.hp.Press(key::F1);
  data.hp.Press(key::F1);
  data.Go();
  EXPECT_EQ(data.Row(1), FullRow("                                DATA HELP SCREEN"));
  EXPECT_EQ(data.hp.Text(21, 14, 32), "  SAME EFFECT AS DOWN ARROW KEY.");
}

TEST(LauncherMenu, F2CalculatorGivesTheMenuBack) {
  LauncherRun plain;
  plain.Go();
  LauncherRun run;
  run.hp.Press(key::F2);
  run.Go();
  EXPECT_TRUE(run.hp.Row(23).find("PRESS ESC TO EXIT") != std::string::npos);
  LauncherRun back;
  back.hp.Press(key::F2);
  back.hp.Press(key::Esc);
  back.Go();
  EXPECT_EQ(back.hp.screen().Save(), plain.hp.screen().Save());
  EXPECT_FALSE(back.hp.screen().cursorVisible());
  EXPECT_TRUE(back.hp.tones.empty());
}

// F1, ESC at "PRESS ANY KEY TO CONTINUE", then 'A': the help closes, the menu
// is back and 'A' starts the tutor; the menu then comes back with the tutor's
// item highlighted.
TEST(LauncherMenu, HelpThenEscThenAStartsTheTutor) {
  LauncherRun run;
  std::string loadingRow;
  int suspendsWhileRunning = -1;
  run.processes.onRun = [&](const std::string&, const std::string&) {
    loadingRow = run.Row(12);
    suspendsWhileRunning = run.hp.suspends;
    return 0;
  };
  run.hp.Press(key::F1);
  run.hp.Press(key::Esc);
  run.hp.Press(key::Char('A'));
  run.Go();
  ASSERT_FALSE(run.ended) << "ESC at the help screen must not end the launcher";
  ASSERT_EQ(run.processes.started, std::vector<std::string>{"TALQUIZ.EXE"});
  EXPECT_EQ(run.processes.commandLines[0], "");
  EXPECT_EQ(loadingRow, FullRow("                          Loading the TALVOR TUTOR...."));
  EXPECT_EQ(suspendsWhileRunning, 1);
  EXPECT_EQ(run.hp.resumes, 1);
  EXPECT_EQ(run.HighlightedRow(), 8);
  EXPECT_EQ(run.hp.Text(5, 8, 12), "TALVOR TUTOR");
}

TEST(LauncherMenu, HighlightKeptAfterEachChild) {
  struct Case {
    std::vector<platform::KeyEvent> keys;
    const char* program;
    const char* loading;
    int row;
  };
  const Case cases[] = {
      {{key::Enter}, "TALQUIZ.EXE", "Loading the TALVOR TUTOR....", 8},
      {{key::Down, key::Enter}, "TALVOR.EXE", "Loading the TALVOR DISK....", 9},
      {{key::Char('b')}, "TALVOR.EXE", "Loading the TALVOR DISK....", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    LauncherRun run;
    std::string loadingText;
    run.processes.onRun = [&](const std::string&, const std::string&) {
      loadingText = run.hp.Text(1, 12, 80);
      run.hp.SetTextMode(false);  // the child leaves another mode and picture behind
      run.hp.screen().SetAttribute(0x4E);
      run.hp.screen().ClearWindow();
      return 0;
    };
    for (const auto& k : c.keys) run.hp.Press(k);
    run.Go();
    ASSERT_EQ(run.processes.started, std::vector<std::string>{c.program});
    EXPECT_NE(loadingText.find(c.loading), std::string::npos);
    EXPECT_EQ(run.HighlightedRow(), c.row);
    EXPECT_EQ(run.Attr(5, 17 - c.row), kNormal) << "the other item is drawn normally";
    EXPECT_EQ(run.Attr(1, 1), kNormal) << "the menu is drawn in the launcher's own colours";
    EXPECT_TRUE(run.hp.colourMode) << "and in its own text mode";
  }
}

TEST(LauncherMenu, EscEndsWithAClearedWhiteOnBlackScreen) {
  for (auto keys : {std::vector<platform::KeyEvent>{key::Esc},
                    std::vector<platform::KeyEvent>{key::Esc, key::Esc}}) {
    LauncherRun run;
    run.hp.Queue(keys);
    run.Go();
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.processes.started.empty());
    EXPECT_TRUE(run.hp.colourMode);
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c) {
        ASSERT_EQ(run.hp.screen().At(c, r).character, ' ');
        ASSERT_EQ(run.hp.screen().At(c, r).attribute, 0x0F);
      }
    EXPECT_TRUE(run.hp.screen().cursorVisible());
    EXPECT_EQ(platform::CurrentExitHandler(), platform::ExitHandler{}) << "the end handler is gone";
  }
}

// 256 KB or less: the child runs with the image in "SWAP.$$$"; 257 KB or
// more: directly, no swap file.
TEST(LauncherMenu, MemorySizeDecidesTheSwap) {
  struct Case {
    int kb;
    bool swapped;
  };
  for (const Case c : {Case{256, true}, Case{255, true}, Case{257, false}, Case{640, false}}) {
    SCOPED_TRACE(c.kb);
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    LauncherRun run;
    run.processes.conventionalMemoryKB = c.kb;
    int mode = -1;
    bool imageAway = false;
    run.processes.onRun = [&](const std::string&, const std::string&) {
      mode = FileMode("SWAP.$$$");
      imageAway = !run.launcher.memory.present();
      return 0;
    };
    run.hp.Press(key::Enter);
    run.Go();
    ASSERT_EQ(run.processes.started.size(), 1u);
    EXPECT_EQ(mode, c.swapped ? 0600 : -1);
    EXPECT_EQ(imageAway, c.swapped);
    EXPECT_FALSE(FileThere("SWAP.$$$"));
    EXPECT_EQ(run.HighlightedRow(), 8);
    EXPECT_EQ(run.hp.Text(5, 8, 12), "TALVOR TUTOR") << "menu texts read back from the image";
  }
}

TEST(LauncherMenu, NoSwapSpaceIsReportedAndTheMenuComesBack) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  LauncherRun run;
  run.processes.conventionalMemoryKB = 256;
  run.processes.freeBytes = 100;
  run.hp.Press(key::Char('b'));
  run.Go();
  EXPECT_TRUE(run.processes.started.empty());
  EXPECT_EQ(run.hp.Text(27, 12, 27), "Loading the TALVOR DISK....");
  EXPECT_EQ(run.Row(14), FullRow("                         Unable to allocate swap space"));
  EXPECT_EQ(run.Row(25), FullRow("                           PRESS ANY KEY TO CONTINUE"));
  EXPECT_FALSE(FileThere("SWAP.$$$"));

  LauncherRun again;
  again.processes.conventionalMemoryKB = 256;
  again.processes.freeBytes = 100;
  again.hp.Press(key::Char('b'));
  again.hp.Press(key::Esc);  // closes the message only
  again.Go();
  ASSERT_FALSE(again.ended) << "the ESC that closed the message must not end the launcher";
  EXPECT_EQ(again.HighlightedRow(), 9);
  EXPECT_FALSE(again.launcher.tk.keys.escapeRequested);
}

TEST(LauncherMenu, MissingChildIsNotReported) {
  LauncherRun run;
  run.processes.onRun = [&](const std::string&, const std::string& line) {
    return run.processes.Processes::RunProgram("NO_SUCH_PROGRAM.EXE", line);
  };
  run.hp.Press(key::Enter);
  run.Go();
  ASSERT_EQ(run.processes.started.size(), 1u);
  EXPECT_EQ(run.HighlightedRow(), 8);
  EXPECT_EQ(run.hp.Text(5, 8, 12), "TALVOR TUTOR");
  EXPECT_TRUE(run.hp.tones.empty());
}

}  // namespace
