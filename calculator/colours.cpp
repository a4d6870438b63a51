#include "colours.h"

#include "calculator/calculator.h"

namespace calculator {

void SetUpColours(Calculator& calc) {
  ColourState& c = calc.colours;
  c.colourDisplay = calc.platform.HasColour();
  c.colourTable = c.colourDisplay ? kColourColumn : kMonochromeColumn;
  bool marker = calc.platform.FileExistsAnyCase("monochro.me");
  if (marker) c.colourTable = kMonochromeColumn;
  // The terminal shows the monochrome table with the monochrome adapter's look.
  calc.platform.SetTextMode(c.colourDisplay && !marker);
}

void TextColour(Calculator& calc, int colour) {
  uint8_t a = calc.screen.attribute();
  a = static_cast<uint8_t>((a & 0x70) | (colour & 0x0F) | ((colour & 0x10) ? 0x80 : 0));
  calc.screen.SetAttribute(a);
}

void TextBackground(Calculator& calc, int colour) {
  uint8_t a = calc.screen.attribute();
  a = static_cast<uint8_t>((a & 0x8F) | ((colour & 0x07) << 4));
  calc.screen.SetAttribute(a);
}

void TableTextColour(Calculator& calc, ColourEntry entry) {
  TextColour(calc, calc.colours.colourTable[entry]);
}

void TableBackground(Calculator& calc, ColourEntry entry) {
  TextBackground(calc, calc.colours.colourTable[entry]);
}

void NormalColours(Calculator& calc) {
  TableTextColour(calc, panelText);
  TableBackground(calc, panelBack);
}

void InverseColours(Calculator& calc) {
  TableTextColour(calc, panelBack);
  TableBackground(calc, panelText);
}

}  // namespace calculator
