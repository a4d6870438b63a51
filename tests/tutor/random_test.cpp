/*
 * Checks the tutor's random numbers by running a second generator, written with doubles, beside
 * the integer one and comparing the two draw by draw. Other tests pin down repeatability, the
 * strict upper limits of the uniform and normal draws, and the rounding and slot text helpers. The
 * random states are local to each test, so the order of the tests does not matter.
 */
#include "tutor/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using tutor::RandomState;

// A plain transcription of the generator over reals with 1-based tables,
// used to check the module's integer version draw by draw.
struct Reference {
  double table[56] = {};
  int next = 0, lag = 31;
  explicit Reference(double s) {
    double m = s - 1;  // the seed flag is -1 at start-up
    // A positive m is reduced modulo 4000000. Zero or less is folded to the top, so start 0 gives
    // 3999999 and start 1 gives 4000000 itself.
    if (m > 0) m -= 4000000 * std::trunc(m / 4000000);
    else m = 4000000 - std::fabs(m) + 4000000 * std::trunc(std::fabs(m) / 4000000);
    table[55] = m;
    double k = 1;
    for (int i = 1; i <= 54; ++i) {
      // 21 and 55 share no factor, so i from 1 to 54 reaches each index below 55 once: 21, 42, 8
      // and so on. Entry 55 already holds m.
      int j = (21 * i) % 55;
      table[j] = k;
      k = m - k;
      if (k < 0) k += 4000000;
      m = table[j];
    }
    for (int r = 0; r < 4; ++r)
      for (int i = 1; i <= 55; ++i) {
        table[i] -= table[1 + (i + 30) % 55];
        if (table[i] < 0) table[i] += 4000000;
      }
  }
  // lag runs 31 places ahead of next and both wrap from 55 to 1, so the first draw is table[1] -
  // table[32]. The difference replaces the entry at next and so feeds later draws.
  double Next() {
    if (++next == 56) next = 1;
    if (++lag == 56) lag = 1;
    double v = table[next] - table[lag];
    if (v < 0) v += 4000000;
    table[next] = v;
    return v * 0.00000025;
  }
};

RandomState Seeded(int start) {
  RandomState s;
  s.startingNumber = start;
  tutor::InitialiseRandom(s);
  return s;
}

TEST(Random, FollowsTheSubtractiveTableFromAFixedStartingNumber) {
  for (int start : {0, 1, 2, 12345, 1999999, 3999999}) {
    RandomState s = Seeded(start);
    EXPECT_EQ(s.seedFlag, 0);
    Reference ref(start);
    ref.Next();  // the start-up draw that is not used
    for (int k = 0; k < 500; ++k) {
      double f = tutor::RandomFraction(s);
      ASSERT_NEAR(f, ref.Next(), 1e-12) << "start " << start << " draw " << k;
      ASSERT_GE(f, 0.0);
      ASSERT_LT(f, 1.0);
      ASSERT_NEAR(f * 4000000, std::round(f * 4000000), 1e-6);
    }
  }
}

TEST(Random, SameStartingNumberSameSequenceOtherNumberOther) {
  RandomState a = Seeded(777), b = Seeded(777), c = Seeded(778);
  std::vector<double> sa, sb, sc;
  for (int k = 0; k < 50; ++k) {
    sa.push_back(tutor::RandomFraction(a));
    sb.push_back(tutor::RandomFraction(b));
    sc.push_back(tutor::RandomFraction(c));
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);
}

TEST(Random, ClockSeedDecidesTheSequence) {
  RandomState a, b;
  tutor::TakeClockSeed(a, {10, 15, 30, 12});
  tutor::TakeClockSeed(b, {10, 15, 30, 13});
  tutor::InitialiseRandom(a);
  tutor::InitialiseRandom(b);
  EXPECT_NE(tutor::RandomFraction(a), tutor::RandomFraction(b));
}

