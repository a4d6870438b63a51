#include "record_check.h"

#include <optional>

#include "practice/practice_options.h"
#include "practice/record_layout.h"
#include "tutor/practice_grade.h"
#include "tutor/problem_remake.h"

namespace tutor {
namespace {

// A problem's number within its kind: decimal digits, 1 or more, not too long.
std::optional<int> ProblemNumberOf(const std::string& text) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int n = std::stoi(text);
  if (n < 1) return std::nullopt;
  return n;
}

}  // namespace

LineCheck CheckRecordLine(const std::vector<std::string>& fields) {
  LineCheck check;
  if (fields.size() != practice::kRecordColumns) {
    check.status = LineStatus::kUnknown;
    return check;
  }
  const auto field = [&fields](practice::RecordColumn column) -> const std::string& {
    return fields[column];
  };
  check.result = field(practice::kResultColumn);
  if (field(practice::kSeedColumn) == practice::kClockSeed) {
    check.status = LineStatus::kClock;
    return check;
  }
  std::optional<uint32_t> seed = practice::ParseSeed(field(practice::kSeedColumn));
  std::optional<int> number = ProblemNumberOf(field(practice::kNumberColumn));
  std::optional<RemadeProblem> remade;
  if (seed && number) remade = RemakeProblem(*seed, field(practice::kProblemColumn), *number);
  if (!remade) {
    check.status = LineStatus::kUnknown;
    return check;
  }
  // A problem left with ESC shows no solutions.
  const std::string& answer = field(practice::kAnswerColumn);
  const bool answered = !answer.empty();
  std::optional<double> tolerance = practice::ParseTolerance(field(practice::kToleranceColumn));
  std::vector<std::string> differ;
  if (field(practice::kDataColumn) != remade->data) differ.push_back("the data");
  if (field(practice::kCalculatorColumn) != (answered ? remade->solution : ""))
    differ.push_back("the calculator solution");
  if (field(practice::kTableColumn) != (answered ? remade->table : ""))
    differ.push_back("the table solution");
  if (!tolerance) differ.push_back("the tolerance");
  check.result = GradeAnswer(answer, remade->solution, remade->table, remade->exact,
                             tolerance.value_or(practice::kDefaultTolerancePercent));
  if (!differ.empty()) {
    check.status = LineStatus::kEdited;
    check.note = "not what the seed gives: ";
    for (size_t i = 0; i < differ.size(); ++i)
      check.note += (i == 0 ? "" : i + 1 == differ.size() ? " and " : ", ") + differ[i];
    if (field(practice::kVersionColumn) != practice::ProgramVersion())
      check.note += "; written by version " + field(practice::kVersionColumn) + ", this is " +
                    std::string(practice::ProgramVersion());
  } else if (check.result != field(practice::kResultColumn)) {
    check.status = LineStatus::kResultChanged;
  }
  return check;
}

const char* LineStatusName(LineStatus status) {
  switch (status) {
    case LineStatus::kChecked: return "checked";
    case LineStatus::kEdited: return "edited";
    case LineStatus::kResultChanged: return "result";
    case LineStatus::kClock: return "clock";
    case LineStatus::kUnknown: return "unknown";
  }
  return "unknown";
}

}  // namespace tutor
