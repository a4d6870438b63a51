// The result of a recorded problem, as a teacher grades it: the student's
// answer against the solutions the result panel showed and the exact
// solution (the same steps with unrounded factors). The tutor grades each
// line it records with it; a teacher's tools re-derive a line's result with
// the same function.
#pragma once
#include <string_view>

namespace tutor {

// The result word (practice/record_layout.h) of an answer, all figures as
// the result panel shows them (two places, "22065.88"; an empty answer is a
// problem left with ESC, an empty table solution a kind without one):
//  - "equal": the answer is the calculator or the table solution, to the
//    places shown;
//  - "close": the answer lies between the exact solution and the shown
//    solutions, the span widened by half a cent at each end, or within
//    `tolerancePercent` percent of the calculator solution;
//  - "not equal" otherwise (also for an answer that is not a figure);
//  - "left with ESC" for an empty answer.
// A shown solution that is not a figure (stars of an overflow) and an exact
// solution that is not finite take no part.
std::string_view GradeAnswer(std::string_view answer, std::string_view calculatorSolution,
                             std::string_view tableSolution, double exactSolution,
                             double tolerancePercent);

}  // namespace tutor
