// A program run on a pseudo-terminal of 80 x 25 for the benchmarks: start it,
// send keys, and read what it writes to the terminal.
#pragma once
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// The folder of this benchmark program, where the programs are built too.
inline std::string BinaryDir() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) return ".";
  std::string p(path, static_cast<size_t>(n));
  return p.substr(0, p.rfind('/'));
}

class PtySession {
 public:
  explicit PtySession(const std::string& program) : PtySession(std::vector<std::string>{program}) {}
  // The program and its arguments.
  explicit PtySession(const std::vector<std::string>& argv) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    start_ = Clock::now();
    pid_ = forkpty(&fd_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      unsetenv("NO_COLOR");
      execv(args[0], args.data());
      _exit(127);
    }
  }
  ~PtySession() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  bool ok() const { return pid_ > 0 && fd_ >= 0; }
  void Send(const std::string& bytes) {
    ssize_t ignored = write(fd_, bytes.data(), bytes.size());
    (void)ignored;
  }
  // Reads until nothing has come for `quietMs` (or `limitMs` passed). Returns
  // the bytes read; lastByte is when the last of them came.
  std::string ReadUntilQuiet(int quietMs, int limitMs = 5000) {
    std::string out;
    auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    while (Clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      int r = poll(&p, 1, quietMs);
      if (r <= 0) break;
      char buf[8192];
      ssize_t n = read(fd_, buf, sizeof(buf));
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
      lastByte_ = Clock::now();
    }
    return out;
  }
  // Reads until the output so far contains `text`, then until quiet.
  std::string ReadUntil(const std::string& text, int quietMs, int limitMs = 5000) {
    std::string out;
    auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    while (out.find(text) == std::string::npos && Clock::now() < deadline)
      out += ReadUntilQuiet(quietMs, limitMs);
    out += ReadUntilQuiet(quietMs, limitMs);
    return out;
  }
  pid_t pid() const { return pid_; }
  Clock::time_point LastByte() const { return lastByte_; }
  double SecondsToLastByte() const {
    return std::chrono::duration<double>(lastByte_ - start_).count();
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  Clock::time_point start_;
  Clock::time_point lastByte_;
};

}  // namespace bench
