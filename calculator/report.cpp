#include "report.h"

#include "calculator/calculator.h"
#include "calculator/real_format.h"

namespace calculator {

void PrintText(Calculator& calc, std::string_view text) { calc.platform.PrintText(text); }

void PrintLine(Calculator& calc, std::string_view text) {
  std::string line(text);
  line += '\n';
  calc.platform.PrintText(line);
}

void PrintEmptyLines(Calculator& calc, int count) {
  if (count > 0) calc.platform.PrintText(std::string(count, '\n'));
}

void PrintHeader(Calculator& calc) {
  PrintEmptyLines(calc, 2);
  PrintLine(calc, std::string(21, ' ') + kTextbookTitle);
  PrintLine(calc, "                          The Talvor Disk - version 6.0");
  PrintLine(calc, std::string(31, ' ') + kAuthorName);
  PrintEmptyLines(calc, 3);
}

namespace {

std::string LabelUpToColumn51(std::string_view label) {
  std::string line = std::string(12, ' ') + std::string(label);
  if (line.size() < 50) line.append(50 - line.size(), ' ');
  return line;
}

}  // namespace

std::string ReportMoneyLine(std::string_view label, double value) {
  return LabelUpToColumn51(label) + "$" + FormatReal(value, 12, 2);
}

std::string ReportPercentLine(std::string_view label, double value) {
  return LabelUpToColumn51(label) + " " + FormatReal(value, 12, 2) + " %";
}

}  // namespace calculator
