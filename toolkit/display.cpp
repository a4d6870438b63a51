#include "display.h"

#include <array>

namespace toolkit {
namespace {

constexpr std::array<uint8_t, 4> kMonoStyle = {0, 1, 7, 112};
constexpr std::array<uint8_t, 2> kBlink = {0, 128};
constexpr std::array<uint8_t, 2> kIntensity = {0, 8};

bool IsColourKind(DisplayKind kind) { return kind == DisplayKind::Colour || kind == DisplayKind::EgaColour; }

}  // namespace

int TextLength(std::string_view text) {
  int n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

bool FileExists(Toolkit& tk, const std::string& name) { return tk.platform.FileExists(name); }

DisplayKind DetectDisplayKind(Toolkit& tk) {
  return tk.platform.HasColour() ? DisplayKind::EgaColour : DisplayKind::Monochrome;
}

void SetUpDisplay(Toolkit& tk) {
  tk.display.screenWidth = 80;
  if (tk.platform.FileExistsAnyCase("MONOCHRO.ME")) {
    tk.display.displayKind = DisplayKind::Monochrome;
    tk.display.videoMode = 2;  // black-and-white mode on whatever adapter is there
  } else {
    tk.display.displayKind = DetectDisplayKind(tk);
    tk.display.videoMode = tk.display.displayKind == DisplayKind::Monochrome ? 7 : 3;
  }
  InitDisplay(tk);
}

void InitDisplay(Toolkit& tk) {
  tk.display.labelColumn = 25;
  tk.display.valueColumn = 48;
  if (IsColourKind(tk.display.displayKind)) {
    tk.platform.SetTextMode(true);
    SetScreenColours(tk, 15, 1);
  } else {
    tk.platform.SetTextMode(false);
    tk.screen.SetAttribute(0x07);
  }
  tk.display.screenWidth = 80;
  tk.screen.SetWindow(1, 1, platform::kScreenColumns, platform::kScreenRows);
  tk.screen.ClearWindow();
}

void SetScreenColours(Toolkit& tk, int foreground, int background) {
  tk.screen.SetAttribute(static_cast<uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4)));
  tk.screen.ClearWindow();
}

uint8_t ComposeAttribute(const Toolkit& tk, int foreground, int background, int monoStyle,
                         int blink, int intensity) {
  const DisplayKind kind = tk.display.displayKind;
  uint8_t b = kBlink[blink & 1];
  uint8_t i = kIntensity[intensity & 1];
  if (IsColourKind(kind))
    return static_cast<uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4) | b | i);
  if (kind == DisplayKind::Monochrome || kind == DisplayKind::EgaMonochrome) return static_cast<uint8_t>(kMonoStyle[monoStyle & 3] | b | i);
  return 0;
}

void EndDisplay(Toolkit& tk) {
  tk.platform.SetTextMode(true);
  tk.screen.SetWindow(1, 1, platform::kScreenColumns, platform::kScreenRows);
  SetScreenColours(tk, 15, 0);
  SetCursorVisible(tk, true);
}

void WriteAt(Toolkit& tk, int column, int row, std::string_view text) {
  tk.screen.GotoXY(column, row);
  tk.screen.Write(text);
}

void WriteCentred(Toolkit& tk, int row, std::string_view text) {
  tk.screen.GotoXY(1, row);
  int blanks = (tk.display.screenWidth - TextLength(text)) / 2;
  if (blanks > 0) tk.screen.Write(std::string(blanks, ' '));
  tk.screen.Write(text);
}

void WriteHighlighted(Toolkit& tk, int column, int row, std::string_view text) {
  uint8_t previous = tk.screen.attribute();
  tk.screen.SetAttribute(ComposeAttribute(tk, 1, 7, 3, 0, 0));
  WriteAt(tk, column, row, text);
  tk.screen.SetAttribute(previous);
}

void DrawLine(Toolkit& tk, std::string_view text, char direction, int column, int row, int count) {
  if (direction != 'H' && direction != 'V') return;
  for (int k = 0; k < count; ++k) {
    WriteAt(tk, column, row, text);
    if (direction == 'H') ++column;
    else ++row;
  }
}

void DrawHorizontalLine(Toolkit& tk, int column, int row, int length) {
  DrawLine(tk, "─", 'H', column, row, length);
}

namespace {
void DrawBracket(Toolkit& tk, int column, int row, int height, std::string_view top,
                 std::string_view bottom) {
  if (height < 3) return;
  WriteAt(tk, column, row, top);
  DrawLine(tk, "│", 'V', column, row + 1, height - 2);
  WriteAt(tk, column, row + height - 1, bottom);
}
}  // namespace

void DrawLeftBracket(Toolkit& tk, int column, int row, int height) {
  DrawBracket(tk, column, row, height, "┌", "└");
}

void DrawRightBracket(Toolkit& tk, int column, int row, int height) {
  DrawBracket(tk, column, row, height, "┐", "┘");
}

void ClearRow(Toolkit& tk, int row) {
  WriteAt(tk, 1, row, std::string(40, ' '));
  if (tk.display.screenWidth == 80) WriteAt(tk, 41, row, std::string(40, ' '));
}

void ClearScreen(Toolkit& tk) { tk.screen.ClearWindow(); }

void Beep(Toolkit& tk) { tk.platform.Sound(880, 150); }

void SetCursorVisible(Toolkit& tk, bool visible) {
  if (visible) {
    if (tk.display.videoMode == 7) tk.screen.SetCursorShape({12, 13});
    else tk.screen.SetCursorShape({6, 7});
  } else {
    tk.screen.SetCursorShape({0x20, 0});
  }
  tk.screen.SetCursorVisible(visible);
}

void DrawKeyBar(Toolkit& tk) {
  struct Piece { int column; const char* text; bool highlighted; };
  static constexpr Piece kPieces[] = {
      {3, "ESC", true},  {7, "exit to menu ", false}, {21, "F1", true},
      {24, "help screen ", false}, {37, "F2", true}, {40, "screen calculator ", false},
      {59, "F10", true}, {63, "done", false}, {69, "<CR>", true}, {74, "done", false}};
  for (const auto& p : kPieces) {
    if (p.highlighted) WriteHighlighted(tk, p.column, 25, p.text);
    else WriteAt(tk, p.column, 25, p.text);
  }
}

void ShowSolutionTitle(Toolkit& tk) { WriteCentred(tk, 1, "SOLUTION FOR"); }

void ShowBuildingStatements(Toolkit& tk) {
  ClearScreen(tk);
  WriteCentred(tk, 10, "BUILDING FINANCIAL STATEMENTS");
  WriteCentred(tk, 11, "PLEASE WAIT");
}

}  // namespace toolkit
