// The calculator program: the state of each of its modules, gathered in the
// context every routine takes, and its run from start-up to the end.
#pragma once
#include "calculator/choice_bars.h"
#include "calculator/colours.h"
#include "calculator/menus.h"
#include "calculator/number_input.h"
#include "calculator/report.h"
#include "calculator/work_area.h"
#include "platform/platform.h"

namespace calculator {

struct Calculator {
  explicit Calculator(platform::Platform& p) : platform(p), screen(p.screen()) {}
  platform::Platform& platform;
  platform::Screen& screen;
  ColourState colours;
  WorkAreaState workArea;
  NumberInputState input;
  ChoiceState choices;
  MenuState menus;
  ReportState report;
};

// Start-up, title and credit screens, the menus, and the end with a cleared
// white-on-black screen. Returns the program's exit code.
int RunCalculator(Calculator& calc);

// The same with fresh state for one program run on this platform.
int RunTalvor(platform::Platform& platform);

}  // namespace calculator
