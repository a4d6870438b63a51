// Display set-up and screen primitives: display kind, text mode and colours,
// positioned and centred output, lines and brackets, the key bar, the beep,
// the cursor, and saving the whole screen.
#pragma once
#include <string>
#include <string_view>

#include "toolkit/toolkit.h"

namespace toolkit {

// True when the file can be opened for reading; no error is shown.
bool FileExists(Toolkit& tk, const std::string& name);
// Display kind from the display adapter: EGA colour, or monochrome.
DisplayKind DetectDisplayKind(Toolkit& tk);
// Start-up choice of the display kind: the "MONOCHRO.ME" marker (any letter
// case) forces monochrome, otherwise the adapter decides. Then InitDisplay.
void SetUpDisplay(Toolkit& tk);
// Text mode and colours for displayKind; sets the columns; clears the screen.
void InitDisplay(Toolkit& tk);
// Text colour and background, then a cleared screen.
void SetScreenColours(Toolkit& tk, int foreground, int background);
// The text attribute for the current display kind.
uint8_t ComposeAttribute(const Toolkit& tk, int foreground, int background, int monoStyle,
                         int blink, int intensity);
// The end of a program: colour text mode, white on black, cleared screen.
void EndDisplay(Toolkit& tk);

void WriteAt(Toolkit& tk, int column, int row, std::string_view text);
void WriteCentred(Toolkit& tk, int row, std::string_view text);
void WriteHighlighted(Toolkit& tk, int column, int row, std::string_view text);
void DrawLine(Toolkit& tk, std::string_view text, char direction, int column, int row, int count);
void DrawHorizontalLine(Toolkit& tk, int column, int row, int length);
void DrawLeftBracket(Toolkit& tk, int column, int row, int height);
void DrawRightBracket(Toolkit& tk, int column, int row, int height);
void ClearRow(Toolkit& tk, int row);
void ClearScreen(Toolkit& tk);
void Beep(Toolkit& tk);
void SetCursorVisible(Toolkit& tk, bool visible);
void DrawKeyBar(Toolkit& tk);
void ShowSolutionTitle(Toolkit& tk);
void ShowBuildingStatements(Toolkit& tk);

// Number of screen columns a UTF-8 text takes (one per code point).
int TextLength(std::string_view text);

}  // namespace toolkit
