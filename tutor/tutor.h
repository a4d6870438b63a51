// The tutor's context: its toolkit, random generator and running problem,
// gathered in the one record every routine takes. The run is in tutor_run.h.
#pragma once
#include "platform/platform.h"
#include "toolkit/toolkit.h"
#include "tutor/practice.h"
#include "tutor/problem_state.h"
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

}  // namespace tutor
