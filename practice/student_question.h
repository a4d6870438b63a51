// The one question a practice record may add before a program's master
// menu: the student's name, when a record is kept and no --student was given.
#pragma once
#include <optional>
#include <string>

#include "toolkit/toolkit.h"

namespace practice {

// The question's texts: the title centred on row 10, the prompt at column 12
// of row 12 with the name's field after it, the hint centred on row 14.
inline constexpr const char* kStudentTitle = "PRACTICE RECORD";
inline constexpr const char* kStudentPrompt = "YOUR NAME FOR THE RECORD: ";
inline constexpr const char* kStudentHint = "TYPE YOUR NAME AND PRESS ENTER (ESC ENDS THE PROGRAM)";
inline constexpr int kStudentFieldWidth = 40;

// Asks on a cleared screen until a name is given (an empty one is refused
// with a beep; F1 and F2 work as in every field). None after a lone ESC:
// the program ends without its menu. The screen is cleared again after.
std::optional<std::string> AskStudentName(toolkit::Toolkit& tk);

}  // namespace practice
