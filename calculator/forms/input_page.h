// The loops of a multi-page form: every input page is drawn and its fields
// taken, then the re-enter bar (RE-ENTER VALUES draws it again); a paged
// result may be offered again with the display-again bar.
#pragma once
#include <functional>

namespace calculator {

struct Calculator;

// Runs `fillPage` and the re-enter bar (in the normal pair) until CONTINUE.
// Returns false after an ESC at the bar, with choiceKey set back to 32 so the
// menu that started the form stays open.
bool RunInputPage(Calculator& calc, const std::function<void()>& fillPage);

// Runs `showPages` (false after an ESC in its pages) and then, where
// `offerAgain`, the display-again bar (in the normal pair) until CONTINUE.
// Returns false after an ESC, with choiceKey set back to 32 at the bar.
bool ShowResultUntilContinue(Calculator& calc, const std::function<bool()>& showPages,
                             bool offerAgain = true);

// Waits at a page of a paged display for one key; an extended key is read
// whole (its scan code does not count as a second key). Returns true for ESC.
bool WaitForMore(Calculator& calc);

}  // namespace calculator
