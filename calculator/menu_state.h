// The state of the calculator's menus: the screens they save and the items
// of the lower menu that is open.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace calculator {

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

}  // namespace calculator
