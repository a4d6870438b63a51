// Practice for a course, as a student meets it: the same seed gives the same
// problem data for the k-th problem of a kind whatever was opened before,
// other seeds and the clock give others; the seed shows on the master menu
// only; the practice record's lines, read back with a CSV reader written
// here, hold the figures the screens showed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
#include "tests/support/screen_text.h"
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
              platform::TimeOfDay time = {10, 0, 0, 0})
      : PracticeRun(Seeded(seed), keys, record, false, time) {}
  // With all the options; `askStudent` as the terminal sets it for a record
  // without --student.
  PracticeRun(const practice::PracticeOptions& options, const std::string& keys,
              platform::RecordOutput* record, bool askStudent = false,
              platform::TimeOfDay time = {10, 0, 0, 0}) {
    hp.time = time;
    tutor.practice.askStudent = askStudent;
    setUp = tutor::SetUpPractice(tutor, options, record, &error);
    for (char c : keys) hp.Press(platform::key::Char(c));
    try {
      exitCode = tutor::RunTutor(tutor);
    } catch (const platform::ScriptExhausted&) {
    }
  }
  static practice::PracticeOptions Seeded(std::optional<uint32_t> seed) {
    practice::PracticeOptions options;
    options.seed = seed;
    return options;
  }
  bool setUp = false;
  std::string error;
  int exitCode = -1;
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
  PracticeRun seeded(42, "");
  EXPECT_EQ(seeded.Row(25), screen_text::CentredRow("PROBLEM SET (SEED) 42"));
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

