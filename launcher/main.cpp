// talmenu: the launcher of the tutor and the calculator.
#include <cstdio>
#include <cstring>

#include "launcher/launcher.h"
#include "platform/process.h"
#include "platform/terminal_backend.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::puts("talmenu - the TALVOR SOFTWARE: starts the TALVOR TUTOR (talquiz) and the\n"
                "TALVOR DISK (talvor) from its own folder. Arrows and ENTER or a letter pick\n"
                "a program; F1 help, F2 calculator, ESC leaves.");
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts("talmenu 6.0");
      return 0;
    }
  }
  std::string error;
  auto terminal = platform::TerminalPlatform::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "talmenu: %s\n", error.c_str());
    return 1;
  }
  platform::Processes processes;
  launcher::Launcher launcher(*terminal, processes);
  return launcher::RunLauncher(launcher);
}
