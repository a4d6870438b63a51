#include "practice/student_question.h"

#include "practice/practice_options.h"
#include "toolkit/display.h"
#include "toolkit/field_editor.h"

namespace practice {

std::optional<std::string> AskStudentName(toolkit::Toolkit& tk) {
  toolkit::ClearScreen(tk);
  toolkit::WriteCentred(tk, 10, kStudentTitle);
  toolkit::WriteAt(tk, 12, 12, kStudentPrompt);
  toolkit::WriteCentred(tk, 14, kStudentHint);
  const int column = 12 + toolkit::TextLength(kStudentPrompt);
  toolkit::FieldValue value;
  for (;;) {
    tk.screen.GotoXY(column, 12);
    using toolkit::FieldExit;
    const FieldExit exit =
        toolkit::EditField(tk, value, toolkit::FieldType::Text, {.width = kStudentFieldWidth});
    if (exit == FieldExit::Escape) {
      tk.keys.escapeRequested = false;
      toolkit::ClearScreen(tk);
      return std::nullopt;
    }
    if (exit == FieldExit::DoubleEscape) continue;
    if (std::optional<std::string> name = ParseStudentName(value.text)) {
      toolkit::ClearScreen(tk);
      return name;
    }
    toolkit::Beep(tk);
  }
}

}  // namespace practice
