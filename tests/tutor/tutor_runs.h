// Test drivers of the tutor: a problem kind, or the whole tutor from its
// master menu, run headless from a fixed starting number with a key script,
// until it returns or the script runs out.
#pragma once
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "tests/support/screen_text.h"
#include "toolkit/display.h"
#include "tutor/random.h"
#include "tutor/tutor_run.h"

namespace tutor_test {

using screen_text::CentredRow;
using screen_text::Rule;

// A tutor on the headless platform with its display set up and its
// generator started from `start`.
struct TutorSession {
  platform::HeadlessPlatform hp;
  tutor::Tutor tutor{hp};
  explicit TutorSession(int start) {
    tutor.random.startingNumber = start;
    tutor::InitialiseRandom(tutor.random);
    toolkit::InitDisplay(tutor.tk);
  }
};

// One run of a problem kind, as its menu item starts it.
struct KindRun : TutorSession {
  bool finished = false;
  KindRun(void (*kind)(tutor::Tutor&), int start, const std::vector<platform::KeyEvent>& keys)
      : TutorSession(start) {
    for (auto k : keys) hp.Press(k);
    Run(kind);
  }
  // Runs `kind` again on the same tutor, with the keys still waiting.
  void Run(void (*kind)(tutor::Tutor&)) {
    finished = false;
    try {
      kind(tutor);
      finished = true;
    } catch (const platform::ScriptExhausted&) {
    }
  }
};

// The whole tutor on a platform of type `Platform`.
template <class Platform>
struct TutorRunOn {
  Platform hp;
  tutor::Tutor tutor{hp};
  bool ended = false;
  explicit TutorRunOn(int start) { tutor.random.startingNumber = start; }
  // Runs at once with `keys` waiting.
  TutorRunOn(int start, const std::vector<platform::KeyEvent>& keys) : TutorRunOn(start) {
    for (auto k : keys) hp.Press(k);
    Go();
  }
  // Runs at once with the characters of `chars` waiting.
  TutorRunOn(int start, const std::string& chars) : TutorRunOn(start) {
    for (char c : chars) hp.Press(platform::key::Char(c));
    Go();
  }
  void Go() {
    try {
      tutor::RunTutor(tutor);
      ended = true;
    } catch (const platform::ScriptExhausted&) {
    }
  }
  // The row of the menu item in the highlight attribute (its text starts at
  // column 5), or 0.
  int HighlightedRow() const {
    for (int r = 7; r <= 14; ++r)
      if (hp.screen().At(5, r).attribute == 113) return r;
    return 0;
  }
};

using TutorRun = TutorRunOn<platform::HeadlessPlatform>;

}  // namespace tutor_test
