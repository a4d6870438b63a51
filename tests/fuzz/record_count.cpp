// The tutor's problem count continued from a practice record it is given
// (SetUpPractice with --seed 2026 --student Ann), whatever the record holds.
// Input: the record's text.
// Properties: the tutor takes the record exactly when the record reader
// does (else it refuses with the reader's words); then the next problem of
// every kind the record holds for seed 2026 and Ann comes after the highest
// number it holds for it, and every other kind begins at 1.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "practice/record_layout.h"
#include "practice/record_reader.h"
#include "tests/fuzz/fuzz_support.h"
#include "tutor/practice.h"
#include "tutor/problem_seed.h"
#include "tutor/tutor.h"

namespace {

// A record whose text is the input; lines written to it are dropped.
class GivenRecord : public platform::RecordOutput {
 public:
  explicit GivenRecord(std::string text) : text_(std::move(text)) {}
  bool Append(std::string_view, std::string_view) override { return true; }
  std::string Name() const override { return "the record"; }
  std::string Text() const override { return text_; }

 private:
  std::string text_;
};

bool IsNumber(const std::string& text) {
  return !text.empty() && text.size() <= 6 && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<practice::RecordEntry> entries;
  std::string readerError;
  const bool readable = practice::ReadRecord(text, entries, readerError);

  platform::HeadlessPlatform hp;
  tutor::Tutor tutor(hp);
  GivenRecord record(text);
  practice::PracticeOptions options;
  options.seed = 2026;
  options.student = "Ann";
  std::string error;
  const bool taken = tutor::SetUpPractice(tutor, options, &record, &error);
  FUZZ_CHECK(taken == readable, "taken " + std::to_string(taken) + ": " + fuzz::Printable(text.substr(0, 200)));
  if (!taken) {
    FUZZ_CHECK(error == readerError, "refused with \"" + error + "\"");
    return 0;
  }
  // The highest number of each kind for this seed and student; the other kinds.
  std::map<std::string, int> highest;
  std::vector<std::string> others{"NET PRESENT VALUE"};
  for (const practice::RecordEntry& e : entries) {
    const std::vector<std::string>& f = e.fields;
    const bool ours = f[practice::kSeedColumn] == "2026" && f[practice::kStudentColumn] == "Ann" &&
                      IsNumber(f[practice::kNumberColumn]);
    if (!ours) {
      others.push_back(f[practice::kProblemColumn]);
      continue;
    }
    int& h = highest[f[practice::kProblemColumn]];
    h = std::max(h, std::stoi(f[practice::kNumberColumn]));
  }
  for (const auto& [kind, number] : highest) {
    tutor::ProblemSeed seed = tutor.practice.seed;
    const int next = tutor::SeedProblem(seed, tutor.random, kind);
    FUZZ_CHECK(next == (number > 0 ? number + 1 : 1) || (number == 0 && next == 1),
               fuzz::Printable(kind) + ": next " + std::to_string(next) + " after " + std::to_string(number));
  }
  for (const std::string& kind : others) {
    if (highest.count(kind) != 0) continue;
    tutor::ProblemSeed seed = tutor.practice.seed;
    FUZZ_CHECK(tutor::SeedProblem(seed, tutor.random, kind) == 1, fuzz::Printable(kind) + " does not begin at 1");
  }
  return 0;
}
