// The mixed stream form: a stream of uneven cash flows, one per period, and
// either an interest rate (the form finds the stream's present value) or a
// present value (the form finds the rate at which the stream is worth it).
#pragma once
#include <array>
#include <string>

#include "calculator/forms/form_entry.h"
#include "calculator/forms/outcome.h"

namespace calculator {

struct Calculator;

struct MixedStreamState {
  bool findPresentValue = true;  // false: the interest rate is sought
  double rate = 0;               // percent per period
  double presentValue = 0;
  int periodCount = 0;           // 1..100
  std::array<double, kMaxPeriods> cashFlow{};
  // The line on the rates found, shown on the notice row and printed below
  // the rate: several rates, or none in the range searched. Usually empty.
  std::string rateNotice;
};

// The notice when no rate is found in the range searched, and when every
// rate gives the value.
inline constexpr const char* kNoStreamRate = "No rate from -100 % to 1,000,000 % gives this value.";
inline constexpr const char* kEveryStreamRate = "Every rate gives this value.";

// Runs the form to its end. Returns with choiceKey 27 after an ESC in its
// "Find ->" selector (the menu above closes as well), with 32 otherwise.
void MixedStreamForm(Calculator& calc);

// The printed report, without the heading.
std::string MixedStreamReport(const MixedStreamState& state, Outcome outcome);

}  // namespace calculator
