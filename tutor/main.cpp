// talquiz: the tutor.
#include <memory>

#include "practice/practice_main.h"
#include "practice/record_file.h"
#include "tutor/tutor_run.h"

int main(int argc, char** argv) {
  return practice::RunOnTerminalWithPractice(
      argc, argv,
      {"talquiz", "the TALVOR TUTOR: drill problems in financial management.\n"
                  "Pick a topic and a problem from the menus; F1 help, F2 calculator, ESC back.\n"
                  "  --seed N       draw the problems from problem set N (a whole number) instead\n"
                  "                 of the clock: the same seed gives the same problems\n"
                  "  --record FILE  append a CSV line to FILE for every problem finished or left"},
      [](platform::Platform& terminal, const practice::PracticeOptions& options) {
        tutor::Tutor tutor(terminal);
        std::unique_ptr<practice::RecordFile> record;
        if (options.recordPath) record = std::make_unique<practice::RecordFile>(*options.recordPath);
        tutor::SetUpPractice(tutor, options, record.get());
        return tutor::RunTutor(tutor);
      });
}
