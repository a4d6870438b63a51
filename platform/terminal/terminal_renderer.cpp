#include "platform/terminal/terminal_renderer.h"

#include "platform/cp437.h"

namespace platform {
namespace {

// PC colour number -> ANSI colour number (red and blue bits swapped).
int PcToAnsi(int pc) { return (pc & 8) | ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2); }

// The VT100 line-drawing character that stands for a glyph, 0 for none.
char LineSetCharacter(char32_t u) {
  switch (u) {
    case U'─': case U'═': return 'q';
    case U'│': case U'║': return 'x';
    case U'┌': case U'╔': case U'╒': case U'╓': return 'l';
    case U'┐': case U'╗': case U'╕': case U'╖': return 'k';
    case U'└': case U'╚': case U'╘': case U'╙': return 'm';
    case U'┘': case U'╝': case U'╛': case U'╜': return 'j';
    case U'├': case U'╠': case U'╞': case U'╟': return 't';
    case U'┤': case U'╣': case U'╡': case U'╢': return 'u';
    case U'┬': case U'╦': case U'╤': case U'╥': return 'w';
    case U'┴': case U'╩': case U'╧': case U'╨': return 'v';
    case U'┼': case U'╬': case U'╪': case U'╫': return 'n';
    case U'·': case U'∙': case U'•': return '~';
    case U'░': case U'▒': case U'▓': return 'a';
    case U'█': case U'▄': case U'▌': case U'▐': case U'▀': case U'■': return '0';
    case U'←': case U'◄': return ',';
    case U'→': case U'►': return '+';
    case U'↑': case U'▲': return '-';
    case U'↓': case U'▼': return '.';
    case U'°': return 'f';
    case U'±': return 'g';
    case U'≤': return 'y';
    case U'≥': return 'z';
    case U'π': return '{';
    case U'£': return '}';
    default: return 0;
  }
}

// Plain ASCII for the characters the alternate character set has no
// stand-in for: the letter without its accent, a look-alike, or '?'.
char AsciiStandIn(char32_t c) {
  struct Pair {
    char32_t from;
    char to;
  };
  static constexpr Pair kPairs[] = {
      {U'\u00C7', 'C'}, {U'\u00FC', 'u'}, {U'\u00E9', 'e'}, {U'\u00E2', 'a'}, {U'\u00E4', 'a'},
      {U'\u00E0', 'a'}, {U'\u00E5', 'a'}, {U'\u00E7', 'c'}, {U'\u00EA', 'e'}, {U'\u00EB', 'e'},
      {U'\u00E8', 'e'}, {U'\u00EF', 'i'}, {U'\u00EE', 'i'}, {U'\u00EC', 'i'}, {U'\u00C4', 'A'},
      {U'\u00C5', 'A'}, {U'\u00C9', 'E'}, {U'\u00E6', 'a'}, {U'\u00C6', 'A'}, {U'\u00F4', 'o'},
      {U'\u00F6', 'o'}, {U'\u00F2', 'o'}, {U'\u00FB', 'u'}, {U'\u00F9', 'u'}, {U'\u00FF', 'y'},
      {U'\u00D6', 'O'}, {U'\u00DC', 'U'}, {U'\u00A2', 'c'}, {U'\u00A5', 'Y'}, {U'\u0192', 'f'},
      {U'\u00E1', 'a'}, {U'\u00ED', 'i'}, {U'\u00F3', 'o'}, {U'\u00FA', 'u'}, {U'\u00F1', 'n'},
      {U'\u00D1', 'N'}, {U'\u00AA', 'a'}, {U'\u00BA', 'o'}, {U'\u00BF', '?'}, {U'\u00A1', '!'},
      {U'\u00AB', '<'}, {U'\u00BB', '>'}, {U'\u00AC', '-'}, {U'\u2310', '-'}, {U'\u00DF', 'B'},
      {U'\u03B1', 'a'}, {U'\u0393', 'G'}, {U'\u03A3', 'E'}, {U'\u03C3', 's'}, {U'\u00B5', 'u'},
      {U'\u03C4', 't'}, {U'\u03A6', 'O'}, {U'\u0398', 'O'}, {U'\u03A9', 'O'}, {U'\u03B4', 'd'},
      {U'\u221E', '8'}, {U'\u03C6', 'o'}, {U'\u03B5', 'e'}, {U'\u2229', 'n'}, {U'\u2261', '='},
      {U'\u2248', '~'}, {U'\u00F7', '/'}, {U'\u221A', 'v'}, {U'\u207F', 'n'}, {U'\u00B2', '2'},
      {U'\u2320', '|'}, {U'\u2321', '|'}, {U'\u2195', '|'}, {U'\u21A8', '|'}, {U'\u2194', '-'},
      {U'\u25AC', '-'}, {U'\u221F', 'L'}, {U'\u25CB', 'o'}, {U'\u25D8', 'o'}, {U'\u25D9', 'o'},
      {U'\u263A', ':'}, {U'\u263B', ':'}, {U'\u2665', '*'}, {U'\u2666', '*'}, {U'\u2663', '*'},
      {U'\u2660', '*'}, {U'\u263C', '*'}, {U'\u203C', '!'}, {U'\u00B6', 'P'}, {U'\u00A7', 'S'},
      {U'\u2302', '^'}, {U'\u20A7', 'P'}, {U'\u00BD', '?'}, {U'\u00BC', '?'}, {U'\u2642', '?'},
      {U'\u2640', '?'}, {U'\u266A', '?'}, {U'\u266B', '?'},
  };
  for (const Pair& pair : kPairs)
    if (pair.from == c) return pair.to;
  return '?';
}

// Plain ASCII for a line-drawing character the terminal cannot draw.
char AsciiFor(char32_t u, char vt100) {
  switch (vt100) {
    case 'q': return u == U'═' ? '=' : '-';
    case 'x': return '|';
    case 'l': case 'k': case 'm': case 'j': case 't': case 'u': case 'w': case 'v': case 'n':
      return '+';
    case '~': return '.';
    case 'a': case '0': return '#';
    case ',': return '<';
    case '+': return '>';
    case '-': return '^';
    case '.': return 'v';
    default: return AsciiStandIn(u);
  }
}

}  // namespace

