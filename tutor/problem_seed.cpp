#include "problem_seed.h"

namespace tutor {
namespace {

// The finaliser of SplitMix64: every input bit reaches every output bit.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

}  // namespace

ProblemStart ProblemStartOf(uint32_t seed, int problemNumber, int count) {
  uint64_t h = Mix(seed);
  h = Mix(h ^ static_cast<uint64_t>(static_cast<uint32_t>(problemNumber)));
  h = Mix(h ^ static_cast<uint64_t>(static_cast<uint32_t>(count)));
  ProblemStart start;
  start.startingNumber = static_cast<int32_t>((h >> 32) % static_cast<uint64_t>(kRandomModulus));
  start.runtimeSeed = static_cast<uint32_t>(h);
  return start;
}

void SeedProblem(ProblemSeed& problemSeed, RandomState& random, int problemNumber) {
  if (!problemSeed.seed) return;
  int& count = problemSeed.started[problemNumber];
  ProblemStart start = ProblemStartOf(*problemSeed.seed, problemNumber, count);
  ++count;
  RestartRandom(random, start.startingNumber, start.runtimeSeed);
}

}  // namespace tutor
