// The launcher's master menu: its screen, the descriptions of its two items
// and the toolkit's menu key loop with the launcher's rules (it beeps at keys
// that mean nothing, and only ESC ESC sets escapeRequested).
#pragma once
#include "launcher/launcher.h"

namespace launcher {

// The whole launcher screen with the item of `menuChoice` highlighted.
void ShowLauncherScreen(Launcher& launcher, char menuChoice);

// The three description lines of an item (1 or 2) at column 46, rows 8-10.
void ShowItemDescription(Launcher& launcher, int item);

// Draws the screen and reads keys until an item is chosen ('A' or 'B') or ESC
// is pressed ('Z'; ESC ESC also sets escapeRequested). The cursor is hidden
// while keys are read.
void RunLauncherMenu(Launcher& launcher, char& menuChoice);

}  // namespace launcher
