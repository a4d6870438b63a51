// The launcher's master menu: its screen, the descriptions of its two items
// and the toolkit's menu key loop with the launcher's rules (it beeps at keys
// that mean nothing, and only ESC ESC sets escapeRequested).
#pragma once
#include "launcher/launcher.h"

namespace launcher {

// The whole launcher screen with item `highlighted` (1 or 2) highlighted.
void ShowLauncherScreen(Launcher& launcher, int highlighted);

// The three description lines of an item (1 or 2) at column 46, rows 8-10.
void ShowItemDescription(Launcher& launcher, int item);

// Draws the screen with the bar on item `highlighted` (the first when there
// is no such item) and reads keys until an item is chosen or ESC leaves the
// menu (ESC ESC also sets escapeRequested). The cursor is hidden while keys
// are read.
toolkit::MenuChoice RunLauncherMenu(Launcher& launcher, int highlighted);

}  // namespace launcher
