// The record reader given any text, as a student may hand in any file:
// a record's text (ReadRecord) and one line (ParseCsvLine).
// Input: the text.
// Properties: a text read as a record has the header's number of columns in
// every line, on lines numbered upwards from 2, and its lines written again
// (CsvLine, RecordText) read back the same; a refusal is one line of text
// without control characters; a line read as fields, written again, reads
// back the same fields.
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
  std::vector<std::string> fields;
  if (practice::ParseCsvLine(text, fields)) {
    std::vector<std::string> again;
    FUZZ_CHECK(practice::ParseCsvLine(tutor::CsvLine(fields), again) && again == fields,
               "a line written again: " + fuzz::Printable(text));
  }
  return 0;
}
