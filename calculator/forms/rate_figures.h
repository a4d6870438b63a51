// The figures a rate found by a search is shown with, and whether the search
// knows its rate to their last place.
#pragma once
#include <functional>

namespace calculator {

// A rate (percent) is shown in its field, 10 columns with 2 places (the
// exponent form where the plain one is wider), and in the report, 12 columns
// with 2 places (the exponent form from 1E12 on). It is known to the places
// shown when, for both figures, `signAt` (the sign of the value searched less
// its target, at a rate in percent) is 0 at, or differs between, the rates
// half a unit of the last place below and above the figure: the rate sought
// lies within the figure's rounding. `signAt` gives -1, 0 or 1, and any other
// number where the value is not a number. False for a rate that is not finite.
bool KnownToPlacesShown(const std::function<int(double)>& signAt, double percent);

// True when two rates (percent) show the same figures in the field and in
// the report: a rate bracketed between them is known to the places shown.
bool SameFiguresShown(double percentA, double percentB);

}  // namespace calculator
