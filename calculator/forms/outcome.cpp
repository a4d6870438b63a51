/*
 * Gives the fixed word for each failed outcome, and an empty string for Ok.
 */
#include "outcome.h"

namespace calculator {

const char* OutcomeWord(Outcome outcome) {
  switch (outcome) {
    case Outcome::Undefined: return "Undefined";
    case Outcome::Overflow: return "Overflow";
    case Outcome::NotFound: return "Not found";
    default: return "";
  }
}

}  // namespace calculator
