// The record reader: RFC 4180 lines into fields, a record's text into its
// lines under the one header, and a clear refusal of anything else.
#include "practice/record_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

const std::string kHeader =
    "Student,Date and time,Seed,Problem,Number,Answer,Calculator solution,Table solution,Result,"
    "Tolerance,Data,Version";

TEST(RecordReader, OneLineIntoItsFields) {
  struct Case {
    std::string line;
    Fields fields;
  };
  const Case good[] = {
      {"aaa,bbb,ccc", {"aaa", "bbb", "ccc"}},
      {"aaa,\"b\r\nbb\",ccc\r\n", {"aaa", "b\r\nbb", "ccc"}},
      {"zzz,\"y\"\"y\",", {"zzz", "y\"y", ""}},
      {"\"a, b\",\"\"", {"a, b", ""}},
      {"", {""}},
      {",", {"", ""}},
      {"one\n", {"one"}},
  };
  for (const Case& c : good) {
    Fields fields;
    EXPECT_TRUE(practice::ParseCsvLine(c.line, fields)) << c.line;
    EXPECT_EQ(fields, c.fields) << c.line;
  }
  for (const char* bad : {"a\"b,c", "\"open,c", "\"x\"y,z", "a,b\r\nc", "a\rb", "a,b\r\n\r\n"}) {
    Fields fields{"kept?"};
    EXPECT_FALSE(practice::ParseCsvLine(bad, fields)) << bad;
    EXPECT_TRUE(fields.empty());
  }
}

TEST(RecordReader, ARecordsLinesAfterItsHeader) {
  const std::string line1 = "Ann,2027-01-02T14:03:05+01:00,2026,PRESENT VALUE OF A SINGLE AMOUNT,1,"
                            "22065.80,22065.88,22059.00,close,0.1,FUTURE VALUE | YEARS,6.0";
  const std::string line2 = "\"Bo, B.\",2027-01-02T14:05:00+01:00,2026,\"COMMON STOCK VALUATION, "
                            "CONSTANT\",1,,,,left with ESC,0.1,\"two\r\nrows\",6.0";
  std::vector<practice::RecordEntry> lines;
  std::string error;
  ASSERT_TRUE(practice::ReadRecord(kHeader + "\r\n" + line1 + "\r\n" + line2 + "\r\n" + line1 + "\n",
                                   lines, error))
      << error;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].lineNumber, 2);
  EXPECT_EQ(lines[1].lineNumber, 3);
  EXPECT_EQ(lines[2].lineNumber, 5) << "the line break inside quotes counts";
  EXPECT_EQ(lines[0].fields[0], "Ann");
  EXPECT_EQ(lines[0].fields[8], "close");
  EXPECT_EQ(lines[1].fields[0], "Bo, B.");
  EXPECT_EQ(lines[1].fields[3], "COMMON STOCK VALUATION, CONSTANT");
  EXPECT_EQ(lines[1].fields[10], "two\r\nrows");
  EXPECT_EQ(lines[1].fields.size(), 12u);

  // Empty, the header alone, the header without its line end.
  for (const std::string& text : {std::string(), kHeader + "\r\n", kHeader}) {
    EXPECT_TRUE(practice::ReadRecord(text, lines, error)) << error;
    EXPECT_TRUE(lines.empty());
  }
}

TEST(RecordReader, AnyOtherTextIsRefusedWithAClearMessage) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"Date,Time,Seed,Problem,Data,Answer,Calculator solution,Table solution,Result\r\n"
       "2026-03-04,09:05:07,2718,DEBT RATIO,x,1.00,2.00,,not equal\r\n",
       "it is a record of an earlier version of the tutor (other columns); start a new file"},
      {"Dear diary,\ntoday", "it is not a practice record: its first line is \"Dear diary,\", not \"" +
                                 kHeader + "\""},
      {kHeader + ",Extra\r\n", "it is not a practice record: its first line is \"" +
                                   kHeader.substr(0, 60) + "...\", not \"" + kHeader + "\""},
      {kHeader + "\r\na,b,c\r\n", "line 2 is not a line of a practice record"},
      // Control characters shown as '?', DEL among them (found by the
      // record_reader fuzz target).
      {"\x1b[2Jsome\ttext\x7f\r\n", "it is not a practice record: its first line is \"?[2Jsome?text?\", not \"" +
                                       kHeader + "\""},
      {kHeader + "\r\n,,,,,,,,,,,\r\n\"open\r\n", "line 3 is not a line of a practice record"},
      {kHeader + "\r\n\r\n", "line 2 is not a line of a practice record"},
  };
  for (const Case& c : cases) {
    std::vector<practice::RecordEntry> lines{{1, {"kept?"}}};
    std::string error;
    EXPECT_FALSE(practice::ReadRecord(c.text, lines, error)) << c.text;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_TRUE(lines.empty());
  }
}

}  // namespace

namespace {

TEST(RecordReader, ReadingOnPastDamagedLines) {
  const std::string good = "Ann,2027-01-02T14:03:05+01:00,2026,DEBT RATIO,1,1.00,2.00,,not equal,"
                           "0.1,\"TOTAL DEBT | TOTAL\r\nASSETS\",6.0";
  const std::string text = kHeader + "\r\n" + good + "\r\n" + "a,b,c\r\n" + good + "\r\n" +
                           "x,\"broken\"here,y\r\n" + good + "\r\n" + "Ann,\"cut off";
  std::vector<practice::RecordEntry> lines;
  std::vector<practice::DamagedLine> damaged;
  std::string error;
  ASSERT_TRUE(practice::ReadRecordLines(text, lines, damaged, error)) << error;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].lineNumber, 2);
  EXPECT_EQ(lines[1].lineNumber, 5);
  EXPECT_EQ(lines[2].lineNumber, 8);
  for (const auto& line : lines) EXPECT_EQ(line.fields[10], "TOTAL DEBT | TOTAL\r\nASSETS");
  ASSERT_EQ(damaged.size(), 3u);
  EXPECT_EQ(damaged[0].lineNumber, 4);
  EXPECT_EQ(damaged[0].reason, "it has 3 fields, not the 12 of a practice record");
  EXPECT_EQ(damaged[1].lineNumber, 7);
  EXPECT_EQ(damaged[1].reason, "it is not a CSV line (a quote out of place or not closed)");
  EXPECT_EQ(damaged[2].lineNumber, 10);
  EXPECT_EQ(damaged[2].reason, damaged[1].reason);

  // ReadRecord refuses the same text at its first damaged line.
  EXPECT_FALSE(practice::ReadRecord(text, lines, error));
  EXPECT_EQ(error, "line 4 is not a line of a practice record");
  EXPECT_TRUE(lines.empty());
  // Not a record at all: the header's reason, nothing read.
  EXPECT_FALSE(practice::ReadRecordLines("Dear diary,\n" + good + "\r\n", lines, damaged, error));
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(damaged.empty());
}

}  // namespace
