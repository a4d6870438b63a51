// talvor: the calculator.
#include <cstdio>
#include <cstring>

#include "calculator/calculator.h"
#include "platform/terminal_backend.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::puts("talvor - the TALVOR DISK: data-entry forms that compute and print\n"
                "time value of money and other financial management results.\n"
                "Arrow keys choose, ENTER runs, ESC goes back; reports are appended to LPT1.TXT.");
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts("talvor 6.0");
      return 0;
    }
  }
  std::string error;
  auto terminal = platform::TerminalPlatform::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "talvor: %s\n", error.c_str());
    return 1;
  }
  return calculator::RunTalvor(*terminal);
}
