// The calculator's three-level menu: the MAIN MENU with its description
// panel, the five second-level menus and the two third-level menus. Every
// level saves the screen before it starts an item and puts it back after.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace calculator {

struct Calculator;

struct MenuState {
  platform::SavedScreen mainMenuScreen;  // saved by the MAIN MENU when it starts an item
  platform::SavedScreen subMenuScreen;   // saved by a second-level menu
  uint8_t subMenuId = 0;                 // 1..5
  uint8_t subMenuCount = 0;
  std::array<std::string, 5> subMenuItems;
  uint8_t innerMenuId = 0;  // 1 individual ratios, 2 common stock
  uint8_t innerMenuCount = 0;
  uint8_t innerMenuTop = 0;
  uint8_t innerMenuBottom = 0;
  std::array<std::string, 19> innerMenuItems;
};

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
