// The practice record: one CSV line (RFC 4180) for every problem a student
// finishes or leaves, with the figures as the screens showed them, so that a
// spreadsheet opens the file a student hands in.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "practice/record_file.h"

namespace tutor {

// The header line of a new record, and the result words of the last column.
inline constexpr std::string_view kRecordHeader =
    "Date,Time,Seed,Problem,Data,Answer,Calculator solution,Table solution,Result";
inline constexpr std::string_view kResultEqual = "equal";
inline constexpr std::string_view kResultNotEqual = "not equal";
inline constexpr std::string_view kResultLeft = "left with ESC";

struct PracticeRecord {
  // Where the lines go; none: no record is kept and nothing is noted.
  platform::RecordOutput* output = nullptr;
  // The seed column: the problem set's seed, or "clock".
  std::string seedText = "clock";
  // The running problem as shown: its menu title, its data rows and question
  // at the answer prompt, and the result panel's figures (empty until shown).
  std::string title;
  std::string data;
  bool answered = false;
  std::string answer;
  std::string solution;
  std::string table;
};

// One field as RFC 4180 writes it: in double quotes, with its quotes doubled,
// when it holds a comma, a quote, a line break or blanks at either end.
std::string CsvField(std::string_view text);
// Fields joined by commas (no line end).
std::string CsvLine(const std::vector<std::string>& fields);

// Screen rows as one data field: each non-blank row with its blanks run
// together, the rows joined by " | ".
std::string DataText(const platform::Screen& screen, int firstRow, int lastRow);

// The notes of one problem run.
void BeginRecordedProblem(PracticeRecord& record, std::string_view title);
void NoteQuestionScreen(PracticeRecord& record, const platform::Screen& screen, int firstRow,
                        int lastRow);
// The answer and the calculator solution as the result panel shows them.
void NoteResults(PracticeRecord& record, double answer, double calculatorSolution);
// The 3 place table solution as the result panel shows it.
void NoteTableSolution(PracticeRecord& record, double tableSolution);

// The record line of the problem noted, finished at `now`.
std::string RecordLine(const PracticeRecord& record, const platform::TimeOfDay& now);

}  // namespace tutor
