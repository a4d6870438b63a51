#include "practice/practice_options.h"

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

bool ParsePracticeOptions(int argc, const char* const* argv, PracticeOptions& options,
                          std::string& error) {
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
    std::string value;
    switch (OptionValue(argc, argv, i, "--seed", value)) {
      case Match::Missing:
        error = "--seed needs a whole number from 0 to " + std::to_string(kLargestSeed);
        return false;
      case Match::Value:
        options.seed = ParseSeed(value);
        if (!options.seed) {
          error = "--seed needs a whole number from 0 to " + std::to_string(kLargestSeed) +
                  ", not \"" + PrintableName(value) + "\"";
          return false;
        }
        continue;
      case Match::None:
        break;
    }
    switch (OptionValue(argc, argv, i, "--record", value)) {
      case Match::Missing:
        error = "--record needs the name of the practice record's file";
        return false;
      case Match::Value:
        if (value.empty()) {
          error = "--record needs the name of the practice record's file";
          return false;
        }
        options.recordPath = value;
        continue;
      case Match::None:
        break;
    }
  }
  return true;
}

std::vector<std::string> PracticeArguments(const PracticeOptions& options) {
  std::vector<std::string> words;
  if (options.seed) {
    words.push_back("--seed");
    words.push_back(std::to_string(*options.seed));
  }
  if (options.recordPath) {
    // A name that starts with '-' would be read as the next option: it goes
    // in the one-word form.
    if (options.recordPath->front() == '-') {
      words.push_back("--record=" + *options.recordPath);
    } else {
      words.push_back("--record");
      words.push_back(*options.recordPath);
    }
  }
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
