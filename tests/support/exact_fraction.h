// Exact fractions for tests: expected figures worked out from the typed or
// shown ones without rounding, then rounded as the screens round them (to
// the nearest, an exact half away from zero). 128-bit numerators and
// denominators, so that the products of a dozen typed figures stay exact.
#pragma once
#include <string>
#include <string_view>

namespace exact {

using Int = __int128;

// num / den with den > 0; Make and the operators keep it reduced.
struct Fraction {
  Int num = 0;
  Int den = 1;
};

inline Int Abs(Int a) { return a < 0 ? -a : a; }

inline Int Gcd(Int a, Int b) {
  a = Abs(a);
  b = Abs(b);
  while (b != 0) {
    Int t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// num / den reduced, den != 0.
inline Fraction Make(Int num, Int den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  Int g = Gcd(num, den);
  if (g > 1) {
    num /= g;
    den /= g;
  }
  return {num, den};
}

inline Fraction operator+(Fraction a, Fraction b) { return Make(a.num * b.den + b.num * a.den, a.den * b.den); }
inline Fraction operator-(Fraction a, Fraction b) { return Make(a.num * b.den - b.num * a.den, a.den * b.den); }
inline Fraction operator*(Fraction a, Fraction b) { return Make(a.num * b.num, a.den * b.den); }
// b not 0.
inline Fraction operator/(Fraction a, Fraction b) { return Make(a.num * b.den, a.den * b.num); }

// A typed decimal ("-84250.50") as a fraction.
inline Fraction Decimal(std::string_view text) {
  Int n = 0, d = 1;
  bool negative = false, fraction = false;
  for (char c : text) {
    if (c == '-') {
      negative = true;
    } else if (c == '.') {
      fraction = true;
    } else {
      n = n * 10 + (c - '0');
      if (fraction) d *= 10;
    }
  }
  return Make(negative ? -n : n, d);
}

inline Int PowerOfTen(int places) {
  Int p = 1;
  for (int k = 0; k < places; ++k) p *= 10;
  return p;
}

// The fraction in units of 10^-places, as a screen shows it: the nearest,
// an exact half away from zero. `f` need not be reduced; f.den > 0.
inline Int Rounded(const Fraction& f, int places) {
  const Int scaled = f.num * PowerOfTen(places);
  Int units = scaled / f.den;
  if (2 * Abs(scaled % f.den) >= f.den) units += scaled < 0 ? -1 : 1;
  return units;
}

// Whether the fraction lies exactly halfway between two units of 10^-places,
// where binary arithmetic may round it either way.
inline bool IsHalfway(const Fraction& f, int places) {
  const Int twice = 2 * Abs(f.num) * PowerOfTen(places);
  return twice % f.den == 0 && (twice / f.den) % 2 == 1;
}

inline std::string IntText(Int v) {
  if (v == 0) return "0";
  std::string s;
  const bool negative = v < 0;
  v = Abs(v);
  while (v > 0) {
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  }
  return negative ? "-" + s : s;
}

// `units` of 10^-places as a number with `places` decimals ("-12.34",
// "0.05"): a minus sign for a negative value only.
inline std::string FixedText(Int units, int places) {
  std::string digits = IntText(Abs(units));
  if (places > 0) {
    if (digits.size() < static_cast<size_t>(places) + 1) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, ".");
  }
  return units < 0 ? "-" + digits : digits;
}

}  // namespace exact
