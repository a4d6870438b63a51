// The shared entry of the programs: "--help" and "--version" print one short
// text and end; any other argument is ignored. Then the terminal is taken
// over and the program runs on it; a terminal that cannot be used gives a
// one-line error on stderr and exit code 1.
#pragma once
#include <functional>

#include "platform/platform.h"
#include "platform/practice_options.h"

namespace platform {

struct ProgramInfo {
  const char* name;  // as it is called, e.g. "talquiz"
  const char* help;  // the --help text
};

int RunOnTerminal(int argc, char** argv, const ProgramInfo& info,
                  const std::function<int(Platform&)>& run);

// The same for a program that takes the practice options (practice_options.h):
// a bad --seed or --record (a record file that cannot be used among them)
// gives a one-line error on stderr and exit code 2 before the terminal is
// taken over; --help adds the seed in use when one was given.
int RunOnTerminalWithPractice(int argc, char** argv, const ProgramInfo& info,
                              const std::function<int(Platform&, const PracticeOptions&)>& run);

}  // namespace platform
