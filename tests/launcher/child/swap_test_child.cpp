// Started by the launcher's tests in place of the tutor: writes what it sees
// to child_report.txt in its current directory (its arguments too, one a
// line) and ends with exit code 7; with TALVOR_TEST_ERROR set, writes that
// text to its standard error and ends with exit code 2 at once, as a
// program that cannot start does.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {
const char* Disposition(int sig) {
  struct sigaction sa{};
  sigaction(sig, nullptr, &sa);
  if (sa.sa_handler == SIG_DFL) return "default";
  if (sa.sa_handler == SIG_IGN) return "ignored";
  return "handled";
}
}  // namespace

int main(int argc, char** argv) {
  // Asked to: the launcher, which ignores these while a child runs, must
  // not be ended or disturbed by them.
  if (std::getenv("TALVOR_TEST_SIGNAL_PARENT") != nullptr) {
    ::kill(::getppid(), SIGINT);
    ::kill(::getppid(), SIGQUIT);
  }
  if (const char* error = std::getenv("TALVOR_TEST_ERROR")) {
    std::fputs(error, stderr);
    return 2;
  }
  std::FILE* report = std::fopen("child_report.txt", "w");
  if (report == nullptr) return 1;
  struct stat st{};
  bool swapThere = ::stat("SWAP.$$$", &st) == 0;
  const char* mark = std::getenv("TALVOR_TEST_MARK");
  std::fprintf(report, "argc=%d\nsigint=%s\nsigquit=%s\nswap_mode=%o\nswap_size=%lld\nmark=%s\n",
               argc, Disposition(SIGINT), Disposition(SIGQUIT),
               swapThere ? static_cast<unsigned>(st.st_mode & 07777) : 0u,
               swapThere ? static_cast<long long>(st.st_size) : -1LL, mark ? mark : "");
  for (int i = 1; i < argc; ++i) std::fprintf(report, "arg%d=%s\n", i, argv[i]);
  std::fclose(report);
  return 7;
}
