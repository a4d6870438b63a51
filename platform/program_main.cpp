#include "program_main.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/terminal_backend.h"

namespace platform {

int RunOnTerminal(int argc, char** argv, const ProgramInfo& info,
                  const std::function<int(Platform&)>& run) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("%s - %s\n", info.name, info.help);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", info.name, TALVOR_VERSION);
      return 0;
    }
  }
  std::string error;
  auto terminal = TerminalPlatform::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "%s: %s\n", info.name, error.c_str());
    return 1;
  }
  return run(*terminal);
}

}  // namespace platform
