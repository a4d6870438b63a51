#include "platform/process/signals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <climits>
#include <cstring>

namespace platform {
namespace {

// ---- Removal of the swap file when the program is ended by a signal ----
// A signal handler cannot take arguments, so the one file to remove is kept
// here, as an absolute path in a fixed buffer (async-signal-safe to use).
char removalPath[PATH_MAX];
// The file's identity: only this very file is removed, never another one
// that has taken its name in the meantime.
dev_t removalDevice = 0;
ino_t removalInode = 0;
volatile sig_atomic_t removalArmed = 0;
bool removalHandlersInstalled = false;

constexpr int kRemovalSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                   SIGBUS,  SIGFPE,  SIGILL, SIGABRT};
struct sigaction previousActions[NSIG];

void OnRemovalSignal(int sig, siginfo_t* info, void* context) {
  if (removalArmed) {
    if (IsSameFile(removalPath, removalDevice, removalInode)) ::unlink(removalPath);
    removalArmed = 0;
  }
  // Then whatever was there before: the terminal's restore, or the default.
  CallPrevious(previousActions[sig], sig, info, context);
}

void InstallRemovalHandlers() {
  if (removalHandlersInstalled) return;
  removalHandlersInstalled = true;
  struct sigaction sa{};
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_SIGINFO;  // no SA_RESTART: blocking reads still see the signal
  sa.sa_sigaction = OnRemovalSignal;
  for (int sig : kRemovalSignals) ::sigaction(sig, &sa, &previousActions[sig]);
}

// ---- Ending signals passed on to the running child ----
// The child that SIGTERM and SIGHUP are passed on to; 0 when none runs.
volatile sig_atomic_t forwardTo = 0;
constexpr int kForwardedSignals[] = {SIGTERM, SIGHUP};
struct sigaction forwardPrevious[NSIG];

void OnForwardedSignal(int sig, siginfo_t* info, void* context) {
  pid_t child = forwardTo;
  if (child > 0) ::kill(child, sig);
  // Then this program's own action: it ends now or once the child has ended.
  CallPrevious(forwardPrevious[sig], sig, info, context);
}

// ---- Stops passed on to the running child ----
volatile sig_atomic_t stopTo = 0;
struct sigaction stopPrevious;

void OnForwardedStop(int) {
  pid_t child = stopTo;
  if (child > 0) ::kill(child, SIGTSTP);
}

// The write end of the running ForwardStops' pipe, woken by SIGCHLD.
volatile sig_atomic_t childSignalFd = -1;

void OnChildSignal(int) {
  const int fd = childSignalFd;
  if (fd < 0) return;
  const int saved = errno;
  char byte = 0;
  ssize_t ignored = ::write(fd, &byte, 1);
  (void)ignored;
  errno = saved;
}

}  // namespace

bool IsSameFile(const char* path, dev_t device, ino_t inode) {
  struct stat st{};
  return ::lstat(path, &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

void CallPrevious(const struct sigaction& previous, int sig, siginfo_t* info, void* context) {
  if (previous.sa_flags & SA_SIGINFO) {
    if (previous.sa_sigaction) previous.sa_sigaction(sig, info, context);
    return;
  }
  if (previous.sa_handler == SIG_IGN) return;
  if (previous.sa_handler == SIG_DFL) {
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return;
  }
  previous.sa_handler(sig);
}

void ArmRemoval(const std::string& name, int fd) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) return;
  std::string path = name;
  if (name.empty() || name[0] != '/') {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return;
    path = std::string(cwd) + "/" + name;
  }
  if (path.size() >= sizeof removalPath) return;
  InstallRemovalHandlers();
  removalArmed = 0;
  std::memcpy(removalPath, path.c_str(), path.size() + 1);
  removalDevice = st.st_dev;
  removalInode = st.st_ino;
  removalArmed = 1;
}

void DisarmRemoval() { removalArmed = 0; }

IgnoreInterrupts::IgnoreInterrupts() {
  struct sigaction ignore{};
  sigemptyset(&ignore.sa_mask);
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGINT, &ignore, &savedInt_);
  ::sigaction(SIGQUIT, &ignore, &savedQuit_);
}

IgnoreInterrupts::~IgnoreInterrupts() {
  ::sigaction(SIGINT, &savedInt_, nullptr);
  ::sigaction(SIGQUIT, &savedQuit_, nullptr);
}

ForwardEndings::ForwardEndings() {
  struct sigaction sa{};
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_SIGINFO;  // no SA_RESTART, as the handlers it passes on to
  sa.sa_sigaction = OnForwardedSignal;
  for (int sig : kForwardedSignals) ::sigaction(sig, &sa, &forwardPrevious[sig]);
}

ForwardEndings::~ForwardEndings() {
  forwardTo = 0;
  for (int sig : kForwardedSignals) ::sigaction(sig, &forwardPrevious[sig], nullptr);
}

void ForwardEndings::To(pid_t child) { forwardTo = child; }

ForwardStops::ForwardStops() {
  struct sigaction sa{};
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  sa.sa_handler = OnForwardedStop;
  ::sigaction(SIGTSTP, &sa, &stopPrevious);
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    pipe_[0] = pipe_[1] = -1;
    return;
  }
  childSignalFd = pipe_[1];
  sa.sa_handler = OnChildSignal;
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGCHLD, &sa, &savedChild_);
}

ForwardStops::~ForwardStops() {
  stopTo = 0;
  ::sigaction(SIGTSTP, &stopPrevious, nullptr);
  if (pipe_[0] < 0) return;
  ::sigaction(SIGCHLD, &savedChild_, nullptr);
  childSignalFd = -1;
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

void ForwardStops::FollowChild(pid_t child) {
  char drain[64];
  while (pipe_[0] >= 0 && ::read(pipe_[0], drain, sizeof drain) > 0) {
  }
  siginfo_t seen{};
  if (::waitid(P_PID, static_cast<id_t>(child), &seen, WSTOPPED | WNOHANG) == 0 && seen.si_pid == child)
    StopWithChild(child);
}

void ForwardStops::To(pid_t child) { stopTo = child; }

void StopWithChild(pid_t child) {
  struct sigaction byDefault{}, current{};
  sigemptyset(&byDefault.sa_mask);
  byDefault.sa_handler = SIG_DFL;
  ::sigaction(SIGTSTP, &byDefault, &current);
  ::raise(SIGTSTP);
  ::sigaction(SIGTSTP, &current, nullptr);
  ::kill(child, SIGCONT);
}

}  // namespace platform
