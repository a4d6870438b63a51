// Start-up as a person sees it, side by side with `dialog --menu`: each
// program started on an 80 x 25 pseudo-terminal, from fork to the last byte
// of its first frame, in interleaved runs; the medians and their ratios to
// dialog's; the resident memory of each at its first screen; and the
// launcher's child start, from the key that chooses the tutor to the last
// byte of the tutor's first frame.
//   bench_startup [runs]   (31 runs each unless told)
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "pty_session.h"

namespace {

struct Program {
  const char* name;
  std::vector<std::string> argv;
  std::string marker;  // text of the first frame's end
  std::vector<double> ms;
  std::vector<long> rssKb;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
long MedianLong(std::vector<long> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// VmRSS of a process in kilobytes, 0 when it cannot be read.
long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

bool RunOnce(Program& p) {
  bench::PtySession session(p.argv);
  if (!session.ok()) return false;
  std::string out = session.ReadUntil(p.marker, 25);
  if (out.find(p.marker) == std::string::npos) return false;
  p.ms.push_back(session.SecondsToLastByte() * 1000);
  p.rssKb.push_back(ResidentKb(session.pid()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
  const std::string dir = bench::BinaryDir();
  std::vector<Program> programs = {
      {"talquiz", {dir + "/talquiz"}, "previous menu.", {}, {}},
      {"talvor", {dir + "/talvor"}, "Any other key to continue", {}, {}},
      {"talmenu", {dir + "/talmenu"}, "MASTER  MENU", {}, {}},
      {"dialog", {"/usr/bin/dialog", "--menu", "Choose one", "20", "60", "10", "1", "One", "2",
                  "Two", "3", "Three", "4", "Four", "5", "Five", "6", "Six", "7", "Seven", "8",
                  "Eight", "9", "Nine", "10", "Ten"},
       "Cancel", {}, {}},
  };
  if (access("/usr/bin/dialog", X_OK) != 0) {
    std::fprintf(stderr, "dialog is not installed (apt-get install dialog)\n");
    return 1;
  }
  // Interleaved: one run of each program in turn, so that the machine's
  // state over time touches them all alike. One warm-up round first.
  for (Program& p : programs) RunOnce(p);
  for (Program& p : programs) {
    p.ms.clear();
    p.rssKb.clear();
  }
  for (int r = 0; r < runs; ++r)
    for (Program& p : programs)
      if (!RunOnce(p)) {
        std::fprintf(stderr, "%s: the first frame did not appear\n", p.name);
        return 1;
      }

  // The launcher's child start: 'A' at its menu starts the tutor.
  std::vector<double> childMs;
  for (int r = 0; r < runs; ++r) {
    bench::PtySession session({dir + "/talmenu"});
    session.ReadUntil("MASTER  MENU", 25);
    session.ReadUntilQuiet(25);
    const bench::Clock::time_point key = bench::Clock::now();
    session.Send("A");
    std::string out = session.ReadUntil("previous menu.", 25);
    if (out.find("previous menu.") == std::string::npos) {
      std::fprintf(stderr, "talmenu: the tutor did not start\n");
      return 1;
    }
    childMs.push_back(std::chrono::duration<double>(session.LastByte() - key).count() * 1000);
  }

  const double dialogMedian = Median(programs.back().ms);
  std::printf("Start-up on an 80 x 25 pty, fork to the last byte of the first frame, %d interleaved runs each\n",
              runs);
  std::printf("%-8s %10s %10s %10s %14s\n", "program", "median ms", "min ms", "to dialog",
              "RSS at start");
  for (const Program& p : programs) {
    std::printf("%-8s %10.2f %10.2f %9.2fx %11ld KB\n", p.name, Median(p.ms),
                *std::min_element(p.ms.begin(), p.ms.end()), Median(p.ms) / dialogMedian,
                MedianLong(p.rssKb));
  }
  std::printf("talmenu child start, key to the tutor's first frame: median %.2f ms, min %.2f ms\n",
              Median(childMs), *std::min_element(childMs.begin(), childMs.end()));
  return 0;
}
