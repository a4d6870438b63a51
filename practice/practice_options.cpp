#include "practice/practice_options.h"

#include <cstdio>

namespace practice {
namespace {

// The value of an option: "--name=VALUE" or "--name" followed by VALUE (a
// following word that starts with '-' is taken for the next option, not the
// value). `index` is moved past a value taken from the next word.
enum class Match { None, Value, Missing };
Match OptionValue(int argc, const char* const* argv, int& index, std::string_view name,
                  std::string& value) {
  std::string_view word = argv[index];
  if (word == name) {
    if (index + 1 >= argc || argv[index + 1][0] == '-' || argv[index + 1][0] == '\0')
      return Match::Missing;
    value = argv[++index];
    return Match::Value;
  }
  if (word.size() > name.size() && word.substr(0, name.size()) == name &&
      word[name.size()] == '=') {
    value = std::string(word.substr(name.size() + 1));
    return Match::Value;
  }
  return Match::None;
}

}  // namespace

std::optional<uint32_t> ParseSeed(std::string_view text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > kLargestSeed) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

std::optional<double> ParseTolerance(std::string_view text) {
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view places = point == std::string_view::npos ? "" : text.substr(point + 1);
  if (whole.empty() || whole.size() > 3 || places.size() > 6) return std::nullopt;
  if (point != std::string_view::npos && places.empty()) return std::nullopt;
  int64_t millionths = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return std::nullopt;
    millionths = millionths * 10 + (c - '0');
  }
  int64_t scale = 1000000;
  millionths *= scale;
  for (char c : places) {
    if (c < '0' || c > '9') return std::nullopt;
    scale /= 10;
    millionths += (c - '0') * scale;
  }
  if (millionths > 100 * int64_t{1000000}) return std::nullopt;
  return static_cast<double>(millionths) / 1e6;
}

std::string ToleranceText(double percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", percent);
  std::string shown = text;
  while (shown.back() == '0') shown.pop_back();
  if (shown.back() == '.') shown.pop_back();
  return shown;
}

std::optional<std::string> ParseStudentName(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  size_t characters = 0;
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) return std::nullopt;
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;  // UTF-8 lead bytes
  }
  if (characters > kLongestStudentName) return std::nullopt;
  return std::string(text);
}

bool ParsePracticeOptions(int argc, const char* const* argv, PracticeOptions& options,
                          std::string& error) {
  const std::string seedNeeds = "--seed needs a whole number from 0 to " + std::to_string(kLargestSeed);
  const std::string recordNeeds = "--record needs the name of the practice record's file";
  const std::string studentNeeds = "--student needs the student's name (at most " +
                                   std::to_string(kLongestStudentName) +
                                   " characters, no control characters)";
  const std::string toleranceNeeds = "--tolerance needs a percentage from 0 to 100 (such as 0.1)";
  for (int i = 1; i < argc; ++i) {
    std::string_view word = argv[i];
    if (word == "--help") {
      options.help = true;
      continue;
    }
    if (word == "--version") {
      options.version = true;
      continue;
    }
    // The terminal's option, taken where the terminal is opened (and passed
    // on to the launcher's children through the environment).
    if (word == "--screen-reader") continue;
    std::string value;
    // The value given: bad ones name themselves in the message.
    auto given = [&value] { return ", not \"" + PrintableName(value.substr(0, 40)) + "\""; };
    switch (OptionValue(argc, argv, i, "--seed", value)) {
      case Match::Missing:
        error = seedNeeds;
        return false;
      case Match::Value:
        options.seed = ParseSeed(value);
        if (!options.seed) {
          error = seedNeeds + given();
          return false;
        }
        continue;
      case Match::None:
        break;
    }
    switch (OptionValue(argc, argv, i, "--record", value)) {
      case Match::Missing:
        error = recordNeeds;
        return false;
      case Match::Value:
        if (value.empty()) {
          error = recordNeeds;
          return false;
        }
        options.recordPath = value;
        continue;
      case Match::None:
        break;
    }
    switch (OptionValue(argc, argv, i, "--student", value)) {
      case Match::Missing:
        error = studentNeeds;
        return false;
      case Match::Value:
        options.student = ParseStudentName(value);
        if (!options.student) {
          error = studentNeeds + given();
          return false;
        }
        continue;
      case Match::None:
        break;
    }
    switch (OptionValue(argc, argv, i, "--tolerance", value)) {
      case Match::Missing:
        error = toleranceNeeds;
        return false;
      case Match::Value:
        options.tolerancePercent = ParseTolerance(value);
        if (!options.tolerancePercent) {
          error = toleranceNeeds + given();
          return false;
        }
        continue;
      case Match::None:
        break;
    }
    if (!word.empty() && word.front() == '-') {
      error = "unknown option \"" + PrintableName(std::string(word.substr(0, 40))) +
              "\" (see --help)";
      return false;
    }
  }
  return true;
}

std::vector<std::string> PracticeArguments(const PracticeOptions& options) {
  std::vector<std::string> words;
  // A value that starts with '-' would be read as the next option: it goes
  // in the one-word form.
  auto pass = [&words](const std::string& name, const std::string& value) {
    if (value.front() == '-') {
      words.push_back(name + "=" + value);
    } else {
      words.push_back(name);
      words.push_back(value);
    }
  };
  if (options.seed) pass("--seed", std::to_string(*options.seed));
  if (options.recordPath) pass("--record", *options.recordPath);
  if (options.student) pass("--student", *options.student);
  if (options.tolerancePercent) pass("--tolerance", ToleranceText(*options.tolerancePercent));
  return words;
}

std::string SeedLine(uint32_t seed) { return "PROBLEM SET (SEED) " + std::to_string(seed); }

std::string PrintableName(std::string_view name) {
  std::string shown(name);
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return shown;
}

}  // namespace practice
