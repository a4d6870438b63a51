// The entry of the programs that take the practice options (the tutor and
// the launcher) on a terminal.
#pragma once
#include <functional>

#include "platform/terminal/program_main.h"
#include "practice/practice_options.h"

namespace practice {

// The terminal entry (program_main.h) for a program that takes the practice options (practice_options.h):
// a bad option (an unknown one, or a record file that cannot be used: not a
// regular file, not writable, or not a practice record of this layout) gives
// a one-line error on stderr and exit code 2 before the terminal is taken
// over; --help adds the seed in use when one was given.
int RunOnTerminalWithPractice(int argc, char** argv, const platform::ProgramInfo& info,
                              const std::function<int(platform::Platform&, const PracticeOptions&)>& run);

}  // namespace practice
