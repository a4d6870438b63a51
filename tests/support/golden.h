// Golden screens: a whole screen as text, compared with a file under
// tests/golden/ and reviewed as text in a diff. The dump is the 25 rows as
// the user sees them, framed by '|' so that no blank at a row's end is lost;
// then the attributes as a second picture, one letter a cell, with the legend
// of the letters (sorted by attribute, so that one cell's change changes one
// letter); then the cursor.
//
// UPDATE_GOLDEN=1 in the environment (UPDATE_GOLDEN=1 make test, or the same
// before ctest) writes the files from the screens instead of comparing them.
// A screen that differs from its file also goes to golden-actual/ in the
// build tree, beside the file it should have been.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/screen.h"

namespace golden {

// The folder of the golden files (tests/golden in the source tree), and
// where a screen that differs from its file goes (golden-actual in the build
// tree).
inline std::string Folder() { return TALVOR_GOLDEN_DIR; }
inline std::string ActualFolder() { return TALVOR_GOLDEN_ACTUAL_DIR; }

inline std::string Dump(const platform::Screen& screen) {
  using platform::kScreenColumns;
  using platform::kScreenRows;
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) out += "|" + screen.RowText(row) + "|\n";
  // The letters of the attributes in use, in the order of their values.
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  bool used[256] = {};
  for (const platform::Cell& cell : screen.Cells()) used[cell.attribute] = true;
  char letter[256] = {};
  std::string legend = "attributes:";
  size_t next = 0;
  for (int a = 0; a < 256; ++a) {
    if (!used[a]) continue;
    letter[a] = next < sizeof kLetters - 1 ? kLetters[next++] : '?';
    char entry[16];
    std::snprintf(entry, sizeof entry, " %c=%02X", letter[a], a);
    legend += entry;
  }
  out += legend + "\n";
  for (int row = 1; row <= kScreenRows; ++row) {
    out += '|';
    for (int column = 1; column <= kScreenColumns; ++column) out += letter[screen.At(column, row).attribute];
    out += "|\n";
  }
  const platform::CursorShape shape = screen.cursorShape();
  out += "cursor: column " + std::to_string(screen.cursorColumn()) + ", row " +
         std::to_string(screen.cursorRow()) + (screen.cursorVisible() ? ", shown" : ", hidden") +
         ", scan lines " + std::to_string(shape.startLine) + "-" + std::to_string(shape.endLine) + "\n";
  return out;
}

inline std::string ReadFile(const std::string& path, bool& found) {
  std::ifstream in(path, std::ios::binary);
  found = static_cast<bool>(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Whether `screen` is the golden file `name` (a path under tests/golden
// without ".txt": "calculator/main_menu"), never writing it. A difference
// names the first line that differs.
inline testing::AssertionResult Compare(const platform::Screen& screen, const std::string& name) {
  const std::string path = Folder() + "/" + name + ".txt";
  bool found = false;
  const std::string want = ReadFile(path, found);
  const std::string got = Dump(screen);
  if (!found)
    return testing::AssertionFailure() << "no golden file " << path
                                       << ": run the test with UPDATE_GOLDEN=1 and review the new file";
  if (got == want) return testing::AssertionSuccess();
  WriteFile(ActualFolder() + "/" + name + ".txt", got);
  std::istringstream a(got), b(want);
  std::string gotLine, wantLine;
  int line = 1;
  while (true) {
    const bool moreGot = static_cast<bool>(std::getline(a, gotLine));
    const bool moreWant = static_cast<bool>(std::getline(b, wantLine));
    if (!moreGot) gotLine = "(the end)";
    if (!moreWant) wantLine = "(the end)";
    if (!moreGot || !moreWant || gotLine != wantLine) break;
    ++line;
  }
  return testing::AssertionFailure() << "the screen is not " << path << " (the screen is in "
                                     << ActualFolder() << "/" << name << ".txt)\n  line " << line << " shows: " << gotLine
                                     << "\n  line " << line << "   want: " << wantLine;
}

// Compare, or with UPDATE_GOLDEN=1 the file written from the screen.
inline testing::AssertionResult Matches(const platform::Screen& screen, const std::string& name) {
  const char* update = std::getenv("UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    const std::string path = Folder() + "/" + name + ".txt";
    bool found = false;
    if (ReadFile(path, found) != Dump(screen) || !found) WriteFile(path, Dump(screen));
    return testing::AssertionSuccess();
  }
  return Compare(screen, name);
}

}  // namespace golden
