// Reads practice records back: one CSV line (RFC 4180) into its fields, and a
// whole record's text into its lines, checked against the record's header.
// Used by the tutor (to continue its problem count), the teacher's page and
// anything else that reads what students hand in; any text is safe to give.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace practice {

// One CSV record into its fields: a field in double quotes may hold commas,
// doubled quotes and line breaks; a line end (CR LF or LF) at the end is
// allowed. False, with `fields` left empty, for text that is not one record
// (a quote inside an unquoted field, an unclosed quote, text after a closing
// quote, a line break outside quotes).
bool ParseCsvLine(std::string_view line, std::vector<std::string>& fields);

// One line of a record: the line of the text it starts on (the header is
// line 1) and its fields.
struct RecordEntry {
  int lineNumber = 0;
  std::vector<std::string> fields;
};

// A record's text (as written: CR LF line ends; LF alone is taken too) into
// its lines after the header. An empty text is an empty record. False with a
// one-line `error` when the first line is not the record's header (a record
// of an earlier version, or another file altogether) or a line is not a CSV
// record of the header's number of columns; `lines` then holds nothing.
bool ReadRecord(std::string_view text, std::vector<RecordEntry>& lines, std::string& error);

// A line of a record that could not be read: the line of the text it starts
// on, and why, in a few words.
struct DamagedLine {
  int lineNumber = 0;
  std::string reason;
};

// ReadRecord reading on past damaged lines, as a teacher's tools read what
// was handed in: a line that is not a CSV record of the header's number of
// columns is left out of `lines` and named in `damaged`, and the text goes on
// at the next line end. False with a one-line `error` only when the first
// line is not the record's header.
bool ReadRecordLines(std::string_view text, std::vector<RecordEntry>& lines,
                     std::vector<DamagedLine>& damaged, std::string& error);

}  // namespace practice
