// Practice for a course around every problem a menu leaf starts: the
// problem set's seed (problem_seed.h) and the practice record
// (practice_record.h). Without a seed and a record nothing here changes a
// screen, a key or a figure.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "practice/practice_options.h"
#include "tutor/practice_record.h"
#include "tutor/problem_seed.h"

namespace tutor {

struct Tutor;

struct Practice {
  ProblemSeed seed;
  PracticeRecord record;
  // The student's name is asked for before the master menu (a record
  // without --student on the terminal).
  bool askStudent = false;
  // The record's lines not written yet, oldest first: each goes with the
  // next line that can be written.
  std::vector<std::string> unwritten;
};

// The notice of a record line that could not be written (the file's name,
// shortened from the left to fit, and why, between the two parts), and how
// long it stays on the bottom row when no key is pressed.
inline constexpr std::string_view kRecordNotWritten = "Practice record not written: ";
inline constexpr std::string_view kRecordNotWrittenEnd = " could not be written.";
inline constexpr int kRecordNoticeMilliseconds = 2000;

// The exit code of a tutor that ends with record lines still unwritten.
inline constexpr int kExitRecordUnwritten = 3;

// Takes the options before RunTutor: the seed (also shown on the master
// menu's bottom row), the student, the tolerance and where the record goes
// (none: no record). The problem counts go on after the highest numbers the
// record holds for the same seed and student. False with a one-line `error`
// when the record's text is not a practice record of this layout.
bool SetUpPractice(Tutor& tutor, const practice::PracticeOptions& options,
                   platform::RecordOutput* record, std::string* error = nullptr);

// Reads the record's text again: false with `error` when it is not a
// practice record of this layout; with `count`, the problem counts go on
// after the highest number the record holds for each kind of this seed and
// student.
bool ContinueFromRecord(Tutor& tutor, std::string* error, bool count);

// The name question before the master menu when askStudent is set; the
// counts then go on for that name. False after ESC: the tutor ends.
bool AskForStudent(Tutor& tutor);

// The notice for a record line not written, fitted to the screen's width:
// the record's name shortened from the left ("...") so that its end stays.
std::string RecordNotWrittenNotice(std::string_view name, std::string_view why);

// When the tutor ends: "N lines of the practice record could not be written
// to NAME." for a terminal's last line; empty when all were written.
std::string UnwrittenReport(const Tutor& tutor);

// Runs the problem kind of a menu leaf titled `title`: seeded afresh for its
// problem set, noted as it is shown, and its record line written when it is
// over with the lines not written before (a line that cannot be written
// gives a one-line notice, and the tutor goes on).
void RunPracticeProblem(Tutor& tutor, std::string_view title, void (*kind)(Tutor&));

}  // namespace tutor
