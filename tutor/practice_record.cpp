#include "practice_record.h"

#include <cstdio>
#include <cstdlib>

#include "toolkit/number_format.h"
#include "tutor/practice_grade.h"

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

char AsciiOf(uint8_t c) {
  if (c >= 32 && c < 127) return static_cast<char>(c);
  switch (c) {
    case 196:  // ─
      return '-';
    case 205:  // ═
      return '=';
    case 179:  // │
    case 186:  // ║
      return '|';
    case 250:  // · the field's fill
    case 249:
      return '.';
    case 246:  // ÷
      return '/';
    default:
      // The other box lines and corners (179 to 218).
      return c >= 179 && c <= 218 ? '+' : '?';
  }
}

std::string DataText(const platform::Screen& screen, int firstRow, int lastRow) {
  std::string data;
  for (int row = firstRow; row <= lastRow; ++row) {
    std::string text;
    bool blank = false;
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      const uint8_t c = screen.At(column, row).character;
      if (c == ' ' || c == 0 || c == 255) {
        blank = true;
        continue;
      }
      if (blank && !text.empty()) text += ' ';
      blank = false;
      text += AsciiOf(c);
    }
    if (text.empty()) continue;
    if (!data.empty()) data += " | ";
    data += text;
  }
  return data;
}

std::string IsoDateTime(const platform::TimeOfDay& now) {
  const int offset = std::abs(now.utcOffsetMinutes);
  return Digits(now.year, 4) + "-" + Digits(now.month, 2) + "-" + Digits(now.day, 2) + "T" +
         Digits(now.hour, 2) + ":" + Digits(now.minute, 2) + ":" + Digits(now.second, 2) +
         (now.utcOffsetMinutes < 0 ? "-" : "+") + Digits(offset / 60, 2) + ":" +
         Digits(offset % 60, 2);
}

void BeginRecordedProblem(PracticeRecord& record, std::string_view title, int number) {
  record.title = std::string(title);
  record.number = number;
  record.data.clear();
  record.answered = false;
  record.answer.clear();
  record.solution.clear();
  record.table.clear();
  record.exactSolution = NAN;
}

void NoteQuestionScreen(PracticeRecord& record, const platform::Screen& screen, int firstRow,
                        int lastRow) {
  if (record.output == nullptr) return;
  record.data = DataText(screen, firstRow, lastRow);
}

void NoteResults(PracticeRecord& record, double answer, double calculatorSolution,
                 double exactSolution) {
  record.answered = true;
  record.answer = Shown(answer);
  record.solution = Shown(calculatorSolution);
  record.exactSolution = exactSolution;
}

void NoteTableSolution(PracticeRecord& record, double tableSolution) {
  record.table = Shown(tableSolution);
}

std::vector<std::string> RecordFields(const PracticeRecord& record, const platform::TimeOfDay& now) {
  std::vector<std::string> fields(practice::kRecordColumns);
  fields[practice::kStudentColumn] = record.student;
  fields[practice::kDateTimeColumn] = IsoDateTime(now);
  fields[practice::kSeedColumn] = record.seedText;
  fields[practice::kProblemColumn] = record.title;
  fields[practice::kNumberColumn] = std::to_string(record.number);
  fields[practice::kAnswerColumn] = record.answered ? record.answer : "";
  fields[practice::kCalculatorColumn] = record.answered ? record.solution : "";
  fields[practice::kTableColumn] = record.answered ? record.table : "";
  fields[practice::kResultColumn] =
      record.answered ? std::string(GradeAnswer(record.answer, record.solution, record.table,
                                                record.exactSolution, record.tolerancePercent))
                      : std::string(practice::kResultLeft);
  fields[practice::kToleranceColumn] = practice::ToleranceText(record.tolerancePercent);
  fields[practice::kDataColumn] = record.data;
  fields[practice::kVersionColumn] = std::string(practice::ProgramVersion());
  return fields;
}

std::string RecordLine(const PracticeRecord& record, const platform::TimeOfDay& now) {
  return CsvLine(RecordFields(record, now));
}

}  // namespace tutor
