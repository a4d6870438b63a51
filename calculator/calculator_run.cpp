/*
 * Sets up keys and colours, shows the opening screens, then leaves control with MainMenu until it
 * returns.
 */
#include "calculator_run.h"

#include "calculator/menus.h"
#include "calculator/title_screens.h"

namespace calculator {

int RunCalculator(Calculator& calc) {
  calc.platform.SetExtendedPrefix(0);  // extended keys arrive as 0 and the scan code
  SetUpColours(calc);
  ShowTitleScreen(calc);
  // False also ends with code 0, but skips the final clear.
  if (!ShowCreditScreen(calc)) return 0;
  calc.input.inputColumn = 45;
  MainMenu(calc);
  // Full window and colours come first, because the clear depends on both.
  calc.screen.SetWindow(1, 1, platform::kScreenColumns, platform::kScreenRows);
  TextBackground(calc, 0);
  TextColour(calc, 15);
  calc.screen.ClearWindow();
  return 0;
}

int RunTalvor(platform::Platform& platform) {
  Calculator calc(platform);
  return RunCalculator(calc);
}

}  // namespace calculator