// A starting number of 1 makes the seed a multiple of the modulus: the table
// still holds values below the modulus only.
TEST(Random, StartingNumberOneKeepsTheTableInRange) {
  RandomState s = Seeded(1);
  for (int i = 1; i <= 55; ++i) EXPECT_LT(s.table[i], tutor::kRandomModulus);
  for (int k = 0; k < 2000; ++k) ASSERT_LT(tutor::RandomFraction(s), 1.0);
}

// The largest fraction the generator can give, forced through the table.
RandomState Largest(int draws) {
  // Each forced draw takes 3999999 - 0, which gives 0.99999975. The two blocks, from 1 and from
  // 32, must not overlap or pass entry 55, so draws can be 24 at most.
  RandomState s;
  s.seedFlag = 1;
  for (int i = 1; i <= draws; ++i) {
    s.table[i] = tutor::kRandomModulus - 1;
    s.table[31 + i] = 0;
  }
  return s;
}

TEST(Random, UniformNeverReachesItsTop) {
  RandomState top = Largest(1);
  // 100 + 49900 * 0.99999975 = 49999.987525, inside the narrow gap tested below.
  double v = tutor::RandomUniform(top, 100, 50000);
  EXPECT_LT(v, 50000);
  EXPECT_GT(v, 49999.9);
  RandomState s = Seeded(4242);
  for (int k = 0; k < 20000; ++k) {
    double u = tutor::RandomUniform(s, 100, 50000);
    ASSERT_GE(u, 100);
    ASSERT_LT(u, 50000);
  }
}

TEST(Random, NormalStaysWithinSixDeviations) {
  RandomState top = Largest(12);
  // Twelve fractions of 0.99999975 sum to 11.999997; less 6 and times the deviation 2, that puts
  // the value at 21.999994.
  double v = tutor::RandomNormal(top, 10, 2);
  EXPECT_LT(v, 22);
  EXPECT_GT(v, 21.99);
  RandomState s = Seeded(99);
  for (int k = 0; k < 5000; ++k) {
    double n = tutor::RandomNormal(s, 10, 2);
    ASSERT_GE(n, -2);
    ASSERT_LT(n, 22);
  }
  for (int k = 0; k < 2000; ++k) {
    double n = tutor::RandomNormalInRange(s, 5, 12, 8, 1);
    ASSERT_GE(n, 5);
    ASSERT_LE(n, 12);
  }
}

TEST(Random, RoundToPlaces) {
  struct Case { double x; int places; double expected; };
  const Case cases[] = {
      {1234.5, 0, 1235}, {1234.49, 0, 1234}, {1249, -2, 1200}, {1250, -2, 1300},
      {7.125, 2, 7.13},  {7.124, 2, 7.12},   {1499, -3, 1000}, {1500, -3, 2000},
      {0.69314, 2, 0.69}, {12.345, 1, 12.3},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(tutor::RoundToPlaces(c.x, c.places), c.expected) << c.x << " " << c.places;
}

TEST(Random, ThousandsRoundingAndSlotTexts) {
  EXPECT_EQ(tutor::RoundThousands(999.4), 1000);
  EXPECT_EQ(tutor::RoundThousands(1499), 1000);
  // 949 would be 1000 if rounded to thousands: amounts this small go to the nearest hundred.
  EXPECT_EQ(tutor::RoundThousands(949), 900);
  EXPECT_EQ(tutor::RoundThousands(2500), 3000);
  EXPECT_EQ(tutor::RoundWhole(7.5), 8);
  EXPECT_EQ(tutor::AmountSlot(12345).text, "12345");
  EXPECT_EQ(tutor::AmountSlot(12345).value, 12345);
  EXPECT_EQ(tutor::RateSlot(7.5).text, "7.50");
  // With two decimals the number needs ten characters, so the text is held to 9.
  EXPECT_EQ(tutor::MakeSlot(1234567.891, 12, 2).text.size(), 9u);
}

}  // namespace
