/*
 * Repeats a form's page callbacks until the user continues or leaves, reading the answer of each
 * bar from calc.choices. The callbacks run at least once and again for each repeat, so they must
 * redraw their whole page and tolerate being called several times.
 */
#include "input_page.h"

#include "calculator/calculator.h"
#include "calculator/console.h"

namespace calculator {

bool RunInputPage(Calculator& calc, const std::function<void()>& fillPage) {
  for (;;) {
    fillPage();
    NormalColours(calc);
    ChooseReenter(calc);
    // Tested before firstChosen, so ESC leaves whichever option was highlighted.
    if (calc.choices.choiceKey == platform::ascii::Esc) {
      calc.choices.choiceKey = platform::ascii::Space;
      return false;
    }
    if (calc.choices.firstChosen) return true;
  }
}

bool ShowResultUntilContinue(Calculator& calc, const std::function<bool()>& showPages, bool offerAgain) {
  for (;;) {
    if (!showPages()) return false;
    if (!offerAgain) return true;
    NormalColours(calc);
    ChooseDisplayAgain(calc);
    if (calc.choices.choiceKey == platform::ascii::Esc) {
      calc.choices.choiceKey = platform::ascii::Space;
      return false;
    }
    if (calc.choices.firstChosen) return true;
  }
}

bool WaitForMore(Calculator& calc) {
  Key key = ReadKey(calc);
  return !key.extended && key.value == platform::ascii::Esc;
}

}  // namespace calculator
