// The tutor's answer field (EditRealField, 9 columns with 2 places, as the
// problem run asks for an answer), with keys as typed, F1 help and the F2
// calculator included. Entries are asked for again and again, as the tutor
// does, until the keys run out.
// Input: the keys, one byte each (0xF0 and above: an extended key, chosen
// by the byte after it); 0xEF before a key: typed together with the one
// before it (so that ESC ESC and ESC with a scan code arrive as one key).
// Properties: nothing outside the field changes (the pop-ups put the screen
// back); a lone ESC leaves the value as it found it; an accepted answer lies
// within the field's bounds, the field shows it as FormatNumber writes it
// with the cursor on its first position, and that text typed again is
// accepted as the same answer (a negative answer that rounds to zero shows
// "-0.00", as FormatNumber writes it, and is zero typed again).
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "tests/fuzz/fuzz_support.h"
#include "toolkit/display.h"
#include "toolkit/field_editor.h"
#include "toolkit/number_format.h"

namespace {

constexpr int kColumn = 49, kRow = 17, kWidth = 9, kDecimals = 2;

struct Tutor {
  platform::HeadlessPlatform hp;
  toolkit::Toolkit tk{hp};
  Tutor() {
    toolkit::InitDisplay(tk);
    // Something on every row around the field, as a problem's screen has.
    for (int row = 1; row <= 25; ++row) {
      tk.screen.GotoXY(1, row);
      tk.screen.Write(std::string(79, static_cast<char>('A' + row % 26)));
    }
    toolkit::WriteAt(tk, 24, kRow, "ENTER YOUR SOLUTION HERE ");
  }
  toolkit::FieldExit Edit(double& value) {
    tk.screen.GotoXY(kColumn, kRow);
    return toolkit::EditRealField(tk, value, {.width = kWidth, .decimals = kDecimals});
  }
  std::string Field() const { return hp.Text(kColumn, kRow, kWidth); }
};

bool OutsideTheField(int column, int row) {
  return row != kRow || column < kColumn || column >= kColumn + kWidth;
}

std::string Shown(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The accepted text typed into a fresh field and entered: the same answer.
void CheckTypedAgain(const std::string& field, double value) {
  Tutor again;
  const std::string typed = toolkit::TrimLeadingSpaces(field);
  again.hp.Type(typed);
  if (typed.size() < static_cast<size_t>(kWidth)) again.hp.Press(platform::key::Enter);
  double retyped = 0;
  std::optional<toolkit::FieldExit> exit;  // none: the entry did not end
  try {
    exit = again.Edit(retyped);
  } catch (const platform::ScriptExhausted&) {
  }
  FUZZ_CHECK(exit == toolkit::FieldExit::Enter || exit == toolkit::FieldExit::Full,
             "\"" + typed + "\" typed again is refused");
  // A negative answer that rounds to zero keeps its sign ("-0.00"), as
  // FormatNumber writes such a value; typed, that text is zero.
  const bool signedZero = field.find_first_of("123456789") == std::string::npos;
  const std::string expected = signedZero ? toolkit::FormatNumber(0, kWidth, kDecimals) : field;
  FUZZ_CHECK(again.Field() == expected, "\"" + typed + "\" typed again shows \"" + again.Field() + "\"");
  FUZZ_CHECK(toolkit::FormatNumber(retyped, kWidth, kDecimals) == expected,
             "\"" + typed + "\" typed again is " + Shown(retyped) + ", not " + Shown(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  Tutor tutor;
  // The keys in groups typed together.
  std::vector<std::vector<platform::KeyEvent>> groups;
  while (!in.empty()) {
    bool joined = false;
    fuzz::Input peek = in;
    if (peek.Byte() == 0xEF) {
      in.Byte();
      joined = !groups.empty();
    }
    if (in.empty()) break;
    const platform::KeyEvent key = fuzz::TypedKey(in);
    if (joined) groups.back().push_back(key);
    else groups.push_back({key});
  }
  for (const auto& g : groups) tutor.hp.Queue(g);

  double value = 0;
  for (;;) {
    const platform::SavedScreen before = tutor.tk.screen.Save();
    const double valueBefore = value;
    toolkit::FieldExit exit;
    try {
      exit = tutor.Edit(value);
    } catch (const platform::ScriptExhausted&) {
      return 0;
    }
    const platform::Screen& screen = tutor.hp.screen();
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column)
        if (OutsideTheField(column, row))
          FUZZ_CHECK(screen.At(column, row) == before.cells[(row - 1) * 80 + column - 1],
                     "cell " + std::to_string(column) + "," + std::to_string(row) + " changed");
    if (exit == toolkit::FieldExit::Escape) {
      // As ESC found it: unchanged, unless a check in the same entry had
      // stored a refused number (0 for an unreadable entry, the number
      // itself when it was out of the field's range).
      FUZZ_CHECK(value == valueBefore || value == 0 || !(value < 1e6 && value > -1e5),
                 "ESC changed the value from " + Shown(valueBefore) + " to " + Shown(value));
      continue;
    }
    FUZZ_CHECK(std::isfinite(value) && value < 1e6 && value > -1e5, "accepted " + Shown(value));
    const std::string field = tutor.Field();
    FUZZ_CHECK(field == toolkit::FormatNumber(value, kWidth, kDecimals),
               "field \"" + field + "\" for " + Shown(value));
    FUZZ_CHECK(screen.cursorColumn() == kColumn && screen.cursorRow() == kRow, "cursor after the entry");
    CheckTypedAgain(field, value);
  }
}
