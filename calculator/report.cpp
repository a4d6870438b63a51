#include "report.h"

#include "calculator/calculator.h"
#include "calculator/colours.h"
#include "calculator/console.h"
#include "calculator/real_format.h"

namespace calculator {

void ShowNotice(Calculator& calc, std::string_view text, int milliseconds) {
  platform::Screen& screen = calc.screen;
  const int row = platform::kScreenRows;
  const int left = 7, right = 74;
  platform::Cell saved[platform::kScreenColumns];
  for (int col = 1; col <= platform::kScreenColumns; ++col) saved[col - 1] = screen.At(col, row);
  const uint8_t attribute = screen.attribute();
  const int cursorColumn = screen.cursorColumn(), cursorRow = screen.cursorRow();
  const bool cursorVisible = screen.cursorVisible();

  InverseColours(calc);
  const uint8_t notice = screen.attribute();
  const int width = right - left + 1;
  const int start = left + (width - static_cast<int>(text.size())) / 2;
  for (int col = left; col <= right; ++col) {
    int i = col - start;
    char c = i >= 0 && i < static_cast<int>(text.size()) ? text[static_cast<size_t>(i)] : ' ';
    screen.Put(col, row, {static_cast<uint8_t>(c), notice});
  }
  screen.SetCursorVisible(false);
  if (milliseconds < 0) ReadKey(calc);
  else calc.platform.WaitForKey(milliseconds);

  for (int col = 1; col <= platform::kScreenColumns; ++col) screen.Put(col, row, saved[col - 1]);
  screen.SetAttribute(attribute);
  screen.SetCursorAbsolute(cursorColumn, cursorRow);
  screen.SetCursorVisible(cursorVisible);
}

namespace {

void ShowPrinterNotReady(Calculator& calc) { ShowNotice(calc, kPrinterNotReady, kPrinterNoticeMilliseconds); }

}  // namespace

void PrintText(Calculator& calc, std::string_view text) {
  if (calc.report.failed) return;
  if (calc.platform.PrintText(text)) return;
  calc.report.failed = true;
  ShowPrinterNotReady(calc);
}

void PrintLine(Calculator& calc, std::string_view text) {
  std::string line(text);
  line += '\n';
  PrintText(calc, line);
}

void PrintEmptyLines(Calculator& calc, int count) {
  if (count > 0) PrintText(calc, std::string(count, '\n'));
}

std::string ReportHeading() {
  ReportText heading;
  heading.Empty(2);
  heading.Line(std::string(21, ' ') + kTextbookTitle);
  heading.Line("                          The Talvor Disk - version 6.0");
  heading.Line(std::string(31, ' ') + kAuthorName, 3);
  return heading.Text();
}

void PrintHeader(Calculator& calc) {
  calc.report.failed = false;
  PrintText(calc, ReportHeading());
}

void PrintReport(Calculator& calc, std::string_view body) {
  calc.report.failed = false;
  PrintText(calc, ReportHeading() + std::string(body));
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
