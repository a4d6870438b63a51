#include "number_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "calculator/calculator.h"
#include "calculator/console.h"
#include "calculator/real_format.h"

namespace calculator {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(std::string_view s, size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// The next blank-separated word of the typed line; reads lines until one
// holds a word. Sets `typed` when a line had to be read from the keyboard,
// and `cut` when the word is the one that lost keys at the line limit (it may
// then be empty: the keys lost began a word of their own).
std::string NextWord(Calculator& calc, bool& typed, bool& cut) {
  NumberInputState& in = calc.input;
  cut = false;
  for (;;) {
    while (in.typedPosition < in.typedLine.size() && IsBlank(in.typedLine[in.typedPosition]))
      ++in.typedPosition;
    if (!in.typedCutWords.empty() && in.typedPosition >= in.typedCutWords.front()) {
      cut = true;
      in.typedCutWords.erase(in.typedCutWords.begin());
      break;
    }
    if (in.typedPosition < in.typedLine.size()) break;
    // Every line is typed in the field itself: an empty line does not move
    // the next one down the form.
    calc.screen.GotoXY(in.inputColumn, in.inputRow);
    ConsoleLine line = ReadConsoleLine(calc);
    in.typedLine = std::move(line.text);
    in.typedCutWords = std::move(line.cutWords);
    in.typedPosition = 0;
    typed = true;
  }
  size_t start = in.typedPosition;
  while (in.typedPosition < in.typedLine.size() && !IsBlank(in.typedLine[in.typedPosition]))
    ++in.typedPosition;
  return in.typedLine.substr(start, in.typedPosition - start);
}

}  // namespace

void DropTypedLine(Calculator& calc) {
  NumberInputState& in = calc.input;
  in.typedLine.clear();
  in.typedPosition = 0;
  in.typedCutWords.clear();
}

bool ParseNumberWord(std::string_view word, double& value) {
  size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  size_t digits = SkipDigits(word, i);
  if (digits == i) return false;
  i = digits;
  if (i < word.size() && word[i] == '.') {
    size_t fraction = SkipDigits(word, i + 1);
    if (fraction == i + 1) return false;
    i = fraction;
  }
  if (i < word.size() && (word[i] == 'E' || word[i] == 'e')) {
    ++i;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    size_t exponent = SkipDigits(word, i);
    if (exponent == i) return false;
    i = exponent;
  }
  if (i != word.size()) return false;
  std::string text(word);
  double v = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

ConsoleLine ReadConsoleLine(Calculator& calc) {
  platform::Screen& s = calc.screen;
  const int startColumn = s.cursorColumn();
  const int row = s.cursorRow();
  // The echo uses the columns from the cursor up to the window's last one and
  // never writes there, so it never wraps or scrolls the form; a longer line
  // is kept whole and its echo shows the end of it.
  const int room = std::max(1, s.windowRight() - startColumn);
  std::string line;
  std::vector<size_t> cutWords;
  bool lastKeyBlank = true;  // the last printable key, kept or refused, was a blank
  // Where the word being typed begins: on the line, or at its end for a word
  // all of whose keys were refused.
  size_t wordStart = 0;
  auto wordAtLineEnd = [&] {
    size_t start = line.size();
    while (start > 0 && !IsBlank(line[start - 1])) --start;
    return start;
  };
  int shown = 0;  // characters of the echo on the screen
  auto echo = [&] {
    const size_t first = line.size() > static_cast<size_t>(room) ? line.size() - room : 0;
    std::string visible = line.substr(first);
    const int length = static_cast<int>(visible.size());
    if (length < shown) visible.append(static_cast<size_t>(shown - length), ' ');
    s.SetCursorAbsolute(startColumn, row);
    s.WriteCp437(visible);
    shown = length;
    s.SetCursorAbsolute(startColumn + length, row);
  };
  for (;;) {
    const Key key = ReadKey(calc);
    if (key.extended) continue;  // an extended key: its scan code is dropped
    const uint8_t b = key.value;
    if (b == platform::ascii::Enter) {
      // On the window's last row the line end stays on that row: a scroll
      // would move the whole form away from the places its fields are written.
      if (s.cursorRow() < s.windowBottom()) s.NewLine();
      else s.WriteCp437("\r");
      return {line, cutWords};
    }
    if (b == platform::ascii::Backspace) {
      if (!line.empty()) {
        line.pop_back();
        // A cut word is gone once none of it is left on the line (a word
        // lost whole goes with the blank before it).
        while (!cutWords.empty() && cutWords.back() >= line.size()) cutWords.pop_back();
        lastKeyBlank = line.empty() || IsBlank(line.back());
        wordStart = wordAtLineEnd();
        echo();
      }
      continue;
    }
    if (b == platform::ascii::Esc) {
      line.clear();
      cutWords.clear();
      lastKeyBlank = true;
      wordStart = 0;
      echo();
      continue;
    }
    if (b < 32 || b == 127) continue;
    const bool blank = IsBlank(static_cast<char>(b));
    // A key after a blank begins a word, here at the line's end.
    if (!blank && lastKeyBlank) wordStart = line.size();
    if (static_cast<int>(line.size()) >= kMaxLineLength) {
      Bell(calc);  // the line is full: the key is refused, audibly
      // The word the key belongs to does not fit: it is marked, so that what
      // is left of it is not read as a shorter number. A word begun by a
      // refused key lies wholly past the line: its mark is the line's end,
      // and the word before it keeps what was typed of it.
      if (!blank && (cutWords.empty() || cutWords.back() != wordStart)) cutWords.push_back(wordStart);
      lastKeyBlank = blank;
      continue;
    }
    lastKeyBlank = blank;
    line.push_back(static_cast<char>(b));
    if (line.size() <= static_cast<size_t>(room)) {
      s.WriteCp437(std::string(1, static_cast<char>(b)));
      shown = static_cast<int>(line.size());
    } else {
      echo();
    }
  }
}

double ReadNumber(Calculator& calc) {
  calc.screen.SetAttention(0, 0);  // the student's attention goes with the cursor
  NumberInputState& in = calc.input;
  // The screen before anything is typed: the echo of the lines typed for an
  // input goes once the word is read, so a refused entry leaves nothing for
  // the next echo to mix with, and text longer than the field (several
  // numbers on one line, a long entry) leaves no digits beside the value the
  // form shows in its place.
  const platform::SavedScreen beforeTyping = calc.screen.Save();
  bool typed = false;
  double value = 0;
  bool valid = false;
  do {
    calc.screen.GotoXY(in.inputColumn, in.inputRow);
    bool cut = false;
    std::string word = NextWord(calc, typed, cut);
    valid = !cut && ParseNumberWord(word, value);
    if (typed) calc.screen.Restore(beforeTyping);
    calc.screen.GotoXY(60, in.inputRow);
    NormalColours(calc);
    calc.screen.Write(valid ? "       " : "Invalid");
    InverseColours(calc);
  } while (!valid);
  in.inputColumn = 45;
  return value;
}

double ReadMoneyField(Calculator& calc, int y) {
  InverseColours(calc);
  WriteAt(calc, 45, y, std::string(10, ' '));
  calc.input.inputRow = y;
  double v = ReadNumber(calc);
  WriteAt(calc, 44, y, "$" + FormatRealToFit(v, 10, 2));
  return v;
}

double ReadPercentField(Calculator& calc, int y) {
  InverseColours(calc);
  WriteAt(calc, 45, y, "         %");
  calc.input.inputRow = y;
  double v = ReadNumber(calc);
  WriteAt(calc, 45, y, FormatRealToFit(v, 10, 2) + " %");
  return v;
}

uint8_t ReadWholeField(Calculator& calc, int y) {
  // Eight bits hold 0 to 255: anything else is refused rather than wrapped.
  return static_cast<uint8_t>(ReadWholeFieldInRange(calc, y, 0, 255));
}

double ReadWholeFieldInRange(Calculator& calc, int y, double low, double high) {
  InverseColours(calc);
  WriteAt(calc, 45, y, std::string(10, ' '));
  calc.input.inputRow = y;
  double whole = 0;
  for (;;) {
    whole = std::trunc(ReadNumber(calc));
    if (whole >= low && whole <= high) break;
    NormalColours(calc);
    WriteAt(calc, 60, y, "Invalid");
    InverseColours(calc);
  }
  WriteAt(calc, 45, y, FormatReal(whole, 7, 0));
  return whole;
}

double ReadPlainField(Calculator& calc, int y) {
  InverseColours(calc);
  WriteAt(calc, 45, y, std::string(10, ' '));
  calc.input.inputRow = y;
  double v = ReadNumber(calc);
  WriteAt(calc, 45, y, FormatRealToFit(v, 10, 2));
  return v;
}

void ShowMoneyResult(Calculator& calc, int y, std::string_view label, double value) {
  NormalColours(calc);
  WriteAt(calc, 5, y, label);
  InverseColours(calc);
  WriteAt(calc, 44, y, "$" + FormatRealToFit(value, 10, 2));
  NormalColours(calc);
}

void ShowPercentResult(Calculator& calc, int y, std::string_view label, double value) {
  NormalColours(calc);
  WriteAt(calc, 5, y, label);
  InverseColours(calc);
  WriteAt(calc, 45, y, FormatRealToFit(value, 10, 2) + " %");
  NormalColours(calc);
}

}  // namespace calculator
