// The keyed field editor: one integer, real or text typed into a fixed-width
// field with a visible fill character, cursor movement, insert/overwrite,
// erase and retrieve, the F1/F2 pop-ups, and a check of the typed number
// before it is accepted. The insert flag and the saved entry live in
// Toolkit::fieldEditor for the whole program run.
#pragma once
#include <cstdint>
#include <string>

#include "toolkit/toolkit.h"

namespace toolkit {

// How an entry ended.
enum FieldExit {
  kFieldEscape = 0,        // lone ESC: nothing accepted
  kFieldEnter = 1,
  kFieldFull = 2,          // the last position of the field was typed
  kFieldDoubleEscape = 27, // ESC pressed twice quickly
  kFieldF10 = 68,
  kFieldUp = 72,           // Up and Down only when upDownExits
  kFieldDown = 80,
};

// The shown empty position (CP437 250).
constexpr uint8_t kFillCharacter = 250;

// The value being edited; fieldType says which member is used.
struct FieldValue {
  int16_t integer = 0;
  double real = 0;
  std::string text;  // at most 80 characters
};

// Edits the field that starts at the cursor's position. fieldType is 'I'
// (integer), 'R' (real) or 'S' (text); width 1..80; decimals for 'R'.
// With an exit code other than 0 the value holds the accepted entry and the
// field shows it formatted, the cursor on its first position. After a lone
// ESC the field shows what was typed and the value is as ESC found it.
void EditField(Toolkit& tk, FieldValue& value, char fieldType, int width, int decimals,
               int& exitCode, bool upDownExits);

// The same for one real.
void EditRealField(Toolkit& tk, double& value, int width, int decimals, int& exitCode,
                   bool upDownExits);

}  // namespace toolkit
