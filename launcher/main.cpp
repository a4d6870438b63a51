// talmenu: the launcher of the tutor and the calculator.
#include "launcher/launcher.h"
#include "platform/process/process.h"
#include "practice/practice_main.h"

int main(int argc, char** argv) {
  return practice::RunOnTerminalWithPractice(
      argc, argv,
      {"talmenu", "the TALVOR SOFTWARE: starts the TALVOR TUTOR (talquiz) and the\n"
                  "TALVOR DISK (talvor) from its own folder. Arrows and ENTER or a letter pick\n"
                  "a program; F1 help, F2 calculator, ESC leaves.\n"
                  "  --seed N            the tutor draws its problems from problem set N\n"
                  "  --record FILE       the tutor appends a CSV line to FILE for every problem\n"
                  "  --student NAME      the student's name in the record (without it, --record\n"
                  "                      asks for the name once, before the menu)\n"
                  "  --tolerance PERCENT the relative tolerance of a \"close\" result (default 0.1)\n"
                  "(all are passed on to talquiz; see talquiz --help). A tutor that ends with\n"
                  "an error shows its message until a key. Exit codes: 0; 2 for a bad option."},
      [](platform::Platform& terminal, const practice::PracticeOptions& options) {
        platform::Processes processes;
        launcher::Launcher launcher(terminal, processes);
        launcher::SetUpLauncherPractice(launcher, options);
        return launcher::RunLauncher(launcher);
      });
}
