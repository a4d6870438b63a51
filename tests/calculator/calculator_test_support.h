// Shared helpers of the calculator tests: a program run on the headless
// platform that stops where the key script runs dry, and a kit context for
// routines run on their own.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/calculator_run.h"
#include "calculator/report.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/exact_fraction.h"
#include "tests/support/screen_text.h"

namespace calculator_test {

using platform::HeadlessPlatform;
namespace key = platform::key;

// Runs talvor until it ends or waits for a key the script does not have.
struct ProgramRun {
  HeadlessPlatform hp;
  bool ended = false;
  int exitCode = -1;
  void Go() {
    try {
      exitCode = calculator::RunTalvor(hp);
      ended = true;
    } catch (const platform::ScriptExhausted&) {
    }
  }
};

// A calculator context over a headless platform, set up as at start-up and
// with the work window of a form open.
struct KitRun {
  HeadlessPlatform hp;
  calculator::Calculator calc{hp};
  KitRun() {
    hp.SetExtendedPrefix(0);
    calculator::SetUpColours(calc);
    calculator::OpenWorkArea(calc);
  }
  // Text of the work window at form position (x, y).
  std::string FormText(int x, int y, int length) const { return hp.Text(x + 6, y + 6, length); }
  uint8_t FormAttribute(int x, int y) const { return hp.screen().At(x + 6, y + 6).attribute; }
};

// Exact amounts of the tests, in cents.
using Cents = long long;

// Cents as the forms show them ("-123.45"), right-aligned in `width` columns.
inline std::string CentsText(Cents c, int width) { return screen_text::AlignRight(exact::FixedText(c, 2), width); }

// True when a text shows "nan" or "inf" as a word of its own, as a C number
// format writes a value that is not a number or is infinite.
inline bool ShowsNanOrInf(const std::string& text) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  for (const char* word : {"nan", "inf"}) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
      bool before = at > 0 && letter(text[at - 1]);
      bool after = at + 3 < text.size() && letter(text[at + 3]);
      if (!before && !after) return true;
    }
  }
  return false;
}

// Each character pressed on its own, then Enter.
inline void TypeLine(HeadlessPlatform& hp, const std::string& text) {
  hp.Type(text);
  hp.Press(key::Enter);
}

// A form run on its own over a headless platform (of type `Platform`), until
// it returns or waits for a key the script does not have: the form given at
// construction, or any routine given to Go.
template <class Platform>
struct FormDriverOn {
  Platform hp;
  calculator::Calculator calc{hp};
  void (*form)(calculator::Calculator&) = nullptr;
  bool returned = false;
  FormDriverOn() {
    hp.SetExtendedPrefix(0);
    calculator::SetUpColours(calc);
  }
  explicit FormDriverOn(void (*f)(calculator::Calculator&)) : FormDriverOn() { form = f; }
  void Go() { Go(form); }
  void Go(const std::function<void(calculator::Calculator&)>& run) {
    try {
      run(calc);
      returned = true;
    } catch (const platform::ScriptExhausted&) {
    }
  }
  std::string FormText(int x, int y, int length) const { return hp.Text(x + 6, y + 6, length); }
  uint8_t FormAttribute(int x, int y) const { return hp.screen().At(x + 6, y + 6).attribute; }
  // A whole work-window row, 68 columns.
  std::string FormRow(int y) const { return FormText(1, y, 68); }
  // Each input typed on its own line.
  void TypeLines(const std::vector<std::string>& inputs) {
    for (const auto& input : inputs) TypeLine(hp, input);
  }
};
using FormDriver = FormDriverOn<HeadlessPlatform>;

// Colour attributes of the colour table: text on background.
constexpr uint8_t Attr(int text, int back) { return static_cast<uint8_t>(text | (back << 4)); }
constexpr uint8_t kNormal = Attr(3, 1);   // cyan on blue
constexpr uint8_t kInverse = Attr(1, 3);  // blue on cyan

// Printed text as its lines.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The heading every report starts with.
inline std::vector<std::string> HeaderLines() {
  return {"", "", std::string(21, ' ') + calculator::kTextbookTitle,
          "                          The Talvor Disk - version 6.0",
          std::string(31, ' ') + calculator::kAuthorName, "", "", ""};
}

// The printed text is the heading and `body`, line by line.
inline void ExpectReport(const std::string& printed, std::vector<std::string> body) {
  std::vector<std::string> expected = HeaderLines();
  expected.insert(expected.end(), body.begin(), body.end());
  std::vector<std::string> got = Lines(printed);
  ASSERT_EQ(got.size(), expected.size()) << printed;
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
}

}  // namespace calculator_test
