// talquiz: the tutor.
#include <cstdio>
#include <cstring>

#include "platform/terminal_backend.h"
#include "tutor/tutor.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::puts("talquiz - the TALVOR TUTOR: drill problems in financial management.\n"
                "Pick a topic and a problem from the menus; F1 help, F2 calculator, ESC back.");
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts("talquiz 6.0");
      return 0;
    }
  }
  std::string error;
  auto terminal = platform::TerminalPlatform::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "talquiz: %s\n", error.c_str());
    return 1;
  }
  tutor::Tutor tutor(*terminal);
  return tutor::RunTutor(tutor);
}
