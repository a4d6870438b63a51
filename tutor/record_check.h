// A practice record's line checked against its seed: the problem made again
// from the line's seed, kind and number (problem_remake.h) must show the
// line's data and solutions, and the line's result must be the one its
// answer gives against them. The teacher's page marks the lines that fail.
#pragma once
#include <string>

namespace tutor {

// The fields of one record line that the check reads, as the record writes them.
struct CheckedFields {
  std::string seed;       // a number, or "clock"
  std::string problem;    // the kind's menu title
  std::string number;     // 1, 2, ... within the kind for that seed
  std::string answer;     // empty when the problem was left with ESC
  std::string solution;   // the calculator solution as shown
  std::string table;      // the 3 place table solution as shown, or empty
  std::string result;     // equal, close, not equal or left with ESC
  std::string tolerance;  // a percent, 0.1
  std::string data;       // the question's rows joined by " | "
};

enum class LineStatus {
  kChecked,        // as the seed gives it
  kEdited,         // data or solutions differ: edited, or from another version
  kResultChanged,  // data and solutions as the seed gives them, the result not
  kClock,          // drawn by the clock: nothing to check against
  kUnknown,        // no such problem in this version (kind or number)
};

struct LineCheck {
  LineStatus status = LineStatus::kChecked;
  // What differs, in a few words ("not what the seed gives: the data"); empty otherwise.
  std::string note;
  // The result to count: for a checkable line the one its answer gives
  // against the problem its seed gives, otherwise the line's own.
  std::string result;
};

LineCheck CheckRecordLine(const CheckedFields& line);

// The status as the teacher's page names it: checked, edited, result, clock, unknown.
const char* LineStatusName(LineStatus status);

}  // namespace tutor
