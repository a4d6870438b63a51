// Practice for a course, as a student meets it: the same seed gives the same
// problem data for the k-th problem of a kind whatever was opened before,
// other seeds and the clock give others; the seed shows on the master menu
// only; the practice record's lines, read back with a CSV reader written
// here, hold the figures the screens showed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "practice/practice_options.h"
#include "practice/record_file.h"
#include "tests/support/temp_dir.h"
#include "tutor/practice.h"
#include "tutor/tutor_run.h"

namespace {

using platform::HeadlessPlatform;

constexpr char kEsc = 27;

// The tutor from its master menu with a key script (each character pressed
// on its own; kEsc is a lone ESC), until it ends or the script runs out.
struct PracticeRun {
  HeadlessPlatform hp;
  tutor::Tutor tutor{hp};
  PracticeRun(std::optional<uint32_t> seed, const std::string& keys,
              platform::RecordOutput* record = nullptr,
              platform::TimeOfDay time = {10, 0, 0, 0}) {
    hp.time = time;
    practice::PracticeOptions options;
    options.seed = seed;
    tutor::SetUpPractice(tutor, options, record);
    for (char c : keys) hp.Press(platform::key::Char(c));
    try {
      tutor::RunTutor(tutor);
    } catch (const platform::ScriptExhausted&) {
    }
  }
  std::string Row(int r) const { return hp.Row(r); }
  // Rows 1-25 as one text.
  std::string Screen() const {
    std::string all;
    for (int r = 1; r <= 25; ++r) all += hp.Row(r) + "\n";
    return all;
  }
  // The problem's rows above its textbook page line: title, data, question.
  std::string ProblemRows() const {
    std::string rows;
    for (int r = 1; r <= 25 && hp.Row(r).find("(SEE PAGE ") == std::string::npos; ++r)
      rows += hp.Row(r) + "\n";
    return rows;
  }
};

// Menu paths from the master menu to a leaf, and the keys that leave a
// problem at its answer and go back to the master menu.
struct Kind {
  const char* name;
  std::string path;
  std::string back;  // from the answer prompt to the master menu
};
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"present value of a single amount", "ac", {kEsc, kEsc}},
      {"present value of a mixed stream", "ad", {kEsc, kEsc}},
      {"bond value", "ba", {kEsc, kEsc}},
      {"current ratio (built statements)", "caa", {kEsc, kEsc, kEsc}},
      {"debt ratio (built statements)", "cca", {kEsc, kEsc, kEsc}},
      {"terminal cash flow", "dc", {kEsc, kEsc}},
      {"net present value", "de", {kEsc, kEsc}},
      {"after-tax cost of debt", "ea", {kEsc, kEsc}},
      {"weighted average cost of capital", "ef", {kEsc, kEsc}},
  };
  return kinds;
}

// Every kind but `skip` opened and left at its answer.
std::string OthersFirst(const std::string& skip) {
  std::string keys;
  for (const Kind& k : Kinds())
    if (k.path != skip) keys += k.path + k.back;
  return keys;
}

TEST(ProblemSet, TheSameSeedGivesTheSameProblemsWhateverWasOpenedBefore) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    PracticeRun alone(42, kind.path);
    PracticeRun afterOthers(42, OthersFirst(kind.path) + kind.path);
    ASSERT_NE(alone.Row(2).find_first_not_of(' '), std::string::npos) << alone.Screen();
    ASSERT_NE(alone.ProblemRows(), "") << alone.Screen();
    EXPECT_EQ(afterOthers.ProblemRows(), alone.ProblemRows());
  }
}

TEST(ProblemSet, TheSecondProblemOfAKindIsTheSameWhateverCameBetween) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    // The leaf's letter starts the kind again from its submenu.
    const std::string again = kind.path.substr(kind.path.size() - 1);
    PracticeRun direct(7, kind.path + kEsc + again);
    PracticeRun between(7, kind.path + kind.back + OthersFirst(kind.path) + kind.path);
    PracticeRun first(7, kind.path);
    EXPECT_EQ(between.ProblemRows(), direct.ProblemRows());
    EXPECT_NE(direct.ProblemRows(), first.ProblemRows()) << "the second problem is a new one";
  }
}

