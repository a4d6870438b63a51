#include "report.h"

#include <algorithm>

#include "calculator/calculator.h"
#include "calculator/colours.h"
#include "calculator/console.h"
#include "calculator/real_format.h"

namespace calculator {

std::vector<std::string> WrapNotice(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  if (width == 0) width = 1;
  const size_t colon = text.find(": ");
  const size_t hanging = colon != std::string_view::npos && colon + 2 <= width / 2 ? colon + 2 : 0;
  std::string line(text);
  while (line.size() > width) {
    // The last ", " whose comma still fits, past the indent of the line.
    const size_t from = lines.empty() ? 0 : hanging;
    size_t cut = std::string::npos;
    for (size_t at = line.find(", ", from); at != std::string::npos && at + 1 <= width; at = line.find(", ", at + 1))
      cut = at;
    // Else the last blank that fits, else the width.
    size_t blank = std::string::npos;
    if (cut == std::string::npos)
      for (size_t at = line.find(' ', from); at != std::string::npos && at <= width; at = line.find(' ', at + 1))
        if (at > from) blank = at;
    std::string rest;
    if (cut != std::string::npos) {
      rest = line.substr(cut + 2);
      line.erase(cut + 1);
    } else if (blank != std::string::npos) {
      rest = line.substr(blank + 1);
      line.erase(blank);
    } else {
      rest = line.substr(width);
      line.erase(width);
    }
    lines.push_back(line);
    line = std::string(hanging, ' ') + rest;
  }
  lines.push_back(line);
  return lines;
}

void ShowNotice(Calculator& calc, std::string_view text, int milliseconds) {
  platform::Screen& screen = calc.screen;
  const int bottom = platform::kScreenRows;
  const int left = 7, right = 74;
  const int width = right - left + 1;
  const int windowRows = bottom - 6;
  const std::vector<std::string> lines = WrapNotice(text, static_cast<size_t>(width));
  const int count = static_cast<int>(lines.size());
  // One window at a time, its bottom row saying "more" while more follow.
  const int perPage = count <= windowRows ? count : windowRows - 1;
  const int rows = count <= windowRows ? count : windowRows;
  size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  const int start = left + (width - static_cast<int>(longest)) / 2;

  std::vector<platform::Cell> saved;
  for (int row = bottom - rows + 1; row <= bottom; ++row)
    for (int col = 1; col <= platform::kScreenColumns; ++col) saved.push_back(screen.At(col, row));
  const uint8_t attribute = screen.attribute();
  const int cursorColumn = screen.cursorColumn(), cursorRow = screen.cursorRow();
  const bool cursorVisible = screen.cursorVisible();
  const int attentionColumn = screen.attentionColumn(), attentionRow = screen.attentionRow();

  InverseColours(calc);
  const uint8_t notice = screen.attribute();
  screen.SetCursorVisible(false);
  for (int first = 0; first < count; first += perPage) {
    const int shown = std::min(perPage, count - first);
    const bool more = first + shown < count;
    const int pageRows = more ? shown + 1 : shown;
    for (int r = 0; r < rows; ++r) {
      const int row = bottom - rows + 1 + r;
      // The page's rows end on the bottom row; rows above them keep the notice's fill.
      const int k = r - (rows - pageRows);
      const std::string line = k >= 0 && k < shown ? lines[static_cast<size_t>(first + k)]
                               : more && k == shown ? std::string(static_cast<size_t>(60 - 1 + left - start), ' ') + "more"
                                                    : std::string();
      for (int col = left; col <= right; ++col) {
        const int i = col - start;
        const char c = i >= 0 && i < static_cast<int>(line.size()) ? line[static_cast<size_t>(i)] : ' ';
        screen.Put(col, row, {static_cast<uint8_t>(c), notice});
      }
    }
    screen.SetAttention(start, bottom - pageRows + 1);
    if (milliseconds >= 0) {
      calc.platform.WaitForKey(milliseconds);
      break;
    }
    ReadKey(calc);
  }

  size_t at = 0;
  for (int row = bottom - rows + 1; row <= bottom; ++row)
    for (int col = 1; col <= platform::kScreenColumns; ++col) screen.Put(col, row, saved[at++]);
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
