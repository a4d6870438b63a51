#include "practice_record.h"

#include <cstdio>

#include "toolkit/number_format.h"

namespace tutor {
namespace {

// A figure of the result panel without its leading blanks: FormatNumber(x, 9, 2).
std::string Shown(double x) { return toolkit::FormatNumberTrimmed(x, 9, 2); }

// A whole number with leading zeros to `width` digits.
std::string Digits(int n, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, n);
  return text;
}

}  // namespace

std::string CsvField(std::string_view text) {
  bool quote = !text.empty() && (text.front() == ' ' || text.back() == ' ');
  for (char c : text)
    if (c == ',' || c == '"' || c == '\r' || c == '\n') quote = true;
  if (!quote) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(fields[i]);
  }
  return line;
}

std::string DataText(const platform::Screen& screen, int firstRow, int lastRow) {
  std::string data;
  for (int row = firstRow; row <= lastRow; ++row) {
    std::string text;
    bool blank = false;
    for (char c : screen.RowText(row)) {
      if (c == ' ') {
        blank = true;
        continue;
      }
      if (blank && !text.empty()) text += ' ';
      blank = false;
      text += c;
    }
    if (text.empty()) continue;
    if (!data.empty()) data += " | ";
    data += text;
  }
  return data;
}

void BeginRecordedProblem(PracticeRecord& record, std::string_view title) {
  record.title = std::string(title);
  record.data.clear();
  record.answered = false;
  record.answer.clear();
  record.solution.clear();
  record.table.clear();
}

void NoteQuestionScreen(PracticeRecord& record, const platform::Screen& screen, int firstRow,
                        int lastRow) {
  if (record.output == nullptr) return;
  record.data = DataText(screen, firstRow, lastRow);
}

void NoteResults(PracticeRecord& record, double answer, double calculatorSolution) {
  record.answered = true;
  record.answer = Shown(answer);
  record.solution = Shown(calculatorSolution);
}

void NoteTableSolution(PracticeRecord& record, double tableSolution) {
  record.table = Shown(tableSolution);
}

std::string RecordLine(const PracticeRecord& record, const platform::TimeOfDay& now) {
  std::string date = Digits(now.year, 4) + "-" + Digits(now.month, 2) + "-" + Digits(now.day, 2);
  std::string time = Digits(now.hour, 2) + ":" + Digits(now.minute, 2) + ":" + Digits(now.second, 2);
  std::string result(kResultLeft);
  if (record.answered) result = record.answer == record.solution ? kResultEqual : kResultNotEqual;
  return CsvLine({date, time, record.seedText, record.title, record.data, record.answer,
                  record.solution, record.table, result});
}

}  // namespace tutor
