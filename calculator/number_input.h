// Number input: the console's line input with echo, and the reading of one
// number at a time from the typed line, with "Invalid" beside a word that is
// not a number. Also the input field conventions the forms share.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calculator {

struct Calculator;

struct NumberInputState {
  // Column and row (work window) of the next number input; every ReadNumber
  // sets the column back to 45.
  int inputColumn = 45;
  int inputRow = 1;
  // The typed line not read yet: several numbers typed on one line feed the
  // following inputs of a form without waiting.
  std::string typedLine;
  size_t typedPosition = 0;
  // Starts of the words of the typed line that lost keys at the line limit,
  // in order (see ConsoleLine).
  std::vector<size_t> typedCutWords;
};

// Longest line the console takes, far past any number; a key beyond it rings
// the bell and is not kept, and the word it belonged to is refused.
inline constexpr int kMaxLineLength = 127;

// A line as the console's line input gives it.
struct ConsoleLine {
  std::string text;
  // Starts of the words that lost keys at the line limit (their keys past it
  // were refused), in order; the text's length for keys refused that began a
  // word after the last blank.
  std::vector<size_t> cutWords;
};

// Drops what is left of the typed line: a form that ends passes none of its
// figures to the next one.
void DropTypedLine(Calculator& calc);

// True when `word` is an optionally signed decimal number with an optional
// fraction after a point and an optional exponent (E or e, optional sign,
// digits) whose value is within the number range; sets `value`.
bool ParseNumberWord(std::string_view word, double& value);

// Reads one valid number at (inputColumn, inputRow): the next blank-separated
// word of the typed line, reading a new line in the field when none is left;
// a word cut at the line limit is not a number.
// The echo of the lines typed for it is taken away once the word is read; an
// invalid word then shows "Invalid" at column 60 of the row and the input is
// taken again in the cleared field; a valid one blanks that place (the caller
// shows the value in the field). Leaves the inverse pair selected.
double ReadNumber(Calculator& calc);

// One line from the keyboard with echo at the cursor in the current colours:
// Backspace deletes the last character, ESC the whole typed text, other control
// keys and extended keys are ignored; Enter ends the line and moves the cursor
// to the start of the next row (on the window's last row, to the start of that
// row: the window never scrolls). The echo stays on the cursor's row, left of
// the window's last column; a longer line is kept whole and its echo shows
// its end. Keys past kMaxLineLength ring the bell and are not kept; the word
// they belong to is marked cut until deleting takes it off the line.
ConsoleLine ReadConsoleLine(Calculator& calc);

// Input fields on row y, read in the inverse pair at column 45.
// Money: shown as "$" at column 44 and the value in 10 columns, 2 places.
double ReadMoneyField(Calculator& calc, int y);
// Percent: shown as the value in 10 columns, 2 places, and " %".
double ReadPercentField(Calculator& calc, int y);
// Whole number (years, periods, counts): the whole part, 0 to 255, shown in 7
// columns; a whole part outside that range is refused with "Invalid".
uint8_t ReadWholeField(Calculator& calc, int y);
// The same for a whole part from `low` to `high` (a count of shares held in 32 bits).
double ReadWholeFieldInRange(Calculator& calc, int y, double low, double high);
// Plain number (a factor, a count of shares): 10 columns, 2 places.
double ReadPlainField(Calculator& calc, int y);

// Results: the label at column 5 in the normal pair, the value in the inverse pair.
void ShowMoneyResult(Calculator& calc, int y, std::string_view label, double value);
void ShowPercentResult(Calculator& calc, int y, std::string_view label, double value);

}  // namespace calculator
