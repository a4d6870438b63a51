// A practice record's line checked against its seed: the problem made again
// from the line's seed, kind and number (problem_remake.h) must show the
// line's data and solutions, and the line's result must be the one its
// answer gets against them (practice_grade.h). The teacher's page marks the
// lines that fail.
#pragma once
#include <string>
#include <vector>

namespace tutor {

enum class LineStatus {
  kChecked,        // as the seed gives it
  kEdited,         // data, solutions or tolerance differ: edited, or from another version
  kResultChanged,  // data and solutions as the seed gives them, the result not
  kClock,          // drawn by the clock: nothing to check against
  kUnknown,        // no such problem in this version (kind or number)
};

struct LineCheck {
  LineStatus status = LineStatus::kChecked;
  // What differs, in a few words ("not what the seed gives: the data");
  // empty otherwise.
  std::string note;
  // The result to count: for a checkable line the one its answer gets
  // against the problem its seed gives, otherwise the line's own.
  std::string result;
};

// `fields`: one line of a record, in the columns of practice/record_layout.h.
LineCheck CheckRecordLine(const std::vector<std::string>& fields);

// The status as the teacher's page names it: checked, edited, result, clock, unknown.
const char* LineStatusName(LineStatus status);

}  // namespace tutor
