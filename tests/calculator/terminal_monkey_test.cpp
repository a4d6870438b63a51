// The calculator on a real terminal under random input with pastes waiting
// at start-up: it never ends by itself except through its own keys.
#include "tests/support/terminal_monkey.h"

namespace {

TEST(CalculatorTerminalMonkey, PastesAtStartUpNeverEndTheProgram) {
  test_support::RunWithPastesAtStart("talvor", 40, 1000);
}

}  // namespace
