#include "practice.h"

#include <string>

#include "toolkit/display.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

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

  std::string text = std::string(kRecordNotWritten) +
                     practice::PrintableName(tutor.practice.record.output->Name()) +
                     std::string(kRecordNotWrittenEnd);
  if (toolkit::TextLength(text) > 78) text = text.substr(0, 75) + "...";
  for (int col = 1; col <= platform::kScreenColumns; ++col)
    screen.Put(col, row, {static_cast<uint8_t>(' '), attribute});
  toolkit::WriteHighlighted(tk, (platform::kScreenColumns - toolkit::TextLength(text)) / 2 + 1, row,
                            text);
  screen.SetCursorVisible(false);
  tk.platform.WaitForKey(kRecordNoticeMilliseconds);

  for (int col = 1; col <= platform::kScreenColumns; ++col) screen.Put(col, row, saved[col - 1]);
  screen.SetAttribute(attribute);
  screen.SetCursorAbsolute(cursorColumn, cursorRow);
  screen.SetCursorVisible(cursorVisible);
}

}  // namespace

void SetUpPractice(Tutor& tutor, const practice::PracticeOptions& options,
                   platform::RecordOutput* record) {
  Practice& practice = tutor.practice;
  practice.seed.seed = options.seed;
  practice.record.output = record;
  if (options.seed) {
    practice.record.seedText = std::to_string(*options.seed);
    tutor.tk.masterMenuLine = practice::SeedLine(*options.seed);
  }
}

void RunPracticeProblem(Tutor& tutor, std::string_view title, void (*kind)(Tutor&)) {
  Practice& practice = tutor.practice;
  SeedProblem(practice.seed, tutor.random, title);
  BeginRecordedProblem(practice.record, title);
  kind(tutor);
  if (practice.record.output == nullptr) return;
  std::string line = RecordLine(practice.record, tutor.tk.platform.Now());
  if (!practice.record.output->Append(kRecordHeader, line)) ShowRecordNotWritten(tutor);
}

}  // namespace tutor
