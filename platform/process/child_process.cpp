// Starting a program as a child process and waiting for its end.
#include "platform/process/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/process/signals.h"

extern char** environ;

namespace platform {
namespace {

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

}  // namespace

int Processes::RunProgram(const std::string& name, const std::string& commandLine) {
  return StartAndWait(name, Words(commandLine));
}

int Processes::RunProgramWithArguments(const std::string& name,
                                       const std::vector<std::string>& arguments) {
  return StartAndWait(name, arguments);
}

int Processes::StartAndWait(const std::string& name, const std::vector<std::string>& arguments) {
  std::string directory = ExecutableDirectory();
  std::string file = ProgramFileName(name);
  if (directory.empty() || file.empty() || file.find('/') != std::string::npos)
    return doserror::kFileNotFound;
  std::string path = directory + file;

  std::vector<std::string> words = arguments;
  std::vector<char*> argv;
  argv.push_back(path.data());
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  // The child reports a failed exec through this pipe; it closes by itself
  // when the exec succeeds.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return doserror::kNotEnoughMemory;
  // The child's standard error comes back through this one.
  int errors[2];
  if (::pipe2(errors, O_CLOEXEC) != 0) {
    ::close(report[0]);
    ::close(report[1]);
    return doserror::kNotEnoughMemory;
  }
  lastExitCode = 0;
  lastErrorText.clear();

  IgnoreInterrupts ignore;
  ForwardEndings forward;
  ForwardStops stops;
  // No handler of ours may run in the child between fork and exec.
  sigset_t all, previousMask;
  sigfillset(&all);
  ::sigprocmask(SIG_SETMASK, &all, &previousMask);
  const pid_t parent = ::getpid();
  pid_t pid = ::fork();
  if (pid == 0) {
    // The child ends (as on a hang-up, restoring the terminal) when this
    // program dies, however it dies; if it has died already, at once.
    if (::prctl(PR_SET_PDEATHSIG, SIGHUP) != 0 || ::getppid() != parent) ::_exit(129);
    struct sigaction byDefault{};
    sigemptyset(&byDefault.sa_mask);
    byDefault.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig)
      if (sig != SIGKILL && sig != SIGSTOP) ::sigaction(sig, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (::dup2(errors[1], STDERR_FILENO) < 0) ::_exit(127);
    ::execve(path.c_str(), argv.data(), environ);
    int error = errno;
    ssize_t ignored = ::write(report[1], &error, sizeof error);
    (void)ignored;
    ::_exit(127);
  }
  int forkError = errno;
  if (pid > 0) {
    forward.To(pid);
    stops.To(pid);
  }
  ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
  ::close(report[1]);
  ::close(errors[1]);
  if (pid < 0) {
    ::close(report[0]);
    ::close(errors[0]);
    return DosErrorFromErrno(forkError == EAGAIN ? ENOMEM : forkError);
  }

  int execError = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  // Its standard error until the child (and whatever shares it) is done
  // with it; beyond the first kChildErrorBytes it is read and dropped.
  // A stop of the child meanwhile (SIGCHLD wakes the poll) stops this
  // program with it.
  char buffer[512];
  for (;;) {
    pollfd fds[2] = {{errors[0], POLLIN, 0}, {stops.ChildSignals(), POLLIN, 0}};
    if (::poll(fds, fds[1].fd >= 0 ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if ((fds[1].revents & POLLIN) != 0) stops.FollowChild(pid);
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    ssize_t n = ::read(errors[0], buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    const size_t room = kChildErrorBytes - lastErrorText.size();
    lastErrorText.append(buffer, std::min(room, static_cast<size_t>(n)));
  }
  ::close(errors[0]);
  // Waited for without reaping first, so that a signal passed on never
  // reaches a process that has taken the child's number. A child that
  // stops (it has given the terminal back) stops this program too, as one
  // job; continued, both go on.
  for (;;) {
    siginfo_t ended{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WSTOPPED | WNOWAIT) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (ended.si_code != CLD_STOPPED) break;
    siginfo_t seen{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &seen, WSTOPPED | WNOHANG) < 0 && errno == EINTR) {
    }
    StopWithChild(pid);
  }
  forward.To(0);
  stops.To(0);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (got == static_cast<ssize_t>(sizeof execError)) {
    lastErrorText.clear();
    return DosErrorFromErrno(execError);
  }
  lastExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return 0;
}

}  // namespace platform