TerminalRenderer::Style TerminalRenderer::StyleOf(uint8_t a) const {
  Style s;
  const int fg = a & 0x0F, bg = (a >> 4) & 0x07;
  s.blink = (a & 0x80) != 0;
  const bool colours = profile_.colours != TerminalProfile::Colours::None;
  if (profile_.colourMode && colours) {
    const int f = PcToAnsi(fg), b = PcToAnsi(bg);
    if (profile_.colours == TerminalProfile::Colours::Sixteen) {
      s.fg = f < 8 ? 30 + f : 90 + f - 8;
    } else {
      s.fg = 30 + (f & 7);
      s.bold = (fg & 8) != 0;  // bright as bold where only 8 colours exist
    }
    s.bg = 40 + b;
    return s;
  }
  // The monochrome adapter: foreground 1 on black underlined, 0 on light
  // grey reversed, intensity bold; light grey on black where colours exist.
  if (colours) {
    s.fg = 37;
    s.bg = 40;
  }
  const int f = fg & 7;
  if (f == 0 && bg == 7) s.reverse = true;
  else if (f == 1 && bg == 0) s.underline = true;
  s.bold = (fg & 8) != 0;
  return s;
}

std::string TerminalRenderer::Glyph(const Cell& cell, bool& lineSet) const {
  lineSet = false;
  const bool monochrome =
      !profile_.colourMode || profile_.colours == TerminalProfile::Colours::None;
  const int fg = cell.attribute & 0x07, bg = (cell.attribute >> 4) & 0x07;
  if (monochrome && fg == 0 && bg == 0) return " ";  // black on black: invisible
  char32_t u = Cp437ToUnicode(cell.character);
  if (u == 0xA0) u = U' ';
  std::string out;
  if (profile_.utf8 || (u >= 0x20 && u < 0x7F)) {
    AppendUtf8(out, u);
    return out;
  }
  if (profile_.encode) {
    out = profile_.encode(u);
    if (!out.empty()) return out;
  }
  const char vt100 = LineSetCharacter(u);
  if (vt100 != 0 && !profile_.enterLineSet.empty()) {
    for (size_t i = 0; i + 1 < profile_.lineSet.size(); i += 2) {
      if (profile_.lineSet[i] == vt100) {
        lineSet = true;
        return std::string(1, profile_.lineSet[i + 1]);
      }
    }
  }
  return std::string(1, AsciiFor(u, vt100));
}

