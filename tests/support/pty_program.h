// A program of the build's bin folder run on a pseudo-terminal of 80 x 25,
// for tests of what only a real terminal shows: the bytes the program
// writes, its exit status, and the terminal settings it leaves behind.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process/process.h"

namespace test_support {

class PtyProgram {
 public:
  PtyProgram() = default;
  ~PtyProgram() {
    Kill();
    if (leader_ > 0) {
      ::kill(leader_, SIGKILL);
      ::waitpid(leader_, nullptr, 0);
    }
    if (statusFd_ >= 0) ::close(statusFd_);
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Starts `name` from the folder of the test program on a terminal of
  // `rows` x `columns` with TERM=xterm and a UTF-8 locale, plus `environment` ("NAME=value"). `waiting` is typed
  // before the program starts, so that it is already waiting at its first
  // read; with `raw` the terminal is in raw mode from the start, so that no
  // byte of it is taken as a signal or a flow-control key.
  bool Start(const std::string& name, std::vector<std::string> environment = {},
             std::string_view waiting = {}, bool raw = false) {
    struct winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return false;
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    if (raw) {
      struct termios t{};
      ::tcgetattr(slave_, &t);
      ::cfmakeraw(&t);
      ::tcsetattr(slave_, TCSANOW, &t);
    }
    ::tcgetattr(slave_, &startSettings);
    if (!waiting.empty()) Write(waiting);
    std::string path = platform::ExecutableDirectory() + name;
    environment.insert(environment.begin(), {"TERM=xterm", "LC_ALL=C.UTF-8"});
    // As from a shell: a session leader that holds the terminal and stays,
    // and the program in its own process group in the foreground.
    int pidPipe[2], statusPipe[2];
    if (::pipe2(pidPipe, O_CLOEXEC) != 0 || ::pipe2(statusPipe, O_CLOEXEC) != 0) return false;
    leader_ = ::fork();
    if (leader_ < 0) return false;
    if (leader_ == 0) {
      ::setsid();
      ::ioctl(slave_, TIOCSCTTY, 0);
      ::signal(SIGTTOU, SIG_IGN);
      pid_t program = ::fork();
      if (program == 0) {
        ::setpgid(0, 0);
        ::tcsetpgrp(slave_, ::getpid());
        ::signal(SIGTTOU, SIG_DFL);
        ::dup2(slave_, 0);
        ::dup2(slave_, 1);
        ::dup2(slave_, 2);
        ::unsetenv("LANG");
        ::unsetenv("LC_CTYPE");
        // Nothing of the terminal the tests were started in.
        ::unsetenv("VTE_VERSION");
        ::unsetenv("TALVOR_SCREEN_READER");
        for (auto& e : environment) ::putenv(e.data());
        char* argv[] = {path.data(), nullptr};
        ::execv(path.c_str(), argv);
        ::_exit(126);
      }
      ::setpgid(program, program);
      ::tcsetpgrp(slave_, program);
      ssize_t ignored = ::write(pidPipe[1], &program, sizeof program);
      int waitStatus = 0;
      while (::waitpid(program, &waitStatus, 0) < 0 && errno == EINTR) {
      }
      ignored = ::write(statusPipe[1], &waitStatus, sizeof waitStatus);
      (void)ignored;
      for (;;) ::pause();  // the shell stays until the test ends
    }
    ::close(pidPipe[1]);
    ::close(statusPipe[1]);
    statusFd_ = statusPipe[0];
    ssize_t got = ::read(pidPipe[0], &pid_, sizeof pid_);
    ::close(pidPipe[0]);
    return got == static_cast<ssize_t>(sizeof pid_);
  }

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = ::write(master_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      bytes.remove_prefix(static_cast<size_t>(n));
    }
  }

  // Reads the program's output into `output` until `text` has appeared in
  // what was read from `from` on, or `milliseconds` have passed. True when
  // it appeared.
  bool ReadUntil(std::string_view text, int milliseconds, size_t from = 0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      if (!text.empty() && output.find(text, from) != std::string::npos) return true;
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                      end - std::chrono::steady_clock::now()).count();
      if (left <= 0) return false;
      if (!ReadSome(static_cast<int>(left))) {
        if (text.empty()) return false;
        ::usleep(10000);
      }
    }
  }

  // Output for `milliseconds`, whatever it is.
  void ReadFor(int milliseconds) { ReadUntil({}, milliseconds); }

  // Waits up to `milliseconds` for the program to end, reading its output
  // meanwhile. True when it has ended; `status` is its wait status.
  bool WaitEnd(int milliseconds) {
    if (pid_ <= 0) return true;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      pollfd ended{statusFd_, POLLIN, 0};
      if (::poll(&ended, 1, 0) > 0 &&
          ::read(statusFd_, &status, sizeof status) == static_cast<ssize_t>(sizeof status)) {
        pid_ = -1;
        return true;
      }
      if (std::chrono::steady_clock::now() >= end) return false;
      if (!ReadSome(20)) ::usleep(5000);
    }
  }

  void Kill() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      WaitEnd(5000);
      pid_ = -1;
    }
  }

  // The terminal's settings now, as the program left them.
  struct termios Settings() const {
    struct termios t{};
    ::tcgetattr(slave_, &t);
    return t;
  }

  pid_t pid() const { return pid_; }
  // The terminal's size at the start.
  int rows = 25;
  int columns = 80;
  std::string output;
  int status = 0;
  struct termios startSettings{};

 private:
  // Reads what is there within `milliseconds`; false when nothing came.
  bool ReadSome(int milliseconds) {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, milliseconds) <= 0 || (p.revents & POLLIN) == 0) return false;
    char buffer[4096];
    ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output.append(buffer, static_cast<size_t>(n));
    return true;
  }

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;     // the program
  pid_t leader_ = -1;  // the session leader in the shell's place
  int statusFd_ = -1;  // the program's wait status, once it has ended
};

// The same settings of a terminal in the fields a program changes.
inline bool SameSettings(const struct termios& a, const struct termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

}  // namespace test_support