TEST(ProblemSet, OtherSeedsGiveOtherProblems) {
  // A kind with few possible figures (the after-tax cost of debt) may show
  // the same problem for two seeds; the set of all kinds may not.
  const uint32_t seeds[] = {0, 1, 42, 43, 123456789, practice::kLargestSeed};
  std::vector<std::string> sets(std::size(seeds));
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    std::vector<std::string> shown;
    for (size_t i = 0; i < std::size(seeds); ++i) {
      shown.push_back(PracticeRun(seeds[i], kind.path).ProblemRows());
      sets[i] += shown.back();
    }
    EXPECT_NE(std::count(shown.begin(), shown.end(), shown[0]), static_cast<long>(shown.size()));
  }
  for (size_t i = 0; i < sets.size(); ++i)
    for (size_t j = i + 1; j < sets.size(); ++j)
      EXPECT_NE(sets[i], sets[j]) << "seeds " << seeds[i] << " and " << seeds[j];
}

TEST(ProblemSet, WithoutASeedTheClockDecidesAsBefore) {
  const platform::TimeOfDay morning{9, 15, 30, 12}, evening{21, 40, 5, 77};
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    PracticeRun a(std::nullopt, kind.path, nullptr, morning);
    PracticeRun b(std::nullopt, kind.path, nullptr, evening);
    PracticeRun c(std::nullopt, kind.path, nullptr, morning);
    EXPECT_NE(a.ProblemRows(), b.ProblemRows());
    EXPECT_EQ(a.ProblemRows(), c.ProblemRows()) << "the same moment, the same problem";
  }
  // A problem continues the clock's sequence: the second of a kind follows
  // the first, and the two differ.
  PracticeRun twice(std::nullopt, std::string("ac") + kEsc + "c", nullptr, morning);
  PracticeRun once(std::nullopt, "ac", nullptr, morning);
  EXPECT_NE(twice.ProblemRows(), once.ProblemRows());
}

TEST(ProblemSet, TheSeedIsShownOnTheMasterMenuOnly) {
  const std::string line = "PROBLEM SET (SEED) 42";
  const int column = (80 - static_cast<int>(line.size())) / 2;
  PracticeRun seeded(42, "");
  EXPECT_EQ(seeded.Row(25), std::string(column, ' ') + line + std::string(80 - column - line.size(), ' '));
  EXPECT_NE(seeded.Row(6).find("MASTER  MENU"), std::string::npos);
  // The rest of the master menu is the menu without a seed.
  PracticeRun plain(std::nullopt, "");
  EXPECT_EQ(plain.Row(25), std::string(80, ' '));
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(seeded.Row(r), plain.Row(r)) << "row " << r;

  // Not on a submenu, not over a problem; back on the master menu after both.
  EXPECT_EQ(PracticeRun(42, "a").Row(25), std::string(80, ' '));
  EXPECT_EQ(PracticeRun(42, "ac").Row(25).find("PROBLEM SET"), std::string::npos);
  EXPECT_EQ(PracticeRun(42, std::string("ac") + kEsc + kEsc).Row(25), seeded.Row(25));
}

// A record that keeps its lines in memory, or refuses them all.
struct MemoryRecord : platform::RecordOutput {
  std::string text;
  bool refuse = false;
  int appends = 0;
  bool Append(std::string_view header, std::string_view line) override {
    ++appends;
    if (refuse) return false;
    text += platform::RecordText(header, line, text.empty());
    return true;
  }
  std::string Name() const override { return "class/rec.csv"; }
};

