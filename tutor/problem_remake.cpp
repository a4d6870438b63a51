#include "problem_remake.h"

#include "platform/headless/headless_backend.h"
#include "platform/record_output.h"
#include "tutor/menu_tree.h"
#include "tutor/tutor_run.h"

namespace tutor {
namespace {

// The headless keyboard with a lone ESC for every key asked for once the
// script has run out: whatever a kind asks after the answer and the detail
// question, the run ends instead of waiting.
class RemakePlatform : public platform::HeadlessPlatform {
 protected:
  std::optional<platform::KeyEvent> NextKey(bool wait) override {
    if (ScriptEmpty()) {
      if (!wait) return std::nullopt;
      return platform::key::Esc;
    }
    return HeadlessPlatform::NextKey(wait);
  }
};

// A record that keeps nothing: the run notes its figures only when a record
// is kept, and RemakeProblem reads them from the notes.
struct NoRecord : platform::RecordOutput {
  bool Append(std::string_view, std::string_view) override { return true; }
  std::string Name() const override { return "the remade problem"; }
};

}  // namespace

std::optional<RemadeProblem> RemakeProblem(uint32_t seed, std::string_view kind, int number) {
  if (number < 1) return std::nullopt;
  void (*run)(Tutor&) = nullptr;
  for (const ProblemKind& k : ProblemKinds())
    if (k.title == kind) run = k.run;
  if (run == nullptr) return std::nullopt;

  RemakePlatform p;
  NoRecord record;
  Tutor tutor(p);
  practice::PracticeOptions options;
  options.seed = seed;
  if (!SetUpPractice(tutor, options, &record)) return std::nullopt;
  StartTutor(tutor);
  // The problems of this kind started before it, as the student's tutor had.
  ContinueCount(tutor.practice.seed, kind, number - 1);
  // Any answer but 0 is taken; 'N' skips the detail.
  p.Press(platform::key::Char('1'));
  p.Press(platform::key::Enter);
  p.Press(platform::key::Char('N'));
  RunPracticeProblem(tutor, kind, run);

  const PracticeRecord& noted = tutor.practice.record;
  return RemadeProblem{noted.data, noted.solution, noted.table, noted.exactSolution};
}

}  // namespace tutor
