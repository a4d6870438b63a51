#include "menu.h"

#include <string>

#include "toolkit/display.h"
#include "toolkit/key_reader.h"

namespace toolkit {
namespace {

std::string_view ItemText(const MenuTree& tree, const MenuDefinition& menu, int k) {
  int index = menu.firstItem + k - 1;
  if (index < 1 || index > static_cast<int>(tree.items.size())) return {};
  return tree.items[index - 1];
}

void DrawItem(Toolkit& tk, const MenuTree& tree, const MenuDefinition& menu, int k,
              bool highlighted) {
  int column = tk.display.menuColumn;
  if (highlighted) WriteHighlighted(tk, column, 6 + k, ItemText(tree, menu, k));
  else WriteAt(tk, column, 6 + k, ItemText(tree, menu, k));
}

void DrawMenuScreen(Toolkit& tk, const MenuTree& tree, const MenuDefinition& menu, char selection) {
  InitDisplay(tk);
  WriteCentred(tk, 2, "TALVOR TUTOR - VERSION 6.0");
  DrawLeftBracket(tk, 24, 1, 3);
  DrawHorizontalLine(tk, 25, 1, 32);
  DrawRightBracket(tk, 57, 1, 3);
  DrawHorizontalLine(tk, 25, 3, 32);
  for (int k = 0; k < 3; ++k)
    if (!tree.creditLines[k].empty()) WriteCentred(tk, 17 + k, tree.creditLines[k]);
  DrawLeftBracket(tk, 3, 6, 10);
  DrawRightBracket(tk, 38, 6, 10);
  DrawHorizontalLine(tk, 4, 6, 34);
  DrawHorizontalLine(tk, 4, 15, 34);
  DrawLeftBracket(tk, 44, 6, 10);
  DrawRightBracket(tk, 79, 6, 10);
  DrawHorizontalLine(tk, 45, 6, 34);
  DrawHorizontalLine(tk, 45, 15, 34);
  tk.display.menuColumn = 5;
  WriteAt(tk, 55, 6, " DESCRIPTION ");
  tree.showDescription(tk, menu.menuId, selection - 64);
  WriteAt(tk, tk.display.menuColumn + menu.titleOffset, 6, menu.title);
  DrawInstructionPanel(tk, "               Press the ESC key to return to the previous menu.");
  for (int k = 1; k <= menu.count; ++k) DrawItem(tk, tree, menu, k, k == selection - 64);
  if (menu.menuId == 0) DrawMasterMenuLine(tk);
}

}  // namespace

void DrawInstructionPanel(Toolkit& tk, std::string_view thirdLine) {
  DrawLeftBracket(tk, 1, 20, 5);
  DrawHorizontalLine(tk, 2, 20, 78);
  WriteAt(tk, 2, 21,
          " To select a menu option, use the cursor keys (the ↑ and ↓ keys) to move the ");
  WriteAt(tk, 2, 22,
          " highlighted bar to the option you want to select.  Then press the ENTER key.");
  WriteAt(tk, 2, 23, thirdLine);
  DrawRightBracket(tk, 80, 20, 5);
  DrawHorizontalLine(tk, 2, 24, 78);
}

void DrawMasterMenuLine(Toolkit& tk) {
  if (!tk.masterMenuLine.empty()) WriteCentred(tk, 25, tk.masterMenuLine);
}

void ClearDescription(Toolkit& tk) {
  for (int row = 7; row <= 14; ++row) WriteAt(tk, 46, row, std::string(31, ' '));
}

void RunMenu(Toolkit& tk, const MenuTree& tree, int menuId, char& selection) {
  const MenuDefinition& menu = tree.menus[menuId];
  DrawMenuScreen(tk, tree, menu, selection);
  SetCursorVisible(tk, false);
  int current = selection - 64;
  auto move = [&](int d) {
    DrawItem(tk, tree, menu, current, false);
    current += d;
    DrawItem(tk, tree, menu, current, true);
    tree.showDescription(tk, menuId, current);
  };
  for (;;) {
    uint8_t first = tk.platform.ReadByte();
    uint8_t second = ' ';
    // Only ESC can start a two-byte key; any other key typed ahead stays
    // queued for the next read instead of being lost.
    if (first == 27 && tk.platform.KeyWaiting()) second = tk.platform.ReadByte();
    if (first == 13) first = static_cast<uint8_t>('A' + current - 1);
    if (first > 'Z' && first >= 'a' && first <= 'z') first = static_cast<uint8_t>(first - 32);
    if (first == 27) {
      if (second == ' ' || second == 27) {
        tk.keys.escapeRequested = true;
        selection = 'Z';
        break;
      }
      switch (second) {
        case platform::scan::F1:
          ShowPopup(tk, kPopupMenuHelp);
          break;
        case platform::scan::F2:
          ShowPopup(tk, kPopupCalculator);
          SetCursorVisible(tk, false);
          break;
        case platform::scan::Up:
        case platform::scan::Left:
          if (current > 1) move(-1);
          break;
        case platform::scan::Right:
        case platform::scan::Down:
          if (current < menu.count) move(+1);
          break;
        default:
          break;
      }
      continue;
    }
    if (first >= 'A' && first <= 'M' && first - 64 <= menu.count) {
      selection = static_cast<char>(first);
      break;
    }
  }
  SetCursorVisible(tk, true);
}

}  // namespace toolkit
