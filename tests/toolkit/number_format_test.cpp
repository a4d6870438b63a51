#include "toolkit/number_format.h"

#include <gtest/gtest.h>

namespace {

using toolkit::FormatInteger;
using toolkit::FormatNumber;

struct FormatCase {
  double value;
  int width;
  int decimals;
  std::string expected;
};

TEST(FormatNumber, RoundsPadsAndOverflows) {
  const FormatCase cases[] = {
      {2.5, 5, 0, "    3"},
      {-2.5, 5, 0, "   -3"},
      {0, 6, 2, "  0.00"},
      {-0.001, 6, 2, " -0.00"},  // a negative value rounding to zero keeps its sign
      {123456.789, 9, 2, "123456.79"},
      {1234567.8, 9, 2, "******.**"},
      {-123456.78, 9, 2, "******.**"},  // the minus sign counts towards the width
      {123456, 5, 0, "*****"},
      {0.5, 5, 2, " 0.50"},
      {12.5, 50, 1, std::string(36, ' ') + "12.5"},  // width 50 acts as 40
      {7.6, 4, -3, "   8"},                                          // decimals -3 act as 0
      {1e300, 9, 2, "******.**"},
      // Digits of a huge value taken without an int overflow (found by the
      // answer_field fuzz target under clang's UndefinedBehaviorSanitizer).
      {1.9e100, 9, 2, "******.**"},
      {-7.5e84, 40, 0, std::string(40, '*')},
      {1.5, 9, 45, "*********"},  // more decimals than the text can hold
      // Decimal halves held a hair low in binary still round away from zero.
      {1652.805, 9, 2, "  1652.81"},
      {304.315, 9, 2, "   304.32"},
      {2.675, 6, 2, "  2.68"},
      {-1.005, 6, 2, " -1.01"},
      {0.11375, 6, 4, "0.1138"},
      {1.0005, 9, 3, "    1.001"},
      {8.325, 6, 2, "  8.33"},
      // Near a half but not on it: plain rounding.
      {1652.8049, 9, 2, "  1652.80"},
      {2.67499, 6, 2, "  2.67"},
      {0.4999999, 4, 0, "   0"},
      {123456789012.345, 17, 2, "  123456789012.35"},
      {99999999999999.99, 18, 1, " 100000000000000.0"},
      {999999999999.99, 16, 2, " 999999999999.99"},
      {480000000.11496, 13, 2, " 480000000.11"},
      {0.00000000005, 12, 10, "0.0000000001"},
      {1e15 + 0.5, 20, 0, "    1000000000000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " w" << c.width << " d" << c.decimals);
    EXPECT_EQ(FormatNumber(c.value, c.width, c.decimals), c.expected);
  }
  EXPECT_EQ(FormatNumber(12.5, 50, 1).size(), 40u);
}

// The rounding of the shown figures as a number: every case agrees with the
// text FormatNumber makes of it.
TEST(FormatNumber, RoundAsShown) {
  const struct {
    double value;
    int decimals;
    double expected;
  } cases[] = {{2.675, 2, 2.68},  {-1.005, 2, -1.01}, {1652.805, 2, 1652.81}, {2.67499, 2, 2.67},
               {-2.5, 0, -3},     {0.4999999, 0, 0},  {7.6, -3, 8},           {1.0005, 3, 1.001}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(toolkit::RoundAsShown(c.value, c.decimals), c.expected) << c.value;
    const int d = c.decimals < 0 ? 0 : c.decimals;
    EXPECT_EQ(FormatNumber(toolkit::RoundAsShown(c.value, c.decimals), 12, d),
              FormatNumber(c.value, 12, d))
        << c.value;
  }
  EXPECT_EQ(toolkit::RoundAsShown(1e308 * 10, 2), 1e308 * 10);  // out of range comes back as it is
}

TEST(FormatNumber, Companions) {
  EXPECT_EQ(FormatInteger(7, 2), " 7");
  EXPECT_EQ(FormatInteger(123, 2), "**");
  EXPECT_EQ(FormatInteger(-5, 3), " -5");
  EXPECT_EQ(FormatInteger(5, 0), "");
  EXPECT_EQ(FormatInteger(42, 12), "        42");  // width capped at 10
  EXPECT_EQ(toolkit::TrimLeadingSpaces("   "), "");
  EXPECT_EQ(toolkit::TrimLeadingSpaces("  1.5 "), "1.5 ");
  EXPECT_EQ(toolkit::PadLeft("ab", 4), "  ab");
  EXPECT_EQ(toolkit::PadLeft("abcdef", 4), "abcdef");
  EXPECT_EQ(toolkit::FormatNumberTrimmed(3.14159, 9, 3), "3.142");
  EXPECT_EQ(toolkit::SetSolutionText(-1234567.891, 2), "******.**");
  EXPECT_EQ(toolkit::SetSolutionText(-12.345, 2), "-12.35");
}

TEST(Power, WholeAndFractionalExponents) {
  EXPECT_DOUBLE_EQ(toolkit::Power(2, -3), 0.125);
  EXPECT_DOUBLE_EQ(toolkit::Power(4, 0.5), 2);
  EXPECT_DOUBLE_EQ(toolkit::Power(1.1, 2), 1.1 * 1.1);
  for (double x : {-3.0, 0.0, 0.5, 7.0}) EXPECT_EQ(toolkit::Power(x, 0), 1) << x;
  EXPECT_DOUBLE_EQ(toolkit::Power(-2, 3), -8);
  // A huge whole exponent finishes instead of multiplying billions of times.
  EXPECT_EQ(toolkit::Power(1.0, 99999999999.0), 1);
}

TEST(ReadDecimal, ReportsFirstUnusableCharacter) {
  struct Case {
    const char* text;
    double value;
    int errorPosition;
  };
  const Case cases[] = {
      {"12.5", 12.5, 0}, {"  -3", -3, 0}, {"5.", 5, 0},  {".5", 0.5, 0}, {"+2", 2, 0},
      {"1e3", 1000, 0},  {"", 0, 1},      {"12 5", 0, 3}, {"1.2.3", 0, 4}, {"abc", 0, 1},
      {"-", 0, 2},       {"1e", 0, 3},    {"No data a", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = toolkit::ReadDecimal(c.text);
    EXPECT_EQ(r.errorPosition, c.errorPosition);
    if (c.errorPosition == 0) {
      EXPECT_DOUBLE_EQ(r.value, c.value);
    }
  }
  EXPECT_EQ(toolkit::ReadInteger("32767").value, 32767);
  EXPECT_EQ(toolkit::ReadInteger("-32768").value, -32768);
  EXPECT_NE(toolkit::ReadInteger("32768").errorPosition, 0);
  EXPECT_EQ(toolkit::ReadInteger("12.5").errorPosition, 3);
}

}  // namespace
