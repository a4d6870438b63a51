#include "practice.h"

#include <string>

#include "practice/record_reader.h"
#include "practice/student_question.h"
#include "toolkit/display.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

// The widest notice: the bottom row less a column at each side.
constexpr int kNoticeWidth = platform::kScreenColumns - 2;

// The notice centred on the bottom row in the highlight attribute, for a
// moment or until a key (left for the next read); the row, the attribute and
// the cursor are put back afterwards.
void ShowRecordNotWritten(Tutor& tutor) {
  toolkit::Toolkit& tk = tutor.tk;
  platform::Screen& screen = tk.screen;
  const int row = platform::kScreenRows;
  platform::Cell saved[platform::kScreenColumns];
  for (int col = 1; col <= platform::kScreenColumns; ++col) saved[col - 1] = screen.At(col, row);
  const uint8_t attribute = screen.attribute();
  const int cursorColumn = screen.cursorColumn(), cursorRow = screen.cursorRow();
  const bool cursorVisible = screen.cursorVisible();
  const int attentionColumn = screen.attentionColumn(), attentionRow = screen.attentionRow();

  const platform::RecordOutput& output = *tutor.practice.record.output;
  std::string text = RecordNotWrittenNotice(output.Name(), output.WhyNotWritten());
  for (int col = 1; col <= platform::kScreenColumns; ++col)
    screen.Put(col, row, {static_cast<uint8_t>(' '), attribute});
  toolkit::WriteHighlighted(tk, (platform::kScreenColumns - toolkit::TextLength(text)) / 2 + 1, row,
                            text);
  screen.SetCursorVisible(false);
  screen.SetAttention((platform::kScreenColumns - toolkit::TextLength(text)) / 2 + 1, row);
  tk.platform.WaitForKey(kRecordNoticeMilliseconds);

  for (int col = 1; col <= platform::kScreenColumns; ++col) screen.Put(col, row, saved[col - 1]);
  screen.SetAttribute(attribute);
  screen.SetCursorAbsolute(cursorColumn, cursorRow);
  screen.SetCursorVisible(cursorVisible);
  screen.SetAttention(attentionColumn, attentionRow);
}

// The last `count` characters of a UTF-8 text (never half a character).
std::string LastCharacters(const std::string& text, int count) {
  size_t at = text.size();
  for (int n = 0; n < count && at > 0; ++n) {
    --at;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  }
  return text.substr(at);
}

// The name kept with the record (the page's name field), when it has one
// and it differs from the one in use: true when it was taken.
bool TakeRecordStudent(PracticeRecord& record) {
  if (record.output == nullptr) return false;
  std::optional<std::string> kept = record.output->Student();
  if (!kept) return false;
  std::string name = practice::ParseStudentName(*kept).value_or("");
  if (name == record.student) return false;
  record.student = name;
  return true;
}

}  // namespace

std::string RecordNotWrittenNotice(std::string_view name, std::string_view why) {
  const std::string end = why.empty() ? std::string(kRecordNotWrittenEnd) : ": " + std::string(why) + ".";
  std::string shown = practice::PrintableName(name);
  const int room = kNoticeWidth - toolkit::TextLength(std::string(kRecordNotWritten)) -
                   toolkit::TextLength(end);
  if (toolkit::TextLength(shown) > room) shown = "..." + LastCharacters(shown, room - 3);
  return std::string(kRecordNotWritten) + shown + end;
}

bool SetUpPractice(Tutor& tutor, const practice::PracticeOptions& options,
                   platform::RecordOutput* record, std::string* error) {
  Practice& practice = tutor.practice;
  practice.seed.seed = options.seed;
  practice.record.output = record;
  if (options.seed) {
    practice.record.seedText = std::to_string(*options.seed);
    tutor.tk.masterMenuLine = practice::SeedLine(*options.seed);
  }
  if (options.student) practice.record.student = *options.student;
  if (options.tolerancePercent) practice.record.tolerancePercent = *options.tolerancePercent;
  if (record == nullptr) return true;
  TakeRecordStudent(practice.record);
  // With the name still to be asked, the counts go on once it is known.
  return ContinueFromRecord(tutor, error, !practice.askStudent);
}

bool ContinueFromRecord(Tutor& tutor, std::string* error, bool count) {
  Practice& practice = tutor.practice;
  if (practice.record.output == nullptr) return true;
  std::vector<practice::RecordEntry> lines;
  std::string why;
  if (!practice::ReadRecord(practice.record.output->Text(), lines, why)) {
    if (error != nullptr) *error = why;
    return false;
  }
  if (!count) return true;
  // The counts are the record's for this student (another name, another
  // count), beginning afresh.
  practice.seed.started.clear();
  for (const practice::RecordEntry& line : lines) {
    const std::vector<std::string>& f = line.fields;
    if (f[practice::kSeedColumn] != practice.record.seedText ||
        f[practice::kStudentColumn] != practice.record.student)
      continue;
    const std::string& number = f[practice::kNumberColumn];
    if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos)
      continue;
    ContinueCount(practice.seed, f[practice::kProblemColumn], std::stoi(number));
  }
  return true;
}

bool AskForStudent(Tutor& tutor) {
  Practice& practice = tutor.practice;
  if (!practice.askStudent) return true;
  std::optional<std::string> name = practice::AskStudentName(tutor.tk);
  if (!name) return false;
  practice.record.student = *name;
  // The record was read at the start; should it have become unreadable
  // since, the counts simply start afresh.
  ContinueFromRecord(tutor, nullptr, true);
  return true;
}

std::string UnwrittenReport(const Tutor& tutor) {
  const Practice& practice = tutor.practice;
  const size_t n = practice.unwritten.size();
  if (n == 0 || practice.record.output == nullptr) return {};
  return std::to_string(n) + (n == 1 ? " line" : " lines") +
         " of the practice record could not be written to " +
         practice::PrintableName(practice.record.output->Name()) + ".";
}

void RunPracticeProblem(Tutor& tutor, std::string_view title, void (*kind)(Tutor&)) {
  Practice& practice = tutor.practice;
  // A name changed in the page since: its own counts go on.
  if (TakeRecordStudent(practice.record)) ContinueFromRecord(tutor, nullptr, true);
  const int number = SeedProblem(practice.seed, tutor.random, title);
  BeginRecordedProblem(practice.record, title, number);
  if (practice.record.output != nullptr) practice.record.output->ProblemStarted();
  kind(tutor);
  if (practice.record.output == nullptr) return;
  practice.unwritten.push_back(RecordLine(practice.record, tutor.tk.platform.Now()));
  // The lines not written before go first, in one write with this one.
  std::string lines;
  for (const std::string& line : practice.unwritten) {
    if (!lines.empty()) lines += "\r\n";
    lines += line;
  }
  if (practice.record.output->Append(practice::kRecordHeader, lines)) practice.unwritten.clear();
  else ShowRecordNotWritten(tutor);
}

}  // namespace tutor
