// The teacher's page's module (talvor-check.wasm): the tutor's own code for
// the records the page opens. It lists the problem kinds in the menus'
// order, reads a record file with the record's reader, checks each line
// against its seed (record_check.h: the problem made again with the tutor's
// problem kinds, the result graded with its grader) and writes CSV fields, so that the page
// never has a second copy of any of them. Each function returns its text in
// one buffer, valid until the next call; the page copies it at once.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#define EMSCRIPTEN_KEEPALIVE  // built natively too, so that g++ checks it
#endif

#include <string>
#include <vector>

#include "practice/record_layout.h"
#include "practice/record_reader.h"
#include "tutor/menu_tree.h"
#include "tutor/practice_record.h"
#include "tutor/record_check.h"

namespace {

// The text the last call gave back.
std::string given;

// The lines of the file read last, as the record's reader gave them.
struct ReadLine {
  int lineNumber = 0;        // in the file, counted from 1 (the header is line 1)
  std::string damage;        // why the line cannot be counted; empty when it can
  std::vector<std::string> fields;
};
std::vector<ReadLine> lines;
std::string fileError;

// Reads a record's text with the record's reader into `lines`, the damaged
// ones among the others in the order of the file.
bool ReadRecordText(const char* text, std::vector<ReadLine>& read, std::string& error) {
  std::vector<practice::RecordEntry> entries;
  std::vector<practice::DamagedLine> damaged;
  if (!practice::ReadRecordLines(text, entries, damaged, error)) return false;
  size_t d = 0;
  for (const practice::RecordEntry& entry : entries) {
    for (; d < damaged.size() && damaged[d].lineNumber < entry.lineNumber; ++d)
      read.push_back({damaged[d].lineNumber, damaged[d].reason, {}});
    read.push_back({entry.lineNumber, "", entry.fields});
  }
  for (; d < damaged.size(); ++d) read.push_back({damaged[d].lineNumber, damaged[d].reason, {}});
  return true;
}

const char* Give(std::string text) {
  given = std::move(text);
  return given.c_str();
}

}  // namespace

extern "C" {

// One line a kind: the titles of the items that lead to it, joined by
// " / ", a tab, and its title.
EMSCRIPTEN_KEEPALIVE const char* talvor_check_kinds() {
  std::string text;
  for (const tutor::ProblemKind& kind : tutor::ProblemKinds()) {
    for (size_t i = 0; i < kind.path.size(); ++i) {
      if (i > 0) text += " / ";
      text += kind.path[i];
    }
    text += '\t';
    text += kind.title;
    text += '\n';
  }
  return Give(text);
}

// The record's header line: its columns' names, in order, between commas.
EMSCRIPTEN_KEEPALIVE const char* talvor_check_columns() {
  return Give(std::string(practice::kRecordHeader));
}

// The programs' version, as the record's Version column holds it.
EMSCRIPTEN_KEEPALIVE const char* talvor_check_version() {
  return Give(std::string(practice::ProgramVersion()));
}

// One CSV field as the practice record writes it (RFC 4180).
EMSCRIPTEN_KEEPALIVE const char* talvor_check_csv_field(const char* text) {
  return Give(tutor::CsvField(text));
}

// Reads a record file's text: the number of its lines after the header
// (damaged ones among them), or -1 when it is not a practice record
// (talvor_check_file_error says why).
EMSCRIPTEN_KEEPALIVE int talvor_check_open(const char* text) {
  lines.clear();
  fileError.clear();
  if (!ReadRecordText(text, lines, fileError)) return -1;
  return static_cast<int>(lines.size());
}

EMSCRIPTEN_KEEPALIVE const char* talvor_check_file_error() { return Give(fileError); }

EMSCRIPTEN_KEEPALIVE int talvor_check_line_number(int line) {
  if (line < 0 || line >= static_cast<int>(lines.size())) return 0;
  return lines[line].lineNumber;
}

// Why line `line` cannot be counted; empty when it can.
EMSCRIPTEN_KEEPALIVE const char* talvor_check_line_error(int line) {
  if (line < 0 || line >= static_cast<int>(lines.size())) return Give("there is no such line");
  return Give(lines[line].damage);
}

// Field `column` of line `line`, in the record's order of columns.
EMSCRIPTEN_KEEPALIVE const char* talvor_check_field(int line, int column) {
  if (line < 0 || line >= static_cast<int>(lines.size())) return Give("");
  const std::vector<std::string>& fields = lines[line].fields;
  if (column < 0 || column >= static_cast<int>(fields.size())) return Give("");
  return Give(fields[column]);
}

// The check of line `line` against its seed: its status's name, the note,
// and the result to count, separated by tabs.
EMSCRIPTEN_KEEPALIVE const char* talvor_check_verdict(int line) {
  if (line < 0 || line >= static_cast<int>(lines.size())) return Give("");
  tutor::LineCheck check = tutor::CheckRecordLine(lines[line].fields);
  return Give(std::string(tutor::LineStatusName(check.status)) + '\t' + check.note + '\t' +
              check.result);
}

}  // extern "C"
