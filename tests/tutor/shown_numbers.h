// Test helpers: exact rationals and the texts they may show on a tutor
// screen, a problem kind run headless from a fixed starting number, and the
// ACRS percentages and interest factors written out afresh.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "tests/support/exact_fraction.h"
#include "tests/support/screen_text.h"
#include "toolkit/display.h"
#include "tutor/random.h"
#include "tutor/tutor.h"
#include "tutor_runs.h"

namespace shown {

namespace key = platform::key;
using Keys = std::vector<platform::KeyEvent>;

// num / den, den > 0.
using Q = exact::Fraction;
using screen_text::AlignRight;

// One piece of an expected line: a literal, or a number in `width` columns
// (trimmed of its leading blanks when width is 0).
struct Piece {
  std::string text;
  bool number = false;
  Q q;
  int width = 0;
  int decimals = 0;
};

inline std::vector<std::string> Texts(const Piece& p) {
  if (!p.number) return {p.text};
  // A negative value that rounds to 0 may show its minus sign.
  const exact::Int shown = exact::Rounded(p.q, p.decimals);
  std::vector<std::string> out{AlignRight(exact::FixedText(shown, p.decimals), p.width)};
  if (shown == 0 && p.q.num < 0)
    out.push_back(AlignRight("-" + exact::FixedText(0, p.decimals), p.width));
  return out;
}

struct Line {
  std::vector<Piece> pieces;
};
inline Line operator+(Line l, const Piece& p) {
  l.pieces.push_back(p);
  return l;
}
inline Piece Text(const std::string& s) {
  Piece p;
  p.text = s;
  return p;
}
inline Line operator+(Line l, const std::string& s) { return l + Text(s); }
inline Line operator+(Line l, const char* s) { return l + Text(s); }
inline Line L(const std::string& s = "") { return Line{} + s; }
// F(value, width, decimals) and its trimmed form T.
inline Piece F(Q q, int width, int decimals) {
  Piece p;
  p.number = true;
  p.q = q;
  p.width = width;
  p.decimals = decimals;
  return p;
}
inline Piece F(long long whole, int width, int decimals) { return F(Q{whole, 1}, width, decimals); }
inline Piece T(Q q, int decimals) { return F(q, 0, decimals); }

inline bool Match(const std::string& shown, const Line& line, size_t piece, size_t pos) {
  if (piece == line.pieces.size()) return true;
  for (const std::string& t : Texts(line.pieces[piece]))
    if (shown.compare(pos, t.size(), t) == 0 && Match(shown, line, piece + 1, pos + t.size()))
      return true;
  return false;
}
inline std::string Nearest(const Line& line) {
  std::string s;
  for (const Piece& p : line.pieces) s += Texts(p).front();
  return s;
}

// Whether the screen shows the line at (column, row).
inline testing::AssertionResult Shows(const platform::HeadlessPlatform& hp, int column, int row,
                                      const Line& line) {
  std::string rest = hp.Text(column, row, 81 - column);
  if (Match(rest, line, 0, 0)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "row " << row << " column " << column << "\n  shows: \""
                                     << rest << "\"\n   want: \"" << Nearest(line) << "\"";
}

using screen_text::CentredRow;
// The column where WriteCentred puts a text of `length` cells.
inline int CentredColumn(int length) { return (80 - length) / 2 + 1; }
using screen_text::Rule;

// A whole number shown on the screen.
inline long long Whole(const platform::HeadlessPlatform& hp, int column, int row, int length) {
  return std::llround(std::stod(hp.Text(column, row, length)));
}

// One run of a problem kind from a fixed starting number and a key script.
using tutor_test::KindRun;

// The answer typed and Enter, then the detail question answered, then
// `more` keys (one per solution screen to pass).
// All of them are ordinary characters, turned into keys in one pass: GCC 12
// at -O3 takes a vector grown key by key for a write past its end
// (-Wstringop-overflow), which would stop a Release build with TALVOR_WERROR.
inline Keys Answer(const std::string& typed, char detail = 0, int more = 0) {
  std::string text = typed + '\r';
  if (detail) text += detail;
  if (more > 0) text.append(static_cast<size_t>(more), ' ');
  Keys keys;
  keys.reserve(text.size());
  for (char c : text) keys.push_back(key::Char(c));
  return keys;
}

// ACRS recovery percentages of the 3-, 5- and 7-year classes.
inline int Acrs(int period, int year) {
  static const int p3[] = {33, 45, 15, 7};
  static const int p5[] = {20, 32, 19, 12, 12, 5};
  static const int p7[] = {14, 25, 18, 12, 9, 9, 9, 4};
  if (year < 1) return 0;
  if (period == 3) return year <= 4 ? p3[year - 1] : 0;
  if (period == 5) return year <= 6 ? p5[year - 1] : 0;
  if (period == 7) return year <= 8 ? p7[year - 1] : 0;
  return 0;
}
// Percent of the cost left after `years` years.
inline int LeftPercent(int period, int years) {
  int left = 100;
  for (int y = 1; y <= years; ++y) left -= Acrs(period, y);
  return left;
}

// 1 / (1 + r)^n rounded half up to 5 places, in units of 0.00001.
inline long long Pvif5(int rate, int year) {
  return static_cast<long long>(std::trunc(1e5 / std::pow(1 + rate / 100.0, year) + 0.5 + 1e-6));
}
// That factor rounded again to 3 places, in units of 0.001.
inline long long Pvif3(int rate, int year) { return (Pvif5(rate, year) + 50) / 100; }
// The annuity factor rounded half up to 5 places, in units of 0.00001.
inline long long Pvifa5(int rate, int years) {
  double i = rate / 100.0;
  return static_cast<long long>(std::trunc((1 / i - 1 / (i * std::pow(1 + i, years))) * 1e5 + 0.5 + 1e-6));
}

}  // namespace shown
