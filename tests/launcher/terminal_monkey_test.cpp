// The launcher on a real terminal under random input with pastes waiting at
// start-up: it never ends by itself except through its own keys.
#include "tests/support/terminal_monkey.h"

namespace {

TEST(LauncherTerminalMonkey, PastesAtStartUpNeverEndTheProgram) {
  test_support::RunWithPastesAtStart("talmenu", 30, 2000);
}

}  // namespace
