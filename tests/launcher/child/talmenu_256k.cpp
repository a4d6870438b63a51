// The launcher as talmenu builds it, but on a machine that reports 256 KB of
// conventional memory, so that every child runs with the launcher's memory
// image in "SWAP.$$$". Used by the end-to-end test of the swap path.
#include "launcher/launcher.h"
#include "platform/process/process.h"
#include "platform/terminal/program_main.h"

int main(int argc, char** argv) {
  return platform::RunOnTerminal(argc, argv, {"talmenu_256k", "talmenu with 256 KB of memory."},
                                 [](platform::Platform& terminal) {
                                   platform::Processes processes;
                                   processes.conventionalMemoryKB = 256;
                                   launcher::Launcher launcher(terminal, processes);
                                   return launcher::RunLauncher(launcher);
                                 });
}
