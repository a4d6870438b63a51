#include "platform/browser/browser_record.h"

#include <emscripten.h>

#include <vector>

// The page's record (web/practice_record.js defines TalvorRecord before the
// program's script is loaded).
EM_JS(int, talvor_record_empty, (void), {
  return typeof TalvorRecord === "undefined" || TalvorRecord.text() === "" ? 1 : 0;
});

EM_JS(void, talvor_record_append, (const char* text, int length), {
  if (typeof TalvorRecord !== "undefined") TalvorRecord.append(UTF8ToString(text, length));
});

EM_JS(void, talvor_record_problem_started, (void), {
  if (typeof TalvorRecord !== "undefined") TalvorRecord.problemStarted();
});

// A text of the page's (0: the record's text, 1: the student's name)
// copied into `buffer` (UTF-8, zero-terminated, when `size` is above 0): its
// length in bytes.
EM_JS(int, talvor_record_get, (int which, char* buffer, int size), {
  if (typeof TalvorRecord === "undefined") return 0;
  const value = which === 0 ? TalvorRecord.text() : TalvorRecord.student();
  if (size > 0) stringToUTF8(value, buffer, size);
  return lengthBytesUTF8(value);
});

// The value of ?NAME= copied into `buffer` (UTF-8, zero-terminated): its
// length in bytes, or -1 when the address has none.
EM_JS(int, talvor_query_value, (const char* name, char* buffer, int size), {
  const value = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (value === null) return -1;
  stringToUTF8(value, buffer, size);
  return lengthBytesUTF8(value);
});

namespace {

std::string RecordGet(int which) {
  const int length = talvor_record_get(which, nullptr, 0);
  if (length <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  talvor_record_get(which, buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), static_cast<size_t>(length));
}

}  // namespace

namespace platform {

bool BrowserRecord::Append(std::string_view header, std::string_view line) {
  std::string text = RecordText(header, line, talvor_record_empty() != 0);
  talvor_record_append(text.data(), static_cast<int>(text.size()));
  return true;
}

void BrowserRecord::ProblemStarted() { talvor_record_problem_started(); }

std::string BrowserRecord::Text() const { return RecordGet(0); }

std::optional<std::string> BrowserRecord::Student() const { return RecordGet(1); }

std::optional<std::string> BrowserQueryText(const char* name) {
  std::vector<char> buffer(64);
  int length = talvor_query_value(name, buffer.data(), static_cast<int>(buffer.size()));
  if (length < 0) return std::nullopt;
  // A longer value is cut at the buffer, which no seed fills: it stays bad.
  if (length >= static_cast<int>(buffer.size())) return std::string(buffer.data()) + "...";
  return std::string(buffer.data());
}

}  // namespace platform
