// The printer file LPT1.TXT: reports are appended to a regular file only;
// links, FIFOs, directories and files that cannot be written are a printer
// that is not ready, and nothing outside the current directory is touched.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::FileThere;
using test_support::TempDir;

std::string FileText(const std::string& name) {
  auto bytes = test_support::FileBytes(name);
  return std::string(bytes.begin(), bytes.end());
}

bool IsSymlink(const std::string& name) {
  struct stat st{};
  return ::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(Printer, CreatesTheFileAndAppendsEveryReport) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  {
    platform::FilePrinter printer;
    EXPECT_TRUE(printer.Print("first report\n"));
    EXPECT_TRUE(printer.Print("second report\n"));
  }
  EXPECT_EQ(FileText("LPT1.TXT"), "first report\nsecond report\n");
  {
    platform::FilePrinter printer;  // a later run appends to what is there
    EXPECT_TRUE(printer.Print("third report\n"));
  }
  EXPECT_EQ(FileText("LPT1.TXT"), "first report\nsecond report\nthird report\n");
}

TEST(Printer, SymbolicLinksAreNeverFollowed) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  ASSERT_EQ(::mkdir("elsewhere", 0700), 0);
  {
    std::FILE* f = std::fopen("elsewhere/target.txt", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("kept\n", f);
    std::fclose(f);
  }
  // A link to an existing file: that file is not appended to.
  ASSERT_EQ(::symlink("elsewhere/target.txt", "LPT1.TXT"), 0);
  {
    platform::FilePrinter printer;
    EXPECT_FALSE(printer.Print("report\n"));
    EXPECT_FALSE(printer.Print("report\n")) << "tried again, refused again";
  }
  EXPECT_EQ(FileText("elsewhere/target.txt"), "kept\n");
  EXPECT_TRUE(IsSymlink("LPT1.TXT"));

  // A dangling link: its target is not created.
  ASSERT_EQ(::unlink("LPT1.TXT"), 0);
  ASSERT_EQ(::symlink("elsewhere/created.txt", "LPT1.TXT"), 0);
  {
    platform::FilePrinter printer;
    EXPECT_FALSE(printer.Print("report\n"));
  }
  EXPECT_FALSE(FileThere("elsewhere/created.txt"));
  EXPECT_TRUE(IsSymlink("LPT1.TXT"));
}

