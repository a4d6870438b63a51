// Bytes sent to the terminal for one key, read on a pseudo-terminal:
//  - one Down (and Up) key in the tutor's master menu, against the bytes of
//    the program's first screen, which includes the terminal set-up;
//  - one digit typed into a calculator field and echoed there.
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
  state.counters["first_screen_with_setup_bytes"] = full;
  state.counters["down_key_bytes"] = down;
  state.counters["up_key_bytes"] = up;
  state.counters["down_share_pct"] = full > 0 ? 100.0 * down / full : 0;
}
BENCHMARK(MenuDownKeyBytes)->Iterations(3)->Unit(benchmark::kMillisecond);

static void CalculatorDigitEchoBytes(benchmark::State& state) {
  const std::string program = bench::BinaryDir() + "/talvor";
  double digit = 0;
  for (auto _ : state) {
    bench::PtySession session(program);
    session.ReadUntil("Any other key to continue", 60);
    // Past the title screens, into the time value of money form: a single
    // payment, its interest sought; the first field waits for the periods.
    for (const char* k : {" ", "\r", "\r", "\r", "\r"}) {
      session.Send(k);
      session.ReadUntilQuiet(100);
    }
    session.Send("5");
    digit = static_cast<double>(session.ReadUntilQuiet(150).size());
    if (digit == 0) {
      state.SkipWithError("no echo of the digit");
      break;
    }
  }
  state.counters["digit_echo_bytes"] = digit;
}
BENCHMARK(CalculatorDigitEchoBytes)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
