// The PC text screen: 80 x 25 cells of a CP437 character and an attribute byte,
// with the cursor, the current attribute and a text window that wraps and scrolls
// like the PC console device. It is the one truth of what is shown.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

// The whole screen as saved and restored around pop-ups: 4000 bytes of
// character/attribute pairs plus the cursor position.
struct SavedScreen {
  std::array<Cell, kScreenColumns * kScreenRows> cells{};
  int cursorColumn = 1;
  int cursorRow = 1;
  int attentionColumn = 0;  // 0: no attention point
  int attentionRow = 0;
  bool operator==(const SavedScreen&) const = default;
};

// Cursor shape as the PC's start and end scan lines; start 0x20 hides it.
struct CursorShape {
  int startLine = 6;
  int endLine = 7;
  bool operator==(const CursorShape&) const = default;
};

class Screen {
 public:
  Screen();

  // Cells, 1-based absolute positions. Out-of-range reads give a blank cell.
  Cell At(int column, int row) const;
  void Put(int column, int row, Cell cell);
  const std::array<Cell, kScreenColumns * kScreenRows>& Cells() const { return cells_; }

  // One row as UTF-8 text (80 code points) and as attribute bytes.
  std::string RowText(int row) const;
  std::array<uint8_t, kScreenColumns> RowAttributes(int row) const;
  // The 4000 bytes of the video buffer, character then attribute per cell.
  std::array<uint8_t, 4000> Bytes() const;

  // Current attribute used by writes and clears.
  uint8_t attribute() const { return attribute_; }
  void SetAttribute(uint8_t attribute) { attribute_ = attribute; }

  // Text window (absolute, inclusive). Invalid windows are ignored.
  void SetWindow(int x1, int y1, int x2, int y2);
  int windowLeft() const { return x1_; }
  int windowTop() const { return y1_; }
  int windowRight() const { return x2_; }
  int windowBottom() const { return y2_; }

  // Cursor, window-relative like the console's GotoXY; a position outside
  // the window is ignored.
  void GotoXY(int column, int row);
  int WhereX() const { return cursorColumn_ - x1_ + 1; }
  int WhereY() const { return cursorRow_ - y1_ + 1; }
  // Absolute cursor position.
  int cursorColumn() const { return cursorColumn_; }
  int cursorRow() const { return cursorRow_; }
  void SetCursorAbsolute(int column, int row);

  bool cursorVisible() const { return cursorVisible_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
  CursorShape cursorShape() const { return cursorShape_; }
  void SetCursorShape(CursorShape shape) { cursorShape_ = shape; }

  // Where the student's attention is: the highlighted menu item or
  // choice-bar word, or the start of a new notice (absolute position); with
  // none (a position off the screen, such as (0, 0), which the field
  // editors give), at the cursor. Clearing the part of the screen that
  // holds it forgets it too. A screen reader's cursor is put there (terminal backend).
  void SetAttention(int column, int row);
  bool hasAttention() const { return attentionRow_ > 0; }
  int attentionColumn() const { return attentionColumn_; }
  int attentionRow() const { return attentionRow_; }

  // Writes UTF-8 text at the cursor in the current attribute, wrapping at the
  // window's right edge and scrolling the window up at its bottom. CR, LF and
  // BS act as on the console; BEL is not drawn.
  void Write(std::string_view utf8);
  // The same for text already in CP437 bytes.
  void WriteCp437(std::string_view bytes);
  // Line end: CR LF.
  void NewLine();

  // Clears the window with the current attribute; the cursor goes home.
  void ClearWindow();
  // Clears from the cursor to the window's right edge.
  void ClearToEndOfLine();
  // Scrolls the window's contents up by one row.
  void ScrollWindowUp();

  SavedScreen Save() const;
  void Restore(const SavedScreen& saved);

  // Incremented on every change; lets a backend skip unchanged frames.
  uint64_t version() const { return version_; }

 private:
  void PutByte(uint8_t byte);
  static int Index(int column, int row) { return (row - 1) * kScreenColumns + (column - 1); }

  std::array<Cell, kScreenColumns * kScreenRows> cells_{};
  uint8_t attribute_ = 0x07;
  int x1_ = 1, y1_ = 1, x2_ = kScreenColumns, y2_ = kScreenRows;
  int cursorColumn_ = 1, cursorRow_ = 1;
  bool cursorVisible_ = true;
  CursorShape cursorShape_{};
  int attentionColumn_ = 0, attentionRow_ = 0;
  uint64_t version_ = 0;
};

}  // namespace platform