namespace {

// The menu paths of all 41 problem kinds, and whether the kind rounds a
// factor or a part of its solution (its exact solution may then differ).
struct Leaf {
  const char* path;
  bool rounded;
};
const Leaf kAllKinds[] = {
    {"aa", true},   {"ab", true},   {"ac", true},   {"ad", true},   {"ae", true},
    {"af", true},   {"ag", true},   {"ba", true},   {"bb", false},  {"bc", false},
    {"bd", true},   {"caa", false}, {"cab", false}, {"cba", false}, {"cbb", false},
    {"cbc", false}, {"cbd", false}, {"cca", false}, {"ccb", false}, {"ccc", false},
    {"cda", false}, {"cdb", false}, {"cdc", false}, {"cdd", false}, {"cde", false},
    {"cdf", false}, {"cdg", false}, {"cdh", false}, {"da", false},  {"db", false},
    {"dc", false},  {"dd", false},  {"de", true},   {"df", true},   {"dg", true},
    {"ea", false},  {"eb", false},  {"ec", false},  {"ed", false},  {"ee", false},
    {"ef", true},
};

// The last line of a record kept in memory, read back.
std::vector<std::string> LastLine(const MemoryRecord& record) {
  std::vector<std::vector<std::string>> records;
  if (!ParseCsv(record.text, records) || records.size() < 2) return {};
  return records.back();
}

// Columns of the record, by the header's names.
enum { kStudent, kDateTime, kSeed, kProblem, kNumber, kAnswer, kCalculator, kTable, kResult,
       kTolerance, kData, kVersion };

TEST(PracticeGrading, EveryKindHasAnExactSolutionThatGradesAsRight) {
  ASSERT_EQ(std::size(kAllKinds), 41u);
  for (const Leaf& leaf : kAllKinds) {
    SCOPED_TRACE(leaf.path);
    MemoryRecord first;
    PracticeRun run(PracticeRun::Seeded(11), std::string(leaf.path) + "1\r", &first);
    const tutor::ProblemState& p = run.tutor.problem;
    ASSERT_TRUE(std::isfinite(p.exactSolution)) << run.Screen();
    if (!leaf.rounded) {
      EXPECT_EQ(p.exactSolution, p.calculatorSolution);
    }

    // The exact solution typed to the cent, the problem left with ESC at the
    // detail question so that its line is written.
    char typed[32];
    std::snprintf(typed, sizeof typed, "%.2f", std::round(p.exactSolution * 100) / 100);
    MemoryRecord record;
    PracticeRun answered(PracticeRun::Seeded(11), std::string(leaf.path) + typed + "\r" + kEsc + kEsc,
                         &record);
    std::vector<std::string> line = LastLine(record);
    ASSERT_EQ(line.size(), 12u) << record.text;
    EXPECT_EQ(line[kAnswer], typed);
    EXPECT_TRUE(line[kResult] == "equal" || line[kResult] == "close") << line[kResult] << " " << record.text;
    // The data in plain ASCII.
    for (char c : line[kData]) EXPECT_LT(static_cast<unsigned char>(c), 128u) << line[kData];
  }
}

TEST(PracticeGrading, TheDataColumnHasRulesInPlainAscii) {
  // The annualized NPV draws rules under its two project names.
  MemoryRecord record;
  PracticeRun run(PracticeRun::Seeded(3), std::string("dg") + kEsc + kEsc, &record);
  std::vector<std::string> line = LastLine(record);
  ASSERT_EQ(line.size(), 12u) << record.text;
  EXPECT_NE(line[kData].find("PROJECT A PROJECT B | --------- ---------"), std::string::npos)
      << line[kData];
  EXPECT_EQ(record.text.find("\xe2\x94\x80"), std::string::npos) << "no UTF-8 line drawing";
}

// The seed-2026 example: 43,000 due in 7 years at 10 %. The exact value
// 43,000 x 10^7 / 11^7, the calculator's with the 5-place factor, the
// table's with the 3-place one, worked out here in whole numbers.
TEST(PracticeGrading, TheWorkedExampleRecordsAllThreeRightAnswersAsRight) {
  PracticeRun shown(PracticeRun::Seeded(2026), "ac", nullptr);
  ASSERT_EQ(DataFigure(shown, "FUTURE VALUE ........."), 43000);
  ASSERT_EQ(DataFigure(shown, "NUMBER OF YEARS......."), 7);
  ASSERT_EQ(DataFigure(shown, "ANNUAL DISCOUNT RATE.."), 10);
  const int64_t eleven7 = 19487171, ten7 = 10000000;
  const int64_t exactCents = (43000LL * 100 * ten7 * 2 / eleven7 + 1) / 2;  // to the cent
  const int64_t factor5 = (2 * 100000 * ten7 / eleven7 + 1) / 2;
  const int64_t factor3 = (2 * 1000 * ten7 / eleven7 + 1) / 2;
  auto figure = [](int64_t cents) {
    return std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
  };
  const std::string exact = figure(exactCents), calculator = figure(43000 * factor5 / 1000),
                    table = figure(43000 * factor3 / 10);
  ASSERT_EQ(exact, "22065.80");
  ASSERT_EQ(calculator, "22065.88");
  ASSERT_EQ(table, "22059.00");

  struct Case {
    std::string answer;
    std::string result;
  };
  for (const Case& c : {Case{exact, "close"}, Case{calculator, "equal"}, Case{table, "equal"},
                        Case{"22000.00", "not equal"}}) {
    MemoryRecord record;
    PracticeRun run(PracticeRun::Seeded(2026), "ac" + c.answer + "\rn", &record);
    std::vector<std::string> line = LastLine(record);
    ASSERT_EQ(line.size(), 12u) << record.text;
    EXPECT_EQ(line[kCalculator], calculator);
    EXPECT_EQ(line[kTable], table);
    EXPECT_EQ(line[kAnswer], c.answer);
    EXPECT_EQ(line[kResult], c.result) << c.answer;
  }
}

TEST(PracticeGrading, TheTableSolutionTypedAsShownIsEqualForEveryKindWithOne) {
  for (const char* path : {"aa", "ac", "ad", "ae", "ag", "ba", "bd", "de", "dg"}) {
    SCOPED_TRACE(path);
    PracticeRun panel(PracticeRun::Seeded(31337), std::string(path) + "1\r", nullptr);
    const std::string table = PanelFigure(panel, "3 PLACE TABLE SOLUTION");
    ASSERT_NE(table, "<not shown>") << panel.Screen();
    MemoryRecord record;
    PracticeRun run(PracticeRun::Seeded(31337), std::string(path) + table + "\rn", &record);
    std::vector<std::string> line = LastLine(record);
    ASSERT_EQ(line.size(), 12u) << record.text;
    EXPECT_EQ(line[kTable], table);
    EXPECT_EQ(line[kResult], "equal");
  }
}

TEST(PracticeGrading, TheToleranceIsTheOneGivenAndTheRecordSaysWhich) {
  // The after-tax cost of debt of seed 8: its solution plus 1 % of it.
  PracticeRun shown(PracticeRun::Seeded(8), "ea1\r", nullptr);
  const double solution = std::stod(PanelFigure(shown, "CALCULATOR SOLUTION..."));
  char off[32];
  std::snprintf(off, sizeof off, "%.2f", std::floor(solution * 101) / 100);
  for (double tolerance : {0.1, 2.0}) {
    practice::PracticeOptions options = PracticeRun::Seeded(8);
    options.tolerancePercent = tolerance;
    MemoryRecord record;
    PracticeRun run(options, std::string("ea") + off + "\rn", &record);
    std::vector<std::string> line = LastLine(record);
    ASSERT_EQ(line.size(), 12u) << record.text;
    EXPECT_EQ(line[kTolerance], tolerance == 2.0 ? "2" : "0.1");
    EXPECT_EQ(line[kResult], tolerance == 2.0 ? "close" : "not equal") << off << " against " << solution;
  }
}

TEST(PracticeNumbers, EachKindsCountGoesOnAfterTheRecordsHighestForTheSameSeedAndStudent) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string again = std::string(1, kEsc) + "c";  // the same kind again
  // The third present value of seed 5, seen in one run.
  PracticeRun third(PracticeRun::Seeded(5), "ac" + again + again, nullptr);
  PracticeRun firstOne(PracticeRun::Seeded(5), "ac", nullptr);

