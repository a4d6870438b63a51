// Helpers of the tests of the stream and valuation forms: a form run on its
// own over the headless platform, report lines against the expected ones,
// and stream values computed afresh (Horner's scheme in long double), apart
// from the code under test.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/report.h"
#include "calculator_test_support.h"

namespace calculator_test {

// One form run until it returns or waits for a key the script does not have.
struct FormDrive {
  HeadlessPlatform hp;
  calculator::Calculator calc{hp};
  void (*form)(calculator::Calculator&);
  bool returned = false;
  explicit FormDrive(void (*f)(calculator::Calculator&)) : form(f) {
    hp.SetExtendedPrefix(0);
    calculator::SetUpColours(calc);
  }
  void Go() {
    try {
      form(calc);
      returned = true;
    } catch (const platform::ScriptExhausted&) {
    }
  }
  std::string FormText(int x, int y, int length) const { return hp.Text(x + 6, y + 6, length); }
  uint8_t FormAttribute(int x, int y) const { return hp.screen().At(x + 6, y + 6).attribute; }
  // A whole work-window row, 68 columns.
  std::string FormRow(int y) const { return FormText(1, y, 68); }
  void Lines(const std::vector<std::string>& inputs) {
    for (const auto& input : inputs) TypeLine(hp, input);
  }
};

inline std::string Spaces(int n) { return std::string(static_cast<size_t>(n), ' '); }

// `v` with 2 places, right-aligned in `width` columns.
inline std::string Fixed(long double v, int width) {
  char b[64];
  std::snprintf(b, sizeof b, "%*.2Lf", width, v);
  return b;
}

// Sum over p of flows[p-1] / (1 + rate)^p, by Horner's scheme from the last flow.
inline long double HornerValue(const std::vector<long double>& flows, long double rate) {
  long double v = 0;
  for (size_t p = flows.size(); p > 0; --p) v = (v + flows[p - 1]) / (1 + rate);
  return v;
}

// True when the stream's value minus `target` changes sign between the rates
// lo and hi (fractions): a root lies between them.
inline bool RootBetween(const std::vector<long double>& flows, long double target, long double lo,
                        long double hi) {
  long double a = HornerValue(flows, lo) - target;
  long double b = HornerValue(flows, hi) - target;
  return (a <= 0 && b >= 0) || (a >= 0 && b <= 0);
}

// True when `shown` (a percent with 2 places) is the rounding of a root:
// the value changes sign within half a unit of the last place around it.
inline bool ShownRateIsRoot(const std::vector<long double>& flows, long double target, const std::string& shown) {
  long double percent = std::stold(shown);
  return RootBetween(flows, target, (percent - 0.005L) / 100, (percent + 0.005L) / 100);
}

inline std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The printed text is the report heading followed by `body`, line by line.
inline void ExpectReportLines(const std::string& printed, const std::vector<std::string>& body) {
  std::vector<std::string> expected = {"", "", Spaces(21) + calculator::kTextbookTitle,
                                       "                          The Talvor Disk - version 6.0",
                                       Spaces(31) + calculator::kAuthorName, "", "", ""};
  expected.insert(expected.end(), body.begin(), body.end());
  std::vector<std::string> got = TextLines(printed);
  ASSERT_EQ(got.size(), expected.size()) << printed;
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
}

}  // namespace calculator_test
