// The swap path with a real child process: the launcher runs in-process with
// 256 KB of conventional memory, and a small test program is started in the
// tutor's place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "platform/headless/headless_backend.h"
#include "tests/launcher/launcher_fakes.h"

namespace {

using launcher_test::FakeProcesses;
using launcher_test::ReadReport;
using launcher_test::FileBytes;
using launcher_test::FileThere;
using launcher_test::TempDir;
namespace key = platform::key;

TEST(SwappedChild, RealChildRunsAndTheImageComesBackByteForByte) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  ::setenv("TALVOR_TEST_MARK", "launcher-env", 1);

  platform::HeadlessPlatform hp;
  FakeProcesses processes;
  processes.conventionalMemoryKB = 256;
  launcher::Launcher launcher(hp, processes);

  std::vector<uint8_t> swapFile;
  bool imageAway = false;
  int childResult = -1;
  // The real start, with the test program in place of the tutor.
  processes.onRun = [&](const std::string&, const std::string& line) {
    swapFile = FileBytes("SWAP.$$$");
    imageAway = !launcher.memory.present();
    childResult = processes.Processes::RunProgram("SWAP_TEST_CHILD.EXE", line);
    return childResult;
  };

  hp.Press(key::Char('a'));
  try {
    launcher::RunLauncher(launcher);
    FAIL() << "the launcher ended";
  } catch (const platform::ScriptExhausted&) {
  }

  ASSERT_EQ(processes.started, std::vector<std::string>{"TALQUIZ.EXE"});
  EXPECT_EQ(childResult, 0) << "the child was started and has ended";
  EXPECT_TRUE(imageAway) << "the image was given back while the child ran";

  // What the child saw.
  auto report = ReadReport("child_report.txt");
  EXPECT_EQ(report["argc"], "1") << "an empty command line";
  EXPECT_EQ(report["sigint"], "default");
  EXPECT_EQ(report["sigquit"], "default");
  EXPECT_EQ(report["swap_mode"], "600");
  EXPECT_EQ(report["mark"], "launcher-env") << "the launcher's environment";

  // The image now in memory is byte for byte what was written out.
  const launcher::LauncherImage& image = launcher.image();
  const uint8_t* start = launcher.memory.data();
  const uint8_t* end = launcher::ImageEnd(image);
  std::vector<uint8_t> now(start, end);
  EXPECT_EQ(report["swap_size"], std::to_string(128 + now.size()));
  ASSERT_EQ(swapFile.size(), 128 + now.size());
  EXPECT_TRUE(swapFile == launcher_test::WithSwapHeader(now))
      << "the image read back differs from the one written out after the header";
  EXPECT_EQ(image.signature, launcher::kImageSignature);
  EXPECT_EQ(image.menu.menuChoice, 'A');
  EXPECT_EQ(launcher::ImageText(image, image.menu.programName[1]), "TALVOR.EXE");

  // Swap file gone, the menu back with the tutor highlighted.
  EXPECT_FALSE(FileThere("SWAP.$$$"));
  EXPECT_EQ(hp.Text(5, 8, 12), "TALVOR TUTOR");
  EXPECT_EQ(hp.screen().At(5, 8).attribute, 113);
  EXPECT_EQ(hp.suspends, 1);
  EXPECT_EQ(hp.resumes, 1);
  ::unsetenv("TALVOR_TEST_MARK");
}

// The same start through StartChild with the state stored first: the image
// before and after the swapped child are the same bytes, and so is the
// toolkit state taken back from it.
TEST(SwappedChild, StartChildKeepsTheImageAndTheToolkitState) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  platform::HeadlessPlatform hp;
  FakeProcesses processes;
  processes.conventionalMemoryKB = 256;
  launcher::Launcher launcher(hp, processes);
  processes.onRun = [&](const std::string&, const std::string& line) {
    return processes.Processes::RunProgram("SWAP_TEST_CHILD.EXE", line);
  };
  launcher::StartLauncher(launcher);
  launcher.tk.calculator.calcDisplay = "123.5";
  launcher.tk.calculator.calcMemory = "42";
  launcher.tk.calculator.calcAccumulator = 7.25;
  launcher.tk.calculator.calcOperator = '*';
  hp.screen().GotoXY(33, 12);
  hp.screen().Write("before the child");

  launcher::StoreToolkit(launcher.image(), launcher.tk);
  const uint8_t* start = launcher.memory.data();
  std::vector<uint8_t> before(start, launcher::ImageEnd(launcher.image()));
  platform::SavedScreen screenBefore = hp.screen().Save();

  launcher::StartChild(launcher, "TALQUIZ.EXE");

  std::vector<uint8_t> after(start, launcher::ImageEnd(launcher.image()));
  EXPECT_TRUE(before == after);
  EXPECT_EQ(launcher.tk.calculator.calcDisplay, "123.5");
  EXPECT_EQ(launcher.tk.calculator.calcMemory, "42");
  EXPECT_EQ(launcher.tk.calculator.calcAccumulator, 7.25);
  EXPECT_EQ(launcher.tk.calculator.calcOperator, '*');
  EXPECT_EQ(hp.screen().Save(), screenBefore);
  EXPECT_TRUE(FileThere("child_report.txt"));
  EXPECT_FALSE(FileThere("SWAP.$$$"));
}

}  // namespace
