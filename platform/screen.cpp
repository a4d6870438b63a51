#include "platform/screen.h"

#include "platform/cp437.h"

namespace platform {

Screen::Screen() { cells_.fill(Cell{}); }

Cell Screen::At(int column, int row) const {
  if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return Cell{};
  return cells_[Index(column, row)];
}

void Screen::Put(int column, int row, Cell cell) {
  if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return;
  cells_[Index(column, row)] = cell;
  ++version_;
}

std::string Screen::RowText(int row) const {
  std::string out;
  for (int c = 1; c <= kScreenColumns; ++c) AppendUtf8(out, Cp437ToUnicode(At(c, row).character));
  return out;
}

std::array<uint8_t, kScreenColumns> Screen::RowAttributes(int row) const {
  std::array<uint8_t, kScreenColumns> out{};
  for (int c = 1; c <= kScreenColumns; ++c) out[c - 1] = At(c, row).attribute;
  return out;
}

std::array<uint8_t, 4000> Screen::Bytes() const {
  std::array<uint8_t, 4000> out{};
  for (size_t i = 0; i < cells_.size(); ++i) {
    out[2 * i] = cells_[i].character;
    out[2 * i + 1] = cells_[i].attribute;
  }
  return out;
}

void Screen::SetWindow(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > kScreenColumns || y2 > kScreenRows || x1 > x2 || y1 > y2) return;
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  cursorColumn_ = x1;
  cursorRow_ = y1;
  ++version_;
}

void Screen::GotoXY(int column, int row) {
  int x = x1_ + column - 1;
  int y = y1_ + row - 1;
  if (column < 1 || row < 1 || x > x2_ || y > y2_) return;
  cursorColumn_ = x;
  cursorRow_ = y;
  ++version_;
}

void Screen::SetCursorAbsolute(int column, int row) {
  if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return;
  cursorColumn_ = column;
  cursorRow_ = row;
  ++version_;
}

void Screen::PutByte(uint8_t byte) {
  switch (byte) {
    case '\r':
      cursorColumn_ = x1_;
      return;
    case '\n':
      if (cursorRow_ < y2_) ++cursorRow_;
      else ScrollWindowUp();
      return;
    case '\b':
      if (cursorColumn_ > x1_) --cursorColumn_;
      return;
    case '\a':
      return;
    default:
      break;
  }
  cells_[Index(cursorColumn_, cursorRow_)] = Cell{byte, attribute_};
  if (++cursorColumn_ > x2_) {
    cursorColumn_ = x1_;
    if (cursorRow_ < y2_) ++cursorRow_;
    else ScrollWindowUp();
  }
}

void Screen::Write(std::string_view utf8) { WriteCp437(Utf8ToCp437(utf8)); }

void Screen::WriteCp437(std::string_view bytes) {
  for (char b : bytes) PutByte(static_cast<uint8_t>(b));
  ++version_;
}

void Screen::NewLine() { WriteCp437("\r\n"); }

void Screen::SetAttention(int column, int row) {
  const bool onScreen = column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
  attentionColumn_ = onScreen ? column : 0;
  attentionRow_ = onScreen ? row : 0;
}

void Screen::ClearWindow() {
  for (int r = y1_; r <= y2_; ++r)
    for (int c = x1_; c <= x2_; ++c) cells_[Index(c, r)] = Cell{' ', attribute_};
  if (attentionRow_ >= y1_ && attentionRow_ <= y2_ && attentionColumn_ >= x1_ && attentionColumn_ <= x2_)
    attentionColumn_ = attentionRow_ = 0;
  cursorColumn_ = x1_;
  cursorRow_ = y1_;
  ++version_;
}

void Screen::ClearToEndOfLine() {
  for (int c = cursorColumn_; c <= x2_; ++c) cells_[Index(c, cursorRow_)] = Cell{' ', attribute_};
  ++version_;
}

void Screen::ScrollWindowUp() {
  for (int r = y1_; r < y2_; ++r)
    for (int c = x1_; c <= x2_; ++c) cells_[Index(c, r)] = cells_[Index(c, r + 1)];
  for (int c = x1_; c <= x2_; ++c) cells_[Index(c, y2_)] = Cell{' ', attribute_};
  ++version_;
}

SavedScreen Screen::Save() const {
  SavedScreen saved;
  saved.cells = cells_;
  saved.cursorColumn = cursorColumn_;
  saved.cursorRow = cursorRow_;
  saved.attentionColumn = attentionColumn_;
  saved.attentionRow = attentionRow_;
  return saved;
}

void Screen::Restore(const SavedScreen& saved) {
  cells_ = saved.cells;
  cursorColumn_ = saved.cursorColumn;
  cursorRow_ = saved.cursorRow;
  attentionColumn_ = saved.attentionColumn;
  attentionRow_ = saved.attentionRow;
  ++version_;
}

}  // namespace platform
