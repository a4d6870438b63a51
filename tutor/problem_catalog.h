// The problem kinds the menu leaves start, by problem number.
#pragma once

namespace tutor {

struct Tutor;
using ProblemKind = void (*)(Tutor&);

// The problem kind behind a problem number, or null when none is built for it.
ProblemKind FindProblemKind(int problemNumber);

}  // namespace tutor
