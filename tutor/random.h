// The tutor's pseudo-random generator: a subtractive lagged generator over a
// 55-entry table with modulus 4,000,000, seeded from the clock, and the ways
// the problem kinds draw from it and round what they drew.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace tutor {

struct RandomState {
  // Negative: the next draw (re)initialises the table; set to 1 after that.
  int seedFlag = 0;
  // The lagged values, indexed 1..55 (entry 0 unused).
  std::array<int32_t, 56> table{};
  int nextIndex = 0;
  int nextLagIndex = 31;
  // The run-time library's own generator, seeded from the time of day; it
  // gives the starting number of the table.
  uint32_t clockSeed = 0;
  // When set (tests), the starting number used in place of the clock's.
  std::optional<int32_t> startingNumber;
};

constexpr int32_t kRandomModulus = 4000000;

// Takes the clock seed from the time of day (start-up).
void TakeClockSeed(RandomState& state, const platform::TimeOfDay& time);
// Start-up initialisation: seed flag -1, one draw that is not used, seed flag 0.
void InitialiseRandom(RandomState& state);

// Starts the generator afresh as start-up does, from `startingNumber` in
// place of the clock's and with the run-time library's generator (the
// second fraction) at `runtimeSeed` (a problem set's problem, problem_seed.h).
void RestartRandom(RandomState& state, int32_t startingNumber, uint32_t runtimeSeed);

// A real in [0, 1), a multiple of 1/4,000,000.
double RandomFraction(RandomState& state);
// A second fraction from the run-time library's generator (clockSeed): a whole
// number from 0 to 32,766 over 32,767.
double RuntimeShareFraction(RandomState& state);
// low + f * (high - low).
double RandomUniform(RandomState& state, double low, double high);
// mean + deviation * (sum of twelve fractions - 6).
double RandomNormal(RandomState& state, double mean, double deviation);
// RandomNormal drawn again until low <= value <= high.
double RandomNormalInRange(RandomState& state, double low, double high, double mean,
                           double deviation);

// Half up to `places` decimals by adding half a unit and truncating towards
// zero; negative places round to tens, hundreds, thousands.
double RoundToPlaces(double x, int places);
// RoundToPlaces of the magnitude with the sign put back: halves round away
// from zero, and a negative number is not moved a unit towards zero. To
// decimals (places >= 0) it rounds as FormatNumber does, so that a decimal
// half computed a hair below itself still rounds up.
double RoundHalfAway(double x, int places);
// Hundreds below 1000, thousands from 1000 on.
double RoundThousands(double x);
double RoundWhole(double x);

// A drawn input: the real the problem computes with and the text it shows.
struct ValueSlot {
  double value = 0;
  std::string text;
};
// The slot of an amount: FormatNumberTrimmed(x, 5, 0), at most 9 characters.
ValueSlot AmountSlot(double x);
// The slot of a rate: FormatNumberTrimmed(x, 6, 2).
ValueSlot RateSlot(double x);
// Any other input, shown with its own width and decimals (at most 9 characters).
ValueSlot MakeSlot(double x, int width, int decimals);

}  // namespace tutor
