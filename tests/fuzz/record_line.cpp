// The practice record written and read again: lines of RFC 4180 CSV
// (CsvLine; a problem's RecordLine) appended to a record with its header
// (RecordText), read back by the record reader (ParseCsvLine, ReadRecord)
// that the tutor's problem count, the teacher's page and a learning
// platform build on.
// Input: a byte for the problems' numbers, whether they were answered and
// the moment, then lines of fields: 0x1E ends a line, 0x1F a field.
// Properties: each line of fields written with CsvLine reads back as the
// same fields, whatever they hold (commas, quotes, line breaks, blanks at
// either end), and is quoted exactly where RFC 4180 needs it (a comma, a
// quote, a line break, a blank at either end), as an independent reader
// sees it; a record of problem lines reads back as its header and each
// problem's fields in order, with the line each begins on.
#include <string>
#include <vector>

#include "platform/record_output.h"
#include "practice/record_layout.h"
#include "practice/record_reader.h"
#include "tests/fuzz/fuzz_support.h"
#include "tutor/practice_record.h"

namespace {

using Fields = std::vector<std::string>;

// An independent RFC 4180 reader of one record without its line end: its
// fields and, field by field, whether it was written in quotes; false when
// the text is not well-formed.
bool ReadCsv(std::string_view text, Fields& fields, std::vector<bool>& quoted) {
  size_t i = 0;
  const size_t n = text.size();
  for (;;) {
    std::string field;
    bool q = false;
    if (i < n && text[i] == '"') {
      q = true;
      for (++i;; ++i) {
        if (i >= n) return false;
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        field += text[i];
      }
    } else {
      for (; i < n && text[i] != ','; ++i) {
        if (text[i] == '"' || text[i] == '\n' || text[i] == '\r') return false;
        field += text[i];
      }
    }
    fields.push_back(field);
    quoted.push_back(q);
    if (i >= n) return true;
    if (text[i] != ',') return false;
    ++i;
  }
}

bool NeedsQuotes(const std::string& f) {
  return f.find_first_of(",\"\r\n") != std::string::npos ||
         (!f.empty() && (f.front() == ' ' || f.back() == ' '));
}

void CheckLine(const Fields& fields) {
  const std::string line = tutor::CsvLine(fields);
  const std::string what = fuzz::Printable(line);
  Fields read, independent;
  std::vector<bool> quoted;
  FUZZ_CHECK(practice::ParseCsvLine(line, read), "not read: " + what);
  FUZZ_CHECK(read == fields, "read back otherwise: " + what);
  FUZZ_CHECK(ReadCsv(line, independent, quoted) && independent == fields, "not RFC 4180: " + what);
  for (size_t i = 0; i < fields.size(); ++i)
    FUZZ_CHECK(quoted[i] == NeedsQuotes(fields[i]), "the quotes of " + fuzz::Printable(fields[i]));
  // With the line end a record writes after it, too.
  FUZZ_CHECK(practice::ParseCsvLine(platform::RecordText("", line, false), read) && read == fields,
             "not read with its line end: " + what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t choice = in.Byte();
  std::vector<Fields> lines(1, Fields(1));
  for (char c : in.Rest()) {
    if (c == '\x1e') lines.emplace_back(1);
    else if (c == '\x1f') lines.back().emplace_back();
    else lines.back().back() += c;
  }
  for (const Fields& fields : lines) CheckLine(fields);

  // Each line as a problem's notes, the lines as a record.
  platform::TimeOfDay now;
  now.year = 2027;
  now.month = 1 + choice % 12;
  now.day = 1 + choice % 28;
  now.hour = choice % 24;
  now.utcOffsetMinutes = (choice % 2 == 0 ? 60 : -330);
  std::string text;
  std::vector<Fields> written;
  for (size_t k = 0; k < lines.size(); ++k) {
    Fields notes = lines[k];
    notes.resize(7);
    tutor::PracticeRecord record;
    record.student = notes[0];
    record.seedText = notes[1];
    record.title = notes[2];
    record.number = static_cast<int>(1 + k + choice);
    record.data = notes[3];
    record.answered = (choice & 1) != 0;
    record.answer = notes[4];
    record.solution = notes[5];
    record.table = notes[6];
    written.push_back(tutor::RecordFields(record, now));
    FUZZ_CHECK(written.back().size() == practice::kRecordColumns, "columns");
    FUZZ_CHECK(tutor::RecordLine(record, now) == tutor::CsvLine(written.back()), "the record line");
    text += platform::RecordText(practice::kRecordHeader, tutor::RecordLine(record, now), k == 0);
  }
  std::vector<practice::RecordEntry> entries;
  std::string error;
  FUZZ_CHECK(practice::ReadRecord(text, entries, error), error + ": " + fuzz::Printable(text));
  FUZZ_CHECK(entries.size() == written.size(), std::to_string(entries.size()) + " lines read back");
  int lineNumber = 2;
  for (size_t k = 0; k < entries.size(); ++k) {
    FUZZ_CHECK(entries[k].fields == written[k], "line " + std::to_string(k) + " read back otherwise");
    FUZZ_CHECK(entries[k].lineNumber == lineNumber, "line " + std::to_string(k) + " begins on line " +
                                                        std::to_string(entries[k].lineNumber) + ", not " +
                                                        std::to_string(lineNumber));
    // The next begins after this one's line end and the line breaks in its fields.
    ++lineNumber;
    for (const std::string& f : written[k])
      for (char c : f) lineNumber += c == '\n' ? 1 : 0;
  }
  return 0;
}
