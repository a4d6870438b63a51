#include "menu.h"

#include <string>
#include <utility>

#include "toolkit/display.h"
#include "toolkit/key_reader.h"

namespace toolkit {
namespace {

void DrawItem(Toolkit& tk, const MenuScreen& menu, int k, bool highlighted) {
  int column = tk.display.menuColumn;
  if (highlighted) tk.screen.SetAttention(column, 6 + k);
  if (highlighted) WriteHighlighted(tk, column, 6 + k, menu.itemText(k));
  else WriteAt(tk, column, 6 + k, menu.itemText(k));
}

// Tells the platform where the items are, the bar on `current`.
void OfferMenuItems(Toolkit& tk, const MenuKeys& keys, int current) {
  if (!keys.place) return;
  platform::ItemPlaces places;
  for (int k = 1; k <= keys.count; ++k) places.items.push_back(keys.place(k));
  places.highlighted = current - 1;
  tk.platform.OfferItems(std::move(places));
}

void DrawMenuScreen(Toolkit& tk, const MenuScreen& menu, int highlighted) {
  InitDisplay(tk);
  WriteCentred(tk, 2, "TALVOR TUTOR - VERSION 6.0");
  DrawLeftBracket(tk, 24, 1, 3);
  DrawHorizontalLine(tk, 25, 1, 32);
  DrawRightBracket(tk, 57, 1, 3);
  DrawHorizontalLine(tk, 25, 3, 32);
  for (int k = 0; k < 3; ++k)
    if (!menu.creditLines[k].empty()) WriteCentred(tk, 17 + k, menu.creditLines[k]);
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
  menu.showDescription(tk, highlighted);
  WriteAt(tk, tk.display.menuColumn + menu.titleOffset, 6, menu.title);
  DrawInstructionPanel(tk, "               Press the ESC key to return to the previous menu.");
  for (int k = 1; k <= menu.count; ++k) DrawItem(tk, menu, k, k == highlighted);
  if (menu.masterMenu) DrawMasterMenuLine(tk);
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

MenuChoice RunMenuKeys(Toolkit& tk, const MenuKeys& keys, int highlighted) {
  SetCursorVisible(tk, false);
  int current = highlighted;
  MenuChoice choice;
  auto move = [&](int d) {
    keys.drawItem(current, false);
    current += d;
    keys.drawItem(current, true);
    keys.showDescription(current);
  };
  for (;;) {
    OfferMenuItems(tk, keys, current);
    const platform::KeyBytes key = tk.platform.ReadKeyBytes();
    uint8_t first = key.first;
    if (first == platform::ascii::Enter) first = static_cast<uint8_t>('A' + current - 1);
    if (first >= 'a' && first <= 'z') first = static_cast<uint8_t>(first - 32);
    if (first == platform::ascii::Esc) {
      const bool escEsc = key.hasSecond && key.second == platform::ascii::Esc;
      if (!key.hasSecond || key.second == platform::ascii::Space || escEsc) {
        if (escEsc || keys.loneEscRequestsEscape) tk.keys.escapeRequested = true;
        choice = MenuChoice::LeftWithEsc();
        break;
      }
      switch (key.second) {
        case platform::scan::F1:
          ShowPopup(tk, Popup::MenuHelp);
          break;
        case platform::scan::F2:
          ShowPopup(tk, Popup::Calculator);
          SetCursorVisible(tk, false);
          break;
        case platform::scan::Up:
        case platform::scan::Left:
          if (current > 1) move(-1);
          break;
        case platform::scan::Right:
        case platform::scan::Down:
          if (current < keys.count) move(+1);
          break;
        default:
          break;
      }
      continue;
    }
    if (first >= 'A' && first <= 'M') {
      if (first - 'A' + 1 <= keys.count) {
        choice.item = first - 'A' + 1;
        break;
      }
      continue;  // letters beyond the items: ignored without a sound
    }
    if (keys.beepAtOtherKeys) Beep(tk);
  }
  SetCursorVisible(tk, true);
  return choice;
}

platform::ItemPlace ItemPlaceOf(int column, int row, std::string_view text) {
  int length = TextLength(text);
  return platform::ItemPlace{row, column, column + (length > 0 ? length : 1) - 1};
}

MenuChoice RunMenu(Toolkit& tk, const MenuScreen& menu, int highlighted) {
  DrawMenuScreen(tk, menu, highlighted);
  MenuKeys keys;
  keys.count = menu.count;
  keys.drawItem = [&](int k, bool on) { DrawItem(tk, menu, k, on); };
  keys.showDescription = [&](int k) { menu.showDescription(tk, k); };
  keys.place = [&](int k) { return ItemPlaceOf(tk.display.menuColumn, 6 + k, menu.itemText(k)); };
  return RunMenuKeys(tk, keys, highlighted);
}

}  // namespace toolkit
