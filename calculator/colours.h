// The calculator's colours: the nine-entry colour table chosen at start-up
// (colour or monochrome), the two colour pairs, and the console's text colour
// and background as separate settings of the current attribute.
#pragma once
#include <array>
#include <cstdint>

namespace calculator {

struct Calculator;

// Entries of `colourTable`, named by their use.
enum ColourEntry : int {
  titleText = 0,
  panelText = 1,
  subMenuText = 2,
  innerMenuText = 3,
  screenBack = 4,
  panelBack = 5,
  subMenuBack = 6,
  titleBack = 7,
  innerMenuBack = 8,
};

inline constexpr std::array<uint8_t, 9> kColourColumn = {0, 3, 4, 7, 0, 1, 2, 3, 5};
inline constexpr std::array<uint8_t, 9> kMonochromeColumn = {7, 7, 7, 7, 0, 0, 0, 0, 0};

struct ColourState {
  // True unless the display is a monochrome adapter; screen copies stay valid either way.
  bool colourDisplay = true;
  std::array<uint8_t, 9> colourTable = kColourColumn;
};

// Fills `colourDisplay` and `colourTable`; a file "monochro.me" (any letter
// case, any content) in the current directory selects the monochrome colours.
void SetUpColours(Calculator& calc);

// Text colour (0-15, +16 blinks) and background (0-7) of the current attribute.
void TextColour(Calculator& calc, int colour);
void TextBackground(Calculator& calc, int colour);
// The same with a colour taken from the table.
void TableTextColour(Calculator& calc, ColourEntry entry);
void TableBackground(Calculator& calc, ColourEntry entry);

// Normal pair: `panelText` on `panelBack`. Inverse pair: `panelBack` on `panelText`.
void NormalColours(Calculator& calc);
void InverseColours(Calculator& calc);

}  // namespace calculator
