// The tutor's command line: the practice options among any other words.
// Input: the words after the program's name, each ended by a zero byte.
// Properties: a refusal is one line of printable text; options read are
// passed on to a child as words (PracticeArguments, as the launcher passes
// them to the tutor) that read back as the very same options.
#include <string>
#include <vector>

#include "practice/practice_options.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool Parse(const std::vector<std::string>& words, practice::PracticeOptions& options, std::string& error) {
  std::vector<const char*> argv{"talquiz"};
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);
  return practice::ParsePracticeOptions(static_cast<int>(argv.size()) - 1, argv.data(), options, error);
}

std::string Shown(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += "[" + fuzz::Printable(w) + "] ";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) words.emplace_back();
    else words.back() += static_cast<char>(data[i]);
  }
  if (words.back().empty()) words.pop_back();

  practice::PracticeOptions options;
  std::string error;
  if (!Parse(words, options, error)) {
    FUZZ_CHECK(!error.empty(), "refused without a word: " + Shown(words));
    for (char c : error)
      FUZZ_CHECK(static_cast<unsigned char>(c) >= 32 && c != 127, "the refusal " + fuzz::Printable(error));
    return 0;
  }
  const std::vector<std::string> passed = practice::PracticeArguments(options);
  practice::PracticeOptions again;
  std::string againError;
  FUZZ_CHECK(Parse(passed, again, againError), Shown(words) + "passed on as " + Shown(passed) + ": " + againError);
  FUZZ_CHECK(again.seed == options.seed && again.recordPath == options.recordPath &&
                 again.student == options.student && again.tolerancePercent == options.tolerancePercent,
             Shown(words) + "passed on as " + Shown(passed));
  return 0;
}
