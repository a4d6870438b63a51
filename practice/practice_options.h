// The options of practice for a course, the only arguments the tutor reads
// (the launcher passes them on to it): --seed N draws every problem from the
// problem set N instead of the clock, --record FILE appends a line for every
// problem to a practice record. Without them every run is as before.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace practice {

struct PracticeOptions {
  std::optional<uint32_t> seed;
  std::optional<std::string> recordPath;
  bool help = false;     // --help
  bool version = false;  // --version
};

// The largest seed: any whole number from 0 to this.
constexpr uint32_t kLargestSeed = 4294967295u;

// A seed written as a whole number: decimal digits only, 0 to kLargestSeed.
std::optional<uint32_t> ParseSeed(std::string_view text);

// Reads --seed N, --seed=N, --record FILE, --record=FILE, --help and
// --version; any other argument is ignored, as before. False with a one-line
// message in `error` for a missing or bad seed or a missing record file name.
bool ParsePracticeOptions(int argc, const char* const* argv, PracticeOptions& options,
                          std::string& error);

// The arguments that pass the seed and the record on to a child program, as
// separate words ("--seed", "42", "--record", "FILE"; "--record=-FILE" for a
// name that starts with '-'); none without them.
std::vector<std::string> PracticeArguments(const PracticeOptions& options);

// The line that shows the problem set in use: "PROBLEM SET (SEED) 42".
std::string SeedLine(uint32_t seed);

// A file name as a one-line message shows it: control characters as '?'.
std::string PrintableName(std::string_view name);

}  // namespace practice
