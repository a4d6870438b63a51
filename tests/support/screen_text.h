// Screen text in tests: widths counted in cells, one cell per character as
// the screen shows it (a UTF-8 code point: "─" is one cell, three bytes).
// Every expected row, padding or rule of the tests is made with these.
#pragma once
#include <string>
#include <string_view>

namespace screen_text {

inline constexpr int kColumns = 80;

// The cells `text` takes: its UTF-8 characters.
inline int Cells(std::string_view text) {
  int n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// `n` blanks (none for n <= 0).
inline std::string Spaces(int n) { return std::string(n > 0 ? static_cast<size_t>(n) : 0, ' '); }

// `piece` `n` times: Repeat("─", 38).
inline std::string Repeat(std::string_view piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

// `text` and blanks after it to `width` cells (as it is when it is wider).
inline std::string PadRight(std::string_view text, int width) {
  return std::string(text) + Spaces(width - Cells(text));
}

// Blanks and `text` after them, right-aligned in `width` cells (as it is
// when it is wider).
inline std::string AlignRight(std::string_view text, int width) {
  return Spaces(width - Cells(text)) + std::string(text);
}

// A whole screen row: `text` and blanks to 80 cells.
inline std::string FullRow(std::string_view text) { return PadRight(text, kColumns); }

// `text` centred in `width` cells, the odd blank on the right.
inline std::string Centred(std::string_view text, int width) {
  return PadRight(Spaces((width - Cells(text)) / 2) + std::string(text), width);
}

// A whole screen row with `text` centred, as WriteCentred puts it.
inline std::string CentredRow(std::string_view text) { return Centred(text, kColumns); }

// A horizontal rule of `n` cells.
inline std::string Rule(int n) { return Repeat("─", n); }

}  // namespace screen_text
