// The calculator's three-level menu: the MAIN MENU with its description
// panel, the five second-level menus and the two third-level menus. Every
// level saves the screen before it starts an item and puts it back after.
#pragma once

namespace calculator {

struct Calculator;

// The top-level loop, until ESC.
void MainMenu(Calculator& calc);
// The description panel of MAIN MENU item 1..7.
void ShowMenuDescription(Calculator& calc, int item);

// Second-level menus (ids 1..5).
void TimeValueMenu(Calculator& calc);
void ValuationMenu(Calculator& calc);
void FinancialRatiosMenu(Calculator& calc);
void CashFlowsMenu(Calculator& calc);
void CostOfCapitalMenu(Calculator& calc);
// Third-level menus (ids 1, 2).
void IndividualRatiosMenu(Calculator& calc);
void CommonStockMenu(Calculator& calc);

}  // namespace calculator
