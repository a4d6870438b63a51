// The calculator's line input and number reading: keys as typed into a form
// field (the console's line input, 127 characters at most), the words of
// each line read as numbers, and each number written back as the forms and
// reports write it.
// Input: the keys, one byte each (0xF0 and above: an extended key, chosen by
// the byte after it).
// Properties:
// - a line is the keys as typed: Backspace takes the last character, ESC
//   the whole line, control and extended keys are ignored, and no key past
//   the 127th character is kept; a word marked cut begins where a word does;
// - the numbers read from a line are exactly its words that are decimal
//   numbers and lost no keys at the limit, in order;
// - the round trip the figures promise: a number written in a field or a
//   report and read back is written again as the very same text, and a
//   field's text is never wider than the field.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calculator/calculator.h"
#include "calculator/colours.h"
#include "calculator/number_input.h"
#include "calculator/real_format.h"
#include "calculator/work_area.h"
#include "platform/headless/headless_backend.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using calculator::ConsoleLine;

struct Kit {
  platform::HeadlessPlatform hp;
  calculator::Calculator calc{hp};
  Kit() {
    hp.SetExtendedPrefix(0);
    calculator::SetUpColours(calc);
    calculator::OpenWorkArea(calc);
    calculator::InverseColours(calc);
    calc.input.inputRow = 5;
  }
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The lines the keys give, as a student expects them: one per Enter.
std::vector<std::string> TypedLines(const std::vector<platform::KeyEvent>& keys) {
  std::vector<std::string> lines;
  std::string line;
  for (const platform::KeyEvent& k : keys) {
    if (k.extended) continue;
    if (k.code == platform::ascii::Enter) {
      lines.push_back(line);
      line.clear();
    } else if (k.code == platform::ascii::Backspace) {
      if (!line.empty()) line.pop_back();
    } else if (k.code == platform::ascii::Esc) {
      line.clear();
    } else if (k.code >= 32 && k.code != 127 && line.size() < calculator::kMaxLineLength) {
      line.push_back(static_cast<char>(k.code));
    }
  }
  return lines;
}

// True for an optionally signed decimal number: digits, a point with
// digits, an exponent with digits.
bool LooksLikeNumber(std::string_view w) {
  size_t i = 0;
  auto digits = [&] {
    size_t start = i;
    while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i;
    return i > start;
  };
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
  if (!digits()) return false;
  if (i < w.size() && w[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
    ++i;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == w.size();
}

// The numbers a line holds: its words that are numbers within the range
// and do not begin at a cut.
std::vector<double> NumbersOf(const ConsoleLine& line) {
  std::vector<double> numbers;
  const std::string& t = line.text;
  for (size_t i = 0; i < t.size();) {
    if (IsBlank(t[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < t.size() && !IsBlank(t[end])) ++end;
    const std::string word = t.substr(i, end - i);
    bool cut = false;
    for (size_t c : line.cutWords) cut = cut || c == i;
    const double value = std::strtod(word.c_str(), nullptr);
    if (!cut && LooksLikeNumber(word) && std::isfinite(value)) numbers.push_back(value);
    i = end;
  }
  return numbers;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

// Written, read back and written again: the same text.
void CheckRoundTrip(double value, int width, int decimals, bool field) {
  const std::string written = field ? calculator::FormatRealToFit(value, width, decimals)
                                    : calculator::FormatReal(value, width, decimals);
  auto what = [&] {
    char shown[40];
    std::snprintf(shown, sizeof shown, "%.17g", value);
    return std::to_string(width) + "," + std::to_string(decimals) + " of " + shown + ": \"" +
           written + "\"";
  };
  if (field) FUZZ_CHECK(static_cast<int>(written.size()) == width, "field width " + what());
  double read = 0;
  FUZZ_CHECK(calculator::ParseNumberWord(Trimmed(written), read), "not read back: " + what());
  const std::string again = field ? calculator::FormatRealToFit(read, width, decimals)
                                  : calculator::FormatReal(read, width, decimals);
  FUZZ_CHECK(again == written, what() + " is written again as \"" + again + "\"");
}

void CheckNumber(double value) {
  FUZZ_CHECK(std::isfinite(value), "not finite");
  // The fields of the forms (FormatRealToFit) and the reports' columns. A
  // typed figure of any size reaches the fields of 7 columns and more; the
  // one of 6 shows a percentage total from 0 to 100, and no exponent form
  // of a figure below -1E+99 fits in it.
  const int fields[][2] = {{10, 2}, {8, 2}, {8, 0}, {7, 0}};
  for (const auto& f : fields) CheckRoundTrip(value, f[0], f[1], true);
  if (value > -1e99) CheckRoundTrip(value, 6, 2, true);
  const int columns[][2] = {{12, 2}, {10, 2}, {8, 2}, {9, 0}, {7, 0}, {3, 0}};
  for (const auto& c : columns) CheckRoundTrip(value, c[0], c[1], false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  std::vector<platform::KeyEvent> keys;
  while (!in.empty()) keys.push_back(fuzz::TypedKey(in));

  // The lines as the console's line input reads them.
  std::vector<ConsoleLine> lines;
  {
    Kit kit;
    for (const platform::KeyEvent& k : keys) kit.hp.Press(k);
    try {
      for (;;) {
        kit.calc.screen.GotoXY(45, 5);
        lines.push_back(calculator::ReadConsoleLine(kit.calc));
      }
    } catch (const platform::ScriptExhausted&) {
    }
  }
  const std::vector<std::string> expected = TypedLines(keys);
  FUZZ_CHECK(lines.size() == expected.size(), "lines: " + std::to_string(lines.size()));
  for (size_t n = 0; n < lines.size(); ++n) {
    const ConsoleLine& line = lines[n];
    const std::string what = "line \"" + fuzz::Printable(line.text) + "\"";
    FUZZ_CHECK(line.text == expected[n], what + ", typed \"" + fuzz::Printable(expected[n]) + "\"");
    for (size_t i = 0; i < line.cutWords.size(); ++i) {
      const size_t c = line.cutWords[i];
      FUZZ_CHECK(i == 0 || line.cutWords[i - 1] < c, what + ": cut words out of order");
      FUZZ_CHECK(c <= line.text.size() && (c == 0 || c == line.text.size() || IsBlank(line.text[c - 1])) &&
                     (c == line.text.size() || !IsBlank(line.text[c])),
                 what + ": a cut at " + std::to_string(c) + " is no word's start");
    }
  }

  // The numbers ReadNumber takes from each line.
  for (const ConsoleLine& line : lines) {
    Kit kit;
    kit.calc.input.typedLine = line.text;
    kit.calc.input.typedCutWords = line.cutWords;
    std::vector<double> read;
    try {
      for (;;) read.push_back(calculator::ReadNumber(kit.calc));
    } catch (const platform::ScriptExhausted&) {
    }
    const std::vector<double> numbers = NumbersOf(line);
    FUZZ_CHECK(read == numbers, "line \"" + fuzz::Printable(line.text) + "\": " +
                                    std::to_string(read.size()) + " numbers read, " +
                                    std::to_string(numbers.size()) + " in it");
    for (double value : read) CheckNumber(value);
  }
  return 0;
}