// The FIFO case runs in a child process with an alarm, so that a printer
// that blocks fails the test instead of hanging it.
int PrintInChild(void (*setUp)(), const char* text) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(5);
    if (setUp) setUp();
    platform::FilePrinter printer;
    bool first = printer.Print(text);
    bool second = printer.Print(text);
    ::_exit(first ? 1 : second ? 2 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return 100 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

TEST(Printer, AFifoIsNotReadyAndNeverBlocks) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  ASSERT_EQ(::mkfifo("LPT1.TXT", 0600), 0);
  EXPECT_EQ(PrintInChild(nullptr, "report\n"), 0) << "no reader: refused at once";

  // With a reader holding it open: still refused, and nothing reaches the reader.
  int reader = ::open("LPT1.TXT", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(PrintInChild(nullptr, "report\n"), 0);
  char buffer[16];
  EXPECT_LE(::read(reader, buffer, sizeof buffer), 0);
  ::close(reader);
}

TEST(Printer, ADirectoryIsNotReady) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  ASSERT_EQ(::mkdir("LPT1.TXT", 0700), 0);
  platform::FilePrinter printer;
  EXPECT_FALSE(printer.Print("report\n"));
  struct stat st{};
  ASSERT_EQ(::lstat("LPT1.TXT", &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(Printer, AFileWithoutWritePermissionIsNotReady) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not bind the superuser";
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  {
    std::FILE* f = std::fopen("LPT1.TXT", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("old\n", f);
    std::fclose(f);
  }
  ASSERT_EQ(::chmod("LPT1.TXT", 0444), 0);
  platform::FilePrinter printer;
  EXPECT_FALSE(printer.Print("report\n"));
  EXPECT_EQ(FileText("LPT1.TXT"), "old\n");
}

// A file that opens but cannot take the text (here a file size limit, which
// binds every user, the superuser too) is a printer that is not ready.
void NoRoomForText() {
  ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit{4, 4};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(Printer, AFailedWriteIsNotReady) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  EXPECT_EQ(PrintInChild(NoRoomForText, "a report longer than four bytes\n"), 0);
  EXPECT_LE(FileText("LPT1.TXT").size(), 4u);
}

// The printer file is opened for each report: once it is removed or renamed,
// the next report goes into a new LPT1.TXT, not into the file that was there.
TEST(Printer, EachReportFindsTheFileAsItIsThen) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  platform::FilePrinter printer;
  ASSERT_TRUE(printer.Print("report 1\n"));
  EXPECT_EQ(FileText("LPT1.TXT"), "report 1\n");

  ASSERT_EQ(::unlink("LPT1.TXT"), 0);
  ASSERT_TRUE(printer.Print("report 2\n"));
  EXPECT_EQ(FileText("LPT1.TXT"), "report 2\n");

  ASSERT_EQ(::rename("LPT1.TXT", "old.txt"), 0);
  ASSERT_TRUE(printer.Print("report 3\n"));
  ASSERT_TRUE(printer.Print("report 4\n"));
  EXPECT_EQ(FileText("old.txt"), "report 2\n");
  EXPECT_EQ(FileText("LPT1.TXT"), "report 3\nreport 4\n");

  // Put in its place by a link meanwhile: refused as at the first report.
  ASSERT_EQ(::rename("LPT1.TXT", "kept.txt"), 0);
  ASSERT_EQ(::symlink("kept.txt", "LPT1.TXT"), 0);
  EXPECT_FALSE(printer.Print("report 5\n"));
  EXPECT_EQ(FileText("kept.txt"), "report 3\nreport 4\n");
}

// A disk that fills up, played by a write that takes `room` more bytes, at
// most `chunk` at a time, and then fails with ENOSPC (or returns 0).
size_t room = 0;
size_t chunk = 0;
bool failWithZero = false;
ssize_t FillingDisk(int fd, const void* data, size_t count) {
  if (room == 0) {
    if (failWithZero) return 0;
    errno = ENOSPC;
    return -1;
  }
  size_t n = std::min({count, room, chunk});
  ssize_t written = ::write(fd, data, n);
  if (written > 0) room -= static_cast<size_t>(written);
  return written;
}

TEST(Printer, AReportThatDoesNotFitIsTakenOutWhole) {
  const std::string first = "first report\n";
  const std::string second = "the second report, longer than the room left\n";
  const std::string third = "third report\n";
  struct Case {
    size_t roomForSecond, chunk;
    bool zero;
  } cases[] = {
      {0, 64, false},   // no room at all
      {10, 64, false},  // one short write, then the disk is full
      {20, 3, false},   // several short writes
      {second.size() - 1, 1, false},  // all but the last byte
      {10, 4, true},    // a write that takes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roomForSecond);
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    platform::FilePrinter printer("LPT1.TXT", FillingDisk);
    failWithZero = c.zero;
    chunk = c.chunk;
    room = first.size();
    ASSERT_TRUE(printer.Print(first)) << "it just fits";
    EXPECT_EQ(FileText("LPT1.TXT"), first);

    room = c.roomForSecond;
    EXPECT_FALSE(printer.Print(second));
    EXPECT_EQ(FileText("LPT1.TXT"), first) << "none of the second report is left";

    room = 1000;
    EXPECT_TRUE(printer.Print(third)) << "room again";
    EXPECT_EQ(FileText("LPT1.TXT"), first + third);
  }
}

// The same with the real file size limit, in a child process: the report
// that crosses the limit is taken out, and once the limit is raised the next
// one follows the last whole report.
void PrintAcrossALimit() {
  ::alarm(5);
  ::signal(SIGXFSZ, SIG_IGN);
  platform::FilePrinter printer;
  if (!printer.Print("first report\n")) ::_exit(1);
  struct rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = 20;  // 13 bytes are there: 7 more fit, not the 14 of the next
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
  if (printer.Print("second report\n")) ::_exit(3);
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  if (!printer.Print("third report\n")) ::_exit(4);
  ::_exit(0);
}

TEST(Printer, AReportPastTheFileSizeLimitIsTakenOutWhole) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  pid_t pid = ::fork();
  if (pid == 0) PrintAcrossALimit();
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(FileText("LPT1.TXT"), "first report\nthird report\n");
}

}  // namespace
