// The launcher with practice options: --seed and --record are passed on to
// the tutor word by word, directly and swapped, never to the calculator; the
// seed shows on the master menu's bottom row. Without them the children get
// the empty command line as before.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "platform/headless/headless_backend.h"
#include "practice/practice_options.h"
#include "tests/launcher/launcher_fakes.h"
#include "tests/support/screen_text.h"

namespace {

using launcher_test::FakeProcesses;
using launcher_test::ReadReport;
namespace key = platform::key;

struct LauncherRun {
  platform::HeadlessPlatform hp;
  FakeProcesses processes;
  launcher::Launcher launcher{hp, processes};
  LauncherRun(int memoryKB, const practice::PracticeOptions& options, const std::string& keys) {
    processes.conventionalMemoryKB = memoryKB;
    launcher::SetUpLauncherPractice(launcher, options);
    for (char c : keys) hp.Press(key::Char(c));
    try {
      launcher::RunLauncher(launcher);
    } catch (const platform::ScriptExhausted&) {
    }
  }
};

practice::PracticeOptions Options(std::optional<uint32_t> seed, std::optional<std::string> record,
                                  std::optional<std::string> student = "Ann") {
  practice::PracticeOptions options;
  options.seed = seed;
  options.recordPath = record;
  options.student = student;
  return options;
}

TEST(LauncherPractice, TheTutorGetsTheOptionsWordByWordAndTheCalculatorNone) {
  launcher_test::TempDir dir;  // the swap file goes here
  ASSERT_TRUE(dir.ok());
  for (int memoryKB : {640, 256}) {
    SCOPED_TRACE(memoryKB);
    LauncherRun run(memoryKB, Options(42, "class 3/rec.csv"), "ab");
    ASSERT_EQ(run.processes.started, (std::vector<std::string>{"TALQUIZ.EXE", "TALVOR.EXE"}));
    EXPECT_EQ(run.processes.wordByWord, (std::vector<bool>{true, false}));
    EXPECT_EQ(run.processes.argumentLists[0],
              (std::vector<std::string>{"--seed", "42", "--record", "class 3/rec.csv", "--student", "Ann"}));
    EXPECT_EQ(run.processes.commandLines[1], "");
  }
}

TEST(LauncherPractice, WithoutOptionsEveryChildGetsTheEmptyCommandLine) {
  launcher_test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  for (int memoryKB : {640, 256}) {
    LauncherRun run(memoryKB, Options(std::nullopt, std::nullopt, std::nullopt), "aba");
    EXPECT_EQ(run.processes.started.size(), 3u);
    EXPECT_EQ(run.processes.wordByWord, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(run.processes.commandLines, (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(run.hp.Row(25), std::string(80, ' '));
  }
}

TEST(LauncherPractice, TheSeedShowsOnTheBottomRowAndTheRestIsAsBefore) {
  LauncherRun seeded(640, Options(9, std::nullopt), "");
  LauncherRun plain(640, Options(std::nullopt, std::nullopt), "");
  EXPECT_EQ(seeded.hp.Row(25), screen_text::CentredRow("PROBLEM SET (SEED) 9"));
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(seeded.hp.Row(r), plain.hp.Row(r)) << "row " << r;
  // A record alone shows nothing there.
  LauncherRun recorded(640, Options(std::nullopt, "rec.csv"), "");
  EXPECT_EQ(recorded.hp.Row(25), std::string(80, ' '));
}

// A real child, swapped: the words arrive as they are, no shell between.
TEST(LauncherPractice, ARealChildGetsTheWordsAsTheyAre) {
  launcher_test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  platform::HeadlessPlatform hp;
  FakeProcesses processes;
  processes.conventionalMemoryKB = 256;
  launcher::Launcher launcher(hp, processes);
  launcher::SetUpLauncherPractice(launcher, Options(7, "my rec;$HOME `x`.csv"));
  int result = -1;
  processes.onRunWords = [&](const std::string&, const std::vector<std::string>& words) {
    result = processes.Processes::RunProgramWithArguments("SWAP_TEST_CHILD.EXE", words);
    return result;
  };
  hp.Press(key::Char('a'));
  try {
    launcher::RunLauncher(launcher);
  } catch (const platform::ScriptExhausted&) {
  }
  EXPECT_EQ(result, 0);
  auto report = ReadReport("child_report.txt");
  EXPECT_EQ(report["argc"], "7");
  EXPECT_EQ(report["arg1"], "--seed");
  EXPECT_EQ(report["arg2"], "7");
  EXPECT_EQ(report["arg3"], "--record");
  EXPECT_EQ(report["arg4"], "my rec;$HOME `x`.csv");
  EXPECT_EQ(report["arg5"], "--student");
  EXPECT_EQ(report["arg6"], "Ann");
}

TEST(LauncherPractice, ARecordWithoutANameAsksForItOnceAndPassesItOn) {
  practice::PracticeOptions options = Options(3, "rec.csv", std::nullopt);
  options.tolerancePercent = 0.5;
  LauncherRun asked(640, options, "");
  EXPECT_EQ(asked.hp.Text(1, 10, 80).find("PRACTICE RECORD"), 32u) << asked.hp.Row(10);
  EXPECT_EQ(asked.hp.Text(12, 12, 26), "YOUR NAME FOR THE RECORD: ");
  EXPECT_EQ(asked.processes.started.size(), 0u);

  // An empty name is refused with a beep; then the name, the menu, the
  // tutor twice: no second question.
  LauncherRun run(640, options, std::string("\r") + "Ann Lee\r" + "aa");
  EXPECT_EQ(run.hp.tones.size(), 1u);
  ASSERT_EQ(run.processes.argumentLists.size(), 2u);
  for (const auto& words : run.processes.argumentLists)
    EXPECT_EQ(words, (std::vector<std::string>{"--seed", "3", "--record", "rec.csv", "--student",
                                               "Ann Lee", "--tolerance", "0.5"}));
  EXPECT_NE(run.hp.Row(25).find("PROBLEM SET (SEED) 3"), std::string::npos) << "the menu";

  // ESC ends the launcher without its menu.
  LauncherRun left(640, options, std::string(1, 27));
  EXPECT_TRUE(left.processes.started.empty());
  EXPECT_EQ(left.hp.Row(10), std::string(80, ' '));
}

// The rows of the child's error, written afresh: each line of its text,
// cut at 78 columns.
TEST(LauncherChildError, AChildThatCannotStartIsShownUntilAKey) {
  const std::string message =
      "talquiz: cannot keep the practice record in rec.csv: it is not a regular file\n";
  for (int memoryKB : {640, 256}) {
    SCOPED_TRACE(memoryKB);
    launcher_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    platform::HeadlessPlatform hp;
    FakeProcesses processes;
    processes.conventionalMemoryKB = memoryKB;
    launcher::Launcher launcher(hp, processes);
    launcher::SetUpLauncherPractice(launcher, Options(std::nullopt, "rec.csv"));
    processes.onRunWords = [&](const std::string&, const std::vector<std::string>&) {
      processes.lastExitCode = 2;
      processes.lastErrorText = message;
      return 0;
    };
    hp.Press(key::Char('a'));
    try {
      launcher::RunLauncher(launcher);
    } catch (const platform::ScriptExhausted&) {
    }
    // The loading line, the child's line under it and the prompt, waiting.
    EXPECT_NE(hp.Row(12).find("Loading the TALVOR TUTOR...."), std::string::npos) << hp.Row(12);
    EXPECT_EQ(hp.Row(14), screen_text::CentredRow(message.substr(0, message.size() - 1)));
    EXPECT_NE(hp.Row(25).find("PRESS ANY KEY TO CONTINUE"), std::string::npos);
    EXPECT_EQ(hp.Row(15), std::string(80, ' '));
  }

  // A key (ESC too) brings the menu back; the launcher goes on.
  platform::HeadlessPlatform hp;
  FakeProcesses processes;
  launcher::Launcher launcher(hp, processes);
  processes.onRun = [&](const std::string&, const std::string&) {
    processes.lastExitCode = 2;
    processes.lastErrorText = message;
    return 0;
  };
  hp.Press(key::Char('a'));
  hp.Press(key::Esc);
  try {
    launcher::RunLauncher(launcher);
  } catch (const platform::ScriptExhausted&) {
  }
  EXPECT_NE(hp.Row(6).find("MASTER  MENU"), std::string::npos) << hp.Row(6);
  EXPECT_EQ(hp.Row(14).find("talquiz:"), std::string::npos);
}

TEST(LauncherChildError, ARealChildsStandardErrorComesBackWithItsExitCode) {
  launcher_test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  platform::Processes processes;
  ::setenv("TALVOR_TEST_ERROR", "swap_test_child: cannot start\nsecond line\n", 1);
  EXPECT_EQ(processes.RunProgram("SWAP_TEST_CHILD.EXE", ""), 0);
  ::unsetenv("TALVOR_TEST_ERROR");
  EXPECT_EQ(processes.lastExitCode, 2);
  EXPECT_EQ(processes.lastErrorText, "swap_test_child: cannot start\nsecond line\n");
  EXPECT_EQ(launcher::ChildErrorRows(processes.lastErrorText),
            (std::vector<std::string>{"swap_test_child: cannot start", "second line"}));
  // Without an error: exit code 7 and nothing said.
  EXPECT_EQ(processes.RunProgram("SWAP_TEST_CHILD.EXE", ""), 0);
  EXPECT_EQ(processes.lastExitCode, 7);
  EXPECT_EQ(processes.lastErrorText, "");

  // Long lines go on the next row; control characters and more than eight
  // rows are not shown.
  std::vector<std::string> rows = launcher::ChildErrorRows(std::string(100, 'x') + "\tend\n" + std::string(20, '\n') + "a\nb\nc\nd\ne\nf\ng\nh\n");
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0], std::string(78, 'x'));
  EXPECT_EQ(rows[1], std::string(22, 'x') + "?end");
  EXPECT_EQ(rows[2], "a");
  EXPECT_EQ(rows[7], "f");
}

}  // namespace
