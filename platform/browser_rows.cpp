#include "browser_rows.h"

#include "cp437.h"

namespace platform {
namespace {

void OpenSpan(std::string& out, uint8_t attribute, bool lines) {
  out += "<span class=\"f";
  out += std::to_string(attribute & 0x0F);
  out += " b";
  out += std::to_string((attribute >> 4) & 0x07);
  if (attribute & 0x80) out += " k";
  if (lines) out += " v";
  out += "\">";
}

// Box-drawing and block characters, which the page stretches to the full
// height of a row so that lines join across rows.
bool IsLine(char32_t glyph) { return glyph >= 0x2500 && glyph <= 0x259F; }

}  // namespace

std::string RowHtml(const Screen& screen, int row) {
  std::string out;
  out.reserve(400);
  for (int column = 1; column <= kScreenColumns; ++column) {
    Cell cell = screen.At(column, row);
    char32_t glyph = Cp437ToUnicode(cell.character);
    bool lines = IsLine(glyph);
    if (column == 1 || cell.attribute != screen.At(column - 1, row).attribute ||
        lines != IsLine(Cp437ToUnicode(screen.At(column - 1, row).character))) {
      if (column > 1) out += "</span>";
      OpenSpan(out, cell.attribute, lines);
    }
    switch (glyph) {
      case U'&': out += "&amp;"; break;
      case U'<': out += "&lt;"; break;
      case U'>': out += "&gt;"; break;
      default: AppendUtf8(out, glyph);
    }
  }
  out += "</span>";
  return out;
}

}  // namespace platform
