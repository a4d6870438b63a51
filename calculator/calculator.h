// The calculator's context: the state of each of its modules, gathered in the
// one record every routine takes. The program's run is in calculator_run.h.
#pragma once
#include "calculator/choice_bars.h"
#include "calculator/colours.h"
#include "calculator/menu_state.h"
#include "calculator/number_input.h"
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
};

}  // namespace calculator
