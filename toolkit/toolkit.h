// The screen and input toolkit of the tutor and the launcher: its program-wide
// state, one plain struct per module, gathered in the context every routine takes.
#pragma once
#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace toolkit {

// The display the programs found at start-up: the PC's adapter and monitor.
enum class DisplayKind : uint8_t {
  Monochrome = 0,     // or forced monochrome
  Colour = 1,         // colour without EGA
  EgaMonochrome = 2,  // EGA on a monochrome display
  EgaColour = 3,      // EGA on a colour display
};

// Display set-up and screen primitives.
struct DisplayState {
  DisplayKind displayKind = DisplayKind::Monochrome;
  int screenWidth = 80;
  int labelColumn = 25;
  int valueColumn = 48;
  int menuColumn = 5;
  // The BIOS video mode in use (7 on a monochrome adapter); decides the cursor shape.
  int videoMode = 3;
};

// The key reader's state.
struct KeyState {
  uint8_t lastKey = 0;
  uint8_t lastScan = 0;
  // A lone ESC at a prompt; menus and problem runs test it and go one level up.
  bool escapeRequested = false;
};

// The screen calculator's kept state, alive for the whole program run.
struct CalculatorState {
  double calcAccumulator = 0;
  std::string calcDisplay;
  char calcOperator = ' ';
  std::string calcMemory;
};

// The field editor's state, alive for the whole program run.
struct FieldEditorState {
  bool insertMode = false;
  // Ctrl-E stores the erased field here, every accepted entry replaces it,
  // Ctrl-R copies it back (CP437 text).
  std::string savedEntry = "No data available";
};

// Which program's wording the help screens use.
enum class HelpVariant { Tutor, Launcher };

struct Toolkit {
  explicit Toolkit(platform::Platform& p) : platform(p), screen(p.screen()) {}
  platform::Platform& platform;
  platform::Screen& screen;
  DisplayState display;
  KeyState keys;
  CalculatorState calculator;
  FieldEditorState fieldEditor;
  HelpVariant helpVariant = HelpVariant::Tutor;
  // A line of the program's own, centred on the free bottom row of its master
  // menu (the problem set in use); empty: nothing is written there.
  std::string masterMenuLine;
};

}  // namespace toolkit