TEST(PracticeRecord, KeepingARecordChangesNoScreen) {
  const std::vector<std::string> scripts = {
      "",
      "ac",
      "ac1\r",
      "ac1\ry",
      std::string("ac1\rn") + kEsc + "caa2\r",
      std::string("ea") + kEsc + kEsc + "dc",
  };
  for (const std::string& keys : scripts) {
    SCOPED_TRACE(keys);
    for (std::optional<uint32_t> seed : {std::optional<uint32_t>(), std::optional<uint32_t>(5)}) {
      MemoryRecord record;
      PracticeRun with(seed, keys, &record);
      PracticeRun without(seed, keys);
      EXPECT_EQ(with.Screen(), without.Screen());
      EXPECT_TRUE(with.hp.timedWaitScreens.empty());
      EXPECT_EQ(with.hp.tones, without.hp.tones);
    }
  }
}

// RFC 4180 read afresh: records of fields, a field in double quotes may hold
// commas, doubled quotes and line breaks; every record ends with CR LF.
// False when the text breaks those rules.
bool ParseCsv(const std::string& text, std::vector<std::vector<std::string>>& records) {
  records.clear();
  std::vector<std::string> fields;
  std::string field;
  size_t i = 0;
  bool quoted = false;
  while (i < text.size()) {
    char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          i += 2;
          continue;
        }
        quoted = false;
        ++i;
        if (i < text.size() && text[i] != ',' && text[i] != '\r') return false;
        continue;
      }
      field += c;
      ++i;
      continue;
    }
    if (c == '"') {
      if (!field.empty()) return false;
      quoted = true;
      ++i;
    } else if (c == ',') {
      fields.push_back(field);
      field.clear();
      ++i;
    } else if (c == '\r') {
      if (i + 1 >= text.size() || text[i + 1] != '\n') return false;
      fields.push_back(field);
      field.clear();
      records.push_back(fields);
      fields.clear();
      i += 2;
    } else if (c == '\n') {
      return false;  // a bare line feed outside quotes
    } else {
      field += c;
      ++i;
    }
  }
  return !quoted && field.empty() && fields.empty();
}

TEST(PracticeRecord, TheCsvReaderOfTheseTestsReadsTheRfcExamples) {
  std::vector<std::vector<std::string>> records;
  ASSERT_TRUE(ParseCsv("aaa,\"b\r\nbb\",ccc\r\nzzz,\"y\"\"y\",\r\n", records));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], (std::vector<std::string>{"aaa", "b\r\nbb", "ccc"}));
  EXPECT_EQ(records[1], (std::vector<std::string>{"zzz", "y\"y", ""}));
  EXPECT_FALSE(ParseCsv("a,b\n", records));
  EXPECT_FALSE(ParseCsv("a,\"b\r\n", records));
  EXPECT_FALSE(ParseCsv("a,b", records));
}

// The numbers in a text, in order ("1,480" is not written by the tutor).
std::vector<std::string> Numbers(const std::string& text) {
  std::vector<std::string> found;
  static const std::regex number("-?[0-9]+(\\.[0-9]+)?");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator();
       ++it)
    found.push_back(it->str());
  return found;
}

// The figure after a label of the result panel, as shown.
std::string PanelFigure(const PracticeRun& run, const std::string& label) {
  for (int r = 1; r <= 25; ++r) {
    std::string row = run.Row(r);
    size_t at = row.find(label);
    if (at == std::string::npos) continue;
    std::string rest = row.substr(at + label.size());
    size_t first = rest.find_first_not_of(' ');
    size_t last = rest.find_last_not_of(' ');
    return first == std::string::npos ? "" : rest.substr(first, last - first + 1);
  }
  return "<not shown>";
}

// The number after a data label on the problem screen.
double DataFigure(const PracticeRun& run, const std::string& label) {
  for (int r = 3; r <= 20; ++r) {
    std::string row = run.Row(r);
    size_t at = row.find(label);
    if (at != std::string::npos) return std::stod(row.substr(at + label.size()));
  }
  ADD_FAILURE() << "no " << label << "\n" << run.Screen();
  return 0;
}

