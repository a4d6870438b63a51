// Random keys into the whole tutor: it must never crash, throw anything but
// the end of the key script, or show "nan"/"inf"; ESC at the master menu ends it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/monkey.h"
#include "tutor/tutor_run.h"

namespace {

TEST(TutorMonkey, TheScreenCheckSeesNanAndInf) {
  for (const char* text : {"VALUE   nan", "= -inf %", "$ inf"}) {
    monkey::CheckingPlatform hp;
    hp.screen().GotoXY(5, 5);
    hp.screen().Write(text);
    SCOPED_TRACE(text);
    EXPECT_NONFATAL_FAILURE(hp.Present(), "shows");
  }
  monkey::CheckingPlatform hp;
  hp.screen().Write("ANALYSIS OF FINANCIAL STATEMENTS  OPERATING CASH INFLOWS");
  hp.Present();  // words that merely contain the letters pass
}

TEST(TutorMonkey, RandomKeysNeverBreakTheTutor) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    monkey::CheckingPlatform hp;
    monkey::QueueRandomKeys(hp, seed, 1500, 3);
    int runs = 0;
    while (!hp.ScriptEmpty() && runs < 200) {
      tutor::Tutor tutor(hp);
      tutor.random.startingNumber = static_cast<int32_t>(seed * 7919 % 4000000);
      try {
        EXPECT_EQ(tutor::RunTutor(tutor), 0);
      } catch (const platform::ScriptExhausted&) {
        break;
      }
      ++runs;
    }
    if (HasFailure()) break;
  }
}

}  // namespace
