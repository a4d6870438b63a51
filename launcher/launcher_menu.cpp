#include "launcher_menu.h"

#include "toolkit/display.h"
#include "toolkit/menu.h"

namespace launcher {
namespace {

constexpr int kFirstItemRow = 8;

int ItemCount(const LauncherImage& image) {
  int count = image.menu.itemCount;
  return count < 1 ? 1 : (count > kLauncherItems ? kLauncherItems : count);
}

void DrawItem(Launcher& launcher, int item, bool highlighted) {
  toolkit::Toolkit& tk = launcher.tk;
  std::string_view text = ImageText(launcher.image(), launcher.image().menu.itemText[item - 1]);
  int row = item + kFirstItemRow - 1;
  if (highlighted) tk.screen.SetAttention(tk.display.menuColumn, row);
  if (highlighted) toolkit::WriteHighlighted(tk, tk.display.menuColumn, row, text);
  else toolkit::WriteAt(tk, tk.display.menuColumn, row, text);
}

}  // namespace

void ShowItemDescription(Launcher& launcher, int item) {
  if (item < 1 || item > ItemCount(launcher.image())) return;
  toolkit::Toolkit& tk = launcher.tk;
  const LauncherImage& image = launcher.image();
  for (int line = 0; line < 3; ++line)
    toolkit::WriteAt(tk, tk.display.menuColumn + 41, kFirstItemRow + line,
                     ImageText(image, image.menu.description[item - 1][line]));
}

void ShowLauncherScreen(Launcher& launcher, int highlighted) {
  toolkit::Toolkit& tk = launcher.tk;
  const LauncherImage& image = launcher.image();
  toolkit::InitDisplay(tk);
  toolkit::WriteCentred(tk, 2, "THE TALVOR SOFTWARE - VERSION 6.0");
  toolkit::DrawLeftBracket(tk, 21, 1, 3);
  toolkit::DrawHorizontalLine(tk, 22, 1, 38);
  toolkit::WriteCentred(tk, 17, ImageText(image, image.menu.notice[0]));
  toolkit::WriteCentred(tk, 18, ImageText(image, image.menu.notice[1]));
  toolkit::DrawRightBracket(tk, 60, 1, 3);
  toolkit::DrawHorizontalLine(tk, 22, 3, 38);
  toolkit::DrawLeftBracket(tk, 3, 6, 7);
  toolkit::DrawRightBracket(tk, 38, 6, 7);
  toolkit::DrawHorizontalLine(tk, 4, 6, 34);
  toolkit::DrawHorizontalLine(tk, 4, 12, 34);
  toolkit::DrawLeftBracket(tk, 44, 6, 7);
  toolkit::DrawRightBracket(tk, 79, 6, 7);
  toolkit::DrawHorizontalLine(tk, 45, 6, 34);
  toolkit::DrawHorizontalLine(tk, 45, 12, 34);
  toolkit::WriteAt(tk, tk.display.menuColumn + 50, 6, " DESCRIPTION ");
  ShowItemDescription(launcher, highlighted);

  tk.display.menuColumn = 5;
  toolkit::WriteAt(tk, tk.display.menuColumn + 9, 6, " MASTER  MENU ");

  toolkit::DrawInstructionPanel(
      tk, "                Press the ESC key to leave (exit) the program.               ");

  for (int item = 1; item <= ItemCount(image); ++item)
    DrawItem(launcher, item, item == highlighted);
  toolkit::DrawMasterMenuLine(tk);
}

toolkit::MenuChoice RunLauncherMenu(Launcher& launcher, int highlighted) {
  toolkit::Toolkit& tk = launcher.tk;
  const int count = ItemCount(launcher.image());
  if (highlighted < 1 || highlighted > count) highlighted = 1;
  ShowLauncherScreen(launcher, highlighted);

  toolkit::MenuKeys keys;
  keys.count = count;
  keys.drawItem = [&launcher](int item, bool on) { DrawItem(launcher, item, on); };
  keys.showDescription = [&launcher](int item) { ShowItemDescription(launcher, item); };
  keys.place = [&launcher](int item) {
    return toolkit::ItemPlaceOf(launcher.tk.display.menuColumn, item + kFirstItemRow - 1,
                                ImageText(launcher.image(), launcher.image().menu.itemText[item - 1]));
  };
  keys.loneEscRequestsEscape = false;
  keys.beepAtOtherKeys = true;
  return toolkit::RunMenuKeys(tk, keys, highlighted);
}

}  // namespace launcher
