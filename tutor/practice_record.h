// The practice record: one CSV line (RFC 4180) for every problem a student
// finishes or leaves, in the layout of practice/record_layout.h, with the
// figures as the screens showed them and the result graded
// (practice_grade.h), so that a spreadsheet opens the file a student hands in
// and a teacher can grade from it.
#pragma once
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/record_output.h"
#include "practice/practice_options.h"
#include "practice/record_layout.h"

namespace tutor {

struct PracticeRecord {
  // Where the lines go; none: no record is kept and nothing is noted.
  platform::RecordOutput* output = nullptr;
  // The Student and Seed columns (the problem set's seed, or "clock") and
  // the relative tolerance of a "close" result, in percent.
  std::string student;
  std::string seedText = std::string(practice::kClockSeed);
  double tolerancePercent = practice::kDefaultTolerancePercent;
  // The running problem as shown: its menu title and number within its
  // kind, its data rows and question at the answer prompt, and the result
  // panel's figures (empty until shown) with the exact solution.
  std::string title;
  int number = 0;
  std::string data;
  bool answered = false;
  std::string answer;
  std::string solution;
  std::string table;
  double exactSolution = NAN;
};

// One field as RFC 4180 writes it: in double quotes, with its quotes doubled,
// when it holds a comma, a quote, a line break or blanks at either end.
std::string CsvField(std::string_view text);
// Fields joined by commas (no line end).
std::string CsvLine(const std::vector<std::string>& fields);

// A screen character (code page 437) as plain ASCII: rules and box lines as
// '-', '=', '|' and '+', the field's fill dot as '.', others as '?'.
char AsciiOf(uint8_t character);
// Screen rows as one data field in plain ASCII: each non-blank row with its
// blanks run together, the rows joined by " | ".
std::string DataText(const platform::Screen& screen, int firstRow, int lastRow);

// A moment as the Date and time column writes it: ISO 8601 local time with
// its UTC offset, "2027-01-02T14:03:05+01:00".
std::string IsoDateTime(const platform::TimeOfDay& now);

// The notes of one problem run: its title and its number within its kind.
void BeginRecordedProblem(PracticeRecord& record, std::string_view title, int number);
void NoteQuestionScreen(PracticeRecord& record, const platform::Screen& screen, int firstRow,
                        int lastRow);
// The answer and the calculator solution as the result panel shows them,
// and the exact solution.
void NoteResults(PracticeRecord& record, double answer, double calculatorSolution,
                 double exactSolution);
// The 3 place table solution as the result panel shows it.
void NoteTableSolution(PracticeRecord& record, double tableSolution);

// The record line's fields of the problem noted, finished at `now`, in the
// order of the header.
std::vector<std::string> RecordFields(const PracticeRecord& record, const platform::TimeOfDay& now);
// The same as one CSV line.
std::string RecordLine(const PracticeRecord& record, const platform::TimeOfDay& now);

}  // namespace tutor