  practice::PracticeOptions ann = PracticeRun::Seeded(5);
  ann.student = "Ann";
  practice::RecordFile file("rec.csv");
  PracticeRun one(ann, "ac" + again + std::string(1, kEsc) + kEsc + "ba" + kEsc + kEsc + kEsc, &file);
  ASSERT_TRUE(one.setUp) << one.error;
  // Started again: the present value goes on with its third problem, the
  // bond value with its second.
  PracticeRun two(ann, "ac", &file);
  ASSERT_TRUE(two.setUp) << two.error;
  EXPECT_EQ(two.ProblemRows(), third.ProblemRows());
  PracticeRun three(ann, std::string("ac") + kEsc + kEsc + "ba" + kEsc + kEsc + kEsc, &file);

  practice::PracticeOptions bo = ann;
  bo.student = "Bo";
  PracticeRun otherShown(bo, "ac", &file);  // left at the answer: no line
  EXPECT_EQ(otherShown.ProblemRows(), firstOne.ProblemRows()) << "another student starts at 1";
  PracticeRun other(bo, std::string("ac") + kEsc + kEsc + kEsc, &file);
  practice::PracticeOptions seed6 = ann;
  seed6.seed = 6;
  PracticeRun otherSeed(seed6, std::string("ac") + kEsc + kEsc + kEsc, &file);

  std::vector<uint8_t> bytes = test_support::FileBytes("rec.csv");
  std::vector<std::vector<std::string>> records;
  ASSERT_TRUE(ParseCsv(std::string(bytes.begin(), bytes.end()), records));
  struct Expected {
    const char* student;
    const char* seed;
    const char* problem;
    const char* number;
  };
  const Expected expected[] = {
      {"Ann", "5", "PRESENT VALUE OF A SINGLE AMOUNT", "1"},
      {"Ann", "5", "PRESENT VALUE OF A SINGLE AMOUNT", "2"},
      {"Ann", "5", "BASIC BOND VALUATION", "1"},
      {"Ann", "5", "PRESENT VALUE OF A SINGLE AMOUNT", "3"},
      {"Ann", "5", "BASIC BOND VALUATION", "2"},
      {"Bo", "5", "PRESENT VALUE OF A SINGLE AMOUNT", "1"},
      {"Ann", "6", "PRESENT VALUE OF A SINGLE AMOUNT", "1"},
  };
  ASSERT_EQ(records.size(), std::size(expected) + 1);
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const std::vector<std::string>& r = records[i + 1];
    EXPECT_EQ(r[kStudent], expected[i].student);
    EXPECT_EQ(r[kSeed], expected[i].seed);
    EXPECT_EQ(r[kProblem], expected[i].problem);
    EXPECT_EQ(r[kNumber], expected[i].number);
  }
}

TEST(PracticeNumbers, ARecordOfOtherColumnsIsRefused) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  {
    std::FILE* f = std::fopen("old.csv", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("Date,Time,Seed,Problem,Data,Answer,Calculator solution,Table solution,Result\r\n", f);
    std::fclose(f);
  }
  practice::RecordFile file("old.csv");
  PracticeRun run(PracticeRun::Seeded(5), "", &file);
  EXPECT_FALSE(run.setUp);
  EXPECT_EQ(run.error, "it is a record of an earlier version of the tutor (other columns); start a new file");
}

TEST(PracticeStudent, ARecordWithoutANameAsksForItOnceBeforeTheMasterMenu) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  practice::RecordFile file("rec.csv");
  PracticeRun asked(PracticeRun::Seeded(5), "", &file, true);
  using screen_text::CentredRow;
  EXPECT_EQ(asked.Row(10), CentredRow("PRACTICE RECORD"));
  EXPECT_EQ(asked.hp.Text(1, 12, 37), std::string(11, ' ') + "YOUR NAME FOR THE RECORD: ");
  EXPECT_EQ(asked.Row(14), CentredRow("TYPE YOUR NAME AND PRESS ENTER (ESC ENDS THE PROGRAM)"));
  for (int r : {1, 2, 3, 6, 9, 11, 13, 15, 24, 25}) EXPECT_EQ(asked.Row(r), std::string(80, ' ')) << r;

  // The name, then the master menu; its lines carry it.
  PracticeRun run(PracticeRun::Seeded(5), std::string("Ann Lee\r") + "ac" + kEsc + kEsc + kEsc, &file, true);
  EXPECT_EQ(run.exitCode, 0);
  PracticeRun again(PracticeRun::Seeded(5), std::string("Ann Lee\r") + "ac" + kEsc + kEsc + kEsc, &file, true);
  std::vector<uint8_t> bytes = test_support::FileBytes("rec.csv");
  std::vector<std::vector<std::string>> records;
  ASSERT_TRUE(ParseCsv(std::string(bytes.begin(), bytes.end()), records));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1][kStudent], "Ann Lee");
  EXPECT_EQ(records[2][kStudent], "Ann Lee");
  EXPECT_EQ(records[2][kNumber], "2") << "the count goes on for the name given";

  // ESC: the tutor ends without its menu.
  PracticeRun left(PracticeRun::Seeded(5), std::string(1, kEsc), &file, true);
  EXPECT_EQ(left.exitCode, 0);
  EXPECT_EQ(left.Row(6), std::string(80, ' '));
}

