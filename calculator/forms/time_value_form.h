// The time value of money form ("Single Payment/Annuity"): the kind of cash
// flow and the value sought are chosen, the other values typed, the result
// computed, shown and on request printed; the form then offers to go back
// to the menu or to re-enter values with the same choices.
#pragma once
#include <string>

#include "calculator/forms/time_value_math.h"

namespace calculator {

struct Calculator;

// Runs the form until MENU or ESC. Returns with choiceKey 27 after an ESC in
// one of its selectors (the menu above closes as well), with 32 otherwise.
void TimeValueForm(Calculator& calc);

// The printed report of one computation, without the heading.
std::string TimeValueReport(const TimeValueState& state, Outcome outcome);

}  // namespace calculator
