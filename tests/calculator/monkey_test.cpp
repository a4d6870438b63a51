// Random keys into the whole calculator program: it must never crash, throw
// anything but the end of the key script, or show "nan"/"inf".
#include <gtest/gtest.h>

#include "calculator/calculator_run.h"
#include "tests/support/monkey.h"

namespace {

TEST(CalculatorMonkey, RandomKeysNeverBreakTheCalculator) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    monkey::CheckingPlatform hp;
    monkey::QueueRandomKeys(hp, seed, 1500, 2);
    int runs = 0;
    while (!hp.ScriptEmpty() && runs < 200) {
      try {
        EXPECT_EQ(calculator::RunTalvor(hp), 0);
      } catch (const platform::ScriptExhausted&) {
        break;
      }
      ++runs;
    }
    if (HasFailure()) break;
  }
}

}  // namespace
