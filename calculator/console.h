// The calculator's console primitives: positioned writes in the current
// window, the bell, and keys read in its byte convention (an extended key is
// 0 followed by its scan code).
#pragma once
#include <cstdint>
#include <string_view>

namespace calculator {

struct Calculator;

// Cursor to (column, row) of the current window, then the text in the current colours.
void WriteAt(Calculator& calc, int column, int row, std::string_view text);

// The student's attention (platform::Screen) at (column, row) of the current window.
void MarkAttention(Calculator& calc, int column, int row);

// The console's bell (character 7 written to the screen).
void Bell(Calculator& calc);

// One key: an ordinary character, or an extended key given by its scan code.
// A 0 with nothing after it is an ordinary key of value 0.
struct Key {
  uint8_t value = 0;
  bool extended = false;
};
Key ReadKey(Calculator& calc);

}  // namespace calculator
