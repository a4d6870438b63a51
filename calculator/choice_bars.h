// The two-option choice bars that end each stage of a form, on work-window
// row 19, and the key variable the bars and the menus share.
#pragma once
#include <cstdint>

#include "platform/platform.h"

namespace calculator {

struct Calculator;

struct ChoiceState {
  // Last key read by a choice bar or a menu loop: 13 after Enter, 27 after ESC.
  // A routine that acts on an ESC sets it to 32 before it returns.
  uint8_t choiceKey = platform::ascii::Space;
  bool printChosen = false;  // ChoosePrint: the second option, PRINT
  bool firstChosen = true;   // ChooseReenter, ChooseDisplayAgain: the first option
  // True only while the time value of money form shows its bars; changes the
  // first option's label.
  bool repeatMode = false;
};

// "MENU" (or "CONTINUE") / "PRINT". Any extended key toggles; Enter confirms;
// every other key, ESC included, changes nothing.
void ChoosePrint(Calculator& calc);
// "CONTINUE" (or "    MENU") / "RE-ENTER VALUES". ESC leaves at once with choiceKey 27.
void ChooseReenter(Calculator& calc);
// "CONTINUE" / "DISPLAY AGAIN". ESC leaves at once with choiceKey 27.
void ChooseDisplayAgain(Calculator& calc);

}  // namespace calculator
