// The tutor program: its state and its run from start-up to the end.
#pragma once
#include "platform/platform.h"
#include "toolkit/toolkit.h"
#include "tutor/practice.h"
#include "tutor/problem_run.h"
#include "tutor/random.h"

namespace tutor {

struct Tutor {
  explicit Tutor(platform::Platform& p) : tk(p) {}
  toolkit::Toolkit tk;
  // The random generator; tests set random.startingNumber before RunTutor.
  RandomState random;
  // The running problem: its number, answer, solutions and shared data.
  ProblemState problem;
  // A course's problem set and practice record (SetUpPractice); none by default.
  Practice practice;
};

// Start-up, the menu tree, and the end with a cleared white-on-black screen.
// Returns the program's exit code.
int RunTutor(Tutor& tutor);

}  // namespace tutor
