// The pop-up screen calculator (F2): four functions, a power key and one
// memory, drawn over the left part of the screen. Its accumulator, display,
// pending operator and memory live in CalculatorState for the program run.
#pragma once
#include <string>

#include "toolkit/toolkit.h"

namespace toolkit {

// Clears the kept state, as at program start.
void ResetCalculator(CalculatorState& state);
// Draws the calculator picture at columns 1-20, rows 7-24.
void DrawCalculator(Toolkit& tk);
// Runs the calculator's key loop until ESC.
void RunScreenCalculator(Toolkit& tk);
// Text of a result: at most 6 decimals, trailing zeros dropped, point kept.
std::string FormatCalcResult(double result);

}  // namespace toolkit
