// The process services the launcher relies on: program names, start errors,
// free space, the memory block and the emulated expanded memory.
#include "platform/process/process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "tests/launcher/launcher_fakes.h"

namespace {

TEST(Process, ProgramFileNames) {
  EXPECT_EQ(platform::ProgramFileName("TALQUIZ.EXE"), "talquiz");
  EXPECT_EQ(platform::ProgramFileName("TALVOR.EXE"), "talvor");
  EXPECT_EQ(platform::ProgramFileName("talvor.exe"), "talvor");
  EXPECT_EQ(platform::ProgramFileName("TOOL"), "tool");
  EXPECT_EQ(platform::ProgramFileName(".EXE"), ".exe");
}

TEST(Process, StartErrorsAsDosCodes) {
  struct Case {
    int error;
    int dos;
  };
  const Case cases[] = {{ENOENT, 2},  {ENOTDIR, 2}, {EACCES, 5},  {EPERM, 5},  {ETXTBSY, 5},
                        {EISDIR, 5},  {ENOMEM, 8},  {E2BIG, 8},   {ENOEXEC, 11}};
  for (const auto& c : cases) EXPECT_EQ(platform::DosErrorFromErrno(c.error), c.dos) << c.error;
}

TEST(Process, ProgramsComeFromTheExecutablesFolderOnly) {
  platform::Processes p;
  std::string dir = platform::ExecutableDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_EQ(p.RunProgram("NO_SUCH_PROGRAM.EXE", ""), 2);
  EXPECT_EQ(p.RunProgram("../bin/SWAP_TEST_CHILD.EXE", ""), 2) << "no paths, only names";
  EXPECT_EQ(p.RunProgram("", ""), 2);
  EXPECT_EQ(p.RunProgram("sh", ""), 2) << "never found through PATH";
}

// The child sends SIGINT and SIGQUIT to the launcher: both are ignored while
// it runs, and the launcher's own handlers are back afterwards.
volatile sig_atomic_t interruptsSeen = 0;
void CountInterrupt(int) { interruptsSeen = interruptsSeen + 1; }

TEST(Process, InterruptsIgnoredWhileTheChildRuns) {
  launcher_test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  struct sigaction mine{}, oldInt{}, oldQuit{};
  sigemptyset(&mine.sa_mask);
  mine.sa_handler = CountInterrupt;
  ::sigaction(SIGINT, &mine, &oldInt);
  ::sigaction(SIGQUIT, &mine, &oldQuit);
  ::setenv("TALVOR_TEST_SIGNAL_PARENT", "1", 1);
  platform::Processes p;
  int result = p.RunProgram("SWAP_TEST_CHILD.EXE", "");
  ::unsetenv("TALVOR_TEST_SIGNAL_PARENT");
  struct sigaction afterInt{}, afterQuit{};
  ::sigaction(SIGINT, &oldInt, &afterInt);
  ::sigaction(SIGQUIT, &oldQuit, &afterQuit);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(launcher_test::FileThere("child_report.txt")) << "the child ran";
  EXPECT_EQ(interruptsSeen, 0);
  EXPECT_EQ(afterInt.sa_handler, &CountInterrupt);
  EXPECT_EQ(afterQuit.sa_handler, &CountInterrupt);
}

TEST(Process, FreeSpaceOfTheCurrentDriveOnly) {
  platform::Processes p;
  EXPECT_EQ(p.CurrentDriveLetter(), 'C');
  int64_t free = p.DiskFreeBytes(3);
  EXPECT_GE(free, 0);
  EXPECT_LE(free, INT32_MAX);
  EXPECT_EQ(p.DiskFreeBytes(1), -1);
  EXPECT_EQ(p.DiskFreeBytes(2), -1);
  EXPECT_EQ(p.ConventionalMemoryKB(), 640);
}

TEST(Process, MemoryBlockReleasedAndReclaimed) {
  platform::MemoryBlock block(10000);
  ASSERT_TRUE(block.present());
  EXPECT_EQ(block.size(), 10000u);
  std::memset(block.data(), 0xAB, block.size());
  uint8_t* where = block.data();
  EXPECT_TRUE(block.Release());
  EXPECT_FALSE(block.present());
  EXPECT_FALSE(block.Release());
  EXPECT_TRUE(block.Reclaim());
  EXPECT_EQ(block.data(), where);
  EXPECT_EQ(block.data()[0], 0) << "the old contents are gone";
  EXPECT_EQ(block.data()[9999], 0);
}

TEST(Process, ExpandedMemoryMapsPagesThroughTheFrame) {
  platform::ExpandedMemory ems(4);
  EXPECT_EQ(ems.PageFrameSegment(), 0xD000);
  EXPECT_FALSE(ems.AllocatePages(5).has_value());
  auto h = ems.AllocatePages(3);
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(ems.FreePageCount(), 1);
  for (int logical = 0; logical < 3; ++logical) {
    ASSERT_TRUE(ems.MapPage(*h, logical, 0));
    std::memset(ems.PhysicalPage(0), 'a' + logical, platform::ExpandedMemory::kPageBytes);
  }
  EXPECT_FALSE(ems.MapPage(*h, 3, 0));
  EXPECT_FALSE(ems.MapPage(*h, 0, 4));
  ASSERT_TRUE(ems.SavePageMap(*h));
  for (int logical : {1, 0, 2}) {
    ASSERT_TRUE(ems.MapPage(*h, logical, 0));
    EXPECT_EQ(ems.PhysicalPage(0)[0], 'a' + logical);
    EXPECT_EQ(ems.PhysicalPage(0)[16383], 'a' + logical);
  }
  ASSERT_TRUE(ems.RestorePageMap(*h));
  EXPECT_EQ(ems.PhysicalPage(0)[0], 'c') << "the frame shows what it showed when the map was saved";
  EXPECT_TRUE(ems.FreePages(*h));
  EXPECT_FALSE(ems.FreePages(*h));
  EXPECT_EQ(ems.FreePageCount(), 4);
}

}  // namespace
