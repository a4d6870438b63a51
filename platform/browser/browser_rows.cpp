#include "platform/browser/browser_rows.h"

#include <vector>

#include "platform/browser/browser_reading.h"
#include "platform/cp437.h"

namespace platform {
namespace {

// Box-drawing and block characters, which the page stretches to the full
// height of a row so that lines join across rows: the span keeps the
// background, the <i> inside it holds the stretched characters.
bool IsLine(uint8_t character) {
  char32_t glyph = Cp437ToUnicode(character);
  return glyph >= 0x2500 && glyph <= 0x259F;
}

void OpenSpan(std::string& out, uint8_t attribute, bool lines, bool hidden) {
  out += hidden ? "<span aria-hidden=\"true\" class=\"f" : "<span class=\"f";
  out += std::to_string(attribute & 0x0F);
  out += " b";
  out += std::to_string((attribute >> 4) & 0x07);
  if (attribute & 0x80) out += " k";
  out += lines ? " v\"><i>" : "\">";
}

void CloseSpan(std::string& out, bool lines) { out += lines ? "</i></span>" : "</span>"; }

}  // namespace

std::string RowHtml(const Screen& screen, int row) {
  std::string out;
  out.reserve(400);
  bool lines = false;
  // A row of exponents is read in its place in the row under it, as words
  // that only a screen reader finds (no span: the screen's cells are spans).
  const bool hidden = IsExponentRow(screen.Cells(), row);
  std::vector<Exponent> exponents = ExponentsOf(screen.Cells(), row);
  size_t next = 0;
  for (int column = 1; column <= kScreenColumns; ++column) {
    Cell cell = screen.At(column, row);
    bool cellLines = IsLine(cell.character);
    bool exponent = next < exponents.size() && exponents[next].column == column;
    if (column == 1 || exponent || cell.attribute != screen.At(column - 1, row).attribute ||
        cellLines != lines) {
      if (column > 1) CloseSpan(out, lines);
      if (exponent) {
        out += "<em class=\"reader-only\"> ";
        for (char c : ExponentWords(exponents[next++].text)) {
          if (c == '&') out += "&amp;";
          else if (c == '<') out += "&lt;";
          else if (c == '>') out += "&gt;";
          else out += c;
        }
        out += " </em>";
      }
      lines = cellLines;
      OpenSpan(out, cell.attribute, lines, hidden);
    }
    char32_t glyph = Cp437ToUnicode(cell.character);
    switch (glyph) {
      case U'&': out += "&amp;"; break;
      case U'<': out += "&lt;"; break;
      case U'>': out += "&gt;"; break;
      default: AppendUtf8(out, glyph);
    }
  }
  CloseSpan(out, lines);
  return out;
}

}  // namespace platform
