#include "field_editor.h"

#include <algorithm>

#include "platform/cp437.h"
#include "toolkit/display.h"
#include "toolkit/key_reader.h"
#include "toolkit/number_format.h"

namespace toolkit {
namespace {

const char kFill = static_cast<char>(kFillCharacter);

struct Field {
  std::string text;  // exactly width CP437 bytes while editing
  int width = 1;
  int column = 1, row = 1;
  int position = 1;  // cursor position in the field, 1..width
};

// Writes field characters at the cursor. A control character typed into the
// field (Ctrl-G, Ctrl-J) is shown as its CP437 glyph instead of acting on the
// cursor as the console would, so the field stays in its place on the screen.
void WriteFieldText(Toolkit& tk, std::string_view bytes) {
  for (char b : bytes) {
    const auto byte = static_cast<uint8_t>(b);
    if (byte >= 32) {
      tk.screen.WriteCp437(std::string_view(&b, 1));
      continue;
    }
    const int column = tk.screen.cursorColumn(), row = tk.screen.cursorRow();
    tk.screen.WriteCp437(" ");
    tk.screen.Put(column, row, platform::Cell{byte, tk.screen.attribute()});
  }
}

void Draw(Toolkit& tk, const Field& f) {
  tk.screen.GotoXY(f.column, f.row);
  WriteFieldText(tk, f.text);
}

// Removes the character at index (0-based) and closes the gap with a fill at the end.
void DeleteAt(Field& f, int index) {
  if (index < 0 || index >= f.width) return;
  f.text.erase(static_cast<size_t>(index), 1);
  f.text.push_back(kFill);
}

// Moves an entry to the left edge of the field.
void ShiftLeft(Field& f, char leading) {
  for (int k = 0; k < f.width && f.text[0] == leading; ++k) DeleteAt(f, 0);
}

void SetCursorForMode(Toolkit& tk) {
  tk.screen.SetCursorShape(tk.fieldEditor.insertMode ? platform::CursorShape{4, 7}
                                                     : platform::CursorShape{6, 7});
}

// The bounds that keep a real of `decimals` decimals inside `width` positions.
double PowerOfTenAtLeastTen(int exponent) {
  if (exponent < 1) exponent = 1;
  double p = 1;
  for (int k = 0; k < exponent; ++k) p *= 10;
  return p;
}

std::string InitialText(const FieldValue& value, FieldType fieldType, int width, int decimals) {
  std::string text(static_cast<size_t>(width), kFill);
  std::string shown;
  if (fieldType == FieldType::Integer && value.integer != 0) shown = FormatInteger(value.integer, width);
  else if (fieldType == FieldType::Real && value.real != 0) shown = FormatNumber(value.real, width, decimals);
  else if (fieldType == FieldType::Text) shown = platform::Utf8ToCp437(value.text);
  for (size_t i = 0; i < shown.size() && i < text.size(); ++i) text[i] = shown[i];
  return text;
}

// The check of a number field on leaving. Returns false, with the cursor
// position set on the fault, when the entry is refused.
bool CheckNumber(Toolkit& tk, Field& f, FieldValue& value, FieldType fieldType, int decimals,
                 std::string& entry) {
  ShiftLeft(f, kFill);
  size_t firstFill = f.text.find(kFill);
  if (firstFill != std::string::npos) {
    for (size_t i = firstFill + 1; i < f.text.size(); ++i) {
      if (f.text[i] != kFill) {
        Beep(tk);
        f.position = static_cast<int>(i);  // the position just before the offending one
        Draw(tk, f);
        return false;
      }
    }
  }
  entry = f.text.substr(0, firstFill == std::string::npos ? f.text.size() : firstFill);
  if (tk.fieldEditor.insertMode) {
    tk.fieldEditor.insertMode = false;
    SetCursorForMode(tk);
  }
  int errorPosition = 0;
  if (fieldType == FieldType::Integer) {
    IntegerReading r = ReadInteger(entry);
    value.integer = static_cast<int16_t>(r.errorPosition == 0 ? r.value : 0);
    errorPosition = r.errorPosition;
  } else {
    DecimalReading r = ReadDecimal(entry);
    value.real = r.errorPosition == 0 ? r.value : 0;
    errorPosition = r.errorPosition;
    if (decimals > 0) {
      double upper = PowerOfTenAtLeastTen(f.width - decimals - 1);
      double lower = -PowerOfTenAtLeastTen(f.width - decimals - 2);
      if (!(value.real < upper && value.real > lower)) {
        Beep(tk);
        f.position = 1;
        Draw(tk, f);
        return false;
      }
    }
  }
  if (errorPosition != 0) {
    Beep(tk);
    f.position = errorPosition;
    Draw(tk, f);
    return false;
  }
  return true;
}

}  // namespace

FieldExit EditField(Toolkit& tk, FieldValue& value, FieldType fieldType, const FieldFormat& format) {
  tk.screen.SetAttention(0, 0);  // the student's attention goes with the cursor
  const int decimals = format.decimals;
  FieldExit result = FieldExit::Escape;
  Field f;
  f.width = std::clamp(format.width, 1, 80);
  f.column = tk.screen.WhereX();
  f.row = tk.screen.WhereY();
  f.text = InitialText(value, fieldType, f.width, decimals);
  if (fieldType == FieldType::Integer || fieldType == FieldType::Real) ShiftLeft(f, ' ');
  std::replace(f.text.begin(), f.text.end(), ' ', kFill);
  Draw(tk, f);

  FieldEditorState& state = tk.fieldEditor;
  // Insert mode lives on after an ESC: the field starts with the large cursor
  // even when a menu has put the normal one back since.
  if (state.insertMode) SetCursorForMode(tk);
  std::string entry;
  bool done = false;
  while (!done) {
    if (f.position < 1) {
      f.position = 1;
      Beep(tk);
    }
    if (f.position > f.width) {
      f.position = f.width;
      Beep(tk);
    }
    tk.screen.GotoXY(f.column + f.position - 1, f.row);
    result = FieldExit::Escape;
    // Only an ESC takes the byte behind it: a scan code, or the second ESC.
    const platform::KeyBytes key = tk.platform.ReadKeyBytes();
    const uint8_t first = key.first, second = key.second;
    tk.keys.lastKey = first;
    tk.keys.lastScan = second;
    const size_t at = static_cast<size_t>(f.position - 1);

    if (first == platform::ascii::Esc) {
      switch (second) {
        case 0: return result;  // lone ESC: no check, no redraw
        case platform::scan::F1: ShowPopup(tk, Popup::DataHelp); break;
        case platform::scan::F2: ShowPopup(tk, Popup::Calculator); break;
        case platform::scan::Up:
        case platform::scan::Down:
          if (format.upDownExits) {
            done = true;
            result = static_cast<FieldExit>(second);
          }
          break;
        case platform::scan::Left: --f.position; break;
        case platform::scan::Right: ++f.position; break;
        case platform::scan::Ins:
          state.insertMode = !state.insertMode;
          SetCursorForMode(tk);
          break;
        case platform::scan::Del:
          DeleteAt(f, f.position - 1);
          Draw(tk, f);
          break;
        case platform::scan::CtrlLeft:
          if (f.position == 1) Beep(tk);
          else f.position = 1;
          break;
        case platform::scan::CtrlRight: {
          size_t last = f.text.find_last_not_of(kFill);
          int p = last == std::string::npos ? 0 : static_cast<int>(last) + 1;
          f.position = p < f.width ? p + 1 : p;
          break;
        }
        case platform::ascii::Esc:
        case platform::scan::F10:
          done = true;
          result = static_cast<FieldExit>(second);
          break;
        default: break;
      }
    } else if (first == platform::ascii::CtrlE) {
      state.savedEntry = f.text;
      f.text.assign(static_cast<size_t>(f.width), kFill);
      Draw(tk, f);
      f.position = 1;
    } else if (first == platform::ascii::Backspace) {
      if (f.position > 1) {
        DeleteAt(f, f.position - 2);
        Draw(tk, f);
        --f.position;
      } else {
        Beep(tk);
      }
    } else if (first == platform::ascii::Enter) {
      done = true;
      result = FieldExit::Enter;
    } else if (first == platform::ascii::CtrlR) {
      for (size_t i = 0; i < f.text.size(); ++i)
        f.text[i] = i < state.savedEntry.size() ? state.savedEntry[i] : kFill;
      Draw(tk, f);
      f.position = 1;
    } else {
      char c = first == platform::ascii::Space ? kFill : static_cast<char>(first);
      if (state.insertMode) {
        f.text.insert(at, 1, c);
        f.text.resize(static_cast<size_t>(f.width));
        Draw(tk, f);
      } else {
        f.text[at] = c;
        WriteFieldText(tk, std::string(1, c));
      }
      if (++f.position > f.width) {
        done = true;
        result = FieldExit::Full;
      }
    }

    if (done && (fieldType == FieldType::Integer || fieldType == FieldType::Real))
      done = CheckNumber(tk, f, value, fieldType, decimals, entry);
  }

  if (fieldType == FieldType::Text) {
    std::string text = f.text;
    std::replace(text.begin(), text.end(), kFill, ' ');
    text.resize(static_cast<size_t>(f.width));
    value.text = platform::Cp437ToUtf8(text);
    entry = text;
  }
  state.savedEntry = entry;
  tk.screen.GotoXY(f.column, f.row);
  if (fieldType == FieldType::Text) WriteFieldText(tk, entry);
  else if (fieldType == FieldType::Integer) tk.screen.Write(PadLeft(FormatInteger(value.integer, f.width), f.width));
  else tk.screen.Write(PadLeft(FormatNumber(value.real, f.width, decimals), f.width));
  tk.screen.GotoXY(f.column, f.row);
  return result;
}

FieldExit EditRealField(Toolkit& tk, double& value, const FieldFormat& format) {
  FieldValue v;
  v.real = value;
  const FieldExit result = EditField(tk, v, FieldType::Real, format);
  value = v.real;
  return result;
}

}  // namespace toolkit