TEST(PracticeRecord, ALineForEveryProblemWithTheFiguresOfTheScreens) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const uint32_t seed = 2718;
  // The first after-tax cost of debt of this problem set, answered right:
  // kd (1 - T), to two places, from the figures on its screen.
  PracticeRun debtShown(seed, "ea");
  const double kd = DataFigure(debtShown, "PRE-TAX COST OF DEBT (Kd).");
  const double taxRate = DataFigure(debtShown, "TAX RATE (T)..............");
  char right[32];
  std::snprintf(right, sizeof right, "%.2f", std::floor(kd * (100 - taxRate) + 0.5) / 100);

  const std::string debtKeys = std::string("ea") + right + "\rn" + kEsc;
  const std::string presentKeys = "ac1\rn";
  const std::string leftKeys = std::string(1, kEsc) + "bc" + kEsc + kEsc;
  practice::RecordFile file("rec.csv");
  PracticeRun run(seed, debtKeys + presentKeys + leftKeys + kEsc, &file, {9, 5, 7, 0, 2026, 3, 4});

  std::vector<uint8_t> bytes = test_support::FileBytes("rec.csv");
  std::string text(bytes.begin(), bytes.end());
  std::vector<std::vector<std::string>> records;
  ASSERT_TRUE(ParseCsv(text, records)) << text;
  ASSERT_EQ(records.size(), 4u) << text;
  const std::vector<std::string> header = {"Student", "Date and time", "Seed", "Problem",
                                            "Number", "Answer", "Calculator solution",
                                            "Table solution", "Result", "Tolerance", "Data",
                                            "Version"};
  EXPECT_EQ(records[0], header);
  // A column by its header's name.
  auto column = [&header](const std::string& name) {
    return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  const size_t dateTime = column("Date and time"), seedColumn = column("Seed"),
               problem = column("Problem"), number = column("Number"), data = column("Data"),
               answer = column("Answer"), calculator = column("Calculator solution"),
               table = column("Table solution"), result = column("Result");
  for (size_t i = 1; i < records.size(); ++i) {
    ASSERT_EQ(records[i].size(), header.size());
    EXPECT_EQ(records[i][column("Student")], "");
    EXPECT_EQ(records[i][dateTime], "2026-03-04T09:05:07+00:00");
    EXPECT_EQ(records[i][seedColumn], "2718");
    EXPECT_EQ(records[i][number], "1") << "the first of each kind";
    EXPECT_EQ(records[i][column("Tolerance")], "0.1");
    EXPECT_EQ(records[i][column("Version")], "6.0");
  }

  // The same problems shown again from the same seed: their data screens and
  // result panels.
  PracticeRun debtPanel(seed, std::string("ea") + right + "\r");
  PracticeRun presentShown(seed, std::string("ea") + right + "\rn" + kEsc + "ac");
  PracticeRun presentPanel(seed, std::string("ea") + right + "\rn" + kEsc + "ac1\r");
  PracticeRun stockShown(seed, "bc");

  const std::vector<std::string>& debt = records[1];
  EXPECT_EQ(debt[problem], "AFTER-TAX COST OF DEBT");
  EXPECT_EQ(Numbers(debt[data]), Numbers(debtShown.ProblemRows()));
  EXPECT_NE(debt[data].find("CALCULATE THE AFTER-TAX COST OF DEBT"), std::string::npos) << debt[data];
  EXPECT_EQ(debt[answer], right);
  EXPECT_EQ(debt[answer], PanelFigure(debtPanel, "YOUR ANSWER..........."));
  EXPECT_EQ(debt[calculator], PanelFigure(debtPanel, "CALCULATOR SOLUTION..."));
  EXPECT_EQ(debt[table], "") << "no table solution on this panel";
  EXPECT_EQ(debt[result], "equal");

  const std::vector<std::string>& present = records[2];
  EXPECT_EQ(present[problem], "PRESENT VALUE OF A SINGLE AMOUNT");
  EXPECT_EQ(Numbers(present[data]), Numbers(presentShown.ProblemRows()));
  EXPECT_EQ(present[answer], "1.00");
  EXPECT_EQ(present[calculator], PanelFigure(presentPanel, "CALCULATOR SOLUTION..."));
  EXPECT_EQ(present[table], PanelFigure(presentPanel, "3 PLACE TABLE SOLUTION"));
  EXPECT_NE(present[table], "");
  EXPECT_EQ(present[result], "not equal");

  // Its title holds a comma: quoted in the file, itself when read back.
  const std::vector<std::string>& stock = records[3];
  EXPECT_EQ(stock[problem], "COMMON STOCK VALUATION, CONSTANT");
  EXPECT_NE(text.find(",\"COMMON STOCK VALUATION, CONSTANT\","), std::string::npos);
  EXPECT_EQ(Numbers(stock[data]), Numbers(stockShown.ProblemRows()));
  EXPECT_FALSE(Numbers(stock[data]).empty());
  EXPECT_EQ(stock[answer], "");
  EXPECT_EQ(stock[calculator], "");
  EXPECT_EQ(stock[table], "");
  EXPECT_EQ(stock[result], "left with ESC");

  // A later run appends, without a second header; the clock's run says so.
  PracticeRun later(std::nullopt, std::string("ac") + kEsc + kEsc + kEsc, &file);
  bytes = test_support::FileBytes("rec.csv");
  std::string after(bytes.begin(), bytes.end());
  ASSERT_TRUE(ParseCsv(after, records));
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(after.substr(0, text.size()), text);
  EXPECT_EQ(records[4][seedColumn], "clock");
  EXPECT_EQ(records[4][result], "left with ESC");
}

