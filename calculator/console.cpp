#include "console.h"

#include "calculator/calculator.h"

namespace calculator {

void WriteAt(Calculator& calc, int column, int row, std::string_view text) {
  calc.screen.GotoXY(column, row);
  calc.screen.Write(text);
}

void MarkAttention(Calculator& calc, int column, int row) {
  calc.screen.SetAttention(calc.screen.windowLeft() + column - 1, calc.screen.windowTop() + row - 1);
}

void Bell(Calculator& calc) {
  calc.screen.Write("\a");
  calc.platform.Sound(896, 250);
}

Key ReadKey(Calculator& calc) {
  const platform::KeyBytes bytes = calc.platform.ReadKeyBytes();
  return {bytes.hasSecond ? bytes.second : bytes.first, bytes.hasSecond};
}

}  // namespace calculator
