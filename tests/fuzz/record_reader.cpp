// The record reader given any text, as a student may hand in any file:
// a record's text (ReadRecord, and ReadRecordLines, which reads on past
// damaged lines) and one line (ParseCsvLine).
// Input: the text.
// Properties: a text read as a record has the header's number of columns in
// every line, on lines numbered upwards from 2, and its lines written again
// (CsvLine, RecordText) read back the same; a refusal is one line of text
// without control characters; a line read as fields, written again, reads
// back the same fields. ReadRecordLines refuses exactly the texts whose
// header ReadRecord refuses, gives every line of the text once (read, with
// the header's columns, or damaged, with a reason) in ascending order, and
// agrees with ReadRecord wherever nothing is damaged.
#include <string>
#include <vector>

#include "platform/record_output.h"
#include "practice/record_layout.h"
#include "practice/record_reader.h"
#include "tests/fuzz/fuzz_support.h"
#include "tutor/practice_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<practice::RecordEntry> entries;
  std::string error;
  if (practice::ReadRecord(text, entries, error)) {
    std::string again;
    int previous = 1;
    for (size_t k = 0; k < entries.size(); ++k) {
      FUZZ_CHECK(entries[k].fields.size() == practice::kRecordColumns, "columns of line " + std::to_string(k));
      FUZZ_CHECK(entries[k].lineNumber > previous, "line numbers");
      previous = entries[k].lineNumber;
      again += platform::RecordText(practice::kRecordHeader, tutor::CsvLine(entries[k].fields), k == 0);
    }
    std::vector<practice::RecordEntry> reread;
    FUZZ_CHECK(practice::ReadRecord(again, reread, error), "written again, refused: " + error);
    FUZZ_CHECK(reread.size() == entries.size(), "written again: lines");
    for (size_t k = 0; k < entries.size(); ++k)
      FUZZ_CHECK(reread[k].fields == entries[k].fields, "written again: line " + std::to_string(k));
  } else {
    FUZZ_CHECK(!error.empty() && entries.empty(), "refused without a word");
    for (char c : error)
      FUZZ_CHECK(static_cast<unsigned char>(c) >= 32 && c != 127, "the refusal " + fuzz::Printable(error));
  }
  std::vector<practice::RecordEntry> lines;
  std::vector<practice::DamagedLine> damaged;
  std::string why;
  if (practice::ReadRecordLines(text, lines, damaged, why)) {
    size_t l = 0, d = 0;
    int previous = 1;
    while (l < lines.size() || d < damaged.size()) {
      const bool takeLine = d >= damaged.size() ||
                            (l < lines.size() && lines[l].lineNumber < damaged[d].lineNumber);
      const int number = takeLine ? lines[l].lineNumber : damaged[d].lineNumber;
      FUZZ_CHECK(number > previous, "read on: line numbers");
      previous = number;
      if (takeLine) {
        FUZZ_CHECK(lines[l].fields.size() == practice::kRecordColumns, "read on: columns");
        ++l;
      } else {
        FUZZ_CHECK(!damaged[d].reason.empty(), "read on: a damaged line without a reason");
        ++d;
      }
    }
    const bool strict = practice::ReadRecord(text, entries, error);
    FUZZ_CHECK(strict == damaged.empty(), "read on: damaged lines and the strict reading disagree");
    if (strict) {
      FUZZ_CHECK(entries.size() == lines.size(), "read on: lines");
      for (size_t k = 0; k < lines.size(); ++k)
        FUZZ_CHECK(entries[k].fields == lines[k].fields && entries[k].lineNumber == lines[k].lineNumber,
                   "read on: line " + std::to_string(k));
    }
  } else {
    FUZZ_CHECK(!practice::ReadRecord(text, entries, error) && error == why,
               "read on: refused, but not by the strict reading");
    FUZZ_CHECK(lines.empty() && damaged.empty(), "read on: refused with lines");
  }
  std::vector<std::string> fields;
  if (practice::ParseCsvLine(text, fields)) {
    std::vector<std::string> again;
    FUZZ_CHECK(practice::ParseCsvLine(tutor::CsvLine(fields), again) && again == fields,
               "a line written again: " + fuzz::Printable(text));
  }
  return 0;
}