TEST(PracticeRecord, ALineThatCannotBeWrittenGivesANoticeAndTheTutorGoesOn) {
  MemoryRecord record;
  record.refuse = true;
  PracticeRun run(42, std::string("ac") + kEsc + "c1\r", &record);
  EXPECT_EQ(record.appends, 1);
  ASSERT_EQ(run.hp.timedWaitScreens.size(), 1u);
  ASSERT_EQ(run.hp.timedWaitMilliseconds, std::vector<int>{tutor::kRecordNoticeMilliseconds});
  const std::string notice = "Practice record not written: class/rec.csv could not be written.";
  std::string bottom = run.hp.timedWaitScreens[0].RowText(25);
  EXPECT_EQ(bottom.find_first_not_of(' '), (80 - notice.size()) / 2);
  EXPECT_NE(bottom.find(notice), std::string::npos) << bottom;
  // The tutor went on: the kind's second problem answered, its panel shown.
  EXPECT_NE(run.Screen().find("CALCULATOR SOLUTION..."), std::string::npos) << run.Screen();
}

TEST(PracticeRecord, AFileReplacedByALinkOrAFifoIsNotWrittenAndNothingBlocks) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  std::string why;
  ASSERT_TRUE(practice::RecordFile::Check("rec.csv", why)) << why;
  practice::RecordFile file("rec.csv");

  // A link put in its place: never followed, the target stays as it was.
  ASSERT_EQ(::unlink("rec.csv"), 0);
  ASSERT_EQ(::symlink("target.csv", "rec.csv"), 0);
  PracticeRun linked(1, std::string("ac") + kEsc, &file);
  EXPECT_EQ(linked.hp.timedWaitScreens.size(), 1u);
  EXPECT_FALSE(test_support::FileThere("target.csv"));

  // A FIFO with a reader: refused at once, nothing reaches the reader.
  ASSERT_EQ(::unlink("rec.csv"), 0);
  ASSERT_EQ(::mkfifo("rec.csv", 0600), 0);
  int reader = ::open("rec.csv", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  PracticeRun fifo(1, std::string("ac") + kEsc + "c", &file);
  EXPECT_EQ(fifo.hp.timedWaitScreens.size(), 1u);
  EXPECT_NE(fifo.Row(2).find("PRESENT VALUE OF A SINGLE AMOUNT"), std::string::npos);
  char buffer[16];
  EXPECT_LE(::read(reader, buffer, sizeof buffer), 0);
  ::close(reader);
}

}  // namespace
