#include "practice/record_reader.h"

#include "practice/record_layout.h"

namespace practice {
namespace {

// Reads one record from `text` at `at`, moving `at` past it and its line end.
// False when the text there is not a well-formed record.
bool NextRecord(std::string_view text, size_t& at, std::vector<std::string>& fields) {
  fields.clear();
  std::string field;
  bool quoted = false;   // inside a quoted field
  bool closed = false;   // a quoted field's closing quote was read
  while (at < text.size()) {
    const char c = text[at];
    if (quoted) {
      ++at;
      if (c != '"') {
        field += c;
      } else if (at < text.size() && text[at] == '"') {
        field += '"';
        ++at;
      } else {
        quoted = false;
        closed = true;
      }
      continue;
    }
    if (c == ',') {
      fields.push_back(field);
      field.clear();
      closed = false;
      ++at;
      continue;
    }
    if (c == '\r' || c == '\n') {
      if (c == '\r') {
        if (at + 1 >= text.size() || text[at + 1] != '\n') return false;
        ++at;
      }
      ++at;
      fields.push_back(field);
      return true;
    }
    if (closed) return false;  // text after a closing quote
    if (c == '"') {
      if (!field.empty()) return false;  // a quote inside an unquoted field
      quoted = true;
      ++at;
      continue;
    }
    field += c;
    ++at;
  }
  if (quoted) return false;
  fields.push_back(field);
  return true;
}

std::string Shown(std::string_view text) {
  std::string shown;
  // Control characters as '?', DEL too, as PrintableName shows them.
  for (char c : text.substr(0, 60)) shown += static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c;
  if (text.size() > 60) shown += "...";
  return shown;
}

}  // namespace

bool ParseCsvLine(std::string_view line, std::vector<std::string>& fields) {
  size_t at = 0;
  if (NextRecord(line, at, fields) && at == line.size()) return true;
  fields.clear();
  return false;
}

bool ReadRecordLines(std::string_view text, std::vector<RecordEntry>& lines,
                     std::vector<DamagedLine>& damaged, std::string& error) {
  lines.clear();
  damaged.clear();
  if (text.empty()) return true;
  size_t at = 0;
  int lineNumber = 1;
  std::vector<std::string> fields;
  const size_t headerEnd = text.find_first_of("\r\n");
  const std::string_view first = text.substr(0, headerEnd);
  if (first != kRecordHeader) {
    if (first == kEarlierRecordHeader)
      error = "it is a record of an earlier version of the tutor (other columns); start a new file";
    else
      error = "it is not a practice record: its first line is \"" + Shown(first) + "\", not \"" +
              std::string(kRecordHeader) + "\"";
    return false;
  }
  NextRecord(text, at, fields);
  while (at < text.size()) {
    ++lineNumber;
    const int start = lineNumber;
    const size_t begin = at;
    const bool read = NextRecord(text, at, fields);
    if (!read) {
      // Go on at the line after the one it starts on.
      const size_t end = text.find('\n', begin);
      at = end == std::string_view::npos ? text.size() : end + 1;
    }
    for (size_t i = begin; i < at; ++i)
      if (text[i] == '\n' && i + 1 < at) ++lineNumber;  // line breaks inside quotes
    if (!read)
      damaged.push_back({start, "it is not a CSV line (a quote out of place or not closed)"});
    else if (fields.size() != kRecordColumns)
      damaged.push_back({start, "it has " + std::to_string(fields.size()) +
                                    (fields.size() == 1 ? " field" : " fields") + ", not the " +
                                    std::to_string(kRecordColumns) + " of a practice record"});
    else
      lines.push_back({start, fields});
  }
  return true;
}

bool ReadRecord(std::string_view text, std::vector<RecordEntry>& lines, std::string& error) {
  std::vector<DamagedLine> damaged;
  if (!ReadRecordLines(text, lines, damaged, error)) return false;
  if (damaged.empty()) return true;
  error = "line " + std::to_string(damaged.front().lineNumber) + " is not a line of a practice record";
  lines.clear();
  return false;
}

}  // namespace practice
