#include "key_reader.h"

#include "toolkit/display.h"
#include "toolkit/help_screens.h"
#include "toolkit/screen_calculator.h"

namespace toolkit {

SavedScreenState SaveScreen(Toolkit& tk) {
  return {tk.screen.Save(), tk.screen.cursorShape(), tk.screen.cursorVisible()};
}

// The cursor's shape comes back too: the calculator shows the cursor when it
// closes, which would otherwise leave it visible over a menu or a help page.
void RestoreScreen(Toolkit& tk, const SavedScreenState& saved) {
  tk.screen.Restore(saved.screen);
  tk.screen.SetCursorShape(saved.cursorShape);
  tk.screen.SetCursorVisible(saved.cursorVisible);
}

void ShowPopup(Toolkit& tk, Popup popup) {
  SavedScreenState saved = SaveScreen(tk);
  switch (popup) {
    case Popup::Calculator:
      SetCursorVisible(tk, false);
      DrawCalculator(tk);
      RunScreenCalculator(tk);
      SetCursorVisible(tk, true);
      break;
    case Popup::MenuHelp:
      ShowMenuHelp(tk);
      break;
    case Popup::DataHelp:
      ShowDataHelp(tk);
      break;
  }
  RestoreScreen(tk, saved);
  tk.keys.escapeRequested = false;
}

void ReadKey(Toolkit& tk) {
  for (;;) {
    const platform::KeyBytes key = tk.platform.ReadKeyBytes();
    tk.keys.lastKey = key.first;
    tk.keys.lastScan = key.second;
    if (tk.keys.lastKey == platform::ascii::Esc && tk.keys.lastScan == platform::scan::F1) {
      ShowPopup(tk, Popup::DataHelp);
      continue;
    }
    if (tk.keys.lastKey == platform::ascii::Esc && tk.keys.lastScan == platform::scan::F2) {
      ShowPopup(tk, Popup::Calculator);
      continue;
    }
    return;
  }
}

void PressAnyKey(Toolkit& tk) {
  WriteCentred(tk, 25, "PRESS ANY KEY TO CONTINUE");
  ReadKey(tk);
  if (tk.keys.lastKey == platform::ascii::Esc && tk.keys.lastScan == 0)
    tk.keys.escapeRequested = true;
}

}  // namespace toolkit
