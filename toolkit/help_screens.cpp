#include "help_screens.h"

#include "toolkit/display.h"
#include "toolkit/key_reader.h"

namespace toolkit {
namespace {

struct Line {
  int row;
  const char* text;
};

void WriteLines(Toolkit& tk, int column, std::initializer_list<Line> lines) {
  for (const auto& line : lines) WriteAt(tk, column, line.row, line.text);
}

}  // namespace

void ShowMenuHelp(Toolkit& tk) {
  const bool launcher = tk.helpVariant == HelpVariant::Launcher;
  ClearScreen(tk);
  WriteCentred(tk, 1, "MENU HELP SCREEN");
  WriteLines(tk, tk.display.labelColumn,
             {{3, "THERE ARE TWO WAYS YOU CAN SELECT A"},
              {4, "MENU OPTION:"},
              {6, "(1) SIMPLY PRESS THE LETTER OF THE"},
              {7, "    OPTION YOU WANT TO SELECT.    "},
              {9, "(2) USE THE UP AND DOWN ARROW KEYS"},
              {10, launcher ? "    TO MOVE THE HIGHLIGHTED BACKGROUND"
                            : "    TO MOVE THE FLASHING BACKGROUND"},
              {11, "    TO THE OPTION YOU WANT TO SELECT"},
              {12, "    AND PRESS THE RETURN KEY."},
              {14, "THE ESCAPE KEY (ESC) RETURNS YOU TO "},
              {15, "THE PREVIOUS MENU.  ESCAPING FROM "},
              {16, "THE MASTER MENU WILL CAUSE YOU TO "},
              {17, "LEAVE THE PROGRAM."}});
  PressAnyKey(tk);
}

void ShowDataHelp(Toolkit& tk) {
  const bool launcher = tk.helpVariant == HelpVariant::Launcher;
  const int column = tk.display.labelColumn - 4;
  ClearScreen(tk);
  WriteCentred(tk, 1, "DATA HELP SCREEN");
  WriteLines(tk, column,
             {{3, "THE FOLLOWING KEYS ARE AVAILABLE WHILE"},
              {4, "ENTERING DATA:"},
              {6, "  ESC"},
              {7, "  LEAVE THIS OPTION AND RETURN TO THE"},
              {8, "  PREVIOUS MENU."},
              {10, "  F10"},
              {11, "  DATA ENTRY COMPLETE. START PROCESSING."},
              {13, "  RETURN"},
              {14, launcher ? "  SAME EFFECT AS DOWN ARROW KEY."
                            : "  DATA ENTRY COMPLETE. START PROCESSING."},
              {16, "  LEFT ARROW"},
              {17, "  MOVE CURSOR 1 POSITION TO THE LEFT"},
              {19, "  RIGHT ARROW"},
              {20, "  MOVE CURSOR 1 POSITION TO THE RIGHT"}});
  PressAnyKey(tk);
  ClearScreen(tk);
  WriteLines(tk, column,
             {{1, "  CTRL-LEFT ARROW"},
              {2, "  MOVE THE CURSOR TO THE FIRST POSITION"},
              {4, "  CTRL-RIGHT ARROW"},
              {5, "  MOVE THE CURSOR TO THE LAST POSITION."},
              {7, "  BACKSPACE"},
              {8, "  ERASE THE CHARACTER TO THE LEFT OF THE"},
              {9, "  CURSOR"},
              {11, "  DEL"},
              {12, "  ERASE THE CHARACTER UNDER THE CURSOR"},
              {14, "  CTRL-E"},
              {15, "  ERASE THE DATA ENTRY AREA ON SCREEN"},
              {17, "  CTRL-R"},
              {18, "  RETRIEVE PREVIOUSLY ERASED DATA."},
              {20, "  INS"},
              {21, "  TOGGLE INSERT CHARACTER ON/OFF"}});
  PressAnyKey(tk);
}

}  // namespace toolkit
