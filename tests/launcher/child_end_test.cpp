// The child program and the end of its launcher, on a real terminal: when
// the launcher is killed the child ends too and leaves the terminal as it
// was; SIGTERM and SIGHUP sent to the launcher reach the child as well.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>

#include "tests/support/pty_program.h"

namespace {

// The first process whose parent is `parent`, or -1.
pid_t ChildOf(pid_t parent) {
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return -1;
  pid_t found = -1;
  while (dirent* entry = ::readdir(proc)) {
    int pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    std::string statPath = std::string("/proc/") + entry->d_name + "/stat";
    std::FILE* f = std::fopen(statPath.c_str(), "r");
    if (f == nullptr) continue;
    char line[512] = {};
    bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    if (!read) continue;
    const char* afterName = std::strrchr(line, ')');
    int ppid = 0;
    char state = 0;
    if (afterName != nullptr && std::sscanf(afterName + 1, " %c %d", &state, &ppid) == 2 &&
        ppid == parent) {
      found = pid;
      break;
    }
  }
  ::closedir(proc);
  return found;
}

// Waits up to `milliseconds` for the orphaned child, which this test process
// takes in as a subreaper, to end. True when it has ended.
bool ChildEnds(pid_t child, int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += 10) {
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) return true;
    ::usleep(10000);
  }
  return false;
}

// The launcher with the tutor started from its menu and drawn; the tutor's pid.
pid_t LauncherWithTutor(test_support::PtyProgram& p) {
  if (!p.Start("talmenu")) return -1;
  if (!p.ReadUntil("Press the ESC key to leave", 5000)) return -1;
  size_t from = p.output.size();
  p.Write("\r");
  if (!p.ReadUntil("THE TIME VALUE OF MONEY", 5000, from)) return -1;
  return ChildOf(p.pid());
}

TEST(ChildEnd, KilledLauncherTakesTheChildAlong) {
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  test_support::PtyProgram p;
  pid_t child = LauncherWithTutor(p);
  ASSERT_GT(child, 0) << p.output;
  ::kill(p.pid(), SIGKILL);
  ASSERT_TRUE(p.WaitEnd(1000));
  bool ended = ChildEnds(child, 1000);
  if (!ended) ::kill(child, SIGKILL), ChildEnds(child, 1000);
  EXPECT_TRUE(ended) << "the tutor still runs without its launcher";
  EXPECT_TRUE(test_support::SameSettings(p.Settings(), p.startSettings))
      << "the terminal is left in the child's modes";
}

TEST(ChildEnd, TermAndHangUpReachTheChildThenEndTheLauncher) {
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  for (int sig : {SIGTERM, SIGHUP}) {
    test_support::PtyProgram p;
    pid_t child = LauncherWithTutor(p);
    ASSERT_GT(child, 0) << p.output;
    ::kill(p.pid(), sig);
    bool launcherEnded = p.WaitEnd(1000);
    // The launcher's own wait reaps the tutor; it must be gone either way.
    bool childGone = ::kill(child, 0) != 0 || ChildEnds(child, 1);
    EXPECT_TRUE(launcherEnded) << "signal " << sig;
    EXPECT_TRUE(childGone) << "signal " << sig;
    if (launcherEnded) {
      EXPECT_TRUE(WIFSIGNALED(p.status) && WTERMSIG(p.status) == sig)
          << "signal " << sig << ": wait status " << p.status;
    }
    EXPECT_TRUE(test_support::SameSettings(p.Settings(), p.startSettings)) << "signal " << sig;
  }
}

}  // namespace
