// Bytes sent to the terminal for one Down key in the tutor's master menu,
// against the bytes of the full first drawing of the same screen.
#include <benchmark/benchmark.h>

#include "pty_session.h"

static void MenuDownKeyBytes(benchmark::State& state) {
  const std::string program = bench::BinaryDir() + "/talquiz";
  double full = 0, down = 0, up = 0;
  for (auto _ : state) {
    bench::PtySession session(program);
    std::string first = session.ReadUntil("previous menu.", 60);
    session.Send("\033OB");  // Down, as the terminal sends it in keypad mode
    std::string afterDown = session.ReadUntilQuiet(150);
    session.Send("\033OA");  // and back Up
    std::string afterUp = session.ReadUntilQuiet(150);
    full = static_cast<double>(first.size());
    down = static_cast<double>(afterDown.size());
    up = static_cast<double>(afterUp.size());
    if (first.find("MASTER  MENU") == std::string::npos || down == 0) {
      state.SkipWithError("no menu or no reaction to Down");
      break;
    }
  }
  state.counters["full_redraw_bytes"] = full;
  state.counters["down_key_bytes"] = down;
  state.counters["up_key_bytes"] = up;
  state.counters["down_share_pct"] = full > 0 ? 100.0 * down / full : 0;
}
BENCHMARK(MenuDownKeyBytes)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
