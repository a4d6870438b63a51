// talmenu: the launcher of the tutor and the calculator.
#include "launcher/launcher.h"
#include "platform/process.h"
#include "platform/program_main.h"

int main(int argc, char** argv) {
  return platform::RunOnTerminal(
      argc, argv,
      {"talmenu", "the TALVOR SOFTWARE: starts the TALVOR TUTOR (talquiz) and the\n"
                  "TALVOR DISK (talvor) from its own folder. Arrows and ENTER or a letter pick\n"
                  "a program; F1 help, F2 calculator, ESC leaves."},
      [](platform::Platform& terminal) {
        platform::Processes processes;
        launcher::Launcher launcher(terminal, processes);
        return launcher::RunLauncher(launcher);
      });
}
