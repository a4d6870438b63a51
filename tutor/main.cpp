// talquiz: the tutor.
#include <cstdio>
#include <memory>
#include <string>

#include "practice/practice_main.h"
#include "practice/record_file.h"
#include "tutor/tutor_run.h"

int main(int argc, char** argv) {
  // Said on the terminal once the screen is given back.
  std::string afterwards;
  const int code = practice::RunOnTerminalWithPractice(
      argc, argv,
      {"talquiz", "the TALVOR TUTOR: drill problems in financial management.\n"
                  "Pick a topic and a problem from the menus; F1 help, F2 calculator, ESC back.\n"
                  "  --seed N            draw the problems from problem set N (a whole number)\n"
                  "                      instead of the clock: the same seed gives the same problems\n"
                  "  --record FILE       append a CSV line to FILE for every problem finished or\n"
                  "                      left; each kind's count goes on after the highest number\n"
                  "                      FILE holds for the same seed and student\n"
                  "  --student NAME      the student's name in every line of the record (without\n"
                  "                      it, --record asks for the name before the menu)\n"
                  "  --tolerance PERCENT an answer within PERCENT of the calculator solution is\n"
                  "                      recorded as \"close\" (default 0.1)\n"
                  "Exit codes: 0; 1 when the terminal cannot be used; 2 for a bad option or a\n"
                  "record file that cannot be used;\n"
                  "3 when lines of the record could not be written (a full disk): their number\n"
                  "is said on the terminal at the end."},
      [&afterwards](platform::Platform& terminal, const practice::PracticeOptions& options) {
        tutor::Tutor tutor(terminal);
        std::unique_ptr<practice::RecordFile> record;
        if (options.recordPath) record = std::make_unique<practice::RecordFile>(*options.recordPath);
        tutor.practice.askStudent = options.recordPath && !options.student;
        std::string error;
        if (!tutor::SetUpPractice(tutor, options, record.get(), &error)) {
          afterwards = "cannot keep the practice record in " +
                       practice::PrintableName(*options.recordPath) + ": " + error;
          return 2;
        }
        int exitCode = tutor::RunTutor(tutor);
        afterwards = tutor::UnwrittenReport(tutor);
        if (!afterwards.empty()) exitCode = tutor::kExitRecordUnwritten;
        return exitCode;
      });
  if (!afterwards.empty()) std::fprintf(stderr, "talquiz: %s\n", afterwards.c_str());
  return code;
}
