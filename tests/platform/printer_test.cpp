// The printer file LPT1.TXT: reports are appended to a regular file only;
// links, FIFOs, directories and files that cannot be written are a printer
// that is not ready, and nothing outside the current directory is touched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace
