// The shared entry of the programs: "--help" and "--version" print one short
// text and end; any other word that starts with '-' ends the program with a
// one-line error and exit code 2; other words are ignored. Then the terminal is taken
// over and the program runs on it; a terminal that cannot be used gives a
// one-line error on stderr and exit code 1.
#pragma once
#include <functional>

#include "platform/platform.h"

namespace platform {

struct ProgramInfo {
  const char* name;  // as it is called, e.g. "talquiz"
  const char* help;  // the --help text
};

int RunOnTerminal(int argc, char** argv, const ProgramInfo& info,
                  const std::function<int(Platform&)>& run);

// The --help text (the program's own and what every program adds about the
// keys and the terminal) and the --version line, on stdout.
void PrintHelp(const ProgramInfo& info);
void PrintVersion(const ProgramInfo& info);

// Takes the terminal over and runs `run` on it; a terminal that cannot be
// used gives a one-line error on stderr and exit code 1. A "--screen-reader"
// among the arguments sets TALVOR_SCREEN_READER=1 first, for this program and
// the programs it starts (the launcher's children).
int OpenTerminalAndRun(int argc, char** argv, const ProgramInfo& info,
                       const std::function<int(Platform&)>& run);

}  // namespace platform
