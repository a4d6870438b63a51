#include "form_entry.h"

#include <cmath>

#include "calculator/calculator.h"
#include "calculator/console.h"
#include "calculator/real_format.h"
#include "calculator/report.h"

namespace calculator {

double ReadAcceptedNumber(Calculator& calc, int column, int row, bool (*accept)(double)) {
  for (;;) {
    calc.input.inputColumn = column;
    calc.input.inputRow = row;
    double v = ReadNumber(calc);
    if (accept(v)) return v;
    NormalColours(calc);
    WriteAt(calc, 60, row, "Invalid");
    InverseColours(calc);
  }
}

bool RateAboveMinus100(double percent) { return percent > -100; }
bool AboveZero(double value) { return value > 0; }

bool ChooseBetween(Calculator& calc, int row, const TwoOptions& o, bool& firstSelected) {
  for (;;) {
    if (firstSelected) InverseColours(calc);
    else NormalColours(calc);
    WriteAt(calc, o.firstColumn, row, firstSelected ? o.firstSelected : o.firstPlain);
    if (firstSelected) NormalColours(calc);
    else InverseColours(calc);
    WriteAt(calc, o.secondColumn, row, firstSelected ? o.secondPlain : o.secondSelected);
    NormalColours(calc);
    MarkAttention(calc, firstSelected ? o.firstColumn : o.secondColumn, row);
    Key key = ReadKey(calc);
    if (key.extended) {
      firstSelected = !firstSelected;
    } else if (key.value == platform::ascii::Enter || key.value == platform::ascii::Esc) {
      calc.choices.choiceKey = key.value;
      return key.value == platform::ascii::Enter;
    }
  }
}

void WriteTexts(Calculator& calc, std::initializer_list<PlacedText> texts) {
  for (const PlacedText& t : texts) WriteAt(calc, t.column, t.row, t.text);
}

std::string ValueOrWord(Outcome outcome, double value, int width) {
  return outcome == Outcome::Ok ? FormatReal(value, width, 2) : RightAlign(OutcomeWord(outcome), width);
}

std::string FieldValueOrWord(Outcome outcome, double value, int width) {
  return outcome == Outcome::Ok ? FormatRealToFit(value, width, 2) : RightAlign(OutcomeWord(outcome), width);
}

std::string MoneyLineOrWord(std::string label, Outcome outcome, double value) {
  if (outcome != Outcome::Ok) label.back() = ' ';
  return label + ValueOrWord(outcome, value, 12);
}

void PrintOnRequest(Calculator& calc, const std::string& report) {
  ChoosePrint(calc);
  if (calc.choices.printChosen) PrintReport(calc, report);
}

void PrintOnRequestAndClose(Calculator& calc, const std::string& report) {
  PrintOnRequest(calc, report);
  RestoreFormScreen(calc);
}

std::string SeveralRatesLine(const std::vector<double>& ratesPercent) {
  if (ratesPercent.size() < 2) return {};
  std::string line = "Several rates fit: ";
  for (size_t i = 0; i < ratesPercent.size(); ++i)
    line += (i > 0 ? ", " : "") + FormatReal(ratesPercent[i], 0, 2) + " %";
  return line;
}

namespace {

bool CountInTable(double v) { return std::trunc(v) >= 1 && std::trunc(v) <= kMaxPeriods; }

}  // namespace

int ReadPeriodCount(Calculator& calc, int row, int blankWidth, int showWidth) {
  InverseColours(calc);
  WriteAt(calc, 45, row, std::string(blankWidth, ' '));
  const double whole = std::trunc(ReadAcceptedNumber(calc, 45, row, CountInTable));
  WriteAt(calc, 45, row, FormatReal(whole, showWidth, 0));
  return static_cast<int>(whole);
}

void ReadFlowGrid(Calculator& calc, int count, double* flows) {
  int c = 1;
  int r = 13;
  for (int p = 1; p <= count; ++p) {
    NormalColours(calc);
    WriteAt(calc, c, r, FormatReal(p, 3, 0) + ":");
    InverseColours(calc);
    WriteAt(calc, c + 5, r, std::string(12, ' '));
    calc.input.inputColumn = c + 5;
    calc.input.inputRow = r;
    flows[p - 1] = ReadNumber(calc);
    WriteAt(calc, c + 4, r, "$" + FormatRealToFit(flows[p - 1], 10, 2));
    NormalColours(calc);
    ++r;
    if (r == 18) {
      c += 17;
      r = 13;
    }
    if (c > 60) c = 1;
  }
}

}  // namespace calculator
