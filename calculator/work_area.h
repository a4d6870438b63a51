// The work area a form draws in: the menu screen saved underneath it and put
// back, the form body cleared between passes, and the "computing" notice.
// While a form runs the current window is the work window (7,7)-(74,25).
#pragma once
#include "platform/screen.h"

namespace calculator {

struct Calculator;

struct WorkAreaState {
  // The whole screen as it was when the form (or a third-level menu) opened.
  platform::SavedScreen savedScreen;
};

// Saves the screen, clears (2,6)-(79,25) in the normal pair and sets the work window.
void OpenWorkArea(Calculator& calc);
// Clears (2,6)-(79,25) in the current colours and sets the work window.
void ClearWorkArea(Calculator& calc);
// Puts the saved screen back.
void RestoreFormScreen(Calculator& calc);
// Clears work-window rows 3 to 19 in the current colours; rows 1 and 2 stay.
void ClearFormBody(Calculator& calc);
// Clears work-window rows `first` to `last` in the current colours, from the
// work window's left edge to screen column `toScreenColumn`, then sets the
// work window again.
void ClearFormRows(Calculator& calc, int first, int last, int toScreenColumn = 74);
// The body cleared and "C o m p u t i n g !" shown.
void ShowComputing(Calculator& calc);

}  // namespace calculator
