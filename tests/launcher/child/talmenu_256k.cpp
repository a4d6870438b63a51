// The launcher as talmenu builds it, but on a machine that reports 256 KB of
// conventional memory, so that every child runs with the launcher's memory
// image in "SWAP.$$$". Used by the end-to-end test of the swap path.
#include <cstdio>

#include "launcher/launcher.h"
#include "platform/process.h"
#include "platform/terminal_backend.h"

int main() {
  std::string error;
  auto terminal = platform::TerminalPlatform::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "talmenu_256k: %s\n", error.c_str());
    return 1;
  }
  platform::Processes processes;
  processes.conventionalMemoryKB = 256;
  launcher::Launcher launcher(*terminal, processes);
  return launcher::RunLauncher(launcher);
}
