// A problem of a practice record made again: the problem kind titled `kind`
// run as problem `number` of problem set `seed`, headless, with an answer
// typed and no detail asked for, so that the figures a record line shows can
// be compared with what that seed gives (the teacher's page checks every
// line this way).
#pragma once
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tutor {

// What the run noted for the record, as the record's fields write them.
struct RemadeProblem {
  std::string data;      // the question's rows joined by " | "
  std::string solution;  // the calculator solution as shown
  std::string table;     // the 3 place table solution as shown; empty for kinds without one
  double exact = NAN;     // the exact solution the record's result is graded against
};

// Problem `number` (counted from 1) of the kind titled `kind` in problem set
// `seed`; none when no menu leaf has that title or the number is below 1.
std::optional<RemadeProblem> RemakeProblem(uint32_t seed, std::string_view kind, int number);

}  // namespace tutor
