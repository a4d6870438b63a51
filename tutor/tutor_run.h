// The tutor program's run from start-up to the end.
#pragma once
#include "tutor/tutor.h"

namespace tutor {

// Start-up, the menu tree, and the end with a cleared white-on-black screen.
// Returns the program's exit code.
int RunTutor(Tutor& tutor);

}  // namespace tutor
