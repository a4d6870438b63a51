// Printed reports: the heading every report starts with and the line layout
// the forms share. Reports go to the printer "LPT1" through the platform.
// A printer that is not ready gets a one-line notice on the bottom row, for
// a moment or until a key, and the form goes on.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace calculator {

struct Calculator;

// The textbook and author lines of the title screen and the report heading.
inline constexpr const char* kTextbookTitle = "Textbook of the Financial Management Course, Ed. 6";
inline constexpr const char* kAuthorName = "The TALVOR Courseware Group";

// The notice of a report that could not be printed, and how long it stays
// when no key is pressed.
inline constexpr const char* kPrinterNotReady = "Printer not ready: LPT1.TXT could not be written.";
inline constexpr int kPrinterNoticeMilliseconds = 2000;

// A notice on the bottom row of the work window in the inverse pair, over
// what is there: for `milliseconds` or until a key, which is left for the
// form to read; with `milliseconds` below 0 until a key, which only ends the
// notice. A text wider than the window's 68 columns is wrapped (WrapNotice)
// and takes the rows above the bottom one that it needs, as one block
// centred in the window; one that needs more rows than the window has is
// shown a window at a time, "more" at column 60 of the bottom row, a key
// showing the next (only while a key is awaited). The rows, the cursor and
// the colours are put back afterwards.
void ShowNotice(Calculator& calc, std::string_view text, int milliseconds);

// Printed lines are at most this wide.
inline constexpr size_t kReportColumns = 80;

// `text` in lines of at most `width` characters, broken after the ", " of a
// list (else at a blank, else at the width): the lines after the first start
// below the list's first item (after the first ": " of the text, where that
// leaves half the width). One line when the text fits.
std::vector<std::string> WrapNotice(std::string_view text, size_t width);

// The heading of every report: 2 empty lines, the textbook line, the program
// line, the author line, 3 empty lines.
std::string ReportHeading();
// A whole report, the heading and `body`, sent to the printer in one piece:
// it is printed whole or not at all, with one notice when it is not.
void PrintReport(Calculator& calc, std::string_view body);

// Report lines of inputs and results: 12 spaces, the label, spaces up to
// column 51, then "$" and the value in 12 columns with 2 places (money), or a
// space, the value and " %" (percentages).
std::string ReportMoneyLine(std::string_view label, double value);
std::string ReportPercentLine(std::string_view label, double value);

// A report's text, built line by line.
class ReportText {
 public:
  // `text` and its line end, then `emptiesAfter` empty lines.
  void Line(std::string_view text, int emptiesAfter = 0) {
    text_.append(text);
    text_.append(1 + emptiesAfter, '\n');
  }
  void Empty(int count) { text_.append(count, '\n'); }
  // A notice after `indent`, wrapped so that no line is wider than the page.
  void Notice(std::string_view indent, std::string_view text) {
    for (const std::string& line : WrapNotice(text, kReportColumns - indent.size())) {
      text_.append(indent);
      Line(line);
    }
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace calculator
