// How a form's computation went, shared by every form: a result, or the word
// shown and printed in its place.
#pragma once

namespace calculator {

enum class Outcome {
  Ok,
  Undefined,  // a formula's bounds not met: division by zero, log or power of a non-positive number
  Overflow,   // the result is beyond the number range
  NotFound,   // the rate iteration did not settle on a rate
};

// The word shown and printed in place of a result that is not Ok.
const char* OutcomeWord(Outcome outcome);

}  // namespace calculator
