// Problem sets: with a seed, every problem is drawn from the seed instead of
// the clock, and the k-th problem of a kind has the same data for the same
// seed whatever other kinds were opened before or in between: the generator
// starts afresh for each problem from the seed, the kind and the number of
// problems of that kind started so far.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tutor/random.h"

namespace tutor {

struct ProblemSeed {
  // The problem set; none: every problem continues the clock's sequence.
  std::optional<uint32_t> seed;
  // Problems started so far, by kind (its menu title): counted with a seed
  // and without, and continued from a practice record (ContinueCount).
  std::map<std::string, int, std::less<>> started;
};

// Where the generator starts for a problem: the table's starting number
// (0..3,999,999) and the run-time library's generator.
struct ProblemStart {
  int32_t startingNumber = 0;
  uint32_t runtimeSeed = 0;
};

// The start of problem `count` (counted from 0) of the kind titled `kind`
// (its menu item's text) in problem set `seed`: the three mixed into 64 bits,
// whole-number arithmetic only, so that every build (the browser's too) gives
// the same.
ProblemStart ProblemStartOf(uint32_t seed, std::string_view kind, int count);

// Before a problem of the kind titled `kind` starts: the kind's count goes up
// by one, and with a seed the generator starts afresh from the problem's
// start (without one the generator is left as it is). Returns the problem's
// number within its kind (1 for the first).
int SeedProblem(ProblemSeed& problemSeed, RandomState& random, std::string_view kind);

// Makes the count of `kind` go on after problem `number` (a record holds
// it already), unless it is past that already.
void ContinueCount(ProblemSeed& problemSeed, std::string_view kind, int number);

}  // namespace tutor
