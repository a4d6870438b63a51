// The highlight-bar menu engine: a framed list of lettered items, a framed
// description of the highlighted item and an instruction panel.
#pragma once
#include <array>
#include <functional>
#include <string_view>

#include "toolkit/toolkit.h"

namespace toolkit {

// One menu of the menu screen: its title, its lettered items and their
// descriptions.
struct MenuScreen {
  std::string_view title;
  int titleOffset = 0;  // added to menuColumn to give the title's column
  int count = 1;        // at most 13, letters 'A'..'M'
  std::function<std::string_view(int item)> itemText;
  // Writes the description lines of one item (rows 7-14 at column 46), after
  // blanking those rows.
  std::function<void(Toolkit&, int item)> showDescription;
  std::array<std::string_view, 3> creditLines;  // centred on rows 17, 18, 19
  bool masterMenu = false;  // the program's top menu: its own bottom line too
};

// What a menu ends with: the item chosen (1..count), or none when the menu
// was left with ESC.
struct MenuChoice {
  int item = 0;  // 0: left
  bool Left() const { return item == 0; }
  static MenuChoice LeftWithEsc() { return {}; }
  bool operator==(const MenuChoice&) const = default;
};

// The place of a menu item's text written at `column`, `row`.
platform::ItemPlace ItemPlaceOf(int column, int row, std::string_view text);

// Draws the whole menu screen with the bar on item `highlighted` and runs
// its key loop. After ESC it is left, with escapeRequested set.
MenuChoice RunMenu(Toolkit& tk, const MenuScreen& menu, int highlighted);

// The key loop of a menu already on the screen, items 1..count with the
// letters 'A'.. and the bar on item `highlighted`: the letter or Enter
// chooses, Up/Left and Down/Right move the bar, F1 shows the menu help and F2
// the screen calculator; ESC leaves. The cursor is hidden while keys are
// read.
struct MenuKeys {
  int count = 1;
  std::function<void(int item, bool highlighted)> drawItem;
  std::function<void(int item)> showDescription;
  // A lone ESC sets escapeRequested as ESC ESC does; when false, only ESC
  // ESC sets it (the launcher's master menu).
  bool loneEscRequestsEscape = true;
  // Keys that are neither a letter nor an extended key beep.
  bool beepAtOtherKeys = false;
  // Where item `item` is on the screen, for taps (platform::ItemPlaces).
  std::function<platform::ItemPlace(int item)> place;
};
MenuChoice RunMenuKeys(Toolkit& tk, const MenuKeys& keys, int highlighted);

// The instruction panel on rows 20-24: its frame, the two lines on choosing
// an item, and the program's own third line.
void DrawInstructionPanel(Toolkit& tk, std::string_view thirdLine);

// tk.masterMenuLine centred on row 25, when there is one.
void DrawMasterMenuLine(Toolkit& tk);

// Blanks the description panel's rows 7-14 at column 46.
void ClearDescription(Toolkit& tk);

}  // namespace toolkit
