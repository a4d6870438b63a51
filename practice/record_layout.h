// The layout of a practice record: its header line, its columns in order and
// the words of its Result column. The tutor writes it, the record reader
// (record_reader.h) reads it, and the tutor's count of problems, the
// teacher's page and a learning platform build on it.
#pragma once
#include <string_view>

namespace practice {

// The header line, the first line of every record.
inline constexpr std::string_view kRecordHeader =
    "Student,Date and time,Seed,Problem,Number,Answer,Calculator solution,Table solution,Result,"
    "Tolerance,Data,Version";
// The header of the records of earlier versions (date and time apart, no
// student, number, tolerance or version): such a record is not continued.
inline constexpr std::string_view kEarlierRecordHeader =
    "Date,Time,Seed,Problem,Data,Answer,Calculator solution,Table solution,Result";

// The columns, counted from 0.
enum RecordColumn {
  kStudentColumn,     // the student's name (may be empty)
  kDateTimeColumn,    // 2027-01-02T14:03:05+01:00, local time with its UTC offset
  kSeedColumn,        // the problem set's seed, or "clock"
  kProblemColumn,     // the kind's menu title
  kNumberColumn,      // 1, 2, ...: the problem's number within its kind in the set
  kAnswerColumn,      // the figures as the result panel shows them (empty where
  kCalculatorColumn,  // not shown: the answer after ESC, the table solution of a
  kTableColumn,       // kind without one)
  kResultColumn,      // one of the result words below
  kToleranceColumn,   // the relative tolerance used, in percent ("0.1")
  kDataColumn,        // the problem's rows as shown, in plain ASCII, joined by " | "
  kVersionColumn,     // the tutor's version
  kRecordColumns
};

// The words of the Result column.
inline constexpr std::string_view kResultEqual = "equal";
inline constexpr std::string_view kResultClose = "close";
inline constexpr std::string_view kResultNotEqual = "not equal";
inline constexpr std::string_view kResultLeft = "left with ESC";

// The seed column of a problem set drawn from the clock.
inline constexpr std::string_view kClockSeed = "clock";

// The programs' version, as --version prints it and the Version column holds.
std::string_view ProgramVersion();

}  // namespace practice
