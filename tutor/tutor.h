// The tutor program: its state and its run from start-up to the end.
#pragma once
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace tutor {

struct Tutor {
  explicit Tutor(platform::Platform& p) : tk(p) {}
  toolkit::Toolkit tk;
};

// Start-up, the menu tree, and the end with a cleared white-on-black screen.
// Returns the program's exit code.
int RunTutor(Tutor& tutor);

}  // namespace tutor
