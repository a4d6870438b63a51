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

practice::PracticeOptions Options(std::optional<uint32_t> seed, std::optional<std::string> record) {
  practice::PracticeOptions options;
  options.seed = seed;
  options.recordPath = record;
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
              (std::vector<std::string>{"--seed", "42", "--record", "class 3/rec.csv"}));
    EXPECT_EQ(run.processes.commandLines[1], "");
  }
}

TEST(LauncherPractice, WithoutOptionsEveryChildGetsTheEmptyCommandLine) {
  launcher_test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  for (int memoryKB : {640, 256}) {
    LauncherRun run(memoryKB, Options(std::nullopt, std::nullopt), "aba");
    EXPECT_EQ(run.processes.started.size(), 3u);
    EXPECT_EQ(run.processes.wordByWord, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(run.processes.commandLines, (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(run.hp.Row(25), std::string(80, ' '));
  }
}

TEST(LauncherPractice, TheSeedShowsOnTheBottomRowAndTheRestIsAsBefore) {
  LauncherRun seeded(640, Options(9, std::nullopt), "");
  LauncherRun plain(640, Options(std::nullopt, std::nullopt), "");
  const std::string line = "PROBLEM SET (SEED) 9";
  const size_t column = (80 - line.size()) / 2;
  EXPECT_EQ(seeded.hp.Row(25), std::string(column, ' ') + line + std::string(80 - column - line.size(), ' '));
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
  EXPECT_EQ(report["argc"], "5");
  EXPECT_EQ(report["arg1"], "--seed");
  EXPECT_EQ(report["arg2"], "7");
  EXPECT_EQ(report["arg3"], "--record");
  EXPECT_EQ(report["arg4"], "my rec;$HOME `x`.csv");
}

}  // namespace
