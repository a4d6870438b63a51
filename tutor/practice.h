// Practice for a course around every problem a menu leaf starts: the
// problem set's seed (problem_seed.h) and the practice record
// (practice_record.h). Without a seed and a record nothing here changes a
// screen, a key or a figure.
#pragma once
#include <string_view>

#include "practice/practice_options.h"
#include "practice/record_file.h"
#include "tutor/practice_record.h"
#include "tutor/problem_seed.h"

namespace tutor {

struct Tutor;

struct Practice {
  ProblemSeed seed;
  PracticeRecord record;
};

// The notice of a record line that could not be written (the file's name
// between the two parts), and how long it
// stays on the bottom row when no key is pressed.
inline constexpr std::string_view kRecordNotWritten = "Practice record not written: ";
inline constexpr std::string_view kRecordNotWrittenEnd = " could not be written.";
inline constexpr int kRecordNoticeMilliseconds = 2000;

// Takes the options before RunTutor: the seed (also shown on the master
// menu's bottom row) and where the record goes (none: no record).
void SetUpPractice(Tutor& tutor, const practice::PracticeOptions& options,
                   platform::RecordOutput* record);

// Runs the problem kind of a menu leaf titled `title`: seeded afresh for its
// problem set, noted as it is shown, and its record line written when it is
// over (a line that cannot be written gives a one-line notice, and the tutor
// goes on).
void RunPracticeProblem(Tutor& tutor, std::string_view title, void (*kind)(Tutor&));

}  // namespace tutor
