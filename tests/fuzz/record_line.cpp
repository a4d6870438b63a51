// The practice record as a spreadsheet reads it: lines of RFC 4180 CSV
// (CsvLine, RecordLine) appended to a record with its header (RecordText).
// Input: a byte choosing whether the first line is the record line of a
// problem (bit 0: with the figures noted as answered, bit 1) or plain
// fields, then the lines' fields: 0x1E ends a line, 0x1F a field.
// Properties: a record read back by an RFC 4180 reader gives the header and
// then each line's fields, exactly as they were written, whatever they hold
// (commas, quotes, line breaks, blanks at either end); a field is quoted
// exactly when it holds a comma, a quote, a line break or a blank at either
// end; a problem's record line holds each of its notes as a field of its own.
#include <string>
#include <vector>

#include "platform/record_output.h"
#include "tests/fuzz/fuzz_support.h"
#include "tutor/practice_record.h"

namespace {

using Fields = std::vector<std::string>;

// An RFC 4180 reader: records of fields, separated by CR LF; false when the
// text is not well-formed CSV. `quoted` tells, field by field, which ones
// were written in quotes.
bool ReadCsv(std::string_view text, std::vector<Fields>& records, std::vector<std::vector<bool>>& quoted) {
  size_t i = 0;
  const size_t n = text.size();
  Fields fields;
  std::vector<bool> inQuotes;
  while (i < n) {
    std::string field;
    bool q = false;
    if (text[i] == '"') {
      q = true;
      ++i;
      for (;;) {
        if (i >= n) return false;
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += text[i++];
      }
    } else {
      while (i < n && text[i] != ',' && text[i] != '\r') {
        if (text[i] == '"' || text[i] == '\n') return false;
        field += text[i++];
      }
    }
    fields.push_back(field);
    inQuotes.push_back(q);
    if (i >= n) break;
    if (text[i] == ',') {
      ++i;
      if (i >= n) {  // a last field, empty
        fields.emplace_back();
        inQuotes.push_back(false);
      }
      continue;
    }
    if (text[i] != '\r' || i + 1 >= n || text[i + 1] != '\n') return false;
    i += 2;
    records.push_back(fields);
    quoted.push_back(inQuotes);
    fields.clear();
    inQuotes.clear();
  }
  if (!fields.empty()) {
    records.push_back(fields);
    quoted.push_back(inQuotes);
  }
  return true;
}

bool NeedsQuotes(const std::string& f) {
  return f.find_first_of(",\"\r\n") != std::string::npos ||
         (!f.empty() && (f.front() == ' ' || f.back() == ' '));
}

Fields HeaderFields() {
  Fields fields;
  std::string_view header = tutor::kRecordHeader;
  for (size_t comma; (comma = header.find(',')) != std::string_view::npos; header.remove_prefix(comma + 1))
    fields.emplace_back(header.substr(0, comma));
  fields.emplace_back(header);
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t choice = in.Byte();
  std::vector<Fields> lines(1, Fields(1));
  for (char c : in.Rest()) {
    if (c == '\x1e') {
      lines.emplace_back(1);
    } else if (c == '\x1f') {
      lines.back().emplace_back();
    } else {
      lines.back().back() += c;
    }
  }

  // The first line as a problem's record line, from its notes.
  std::vector<std::string> notes;
  std::string firstLine;
  if ((choice & 1) != 0) {
    Fields& f = lines.front();
    f.resize(6);
    tutor::PracticeRecord record;
    record.seedText = f[0];
    record.title = f[1];
    record.data = f[2];
    record.answered = (choice & 2) != 0;
    record.answer = f[3];
    record.solution = f[4];
    record.table = f[5];
    notes = f;
    platform::TimeOfDay now;
    now.year = 2026;
    now.month = 1 + choice % 12;
    now.day = 1 + choice % 28;
    now.hour = choice % 24;
    firstLine = tutor::RecordLine(record, now);
  } else {
    firstLine = tutor::CsvLine(lines.front());
  }

  std::string text;
  for (size_t k = 0; k < lines.size(); ++k)
    text += platform::RecordText(tutor::kRecordHeader, k == 0 ? firstLine : tutor::CsvLine(lines[k]), k == 0);

  std::vector<Fields> records;
  std::vector<std::vector<bool>> quoted;
  FUZZ_CHECK(ReadCsv(text, records, quoted), "not CSV: " + fuzz::Printable(text));
  FUZZ_CHECK(records.size() == lines.size() + 1, std::to_string(records.size()) + " records read from " +
                                                     fuzz::Printable(text));
  FUZZ_CHECK(records[0] == HeaderFields() && text.rfind(std::string(tutor::kRecordHeader) + "\r\n", 0) == 0,
             "the header");
  for (size_t k = 0; k < lines.size(); ++k) {
    const Fields& read = records[k + 1];
    for (size_t i = 0; i < read.size(); ++i)
      FUZZ_CHECK(quoted[k + 1][i] == NeedsQuotes(read[i]), "quotes of " + fuzz::Printable(read[i]));
    if (k == 0 && !notes.empty()) {
      // Every note a field of its own; the result word last.
      for (const std::string& note : notes) {
        bool found = false;
        for (const std::string& f : read) found = found || f == note;
        FUZZ_CHECK(found, "the note " + fuzz::Printable(note) + " in " + fuzz::Printable(firstLine));
      }
      const std::string& result = read.back();
      FUZZ_CHECK(result == (!(choice & 2) ? tutor::kResultLeft
                            : notes[3] == notes[4] ? tutor::kResultEqual : tutor::kResultNotEqual),
                 "the result " + result);
      continue;
    }
    FUZZ_CHECK(read == lines[k], "line " + std::to_string(k) + " read back from " + fuzz::Printable(text));
  }
  return 0;
}
