// The tutor program's run from start-up to the end.
#pragma once
#include "tutor/tutor.h"

namespace tutor {

// Start-up, the menu tree, and the end with a cleared white-on-black screen.
// Returns the program's exit code.
int RunTutor(Tutor& tutor);

// Start-up before the master menu: the key convention, the display, the
// screen calculator and the generator taken from the clock.
void StartTutor(Tutor& tutor);

}  // namespace tutor
