// The calculator program's run from start-up to the end.
#pragma once
#include "calculator/calculator.h"
#include "platform/platform.h"

namespace calculator {

// Start-up, title and credit screens, the menus, and the end with a cleared
// white-on-black screen. Returns the program's exit code.
int RunCalculator(Calculator& calc);

// The same with fresh state for one program run on this platform.
int RunTalvor(platform::Platform& platform);

}  // namespace calculator
