// The options of practice for a course, the only arguments the tutor reads
// (the launcher passes them on to it): --seed N draws every problem from the
// problem set N instead of the clock, --record FILE appends a line for every
// problem to a practice record, --student NAME puts the student's name in
// its lines and --tolerance PERCENT sets the relative tolerance of a "close"
// result. Without them every run is as before.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace practice {

// The tolerance of a "close" result when none is given, in percent.
inline constexpr double kDefaultTolerancePercent = 0.1;

struct PracticeOptions {
  std::optional<uint32_t> seed;
  std::optional<std::string> recordPath;
  std::optional<std::string> student;
  std::optional<double> tolerancePercent;
  bool help = false;     // --help
  bool version = false;  // --version
};

// The largest seed: any whole number from 0 to this.
constexpr uint32_t kLargestSeed = 4294967295u;

// A seed written as a whole number: decimal digits only, 0 to kLargestSeed.
std::optional<uint32_t> ParseSeed(std::string_view text);

// A relative tolerance in percent as --tolerance and ?tolerance= take it: a
// plain decimal number from 0 to 100 with at most 6 places ("0.1", "5").
std::optional<double> ParseTolerance(std::string_view text);
// A tolerance as the record's Tolerance column shows it: "0.1", "5".
std::string ToleranceText(double percent);

// The longest student name, in characters.
constexpr size_t kLongestStudentName = 60;
// A student's name as --student and the name question take it: blanks at
// either end dropped; none when it is empty, longer than kLongestStudentName
// characters (UTF-8) or holds a control character.
std::optional<std::string> ParseStudentName(std::string_view text);

// Reads --seed, --record, --student and --tolerance (each as "--name VALUE"
// or "--name=VALUE"), --help and --version. A word that starts with '-' and
// is none of them ends the reading with an error; any other word is ignored,
// as before. False with a one-line message in `error` for a missing or bad
// value or an unknown option.
bool ParsePracticeOptions(int argc, const char* const* argv, PracticeOptions& options,
                          std::string& error);

// The arguments that pass the practice options on to a child program, as
// separate words ("--seed", "42", "--record", "FILE", "--student", "NAME",
// "--tolerance", "0.5"; "--record=-FILE" for a value that starts with '-');
// none without them.
std::vector<std::string> PracticeArguments(const PracticeOptions& options);

// The line that shows the problem set in use: "PROBLEM SET (SEED) 42".
std::string SeedLine(uint32_t seed);

// A file name as a one-line message shows it: control characters as '?'.
std::string PrintableName(std::string_view name);

}  // namespace practice
