// The key reader that serves F1 and F2 from anywhere, the "press any key"
// prompt, and the pop-ups that save the whole screen and give it back unchanged.
#pragma once
#include "platform/screen.h"
#include "toolkit/toolkit.h"

namespace toolkit {

// The pop-ups that F2 and F1 open.
enum class Popup { Calculator, MenuHelp, DataHelp };

// The screen under an open pop-up: the cells and the cursor position, shape
// and visibility.
struct SavedScreenState {
  platform::SavedScreen screen;
  platform::CursorShape cursorShape;
  bool cursorVisible = true;
};

SavedScreenState SaveScreen(Toolkit& tk);
void RestoreScreen(Toolkit& tk, const SavedScreenState& saved);

// Saves the screen, runs the pop-up, restores the screen and the cursor as they
// were and clears escapeRequested. Each open pop-up keeps its own saved screen.
void ShowPopup(Toolkit& tk, Popup popup);

// Waits for a key and sets lastKey/lastScan; F1 opens the DATA HELP SCREEN
// and F2 the screen calculator, then it waits again.
void ReadKey(Toolkit& tk);

// "PRESS ANY KEY TO CONTINUE" centred on row 25, then ReadKey; a lone ESC
// sets escapeRequested.
void PressAnyKey(Toolkit& tk);

}  // namespace toolkit
