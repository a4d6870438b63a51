// Start-up of the tutor: from process start to the master menu fully drawn on
// a pseudo-terminal (the time of the last byte of the first screen).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "pty_session.h"

static void TutorStartup(benchmark::State& state) {
  const std::string program = bench::BinaryDir() + "/talquiz";
  for (auto _ : state) {
    bench::PtySession session(program);
    std::string out = session.ReadUntil("previous menu.", 30);
    if (out.find("MASTER  MENU") == std::string::npos) {
      state.SkipWithError("the master menu did not appear");
      break;
    }
    state.SetIterationTime(session.SecondsToLastByte());
  }
}
BENCHMARK(TutorStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(21)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

BENCHMARK_MAIN();
