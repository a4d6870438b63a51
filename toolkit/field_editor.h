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

// How an entry ended. The keys that end it are their own codes: ESC ESC the
// ESC byte, F10, Up and Down their scan codes.
enum class FieldExit : uint8_t {
  Escape = 0,  // lone ESC: nothing accepted
  Enter = 1,
  Full = 2,    // the last position of the field was typed
  DoubleEscape = platform::ascii::Esc,  // ESC pressed twice quickly
  F10 = platform::scan::F10,
  Up = platform::scan::Up,  // Up and Down only with FieldFormat::upDownExits
  Down = platform::scan::Down,
};

// What a field holds.
enum class FieldType { Integer, Real, Text };

// The field's shape: `width` positions (1..80), `decimals` for a real, and
// whether Up and Down end the entry (otherwise they are ignored).
struct FieldFormat {
  int width = 1;
  int decimals = 0;
  bool upDownExits = false;
};

// The shown empty position (CP437 250).
constexpr uint8_t kFillCharacter = 250;

// The value being edited; the field's type says which member is used.
struct FieldValue {
  int16_t integer = 0;
  double real = 0;
  std::string text;  // at most 80 characters
};

// Edits the field that starts at the cursor's position and says how the entry
// ended. After any exit but FieldExit::Escape the value holds the accepted
// entry and the field shows it formatted, the cursor on its first position.
// After a lone ESC the field shows what was typed and the value is as ESC
// found it.
FieldExit EditField(Toolkit& tk, FieldValue& value, FieldType type, const FieldFormat& format);

// The same for one real.
FieldExit EditRealField(Toolkit& tk, double& value, const FieldFormat& format);

}  // namespace toolkit
