// Reals as the calculator shows and prints them.
#pragma once
#include <string>

namespace calculator {

// Words shown in place of a number that cannot be shown.
inline constexpr const char* kUndefinedWord = "Undefined";  // not a number: outside a formula's bounds
inline constexpr const char* kOverflowWord = "Overflow";    // beyond the number range
inline constexpr const char* kNotFoundWord = "Not found";   // the rate iteration found no rate

// `value` right-aligned in `width` columns with `decimals` places, like the
// console's fixed-point write (no minus sign on a value that rounds to zero).
// Values of 1E12 or more in size are written in exponent form in at least 10
// columns ("2.6374E+20"); NaN as "Undefined" and an infinity as "Overflow",
// right-aligned, so a screen or a report never shows "nan" or "inf".
std::string FormatReal(double value, int width, int decimals);

// The same for a field on the screen, which a figure never writes past: where
// the plain form is wider than `width`, the exponent form with as many places
// as the field holds ("1.2346E+11" in 10 columns); the words stay whole.
// Reports use FormatReal, whose lines have room for the plain form.
std::string FormatRealToFit(double value, int width, int decimals);

// Text right-aligned in `width` columns (longer text is kept whole).
std::string RightAlign(const std::string& text, int width);

}  // namespace calculator
