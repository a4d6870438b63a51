// talvor: the calculator.
#include "calculator/calculator_run.h"
#include "platform/terminal/program_main.h"

int main(int argc, char** argv) {
  return platform::RunOnTerminal(
      argc, argv,
      {"talvor", "the TALVOR DISK: data-entry forms that compute and print\n"
                 "time value of money and other financial management results.\n"
                 "Arrow keys choose, ENTER runs, ESC goes back; reports are appended to LPT1.TXT."},
      [](platform::Platform& terminal) { return calculator::RunTalvor(terminal); });
}
