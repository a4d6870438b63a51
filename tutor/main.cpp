// talquiz: the tutor.
#include "platform/program_main.h"
#include "tutor/tutor_run.h"

int main(int argc, char** argv) {
  return platform::RunOnTerminal(
      argc, argv,
      {"talquiz", "the TALVOR TUTOR: drill problems in financial management.\n"
                  "Pick a topic and a problem from the menus; F1 help, F2 calculator, ESC back."},
      [](platform::Platform& terminal) {
        tutor::Tutor tutor(terminal);
        return tutor::RunTutor(tutor);
      });
}
