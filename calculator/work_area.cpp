/*
 * Each clearing step sets the window it needs, clears it and ends with the work window set again,
 * so whatever draws next finds it in place.
 */
#include "work_area.h"

#include "calculator/calculator.h"
#include "calculator/console.h"

namespace calculator {

void OpenWorkArea(Calculator& calc) {
  calc.workArea.savedScreen = calc.screen.Save();
  NormalColours(calc);
  ClearWorkArea(calc);
}

void ClearWorkArea(Calculator& calc) {
  calc.screen.SetWindow(2, 6, 79, 25);
  calc.screen.ClearWindow();
  calc.screen.SetWindow(7, 7, 74, 25);
}

void RestoreFormScreen(Calculator& calc) { calc.screen.Restore(calc.workArea.savedScreen); }

void ClearFormBody(Calculator& calc) { ClearFormRows(calc, 3, 19); }

// The work window starts at screen row 7, so its row r is screen row r + 6: rows 3 to 19 become 9
// to 25.
void ClearFormRows(Calculator& calc, int first, int last, int toScreenColumn) {
  calc.screen.SetWindow(7, first + 6, toScreenColumn, last + 6);
  calc.screen.ClearWindow();
  calc.screen.SetWindow(7, 7, 74, 25);
}

void ShowComputing(Calculator& calc) {
  ClearFormBody(calc);
  WriteAt(calc, 26, 10, "C o m p u t i n g !");
}

}  // namespace calculator
