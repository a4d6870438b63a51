#include "record_check.h"

#include <optional>
#include <vector>

#include "practice/practice_options.h"
#include "tutor/practice_record.h"
#include "tutor/problem_remake.h"

namespace tutor {
namespace {

// A problem's number within its kind: decimal digits, 1 or more, not too long.
std::optional<int> ProblemNumberOf(const std::string& text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1) return std::nullopt;
  return n;
}

// The result the tutor writes for `answer` against the problem's solutions.
std::string WorkedOutResult(const CheckedFields& line, const RemadeProblem& remade) {
  if (line.answer.empty()) return std::string(kResultLeft);
  return std::string(line.answer == remade.solution ? kResultEqual : kResultNotEqual);
}

}  // namespace

LineCheck CheckRecordLine(const CheckedFields& line) {
  LineCheck check;
  check.result = line.result;
  if (line.seed == "clock") {
    check.status = LineStatus::kClock;
    return check;
  }
  std::optional<uint32_t> seed = practice::ParseSeed(line.seed);
  std::optional<int> number = ProblemNumberOf(line.number);
  std::optional<RemadeProblem> remade;
  if (seed && number) remade = RemakeProblem(*seed, line.problem, *number);
  if (!remade) {
    check.status = LineStatus::kUnknown;
    return check;
  }
  // A problem left with ESC shows no solutions.
  const bool answered = !line.answer.empty();
  std::vector<std::string> differ;
  if (line.data != remade->data) differ.push_back("the data");
  if (line.solution != (answered ? remade->solution : "")) differ.push_back("the calculator solution");
  if (line.table != (answered ? remade->table : "")) differ.push_back("the table solution");
  check.result = WorkedOutResult(line, *remade);
  if (!differ.empty()) {
    check.status = LineStatus::kEdited;
    check.note = "not what the seed gives: ";
    for (size_t i = 0; i < differ.size(); ++i)
      check.note += (i == 0 ? "" : i + 1 == differ.size() ? " and " : ", ") + differ[i];
  } else if (check.result != line.result) {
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
