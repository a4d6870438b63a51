/*
 * Draws the two opening screens. ShowTitleScreen comes first, as it sets the full-screen window in
 * which ShowCreditScreen writes its key hint on row 25. The credits then clear only rows 6 to 24,
 * which leaves the title lines and the hint standing.
 */
#include "title_screens.h"

#include "calculator/calculator.h"
#include "calculator/console.h"
#include "calculator/report.h"

namespace calculator {

void ShowTitleScreen(Calculator& calc) {
  TableBackground(calc, titleBack);
  TableTextColour(calc, titleText);
  calc.screen.SetWindow(1, 1, platform::kScreenColumns, platform::kScreenRows);
  calc.screen.ClearWindow();
  WriteAt(calc, 17, 2, "**************  The Talvor Disk  **************     Version 6.0");
  WriteAt(calc, 34, 3, "to  accompany");
  WriteAt(calc, 25, 4, kTextbookTitle);
  calc.screen.NewLine();
}

bool ShowCreditScreen(Calculator& calc) {
  WriteAt(calc, 13, 25, "Esc to end                      Any other key to continue");
  TableBackground(calc, screenBack);
  calc.screen.SetWindow(2, 6, 79, 24);
  calc.screen.ClearWindow();
  TableTextColour(calc, subMenuText);
  WriteAt(calc, 23, 5, "Written by The TALVOR Courseware Group");
  WriteAt(calc, 21, 9, "Copyright (c) The TALVOR Courseware Group");
  WriteAt(calc, 30, 11, "All rights reserved.");
  WriteAt(calc, 27, 15, "Published by TALVOR Courseware Press");
  // An extended key counts as one key: its scan code is not left for the menu.
  Key key = ReadKey(calc);
  // False only for a plain Esc; an extended key whose value equals Esc's still continues.
  return key.extended || key.value != platform::ascii::Esc;
}

}  // namespace calculator
