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
  const int attentionColumn = screen.attentionColumn(), attentionRow = screen.attentionRow();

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
  screen.SetAttention(start, row);
  if (milliseconds < 0) ReadKey(calc);
  else calc.platform.WaitForKey(milliseconds);

  for (int col = 1; col <= platform::kScreenColumns; ++col) screen.Put(col, row, saved[col - 1]);
  screen.SetAttribute(attribute);
  screen.SetCursorAbsolute(cursorColumn, cursorRow);
  screen.SetCursorVisible(cursorVisible);
  screen.SetAttention(attentionColumn, attentionRow);
}

std::string ReportHeading() {
  ReportText heading;
  heading.Empty(2);
  heading.Line(std::string(21, ' ') + kTextbookTitle);
  heading.Line("                          The Talvor Disk - version 6.0");
  heading.Line(std::string(31, ' ') + kAuthorName, 3);
  return heading.Text();
}

void PrintReport(Calculator& calc, std::string_view body) {
  if (!calc.platform.PrintText(ReportHeading() + std::string(body)))
    ShowNotice(calc, kPrinterNotReady, kPrinterNoticeMilliseconds);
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
