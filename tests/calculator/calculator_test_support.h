// Shared helpers of the calculator tests: a program run on the headless
// platform that stops where the key script runs dry, and a kit context for
// routines run on their own.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calculator/calculator.h"
#include "calculator/report.h"
#include "platform/headless_backend.h"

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

// Each character pressed on its own, then Enter.
inline void TypeLine(HeadlessPlatform& hp, const std::string& text) {
  hp.Type(text);
  hp.Press(key::Enter);
}

// Colour attributes of the colour table: text on background.
constexpr uint8_t Attr(int text, int back) { return static_cast<uint8_t>(text | (back << 4)); }
constexpr uint8_t kNormal = Attr(3, 1);   // cyan on blue
constexpr uint8_t kInverse = Attr(1, 3);  // blue on cyan

// A form run on its own over the headless platform, until it returns or
// waits for a key the script does not have.
struct SingleFormRun {
  HeadlessPlatform hp;
  calculator::Calculator calc{hp};
  bool returned = false;
  SingleFormRun() {
    hp.SetExtendedPrefix(0);
    calculator::SetUpColours(calc);
  }
  void Go(void (*form)(calculator::Calculator&)) {
    try {
      form(calc);
      returned = true;
    } catch (const platform::ScriptExhausted&) {
    }
  }
  std::string FormText(int x, int y, int length) const { return hp.Text(x + 6, y + 6, length); }
  uint8_t FormAttribute(int x, int y) const { return hp.screen().At(x + 6, y + 6).attribute; }
};

// Printed text split into lines.
inline std::vector<std::string> PrintedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The printed text is the report heading followed by exactly these lines.
inline void ExpectPrintedReport(const std::string& printed, const std::vector<std::string>& body) {
  std::vector<std::string> expected = {"", "", std::string(21, ' ') + calculator::kTextbookTitle,
                                       "                          The Talvor Disk - version 6.0",
                                       std::string(31, ' ') + calculator::kAuthorName, "", "", ""};
  expected.insert(expected.end(), body.begin(), body.end());
  std::vector<std::string> got = PrintedLines(printed);
  ASSERT_EQ(got.size(), expected.size()) << printed;
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
}

}  // namespace calculator_test