// The record in a real file whose size limit (RLIMIT_FSIZE, as a full disk)
// changes as the problems go by: lines that cannot be written wait and go
// in, in order, with the next line that can be written.
struct FillingDisk : platform::RecordOutput {
  practice::RecordFile file{"rec.csv"};
  std::vector<bool> full;  // by Append: whether the disk is full then
  size_t calls = 0;
  bool Append(std::string_view header, std::string_view line) override {
    struct rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    struct stat st{};
    const rlim_t size = ::stat("rec.csv", &st) == 0 ? static_cast<rlim_t>(st.st_size) : 0;
    limit.rlim_cur = calls < full.size() && full[calls] ? size : limit.rlim_max;
    ++calls;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return file.Append(header, line);
  }
  std::string Name() const override { return file.Name(); }
  std::string WhyNotWritten() const override { return file.WhyNotWritten(); }
};

TEST(PracticeRecord, LinesNotWrittenGoInOrderWithTheNextLineAndTheRestIsCounted) {
  test_support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(10);
    ::signal(SIGXFSZ, SIG_IGN);
    FillingDisk disk;
    disk.full = {false, true, true, false, true};
    const std::string again = std::string(1, kEsc) + "c";
    PracticeRun run(PracticeRun::Seeded(4), "ac" + again + again + again + again + kEsc + kEsc + kEsc,
                    &disk);
    if (run.hp.timedWaitScreens.size() != 3) ::_exit(10);
    const std::string notice = "Practice record not written: rec.csv: the file size limit is reached.";
    for (const platform::Screen& screen : run.hp.timedWaitScreens)
      if (screen.RowText(25).find(notice) == std::string::npos) ::_exit(11);
    if (tutor::UnwrittenReport(run.tutor) != "1 line of the practice record could not be written to rec.csv.")
      ::_exit(12);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::vector<uint8_t> bytes = test_support::FileBytes("rec.csv");
  std::vector<std::vector<std::string>> records;
  ASSERT_TRUE(ParseCsv(std::string(bytes.begin(), bytes.end()), records));
  // Problems 1 to 4 in order (2 and 3 written with 4); the 5th still waits.
  ASSERT_EQ(records.size(), 5u);
  for (size_t i = 1; i < records.size(); ++i) EXPECT_EQ(records[i][kNumber], std::to_string(i));
}

TEST(PracticeRecord, TheNoticeKeepsTheFilesNameAndSaysWhy) {
  const std::string prefix = "Practice record not written: ";
  const std::string path = "/media/student/USB STICK/course finance 2027/week 3/practice/ann-lee-rec.csv";
  const std::string why = "the disk is full";
  const std::string notice = tutor::RecordNotWrittenNotice(path, why);
  const std::string end = ": " + why + ".";
  const size_t room = 78 - prefix.size() - end.size() - 3;
  EXPECT_EQ(notice, prefix + "..." + path.substr(path.size() - room) + end);
  EXPECT_EQ(notice.size(), 78u);
  EXPECT_EQ(tutor::RecordNotWrittenNotice("rec.csv", "it is not a regular file"),
            "Practice record not written: rec.csv: it is not a regular file.");

  // A record file replaced by a folder: the notice says so.
  test_support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  practice::RecordFile file("rec.csv");
  ASSERT_EQ(::mkdir("rec.csv", 0700), 0);
  PracticeRun run(PracticeRun::Seeded(1), std::string("ac") + kEsc, &file);
  ASSERT_EQ(run.hp.timedWaitScreens.size(), 1u);
  EXPECT_NE(run.hp.timedWaitScreens[0].RowText(25).find(
                "Practice record not written: rec.csv: it is not a regular file."),
            std::string::npos)
      << run.hp.timedWaitScreens[0].RowText(25);
}

}  // namespace
