// A record line checked against its seed: as made, edited in any of its
// figures or its tolerance, its result changed, left with ESC, of another
// version, drawn by the clock, or of a problem this version does not have.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "practice/record_layout.h"
#include "tutor/practice_grade.h"
#include "tutor/problem_remake.h"
#include "tutor/record_check.h"

namespace {

using tutor::LineStatus;

constexpr const char* kKind = "PRESENT VALUE OF A SINGLE AMOUNT";

// The fields of a record line the tests change by name.
struct Fields {
  std::vector<std::string> f;
  std::string& seed = f[practice::kSeedColumn];
  std::string& problem = f[practice::kProblemColumn];
  std::string& number = f[practice::kNumberColumn];
  std::string& answer = f[practice::kAnswerColumn];
  std::string& solution = f[practice::kCalculatorColumn];
  std::string& table = f[practice::kTableColumn];
  std::string& result = f[practice::kResultColumn];
  std::string& tolerance = f[practice::kToleranceColumn];
  std::string& data = f[practice::kDataColumn];
  std::string& version = f[practice::kVersionColumn];
  Fields() : f(practice::kRecordColumns) {}
  Fields(const Fields& other) : Fields() { f = other.f; }
};

// Problem 2 of the kind in set 2026 as the tutor records it, answered with
// its calculator solution (equal) or with 1 (not equal), or left with ESC.
Fields Line(const std::string& how) {
  auto remade = tutor::RemakeProblem(2026, kKind, 2);
  EXPECT_TRUE(remade);
  Fields line;
  line.f[practice::kStudentColumn] = "Ann";
  line.f[practice::kDateTimeColumn] = "2027-01-02T10:00:00+00:00";
  line.seed = "2026";
  line.problem = kKind;
  line.number = "2";
  line.result = "left with ESC";
  line.tolerance = "0.1";
  line.data = remade->data;
  line.version = std::string(practice::ProgramVersion());
  if (how == "left") return line;
  line.answer = how == "right" ? remade->solution : "1.00";
  line.solution = remade->solution;
  line.table = remade->table;
  line.result = how == "right" ? "equal" : "not equal";
  return line;
}

TEST(RecordCheck, LinesAsMadeAndAsChanged) {
  struct Case {
    const char* name;
    const char* how;
    std::function<void(Fields&)> change;
    LineStatus status;
    std::string note;
    std::string result;
  };
  const Case cases[] = {
      {"right, as made", "right", [](auto&) {}, LineStatus::kChecked, "", "equal"},
      {"wrong, as made", "wrong", [](auto&) {}, LineStatus::kChecked, "", "not equal"},
      {"left, as made", "left", [](auto&) {}, LineStatus::kChecked, "", "left with ESC"},
      {"a figure of the data", "wrong", [](auto& l) { l.data.replace(l.data.find_first_of("123456789"), 1, "0"); },
       LineStatus::kEdited, "not what the seed gives: the data", "not equal"},
      {"the solution made the answer", "wrong", [](auto& l) { l.solution = "1.00"; l.result = "equal"; },
       LineStatus::kEdited, "not what the seed gives: the calculator solution", "not equal"},
      {"both solutions", "right", [](auto& l) { l.solution += "1"; l.table = "0.00"; },
       LineStatus::kEdited, "not what the seed gives: the calculator solution and the table solution",
       "equal"},
      {"data and both solutions", "right",
       [](auto& l) { l.data += " 1"; l.solution += "1"; l.table = "0.00"; }, LineStatus::kEdited,
       "not what the seed gives: the data, the calculator solution and the table solution", "equal"},
      {"the result made equal", "wrong", [](auto& l) { l.result = "equal"; },
       LineStatus::kResultChanged, "", "not equal"},
      {"the result made not equal", "right", [](auto& l) { l.result = "not equal"; },
       LineStatus::kResultChanged, "", "equal"},
      {"left, then called equal", "left", [](auto& l) { l.result = "equal"; },
       LineStatus::kResultChanged, "", "left with ESC"},
      {"left, with solutions added", "left", [](auto& l) { l.solution = "5.00"; },
       LineStatus::kEdited, "not what the seed gives: the calculator solution", "left with ESC"},
      {"another problem's number", "right", [](auto& l) { l.number = "1"; }, LineStatus::kEdited,
       "not what the seed gives: the data, the calculator solution and the table solution",
       "not equal"},
      {"a tolerance that is no figure", "wrong", [](auto& l) { l.tolerance = "lots"; },
       LineStatus::kEdited, "not what the seed gives: the tolerance", "not equal"},
      {"a wide tolerance makes a wrong answer close", "wrong",
       [](auto& l) { l.tolerance = "100"; l.answer = "0.01"; l.result = "close"; },
       LineStatus::kChecked, "", "close"},
      {"a wide tolerance, the result kept", "wrong",
       [](auto& l) { l.tolerance = "100"; l.answer = "0.01"; }, LineStatus::kResultChanged, "",
       "close"},
      {"another version's data", "wrong", [](auto& l) { l.data += " |"; l.version = "5.0"; },
       LineStatus::kEdited,
       "not what the seed gives: the data; written by version 5.0, this is " +
           std::string(practice::ProgramVersion()),
       "not equal"},
      {"the clock", "right", [](auto& l) { l.seed = "clock"; l.result = "whatever"; },
       LineStatus::kClock, "", "whatever"},
      {"no such kind", "right", [](auto& l) { l.problem = "PRESENT VALUE OF A DREAM"; },
       LineStatus::kUnknown, "", "equal"},
      {"number 0", "right", [](auto& l) { l.number = "0"; }, LineStatus::kUnknown, "", "equal"},
      {"number not a number", "right", [](auto& l) { l.number = "2a"; }, LineStatus::kUnknown, "",
       "equal"},
      {"seed not a seed", "right", [](auto& l) { l.seed = "-1"; }, LineStatus::kUnknown, "", "equal"},
  };
  // The worked out result is the grader's, whatever the line says.
  ASSERT_EQ(tutor::GradeAnswer("0.01", Line("right").solution, Line("right").table, NAN, 100), "close");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fields line = Line(c.how);
    c.change(line);
    tutor::LineCheck check = tutor::CheckRecordLine(line.f);
    EXPECT_EQ(tutor::LineStatusName(check.status), tutor::LineStatusName(c.status));
    EXPECT_EQ(check.note, c.note);
    EXPECT_EQ(check.result, c.result);
  }
}

}  // namespace
