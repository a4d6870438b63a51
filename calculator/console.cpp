#include "console.h"

#include "calculator/calculator.h"

namespace calculator {

void WriteAt(Calculator& calc, int column, int row, std::string_view text) {
  calc.screen.GotoXY(column, row);
  calc.screen.Write(text);
}

void Bell(Calculator& calc) {
  calc.screen.Write("\a");
  calc.platform.Sound(896, 250);
}

Key ReadKey(Calculator& calc) {
  Key key;
  key.value = calc.platform.ReadByte();
  if (key.value == 0 && calc.platform.KeyWaiting()) {
    key.value = calc.platform.ReadByte();
    key.extended = true;
  }
  return key;
}

}  // namespace calculator
