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

// FNV-1a over the kind's title: the same number on every build.
uint64_t KindNumber(std::string_view kind) {
  uint64_t h = 0xCBF29CE484222325ULL;
  for (char c : kind) {
    h ^= static_cast<uint8_t>(c);
    h *= 0x100000001B3ULL;
  }
  return h;
}

}  // namespace

ProblemStart ProblemStartOf(uint32_t seed, std::string_view kind, int count) {
  uint64_t h = Mix(seed);
  h = Mix(h ^ KindNumber(kind));
  h = Mix(h ^ static_cast<uint64_t>(static_cast<uint32_t>(count)));
  ProblemStart start;
  start.startingNumber = static_cast<int32_t>((h >> 32) % static_cast<uint64_t>(kRandomModulus));
  start.runtimeSeed = static_cast<uint32_t>(h);
  return start;
}

namespace {

int& CountOf(ProblemSeed& problemSeed, std::string_view kind) {
  auto at = problemSeed.started.find(kind);
  if (at == problemSeed.started.end()) at = problemSeed.started.emplace(std::string(kind), 0).first;
  return at->second;
}

}  // namespace

int SeedProblem(ProblemSeed& problemSeed, RandomState& random, std::string_view kind) {
  int& count = CountOf(problemSeed, kind);
  if (problemSeed.seed) {
    ProblemStart start = ProblemStartOf(*problemSeed.seed, kind, count);
    RestartRandom(random, start.startingNumber, start.runtimeSeed);
  }
  return ++count;
}

void ContinueCount(ProblemSeed& problemSeed, std::string_view kind, int number) {
  int& count = CountOf(problemSeed, kind);
  if (number > count) count = number;
}

}  // namespace tutor
