// Entry helpers of the stream and valuation forms: a number read until it is
// within its bounds, a selector between two options, the number of periods of
// a stream and the grid its cash flows are typed in.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "calculator/forms/outcome.h"

namespace calculator {

struct Calculator;

// Reads numbers at (column, row) until `accept` takes one. A number it refuses
// shows "Invalid" at column 60 of the row, like a word that is not a number,
// and is asked again.
double ReadAcceptedNumber(Calculator& calc, int column, int row, bool (*accept)(double));

// Bounds that forms share: a rate above -100 % (the base 1 + rate of a power
// must stay above 0), an amount above 0.
bool RateAboveMinus100(double percent);
bool AboveZero(double value);

// Two options on one row: the selected one in capitals in the inverse pair,
// the other in lower case in the normal pair. Any extended key toggles, Enter
// confirms (choiceKey 13). ESC returns false with choiceKey 27.
struct TwoOptions {
  int firstColumn;
  std::string firstPlain, firstSelected;
  int secondColumn;
  std::string secondPlain, secondSelected;
};
bool ChooseBetween(Calculator& calc, int row, const TwoOptions& options, bool& firstSelected);

// Texts at their places (column, row) in the current colours: headings and labels.
struct PlacedText {
  int column;
  int row;
  const char* text;
};
void WriteTexts(Calculator& calc, std::initializer_list<PlacedText> texts);

// A result in `width` columns with 2 places, or the outcome's word
// right-aligned in its place when it is not Ok.
std::string ValueOrWord(Outcome outcome, double value, int width);
// The same in a field on the screen, never wider than `width`.
std::string FieldValueOrWord(Outcome outcome, double value, int width);
// A report line whose label ends in "$" and its value in 12 columns; a word
// in place of the value drops the "$".
std::string MoneyLineOrWord(std::string label, Outcome outcome, double value);

// The bar MENU / PRINT and, on PRINT, the report: the heading, then `report`.
void PrintOnRequest(Calculator& calc, const std::string& report);
// The end of a form: PrintOnRequest, then the menu screen put back.
void PrintOnRequestAndClose(Calculator& calc, const std::string& report);

// The line a rate search adds on the notice row and in its report when more
// than one rate fits: "Several rates fit: 10.00 %, 20.00 %, 30.00 %", every
// rate, wrapped where it is shown (WrapNotice). Empty for one rate or none.
std::string SeveralRatesLine(const std::vector<double>& ratesPercent);

// Room of the cash flow table of a stream.
inline constexpr int kMaxPeriods = 100;

// The number of periods of a stream at (45, row): the field blanked with
// `blankWidth` spaces, the whole part of the typed value kept and shown
// right-aligned in `showWidth` columns. A stream holds 1 to 100 flows: any
// other count is refused with "Invalid".
int ReadPeriodCount(Calculator& calc, int row, int blankWidth, int showWidth);

// The cash flows of periods 1..count typed in the grid that starts at work
// window row 13: five rows to a column, columns 17 apart at 1, 18, 35 and 52,
// period 21 back at period 1's place. Each place shows the period number in
// three columns and ":" in the normal pair, then "$" and the value, 10 wide
// with 2 places, in the inverse pair.
void ReadFlowGrid(Calculator& calc, int count, double* flows);

}  // namespace calculator
