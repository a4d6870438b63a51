#include "launcher/swap.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/launcher/launcher_fakes.h"

namespace {

using launcher::PrepareSwap;
using launcher::ReleaseSwap;
using launcher::RunSwapped;
using launcher::SwapState;
using launcher_test::FakeProcesses;
using launcher_test::FileBytes;
using launcher_test::FileMode;
using launcher_test::FileThere;
using launcher_test::Terminated;
using launcher_test::TempDir;

constexpr const char* kSwapFile = "SWAP.$$$";

// A memory block of `bytes` filled with a pattern, the swap module tied to it,
// and the test in a fresh directory.
struct SwapRig {
  explicit SwapRig(size_t bytes) : block(bytes), swap(processes) {
    for (size_t i = 0; i < bytes; ++i) block.data()[i] = static_cast<uint8_t>(i * 7 + 3);
    before.assign(block.data(), block.data() + bytes);
    launcher::InitSwap(swap, block);
  }
  const uint8_t* End() const { return block.data() + before.size(); }
  std::vector<uint8_t> Now() const {
    return block.present() ? std::vector<uint8_t>(block.data(), block.data() + before.size())
                           : std::vector<uint8_t>{};
  }

  TempDir dir;
  FakeProcesses processes;
  platform::MemoryBlock block;
  SwapState swap;
  std::vector<uint8_t> before;
};

TEST(Swap, ChunksToTheFileAndBack) {
  struct Case {
    size_t bytes;
    std::vector<size_t> chunks;
  };
  const Case cases[] = {
      {1, {1}},
      {32767, {32767}},
      {32768, {32768}},
      {32769, {32768, 1}},
      {65536 + 5, {32768, 32768, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    SwapRig rig(c.bytes);
    ASSERT_TRUE(rig.dir.ok());
    std::vector<uint8_t> fileDuringChild;
    bool blockAwayDuringChild = false;
    int modeDuringChild = -1;
    rig.processes.onRun = [&](const std::string&, const std::string&) {
      fileDuringChild = FileBytes(kSwapFile);
      modeDuringChild = FileMode(kSwapFile);
      blockAwayDuringChild = !rig.block.present();
      return 0;
    };
    ASSERT_TRUE(PrepareSwap(rig.swap, rig.End(), kSwapFile));
    EXPECT_TRUE(rig.swap.swapInFile);
    EXPECT_EQ(rig.swap.swapByteCount, static_cast<int32_t>(c.bytes));
    EXPECT_EQ(RunSwapped(rig.swap, "TALQUIZ.EXE", ""), 0);
    EXPECT_EQ(rig.processes.writes, c.chunks);
    EXPECT_EQ(rig.processes.reads, c.chunks);
    EXPECT_EQ(fileDuringChild, launcher_test::WithSwapHeader(rig.before))
        << "the swap file holds its header, then exactly the image";
    EXPECT_EQ(modeDuringChild, 0600);
    EXPECT_TRUE(blockAwayDuringChild) << "the memory is given back while the child runs";
    EXPECT_EQ(rig.Now(), rig.before);
    ReleaseSwap(rig.swap);
    EXPECT_FALSE(FileThere(kSwapFile));
    EXPECT_FALSE(rig.swap.swapInFile);
  }
}

TEST(Swap, ExpandedMemoryPagesAndRoundTrip) {
  struct Case {
    size_t bytes;
    int pages;
  };
  for (const Case c : {Case{1, 1}, Case{16384, 1}, Case{16385, 2}, Case{40000, 3}}) {
    SCOPED_TRACE(c.bytes);
    SwapRig rig(c.bytes);
    platform::ExpandedMemory ems(8);
    rig.processes.expandedMemory = &ems;
    ASSERT_TRUE(launcher::ExpandedMemoryPresent(rig.swap));
    ASSERT_TRUE(PrepareSwap(rig.swap, rig.End(), kSwapFile));
    EXPECT_TRUE(rig.swap.swapInExpandedMemory);
    EXPECT_FALSE(rig.swap.swapInFile);
    EXPECT_EQ(ems.FreePageCount(), 8 - c.pages);
    EXPECT_EQ(rig.swap.pageFrameSegment, 0xD000);
    bool fileDuringChild = true;
    rig.processes.onRun = [&](const std::string&, const std::string&) {
      fileDuringChild = FileThere(kSwapFile);
      return 0;
    };
    EXPECT_EQ(RunSwapped(rig.swap, "TALVOR.EXE", ""), 0);
    EXPECT_FALSE(fileDuringChild);
    EXPECT_EQ(rig.Now(), rig.before);
    ReleaseSwap(rig.swap);
    EXPECT_EQ(ems.FreePageCount(), 8);
    EXPECT_EQ(ems.HandleCount(), 0);
  }
}

TEST(Swap, ExpandedMemoryNotUsableFallsBackToTheFile) {
  struct NoFrame : platform::ExpandedMemory {
    NoFrame() : ExpandedMemory(8, 0) {}
  };
  {  // no page frame: the pages are given back and the file is used
    SwapRig rig(20000);
    NoFrame ems;
    rig.processes.expandedMemory = &ems;
    ASSERT_TRUE(PrepareSwap(rig.swap, rig.End(), kSwapFile));
    EXPECT_FALSE(rig.swap.swapInExpandedMemory);
    EXPECT_TRUE(rig.swap.swapInFile);
    EXPECT_EQ(ems.FreePageCount(), 8);
  }
  {  // too few pages free
    SwapRig rig(20000);
    platform::ExpandedMemory ems(1);
    rig.processes.expandedMemory = &ems;
    ASSERT_TRUE(PrepareSwap(rig.swap, rig.End(), kSwapFile));
    EXPECT_TRUE(rig.swap.swapInFile);
  }
  {  // not allowed, as the launcher sets it
    SwapRig rig(20000);
    platform::ExpandedMemory ems(8);
    rig.processes.expandedMemory = &ems;
    rig.swap.allowExpandedMemory = false;
    ASSERT_TRUE(PrepareSwap(rig.swap, rig.End(), kSwapFile));
    EXPECT_TRUE(rig.swap.swapInFile);
    EXPECT_EQ(ems.FreePageCount(), 8);
  }
}

TEST(Swap, PrepareRefusals) {
  {  // free space equal to the image: refused, nothing created; one more byte will do
    SwapRig rig(5000);
    rig.processes.freeBytes = 5000;
    EXPECT_FALSE(PrepareSwap(rig.swap, rig.End(), kSwapFile));
    EXPECT_FALSE(FileThere(kSwapFile));
    rig.processes.freeBytes = 5001;
    EXPECT_TRUE(PrepareSwap(rig.swap, rig.End(), kSwapFile));
    EXPECT_TRUE(FileThere(kSwapFile));
  }
  {  // already reserved
    SwapRig rig(5000);
    ASSERT_TRUE(PrepareSwap(rig.swap, rig.End(), kSwapFile));
    EXPECT_FALSE(PrepareSwap(rig.swap, rig.End(), kSwapFile));
    ReleaseSwap(rig.swap);
    EXPECT_TRUE(PrepareSwap(rig.swap, rig.End(), kSwapFile)) << "idle again after the release";
  }
  {  // empty area, an end before the start or past the block, no name
    SwapRig rig(5000);
    EXPECT_FALSE(PrepareSwap(rig.swap, rig.block.data(), kSwapFile));
    EXPECT_FALSE(PrepareSwap(rig.swap, rig.block.data() - 1, kSwapFile));
    EXPECT_FALSE(PrepareSwap(rig.swap, rig.block.data() + rig.block.size() + 1, kSwapFile));
    EXPECT_FALSE(PrepareSwap(rig.swap, rig.End(), ""));
  }
  {  // the file cannot be created; an existing file is never taken over
    SwapRig rig(5000);
    rig.processes.failCreate = true;
    EXPECT_FALSE(PrepareSwap(rig.swap, rig.End(), kSwapFile));
    rig.processes.failCreate = false;
    { std::ofstream(kSwapFile) << "someone's"; }
    EXPECT_FALSE(PrepareSwap(rig.swap, rig.End(), kSwapFile));
    EXPECT_EQ(FileBytes(kSwapFile).size(), 9u);
  }
}

TEST(Swap, DriveOfTheSwapFileName) {
  struct Case {
    const char* name;
    int drive;
    bool reserved;
  };
  const Case cases[] = {
      {"SWAP.$$$", 3, true},     // the current drive, C
      {"b:SWAP.$$$", 2, false},  // no drive B here
      {"B:SWAP.$$$", 2, false},
      {"c:SWAP.$$$", 3, true},
      {"X.:SWAP", 3, true},  // the colon is not the second character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SwapRig rig(100);
    EXPECT_EQ(PrepareSwap(rig.swap, rig.End(), c.name), c.reserved);
    ASSERT_EQ(rig.processes.drivesAsked.size(), 1u);
    EXPECT_EQ(rig.processes.drivesAsked[0], c.drive);
  }
}

TEST(Swap, MissingChildReturnsTwoWithTheImageIntact) {
  SwapRig rig(40000);
  // The real start: there is no such program beside the test program.
  rig.processes.onRun = [&](const std::string& name, const std::string& line) {
    return rig.processes.Processes::RunProgram(name, line);
  };
  ASSERT_TRUE(PrepareSwap(rig.swap, rig.End(), kSwapFile));
  EXPECT_EQ(RunSwapped(rig.swap, "NO_SUCH_PROGRAM.EXE", ""), 2);
  EXPECT_EQ(rig.Now(), rig.before);
  ReleaseSwap(rig.swap);
  EXPECT_FALSE(FileThere(kSwapFile));
}

TEST(Swap, ArgumentsAreCut) {
  SwapRig rig(100);
  ASSERT_TRUE(PrepareSwap(rig.swap, rig.End(), kSwapFile));
  const std::string path(70, 'P'), line(200, 'L');
  EXPECT_EQ(RunSwapped(rig.swap, path, line), 0);
  ASSERT_EQ(rig.processes.started.size(), 1u);
  EXPECT_EQ(rig.processes.started[0], std::string(63, 'P'));
  EXPECT_EQ(rig.processes.commandLines[0], std::string(126, 'L'));
}

// Every row of the failure table: a fault, and what RunSwapped gives or the
// exit code the program ends with.
TEST(Swap, FailureTable) {
  struct Case {
    const char* what;
    std::function<void(FakeProcesses&, platform::ExpandedMemory*&)> fault;
    int result;     // RunSwapped's result, or -1 when the program ends
    int exitCode;   // when it ends
    bool started;   // whether the child was started
    bool expanded;  // use expanded memory
  };
  struct FailingMap : platform::ExpandedMemory {
    explicit FailingMap(int failingCall) : ExpandedMemory(8), failAt(failingCall) {}
    bool MapPage(uint16_t h, int logical, int physical) override {
      if (calls++ == failAt) return false;
      return ExpandedMemory::MapPage(h, logical, physical);
    }
    int failAt;
    int calls = 0;
  };
  // 40000 bytes: 2 file chunks, 3 pages.
  FailingMap mapFailsSaving(1), mapFailsRestoring(4);
  const Case cases[] = {
      {"seek fails while saving", [](FakeProcesses& p, auto&) { p.failSeekAt = 0; }, 1, 0, false, false},
      {"write fails", [](FakeProcesses& p, auto&) { p.failWriteAt = 1; }, 1, 0, false, false},
      {"short write", [](FakeProcesses& p, auto&) { p.shortWriteAt = 0; }, 1, 0, false, false},
      {"page map fails while saving",
       [&](FakeProcesses&, platform::ExpandedMemory*& e) { e = &mapFailsSaving; }, 1, 0, false, true},
      {"block cannot be shrunk", [](FakeProcesses& p, auto&) { p.failShrink = true; }, 1, 0, false, false},
      {"child cannot be loaded",
       [](FakeProcesses& p, auto&) { p.onRun = [](auto&, auto&) { return 11; }; }, 11, 0, true, false},
      {"block cannot be grown back", [](FakeProcesses& p, auto&) { p.failGrow = true; }, -1, 255, true, false},
      {"seek fails while reading back", [](FakeProcesses& p, auto&) { p.failSeekAt = 1; }, -1, 254, true, false},
      {"short read", [](FakeProcesses& p, auto&) { p.shortReadAt = 1; }, -1, 254, true, false},
      {"read fails", [](FakeProcesses& p, auto&) { p.failReadAt = 0; }, -1, 254, true, false},
      {"read back changed", [](FakeProcesses& p, auto&) { p.corruptReadAt = 1; }, -1, 254, true, false},
      {"page map fails while reading back",
       [&](FakeProcesses&, platform::ExpandedMemory*& e) { e = &mapFailsRestoring; }, -1, 253, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SwapRig rig(40000);
    platform::ExpandedMemory* ems = nullptr;
    c.fault(rig.processes, ems);
    rig.processes.expandedMemory = ems;
    ASSERT_TRUE(PrepareSwap(rig.swap, rig.End(), kSwapFile));
    ASSERT_EQ(rig.swap.swapInExpandedMemory, c.expanded);
    if (c.result >= 0) {
      EXPECT_EQ(RunSwapped(rig.swap, "TALQUIZ.EXE", ""), c.result);
      EXPECT_EQ(rig.Now(), rig.before) << "the launcher's memory is unchanged";
    } else {
      try {
        RunSwapped(rig.swap, "TALQUIZ.EXE", "");
        ADD_FAILURE() << "the program did not end";
      } catch (const Terminated& t) {
        EXPECT_EQ(t.code, c.exitCode);
      }
    }
    EXPECT_EQ(rig.processes.started.size(), c.started ? 1u : 0u);
    ReleaseSwap(rig.swap);
    EXPECT_FALSE(FileThere(kSwapFile));
  }
}

TEST(Swap, NothingReservedReturnsOne) {
  SwapRig rig(100);
  EXPECT_EQ(RunSwapped(rig.swap, "TALQUIZ.EXE", ""), 1);
  EXPECT_TRUE(rig.processes.started.empty());
  ReleaseSwap(rig.swap);  // nothing to do
  EXPECT_FALSE(FileThere(kSwapFile));
}

TEST(Swap, CleanupPutsThePreviousEndHandlerBack) {
  static int ran = 0;
  platform::ExitHandler mine{[](void*) { ++ran; }, nullptr};
  platform::ExitHandler before = platform::SetExitHandler(mine);
  {
    SwapRig rig(100);
    EXPECT_NE(platform::CurrentExitHandler(), mine);
    ASSERT_TRUE(PrepareSwap(rig.swap, rig.End(), kSwapFile));
    launcher::SwapCleanupAtExit(rig.swap);
    EXPECT_EQ(platform::CurrentExitHandler(), mine);
    EXPECT_FALSE(FileThere(kSwapFile));
    EXPECT_FALSE(rig.swap.swapInFile);
  }
  EXPECT_EQ(ran, 0);
  platform::SetExitHandler(before);
}

// The program ends while the swap file exists: by exit(), by the fatal exit
// code of a failed read-back, or by a signal. No file is left behind.
TEST(SwapDeathTest, NoSwapFileLeftWhenTheProgramEnds) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  auto reserve = [](platform::MemoryBlock& block, SwapState& swap) {
    launcher::InitSwap(swap, block);
    if (!PrepareSwap(swap, block.data() + 1000, kSwapFile) || !FileThere(kSwapFile)) std::_Exit(9);
  };
  EXPECT_EXIT(
      {
        platform::Processes p;
        platform::MemoryBlock block(1000);
        SwapState swap(p);
        reserve(block, swap);
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_FALSE(FileThere(kSwapFile));

  struct ShortRead : platform::Processes {
    int64_t Read(int, uint8_t*, size_t) override { return 0; }
  };
  EXPECT_EXIT(
      {
        ShortRead p;
        platform::MemoryBlock block(1000);
        SwapState swap(p);
        reserve(block, swap);
        RunSwapped(swap, "NO_SUCH_PROGRAM.EXE", "");
        std::_Exit(9);
      },
      ::testing::ExitedWithCode(254), "");
  EXPECT_FALSE(FileThere(kSwapFile));

  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(sig);
    EXPECT_EXIT(
        {
          platform::Processes p;
          platform::MemoryBlock block(1000);
          SwapState swap(p);
          reserve(block, swap);
          std::raise(sig);
          std::_Exit(9);
        },
        ::testing::KilledBySignal(sig), "");
    EXPECT_FALSE(FileThere(kSwapFile));
  }
}

// Another file that has taken the swap file's name (the first one renamed
// away) is left alone by the release and by the signal handler.
TEST(SwapDeathTest, AFileThatTookTheNameIsNotRemoved) {
  auto replace = [] {
    if (std::rename(kSwapFile, "renamed.swp") != 0) std::_Exit(8);
    std::ofstream(kSwapFile) << "another's";
  };
  {
    SwapRig rig(1000);
    ASSERT_TRUE(rig.dir.ok());
    ASSERT_TRUE(PrepareSwap(rig.swap, rig.End(), kSwapFile));
    replace();
    ReleaseSwap(rig.swap);
    EXPECT_FALSE(rig.swap.swapInFile);
    EXPECT_EQ(FileBytes(kSwapFile).size(), 9u) << "the other file is still there";
    EXPECT_TRUE(FileThere("renamed.swp"));
  }
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  EXPECT_EXIT(
      {
        platform::Processes p;
        platform::MemoryBlock block(1000);
        SwapState swap(p);
        launcher::InitSwap(swap, block);
        if (!PrepareSwap(swap, block.data() + 1000, kSwapFile)) std::_Exit(9);
        replace();
        std::raise(SIGTERM);
        std::_Exit(9);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(FileBytes(kSwapFile).size(), 9u);
  EXPECT_TRUE(FileThere("renamed.swp"));
}

}  // namespace
