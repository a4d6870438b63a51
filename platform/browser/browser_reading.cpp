#include "platform/browser/browser_reading.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/cp437.h"

namespace platform {
namespace {

// A new screen: this many rows or more changed at once.
constexpr int kNewScreenRows = 12;
// Lines of a new screen that are said.
constexpr int kNewScreenLines = 5;
// A run of one attribute longer than this around the cursor is the
// background, not a field: the field is then the text around the cursor.
constexpr int kLongestField = 30;

constexpr uint8_t kFill = 250;  // the field editor's fill character

size_t Index(int column, int row) {
  return static_cast<size_t>((row - 1) * kScreenColumns + (column - 1));
}

bool Silent(uint8_t character) {
  char32_t glyph = Cp437ToUnicode(character);
  return character == ' ' || character == 0 || character == kFill || character == 255 ||
         (glyph >= 0x2500 && glyph <= 0x259F);
}

bool LetterOrDigit(uint8_t character) {
  return (character >= '0' && character <= '9') || (character >= 'A' && character <= 'Z') ||
         (character >= 'a' && character <= 'z') || (character >= 0x80 && character <= 0xA5);
}

bool SameLetter(uint8_t a, uint8_t b) {
  return a < 0x80 && b < 0x80 ? std::toupper(a) == std::toupper(b) : a == b;
}

int Background(uint8_t attribute) { return (attribute >> 4) & 0x07; }

bool CursorShown(const Screen& screen) {
  return screen.cursorVisible() && (screen.cursorShape().startLine & 0x20) == 0;
}

// The run of the cursor's attribute around the cursor, or the text around it
// when that run is the background.
std::optional<CellRun> CursorField(const Screen& screen) {
  if (!CursorShown(screen)) return std::nullopt;
  const ScreenCells& cells = screen.Cells();
  int row = screen.cursorRow();
  int column = screen.cursorColumn();
  uint8_t attribute = cells[Index(column, row)].attribute;
  CellRun run{row, column, column};
  while (run.first > 1 && cells[Index(run.first - 1, row)].attribute == attribute) --run.first;
  while (run.last < kScreenColumns && cells[Index(run.last + 1, row)].attribute == attribute)
    ++run.last;
  if (run.last - run.first + 1 > kLongestField) {
    // Text around the cursor up to two blanks in a row on either side.
    auto blank = [&](int c) { return c < 1 || c > kScreenColumns || Silent(cells[Index(c, row)].character); };
    run = CellRun{row, column, column};
    while (run.first > 1 && !(blank(run.first - 1) && blank(run.first - 2))) --run.first;
    while (run.last < kScreenColumns && !(blank(run.last + 1) && blank(run.last + 2))) ++run.last;
  }
  // A field of the field editor is its fill and what is typed over it, with
  // no blank between: its label beside it is not part of it.
  bool filled = false;
  for (int c = run.first; c <= run.last; ++c) filled = filled || cells[Index(c, row)].character == kFill;
  if (!filled) return run;
  auto part = [&](int c) {
    uint8_t character = c >= run.first && c <= run.last ? cells[Index(c, row)].character : ' ';
    return character != ' ' && character != 0;
  };
  int anchor = part(column) ? column : column - 1;
  if (!part(anchor)) return run;
  CellRun field{row, anchor, anchor};
  while (part(field.first - 1)) --field.first;
  while (part(field.last + 1)) ++field.last;
  return field;
}

// Columns of a row that changed, widened to the whole words at either end.
CellRun ChangedSpan(const ScreenCells& before, const ScreenCells& now, int row) {
  CellRun span{row, kScreenColumns + 1, 0};
  for (int c = 1; c <= kScreenColumns; ++c) {
    if (before[Index(c, row)] == now[Index(c, row)]) continue;
    if (span.first > c) span.first = c;
    span.last = c;
  }
  auto word = [&](int c) { return c >= 1 && c <= kScreenColumns && !Silent(now[Index(c, row)].character); };
  // Only a word the change cuts in two is widened, not one beside a line.
  while (word(span.first) && word(span.first - 1)) --span.first;
  while (word(span.last) && word(span.last + 1)) ++span.last;
  return span;
}

bool Inside(const std::optional<CellRun>& run, int column, int row) {
  return run && run->row == row && column >= run->first && column <= run->last;
}

// The name of a key, as a line of hints shows it in its own colours.
bool IsKeyCap(const ScreenCells& cells, const CellRun& run) {
  std::string text = SpokenText(cells, run);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const char* const kKeys[] = {"ESC", "<CR>", "CR", "ENTER", "<ENTER>", "TAB", "INS", "DEL",
                                      "HOME", "END", "PGUP", "PGDN", "F1", "F2", "F3", "F4", "F5",
                                      "F6", "F7", "F8", "F9", "F10"};
  for (const char* key : kKeys)
    if (text == key) return true;
  return false;
}

// The run of one attribute that holds a cell.
CellRun RunAt(const ScreenCells& cells, int row, int column) {
  uint8_t attribute = cells[Index(column, row)].attribute;
  CellRun run{row, column, column};
  while (run.first > 1 && cells[Index(run.first - 1, row)].attribute == attribute) --run.first;
  while (run.last < kScreenColumns && cells[Index(run.last + 1, row)].attribute == attribute) ++run.last;
  return run;
}

// The non-blank words of a row: runs of cells that are not silent.
std::vector<CellRun> Words(const ScreenCells& cells, int row) {
  std::vector<CellRun> words;
  for (int c = 1; c <= kScreenColumns; ++c) {
    if (Silent(cells[Index(c, row)].character)) continue;
    if (!words.empty() && words.back().last == c - 1) words.back().last = c;
    else words.push_back(CellRun{row, c, c});
  }
  return words;
}

std::vector<CellRun> HighlightCandidates(const Screen& screen) {
  const ScreenCells& cells = screen.Cells();
  // The run the cursor is in is a field being typed into, not a bar.
  std::optional<CellRun> cursor;
  if (CursorShown(screen)) cursor = CellRun{screen.cursorRow(), screen.cursorColumn(), screen.cursorColumn()};
  std::vector<CellRun> found;
  for (int row = 1; row <= kScreenRows; ++row) {
    int first = 1;
    while (first <= kScreenColumns) {
      uint8_t attribute = cells[Index(first, row)].attribute;
      int last = first;
      bool text = false;
      while (last <= kScreenColumns && cells[Index(last, row)].attribute == attribute) {
        text = text || LetterOrDigit(cells[Index(last, row)].character);
        ++last;
      }
      --last;
      // Set off by key caps alone, it is the text of a line of hints.
      bool leftApart = first == 1 ||
                       (Background(cells[Index(first - 1, row)].attribute) != Background(attribute) &&
                        !IsKeyCap(cells, RunAt(cells, row, first - 1)));
      bool rightApart = last == kScreenColumns ||
                        (Background(cells[Index(last + 1, row)].attribute) != Background(attribute) &&
                         !IsKeyCap(cells, RunAt(cells, row, last + 1)));
      bool wholeRow = first == 1 && last == kScreenColumns;
      bool typedInto = cursor && cursor->row == row && cursor->first >= first && cursor->first <= last;
      if (text && leftApart && rightApart && !wholeRow && !typedInto &&
          !IsKeyCap(cells, CellRun{row, first, last}))
        found.push_back(CellRun{row, first, last});
      first = last + 1;
    }
  }
  return found;
}

int AttributeCount(const ScreenCells& cells, uint8_t attribute) {
  int count = 0;
  for (const Cell& c : cells) count += c.attribute == attribute ? 1 : 0;
  return count;
}

// The candidate whose attribute the fewest cells have (the first of equals).
std::optional<CellRun> Rarest(const ScreenCells& cells, const std::vector<CellRun>& runs) {
  std::optional<CellRun> best;
  int bestCount = 0;
  for (const CellRun& run : runs) {
    int count = AttributeCount(cells, cells[Index(run.first, run.row)].attribute);
    if (!best || count < bestCount) {
      best = run;
      bestCount = count;
    }
  }
  return best;
}

CellRun WholeRow(int row) { return CellRun{row, 1, kScreenColumns}; }

void AddWords(std::string& out, const std::string& words) {
  if (words.empty()) return;
  if (!out.empty()) out += ' ';
  out += words;
}

void AddLine(std::string& out, const std::string& line) {
  if (line.empty()) return;
  if (!out.empty()) out += '\n';
  out += line;
}

// A row as it is read, from column `first` to `last`: an exponent row says
// nothing, and the exponents of the row under one are said in their place.
std::string SpokenLine(const ScreenCells& cells, CellRun run) {
  if (IsExponentRow(cells, run.row)) return "";
  std::vector<Exponent> exponents = ExponentsOf(cells, run.row);
  if (exponents.empty()) return SpokenText(cells, run);
  std::string out;
  int from = run.first;
  for (const Exponent& e : exponents) {
    if (e.column < run.first || e.column > run.last) continue;
    AddWords(out, SpokenText(cells, CellRun{run.row, from, e.column - 1}));
    AddWords(out, ExponentWords(e.text));
    from = e.column;
  }
  AddWords(out, SpokenText(cells, CellRun{run.row, from, run.last}));
  return out;
}

}  // namespace

std::vector<Exponent> ExponentsOf(const ScreenCells& cells, int row) {
  std::vector<Exponent> exponents;
  if (row < 2 || row > kScreenRows) return exponents;
  std::vector<CellRun> words = Words(cells, row - 1);
  if (words.empty() || words.size() > 3) return exponents;
  for (const CellRun& word : words) {
    // Short, over blanks, just right of the formula's text.
    if (word.last - word.first + 1 > 3 || word.first < 2 ||
        Silent(cells[Index(word.first - 1, row)].character))
      return {};
    for (int c = word.first; c <= word.last; ++c)
      if (!Silent(cells[Index(c, row)].character)) return {};
    exponents.push_back(Exponent{word.first, SpokenText(cells, word)});
  }
  return exponents;
}

bool IsExponentRow(const ScreenCells& cells, int row) {
  return row < kScreenRows && !ExponentsOf(cells, row + 1).empty();
}

std::string ExponentWords(const std::string& exponent) { return "to the power " + exponent; }

std::string SpokenText(const ScreenCells& cells, CellRun run) {
  std::string out;
  bool gap = false;
  for (int column = run.first; column <= run.last; ++column) {
    uint8_t character = cells[Index(column, run.row)].character;
    if (Silent(character)) {
      gap = !out.empty();
      continue;
    }
    if (gap) out += ' ';
    gap = false;
    AppendUtf8(out, Cp437ToUnicode(character));
  }
  return out;
}

std::vector<CellRun> FindHighlights(const Screen& screen) {
  const ScreenCells& cells = screen.Cells();
  std::vector<CellRun> candidates = HighlightCandidates(screen);
  std::optional<CellRun> rarest = Rarest(cells, candidates);
  std::vector<CellRun> found;
  if (!rarest) return found;
  uint8_t attribute = cells[Index(rarest->first, rarest->row)].attribute;
  for (const CellRun& run : candidates)
    if (cells[Index(run.first, run.row)].attribute == attribute) found.push_back(run);
  return found;
}

ScreenReading ReadScreen(const ScreenCells& before, const Screen& now) {
  const ScreenCells& cells = now.Cells();
  ScreenReading reading;
  std::optional<CellRun> field = CursorField(now);
  std::vector<CellRun> candidates = HighlightCandidates(now);
  std::vector<CellRun> highlights = FindHighlights(now);

  // A bar that moved: a candidate whose characters stayed (the calculator's
  // bars also change their letters' case) and whose every cell took another
  // attribute.
  std::vector<CellRun> moved;
  for (const CellRun& run : candidates) {
    bool barMoved = true;
    for (int c = run.first; c <= run.last && barMoved; ++c) {
      const Cell& was = before[Index(c, run.row)];
      const Cell& is = cells[Index(c, run.row)];
      barMoved = SameLetter(was.character, is.character) && was.attribute != is.attribute;
    }
    if (barMoved) moved.push_back(run);
  }
  std::optional<CellRun> movedBar = Rarest(cells, moved);
  for (const CellRun& run : highlights) {
    reading.highlighted += reading.highlighted.empty() ? "Highlighted: " : ", ";
    reading.highlighted += SpokenText(cells, run);
  }
  if (field) {
    std::string text = SpokenText(cells, *field);
    reading.cursor = "Cursor at row " + std::to_string(now.cursorRow()) + ", column " +
                     std::to_string(now.cursorColumn()) + ", field: " + (text.empty() ? "blank" : text);
  }

  std::vector<int> changedRows;
  bool onlyField = true;
  for (int row = 1; row <= kScreenRows; ++row) {
    bool changed = false;
    for (int c = 1; c <= kScreenColumns; ++c) {
      if (before[Index(c, row)] == cells[Index(c, row)]) continue;
      changed = true;
      onlyField = onlyField && Inside(field, c, row);
    }
    if (changed) changedRows.push_back(row);
  }
  if (changedRows.empty()) return reading;

  if (movedBar) {
    reading.changes = SpokenText(cells, *movedBar);
  } else if (onlyField) {
    std::string text = SpokenText(cells, *field);
    reading.changes = text.empty() ? "blank" : text;
  } else if (static_cast<int>(changedRows.size()) >= kNewScreenRows) {
    int lines = 0;
    int lastSaid = 0;
    bool cursorRowSaid = false;
    for (int row : changedRows) {
      if (lines == kNewScreenLines) break;
      std::string line = SpokenLine(cells, ChangedSpan(before, cells, row));
      if (line.empty()) continue;
      AddLine(reading.changes, line);
      ++lines;
      lastSaid = row;
      cursorRowSaid = cursorRowSaid || (field && field->row == row);
    }
    if (field && !cursorRowSaid) {
      AddLine(reading.changes, SpokenText(cells, WholeRow(field->row)));
      lastSaid = std::max(lastSaid, field->row);
    }
    // The screen's last line, where the keys to go on are named ("Esc to
    // end   Any other key to continue"), when the lines said did not reach it.
    for (auto row = changedRows.rbegin(); row != changedRows.rend() && *row > lastSaid; ++row) {
      std::string line = SpokenLine(cells, ChangedSpan(before, cells, *row));
      if (line.empty()) continue;
      AddLine(reading.changes, line);
      break;
    }
    AddLine(reading.changes, reading.highlighted);
  } else {
    for (int row : changedRows) AddLine(reading.changes, SpokenLine(cells, ChangedSpan(before, cells, row)));
  }
  return reading;
}

}  // namespace platform
