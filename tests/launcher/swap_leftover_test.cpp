// A swap file left behind by a launcher that was killed: recognised by its
// header, removed when that launcher runs no more, and swapping goes on as
// usual. Every other file of that name is kept.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/launcher/launcher_fakes.h"
#include "tests/support/pty_program.h"

namespace {

using launcher_test::FileBytes;
using launcher_test::FileThere;
using launcher_test::TempDir;

constexpr const char* kSwapFile = "SWAP.$$$";

std::string ThisBoot() {
  std::string boot;
  std::ifstream("/proc/sys/kernel/random/boot_id") >> boot;
  return boot;
}

// A swap file as a launcher of process `pid` on boot `boot` leaves it: the
// header, then some image bytes.
std::vector<uint8_t> SwapFileOf(const std::string& pid, const std::string& boot) {
  std::string header = "TALVOR SWAP FILE\npid " + pid + "\nboot " + boot + "\n";
  std::vector<uint8_t> bytes(header.begin(), header.end());
  bytes.resize(128, 0);
  for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<uint8_t>(i));
  return bytes;
}
std::vector<uint8_t> SwapFileOf(long pid, const std::string& boot) {
  return SwapFileOf(std::to_string(pid), boot);
}

void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The number of a process that has ended (and been reaped).
pid_t EndedProcess() {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// Creates the swap file; true when it was created, and then the file holds
// this process's header. The handle is closed and the file removed again.
bool Creates(platform::Processes& p) {
  int handle = p.CreateSwapFile(kSwapFile);
  if (handle < 0) return false;
  EXPECT_EQ(FileBytes(kSwapFile), launcher_test::WithSwapHeader({}));
  p.DeleteSwapFile(handle, kSwapFile);
  EXPECT_FALSE(FileThere(kSwapFile));
  return true;
}

TEST(SwapLeftover, ADeadLaunchersFileIsReplaced) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  platform::Processes p;
  WriteFile(kSwapFile, SwapFileOf(EndedProcess(), ThisBoot()));
  ::chmod(kSwapFile, 0600);
  EXPECT_TRUE(Creates(p)) << "a launcher of this boot that has ended";

  // Of an earlier boot of the machine, whatever its number is now.
  WriteFile(kSwapFile, SwapFileOf(::getpid(), "00000000-0000-0000-0000-000000000000"));
  EXPECT_TRUE(Creates(p)) << "a launcher of an earlier boot";
}

TEST(SwapLeftover, ALiveLaunchersFileAndOtherFilesAreKept) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  platform::Processes p;
  pid_t live = ::fork();
  if (live == 0) {
    ::pause();
    ::_exit(0);
  }
  const std::vector<uint8_t> deadOnes = SwapFileOf(EndedProcess(), ThisBoot());
  std::vector<uint8_t> trailing = deadOnes;
  trailing[100] = 'x';  // text after the header's zero bytes
  std::vector<uint8_t> truncated(deadOnes.begin(), deadOnes.begin() + 100);
  std::vector<uint8_t> otherMagic = deadOnes;
  otherMagic[0] = 't';
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case files[] = {
      {"a live launcher's", SwapFileOf(live, ThisBoot())},
      {"this process's own", SwapFileOf(::getpid(), ThisBoot())},
      {"someone's text", {'s', 'o', 'm', 'e', 'o', 'n', 'e', '\n'}},
      {"a header cut short", truncated},
      {"other bytes after the header", trailing},
      {"another program's header", otherMagic},
      // Headers no launcher writes, however gone the one they name: a
      // process number with a leading zero, a boot id longer than the 60
      // characters a header holds (found by the swap_leftover fuzz target).
      {"a leading zero", SwapFileOf("0" + std::to_string(EndedProcess()), ThisBoot())},
      {"a boot id of 61 characters", SwapFileOf(::getpid(), std::string(61, 'b'))},
  };
  for (const auto& c : files) {
    WriteFile(kSwapFile, c.bytes);
    EXPECT_EQ(p.CreateSwapFile(kSwapFile), -1) << c.what;
    EXPECT_EQ(FileBytes(kSwapFile), c.bytes) << c.what;
    ::unlink(kSwapFile);
  }

  // A dead launcher's file under a second name (a hard link) is kept too.
  WriteFile("elsewhere.swp", deadOnes);
  ASSERT_EQ(::link("elsewhere.swp", kSwapFile), 0);
  EXPECT_EQ(p.CreateSwapFile(kSwapFile), -1) << "a file with a second name";
  EXPECT_EQ(FileBytes(kSwapFile), deadOnes);
  ::unlink(kSwapFile);

  // A link to such a file is neither followed nor removed.
  ASSERT_EQ(::symlink("elsewhere.swp", kSwapFile), 0);
  EXPECT_EQ(p.CreateSwapFile(kSwapFile), -1) << "a symbolic link";
  struct stat st{};
  EXPECT_TRUE(::lstat(kSwapFile, &st) == 0 && S_ISLNK(st.st_mode));
  EXPECT_EQ(FileBytes("elsewhere.swp"), deadOnes);
  ::unlink(kSwapFile);

  // Another user's file, however dead its launcher.
  if (::geteuid() == 0) {
    WriteFile(kSwapFile, deadOnes);
    ASSERT_EQ(::chown(kSwapFile, 12345, 12345), 0);
    EXPECT_EQ(p.CreateSwapFile(kSwapFile), -1) << "another user's";
    EXPECT_EQ(FileBytes(kSwapFile), deadOnes);
    ::unlink(kSwapFile);
  }

  ::kill(live, SIGKILL);
  ::waitpid(live, nullptr, 0);
}

// The launcher killed while its child runs swapped leaves the swap file; the
// next launcher in that folder swaps as usual.
TEST(SwapLeftover, TheNextLauncherSwapsAfterAKilledOne) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  {
    test_support::PtyProgram first;
    ASSERT_TRUE(first.Start("talmenu_256k"));
    ASSERT_TRUE(first.ReadUntil("Press the ESC key to leave", 5000)) << first.output;
    size_t from = first.output.size();
    first.Write("\r");
    ASSERT_TRUE(first.ReadUntil("THE TIME VALUE OF MONEY", 5000, from));
    ASSERT_TRUE(FileThere(kSwapFile));
    ::kill(first.pid(), SIGKILL);
    ASSERT_TRUE(first.WaitEnd(2000));
  }
  ASSERT_TRUE(FileThere(kSwapFile)) << "the killed launcher could not remove it";
  test_support::PtyProgram second;
  ASSERT_TRUE(second.Start("talmenu_256k"));
  ASSERT_TRUE(second.ReadUntil("Press the ESC key to leave", 5000));
  size_t from = second.output.size();
  second.Write("\r");
  EXPECT_TRUE(second.ReadUntil("THE TIME VALUE OF MONEY", 5000, from))
      << "the tutor did not start: " << second.output.substr(from);
  EXPECT_EQ(second.output.find("Unable to allocate swap space", from), std::string::npos);
  second.Write("\x1b");  // the tutor ends, the menu is back
  ASSERT_TRUE(second.ReadUntil("Press the ESC key to leave", 5000, from));
  EXPECT_FALSE(FileThere(kSwapFile)) << "removed after the child";
}

}  // namespace
