// Where a practice record goes: whole lines appended, with a header line
// first when the record is new. The terminal keeps it in a file
// (practice/record_file.h); the browser edition collects it in the page
// (platform/browser/browser_record.h).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class RecordOutput {
 public:
  virtual ~RecordOutput() = default;
  // Appends `line` and a line end (CR LF, as CSV has it), preceded by
  // `header` and a line end when the record is still empty. False when it
  // could not be written in full.
  virtual bool Append(std::string_view header, std::string_view line) = 0;
  // A problem is shown from now on; its line follows by Append when it is
  // over. Only the page takes note (a learning platform times the answer).
  virtual void ProblemStarted() {}
  // The record's name as a notice shows it.
  virtual std::string Name() const = 0;
  // Why the last Append failed, in a few words ("the disk is full"); empty
  // when not known.
  virtual std::string WhyNotWritten() const { return {}; }
  // The text the record holds so far (its header and lines), so that a new
  // run can continue it; empty for a new record or one that cannot be read.
  virtual std::string Text() const { return {}; }
  // The student's name kept with the record (the page's name field), read
  // as each problem starts; none where the name comes from the options.
  virtual std::optional<std::string> Student() const { return std::nullopt; }
};

// The text Append adds: `header` and a line end when the record is `empty`,
// then `line` and a line end.
std::string RecordText(std::string_view header, std::string_view line, bool empty);

}  // namespace platform
