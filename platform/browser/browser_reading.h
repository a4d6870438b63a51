// What the page tells a screen reader about the screen, in words where a
// sighted student sees colour: what changed since the program last waited
// for a key, the highlighted item of a menu or choice bar, and the field the
// cursor is in.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace platform {

using ScreenCells = std::array<Cell, kScreenColumns * kScreenRows>;

// Cells of one row, columns `first` to `last` (1-based, inclusive).
struct CellRun {
  int row = 0;
  int first = 0;
  int last = 0;
  bool operator==(const CellRun&) const = default;
};

// Columns `first` to `last` of a row as they are read aloud: box and block
// characters and the field editor's fill as blanks, a run of blanks as one,
// none at either end.
std::string SpokenText(const ScreenCells& cells, CellRun run);

// An exponent written on the row over its formula, as "n" over the blank
// after "(1 + k )": on row `row` - 1, short words over blank cells of row
// `row`, each just right of the formula's text, and nothing else on that
// row. The exponents of row `row`, each at its column, or none.
struct Exponent {
  int column = 0;
  std::string text;
};
std::vector<Exponent> ExponentsOf(const ScreenCells& cells, int row);
// True when row `row` holds only the exponents of the row under it.
bool IsExponentRow(const ScreenCells& cells, int row);
// How an exponent is read in its place in the formula.
std::string ExponentWords(const std::string& exponent);

// The highlighted items: runs of one attribute with a letter or digit in
// them, set off by another background from the cells on both sides, outside
// the field the cursor is in and not the name of a key (the key caps of a
// line of hints, "ESC", "F1", "<CR>"); of those, the ones in the attribute fewest
// cells of the screen have (a bar is used once or twice, the menu's colours
// many times), in screen order. A form's choice bars give one each.
std::vector<CellRun> FindHighlights(const Screen& screen);

struct ScreenReading {
  // Said once the program waits for a key: the selected item's text when a
  // bar moved; the field's text when only the field changed; otherwise the
  // text that changed on each row, in whole words (a pop-up's text without
  // what is beside it), and of a new screen or a large pop-up only its
  // title and first lines, the cursor's row and the highlighted items.
  // Empty when nothing changed.
  std::string changes;
  // "Highlighted: " and the highlighted items' texts, or empty.
  std::string highlighted;
  // Where the cursor is and the text of its field, or empty when it is hidden.
  std::string cursor;
};

// The reading of `now` for a student who was last told about `before`.
ScreenReading ReadScreen(const ScreenCells& before, const Screen& now);

}  // namespace platform
