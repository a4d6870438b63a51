#include "browser_rows.h"

#include "cp437.h"

namespace platform {
namespace {

void OpenSpan(std::string& out, uint8_t attribute) {
  out += "<span class=\"f";
  out += std::to_string(attribute & 0x0F);
  out += " b";
  out += std::to_string((attribute >> 4) & 0x07);
  if (attribute & 0x80) out += " k";
  out += "\">";
}

}  // namespace

std::string RowHtml(const Screen& screen, int row) {
  std::string out;
  out.reserve(400);
  for (int column = 1; column <= kScreenColumns; ++column) {
    Cell cell = screen.At(column, row);
    if (column == 1 || cell.attribute != screen.At(column - 1, row).attribute) {
      if (column > 1) out += "</span>";
      OpenSpan(out, cell.attribute);
    }
    char32_t glyph = Cp437ToUnicode(cell.character);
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
