// The ratio analysis forms: the all-ratios form, which takes a firm's
// statement figures on three pages and shows and prints every ratio, and
// the single-ratio forms, which ask only for the figures of one ratio.
#pragma once
#include <string>

#include "calculator/forms/ratio_math.h"

namespace calculator {

struct Calculator;

// Ratio numbers: 1 all ratios, 2 to 20 one ratio each, in the order of the
// Individual Ratios menu.
inline constexpr int kAllRatios = 1;
inline constexpr int kFirstSingleRatio = 2;
inline constexpr int kLastSingleRatio = 20;

// The one entry of the ratio forms: saves the screen, opens the work area
// with the ratio analysis heading (numbers above 5 draw the title screen
// again first), runs the form of `ratioNumber` and puts the screen back.
// Other numbers open and close the work area and do nothing else.
void RatioAnalysisForm(Calculator& calc, int ratioNumber);

// The all-ratios form, in the open work area under the heading. Returns
// with choiceKey 32 after an ESC at a choice bar or at "more".
void AllRatiosForm(Calculator& calc);

// The printed reports, without the heading every report starts with.
std::string AllRatiosReport(const RatioFigures& figures);
std::string SingleRatioReport(int ratioNumber, const RatioFigures& figures);

}  // namespace calculator
