// Bytes sent to the terminal for one key, read on a pseudo-terminal:
//  - one Down (and Up) key in the tutor's master menu, against the bytes of
//    the program's first screen, which includes the terminal set-up;
//  - one digit typed into a calculator field and echoed there;
//  - 500 Down keys that are all waiting at once (typed ahead of the menu),
//    in the tutor's master menu and in `dialog --menu` beside it: the bytes
//    and the time from the keys to the last byte of the final screen.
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

// 500 Down keys sent in one write to a menu that is waiting for a key.
// With `alternate`, Down and Up by turns: the bar moves at every key in a
// menu that does not wrap round too.
static void QueuedKeys(benchmark::State& state, const std::vector<std::string>& argv,
                       const char* ready, const char* pass, bool alternate) {
  constexpr int kKeys = 500;
  std::string downs;
  for (int i = 0; i < kKeys; ++i) downs += alternate && i % 2 == 1 ? "\033OA" : "\033OB";
  double bytes = 0, ms = 0;
  for (auto _ : state) {
    bench::PtySession session(argv);
    session.ReadUntil(ready, 60);
    if (pass != nullptr) {
      session.Send(pass);
      session.ReadUntilQuiet(150);
    }
    const bench::Clock::time_point sent = bench::Clock::now();
    session.Send(downs);
    std::string out = session.ReadUntilQuiet(300, 20000);
    if (out.empty()) {
      state.SkipWithError("no reaction to the keys");
      break;
    }
    bytes = static_cast<double>(out.size());
    ms = std::chrono::duration<double, std::milli>(session.LastByte() - sent).count();
  }
  state.counters["bytes_for_500_keys"] = bytes;
  state.counters["ms_to_last_byte"] = ms;
}

const std::vector<std::string> kDialogMenu = {
    "/usr/bin/dialog", "--menu", "Choose one", "20", "60", "10", "1", "One", "2", "Two", "3",
    "Three", "4", "Four", "5", "Five", "6", "Six", "7", "Seven", "8", "Eight", "9", "Nine", "10",
    "Ten"};

// The calculator's MAIN MENU wraps round: every Down moves the bar.
static void QueuedDownsCalculator(benchmark::State& state) {
  QueuedKeys(state, {bench::BinaryDir() + "/talvor"}, "Any other key to continue", " ", false);
}
BENCHMARK(QueuedDownsCalculator)->Iterations(3)->Unit(benchmark::kMillisecond);

// The tutor's master menu stops at its last item.
static void QueuedDownsTutor(benchmark::State& state) {
  QueuedKeys(state, {bench::BinaryDir() + "/talquiz"}, "previous menu.", nullptr, false);
}
BENCHMARK(QueuedDownsTutor)->Iterations(3)->Unit(benchmark::kMillisecond);

static void QueuedDownUpTutor(benchmark::State& state) {
  QueuedKeys(state, {bench::BinaryDir() + "/talquiz"}, "previous menu.", nullptr, true);
}
BENCHMARK(QueuedDownUpTutor)->Iterations(3)->Unit(benchmark::kMillisecond);

// dialog's menu of ten items, as in the start-up benchmark; it stops at its
// last item too.
static void QueuedDownsDialog(benchmark::State& state) {
  if (access("/usr/bin/dialog", X_OK) != 0) {
    state.SkipWithError("dialog is not installed (apt-get install dialog)");
    return;
  }
  QueuedKeys(state, kDialogMenu, "Cancel", nullptr, false);
}
BENCHMARK(QueuedDownsDialog)->Iterations(3)->Unit(benchmark::kMillisecond);

static void QueuedDownUpDialog(benchmark::State& state) {
  if (access("/usr/bin/dialog", X_OK) != 0) {
    state.SkipWithError("dialog is not installed (apt-get install dialog)");
    return;
  }
  QueuedKeys(state, kDialogMenu, "Cancel", nullptr, true);
}
BENCHMARK(QueuedDownUpDialog)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