void TerminalRenderer::SetStyle(std::string& out, const Style& s) {
  if (styleKnown_ && s == current_) return;
  std::string params;
  auto add = [&](int code) {
    if (!params.empty()) params += ';';
    params += std::to_string(code);
  };
  const bool turnsOff = !styleKnown_ || (current_.bold && !s.bold) || (current_.blink && !s.blink) ||
                        (current_.reverse && !s.reverse) || (current_.underline && !s.underline) ||
                        (current_.fg != -1 && s.fg == -1) || (current_.bg != -1 && s.bg == -1);
  if (turnsOff) add(0);
  const Style& was = turnsOff ? Style{} : current_;
  if (s.bold && !was.bold) add(1);
  if (s.underline && !was.underline) add(4);
  if (s.blink && !was.blink) add(5);
  if (s.reverse && !was.reverse) add(7);
  if (s.fg != -1 && s.fg != was.fg) add(s.fg);
  if (s.bg != -1 && s.bg != was.bg) add(s.bg);
  out += "\033[" + params + "m";
  current_ = s;
  styleKnown_ = true;
}

void TerminalRenderer::SetLineSet(std::string& out, bool on) {
  if (on == inLineSet_) return;
  out += on ? profile_.enterLineSet : profile_.leaveLineSet;
  inLineSet_ = on;
}

void TerminalRenderer::MoveTo(std::string& out, int row, int column) {
  if (row == row_ && column == column_) return;
  out += profile_.moveTo(row, column);
  row_ = row;
  column_ = column;
}

std::string TerminalRenderer::Update(const Screen& screen, bool full) {
  return Update(screen, full, screen.cursorColumn(), screen.cursorRow());
}

std::string TerminalRenderer::Update(const Screen& screen, bool full, int cursorColumn,
                                     int cursorRow) {
  std::string out;
  const bool all = full || !known_;
  if (all) {
    // The terminal clears in the colours set: the area beyond the 80 x 25
    // cells is to stay in the terminal's own.
    if (styleKnown_ && !(current_ == Style{})) out += "\033[0m";
    out += profile_.clear;
    styleKnown_ = false;
    if (!profile_.leaveLineSet.empty()) out += profile_.leaveLineSet;
    inLineSet_ = false;
    row_ = column_ = -1;
  }
  auto draw = [&](int column, int row) {
    const Cell cell = screen.At(column, row);
    bool lineSet = false;
    const std::string glyph = Glyph(cell, lineSet);
    SetStyle(out, StyleOf(cell.attribute));
    SetLineSet(out, lineSet);
    out += glyph;
    shown_.Put(column, row, cell);
    // After the last column the terminal's cursor waits to wrap: not a
    // place to go on from.
    if (column_ + 1 >= kScreenColumns) row_ = column_ = -1;
    else ++column_;
  };
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (!all && screen.At(column, row) == shown_.At(column, row)) continue;
      if (profile_.lastCellScrolls && row == kScreenRows && column == kScreenColumns) continue;
      // A short run of unchanged cells is drawn again rather than jumped over.
      const int gap = column - 1 - column_;
      if (row_ == row - 1 && column_ >= 0 && gap > 0 && gap <= 3) {
        for (int c = column - gap; c < column; ++c) draw(c, row);
      } else {
        MoveTo(out, row - 1, column - 1);
      }
      draw(column, row);
    }
  }
  SetLineSet(out, false);
  MoveTo(out, cursorRow - 1, cursorColumn - 1);
  known_ = true;
  return out;
}

}  // namespace platform
