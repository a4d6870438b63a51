// The calculator's title screen (also the heading of the MAIN MENU) and the
// credit screen shown once at start-up.
#pragma once

namespace calculator {

struct Calculator;

// Whole screen in the title colours, the program and textbook lines on rows 2-4.
void ShowTitleScreen(Calculator& calc);

// The credit panel under the title and the key line; waits for one key.
// Returns false when that key was ESC (the program ends at once).
bool ShowCreditScreen(Calculator& calc);

}  // namespace calculator
