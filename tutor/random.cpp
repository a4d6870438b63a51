#include "random.h"

#include <cmath>

#include "toolkit/number_format.h"

namespace tutor {
namespace {

// The run-time library's generator: a 32-bit linear congruence; its fraction
// is the seed over 2^32.
double RuntimeFraction(RandomState& state) {
  state.clockSeed = state.clockSeed * 134775813u + 1u;
  return state.clockSeed / 4294967296.0;
}

void InitialiseTable(RandomState& state) {
  int32_t s = state.startingNumber
                  ? *state.startingNumber
                  : static_cast<int32_t>(RuntimeFraction(state) * kRandomModulus);
  int64_t m = static_cast<int64_t>(s) + state.seedFlag;
  // Brought into 0..3,999,999 (a multiple of the modulus gives 0, never the
  // modulus itself, which would let a fraction reach 1).
  m %= kRandomModulus;
  if (m < 0) m += kRandomModulus;
  auto& t = state.table;
  t[55] = static_cast<int32_t>(m);
  int32_t mm = static_cast<int32_t>(m);
  int32_t k = 1;
  for (int i = 1; i <= 54; ++i) {
    int j = (21 * i) % 55;
    t[j] = k;
    k = mm - k;
    if (k < 0) k += kRandomModulus;
    mm = t[j];
  }
  for (int round = 0; round < 4; ++round) {
    for (int i = 1; i <= 55; ++i) {
      t[i] -= t[1 + (i + 30) % 55];
      if (t[i] < 0) t[i] += kRandomModulus;
    }
  }
  state.nextIndex = 0;
  state.nextLagIndex = 31;
  state.seedFlag = 1;
}

}  // namespace

void TakeClockSeed(RandomState& state, const platform::TimeOfDay& time) {
  state.clockSeed = static_cast<uint32_t>(((time.hour * 60 + time.minute) * 60 + time.second) * 100 +
                                          time.hundredths);
}

void InitialiseRandom(RandomState& state) {
  state.seedFlag = -1;
  RandomFraction(state);
  state.seedFlag = 0;
}

void RestartRandom(RandomState& state, int32_t startingNumber, uint32_t runtimeSeed) {
  state.startingNumber = startingNumber;
  state.clockSeed = runtimeSeed;
  InitialiseRandom(state);
}

double RandomFraction(RandomState& state) {
  if (state.seedFlag < 0) InitialiseTable(state);
  if (++state.nextIndex == 56) state.nextIndex = 1;
  if (++state.nextLagIndex == 56) state.nextLagIndex = 1;
  int32_t v = state.table[state.nextIndex] - state.table[state.nextLagIndex];
  if (v < 0) v += kRandomModulus;
  state.table[state.nextIndex] = v;
  return v / static_cast<double>(kRandomModulus);
}

double RuntimeShareFraction(RandomState& state) {
  return static_cast<int>(RuntimeFraction(state) * 32767) / 32767.0;
}

double RandomUniform(RandomState& state, double low, double high) {
  return low + RandomFraction(state) * (high - low);
}

double RandomNormal(RandomState& state, double mean, double deviation) {
  double sum = 0;
  for (int k = 0; k < 12; ++k) sum += RandomFraction(state);
  return mean + deviation * (sum - 6);
}

double RandomNormalInRange(RandomState& state, double low, double high, double mean,
                           double deviation) {
  for (;;) {
    double v = RandomNormal(state, mean, deviation);
    if (low <= v && v <= high) return v;
  }
}

double RoundToPlaces(double x, int places) {
  // Whole powers of ten, so that rounding to hundreds gives exact hundreds.
  double scale = 1;
  for (int k = 0; k < (places < 0 ? -places : places); ++k) scale *= 10;
  if (places >= 0) return std::trunc((x + 0.5 / scale) * scale) / scale;
  return std::trunc((x + 0.5 * scale) / scale) * scale;
}

double RoundHalfAway(double x, int places) {
  // To decimals as the screen rounds them, so that a figure computed a hair
  // below a decimal half (an NPV of 269.745) is not shown a cent short.
  if (places >= 0) return toolkit::RoundAsShown(x, places);
  return x < 0 ? -RoundToPlaces(-x, places) : RoundToPlaces(x, places);
}

double RoundThousands(double x) { return x < 1000 ? RoundToPlaces(x, -2) : RoundToPlaces(x, -3); }

double RoundWhole(double x) { return RoundToPlaces(x, 0); }

ValueSlot MakeSlot(double x, int width, int decimals) {
  return {x, toolkit::FormatNumberTrimmed(x, width, decimals).substr(0, 9)};
}

ValueSlot AmountSlot(double x) { return MakeSlot(x, 5, 0); }

ValueSlot RateSlot(double x) { return MakeSlot(x, 6, 2); }

}  // namespace tutor
