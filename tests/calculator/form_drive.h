// Helpers of the tests of the stream and valuation forms: padding, figures
// with 2 places, and stream values computed afresh (Horner's scheme in long
// double), apart from the code under test.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calculator_test_support.h"

namespace calculator_test {

using screen_text::Spaces;

// A notice as the bar's row shows it: centred in the work window's 68 columns.
inline std::string NoticeRow(const std::string& text) { return screen_text::Centred(text, 68); }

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

}  // namespace calculator_test
