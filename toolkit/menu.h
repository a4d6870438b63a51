// The highlight-bar menu engine: a framed list of lettered items, a framed
// description of the highlighted item and an instruction panel.
#pragma once
#include <array>
#include <functional>
#include <span>
#include <string_view>

#include "toolkit/toolkit.h"

namespace toolkit {

struct MenuDefinition {
  int menuId;
  std::string_view title;
  int titleOffset;  // added to menuColumn to give the title's column
  int firstItem;    // index into the item-title table (1-based)
  int count;        // at most 13, letters 'A'..'M'
};

// What the engine needs from a program's menu tree.
struct MenuTree {
  std::span<const MenuDefinition> menus;     // indexed by menuId
  std::span<const std::string_view> items;   // item k (1-based) at items[k - 1]
  // Writes the description lines of one item (rows 7-14 at column 46), after
  // blanking those rows.
  std::function<void(Toolkit&, int menuId, int itemNumber)> showDescription;
  std::array<std::string_view, 3> creditLines;  // centred on rows 17, 18, 19
};

// Draws the whole menu screen and runs its key loop. Returns with `selection`
// set to the chosen letter, or to 'Z' with escapeRequested set after ESC.
void RunMenu(Toolkit& tk, const MenuTree& tree, int menuId, char& selection);

// The instruction panel on rows 20-24: its frame, the two lines on choosing
// an item, and the program's own third line.
void DrawInstructionPanel(Toolkit& tk, std::string_view thirdLine);

// tk.masterMenuLine centred on row 25, when there is one.
void DrawMasterMenuLine(Toolkit& tk);

// Blanks the description panel's rows 7-14 at column 46.
void ClearDescription(Toolkit& tk);

}  // namespace toolkit
