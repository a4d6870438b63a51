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

// The value of ?seed= copied into `buffer` (UTF-8, zero-terminated): its
// length in bytes, or -1 when the address has none.
EM_JS(int, talvor_query_seed, (char* buffer, int size), {
  const value = new URLSearchParams(location.search).get("seed");
  if (value === null) return -1;
  stringToUTF8(value, buffer, size);
  return lengthBytesUTF8(value);
});

namespace platform {

bool BrowserRecord::Append(std::string_view header, std::string_view line) {
  std::string text = RecordText(header, line, talvor_record_empty() != 0);
  talvor_record_append(text.data(), static_cast<int>(text.size()));
  return true;
}

std::optional<std::string> BrowserSeedText() {
  std::vector<char> buffer(64);
  int length = talvor_query_seed(buffer.data(), static_cast<int>(buffer.size()));
  if (length < 0) return std::nullopt;
  // A longer value is cut at the buffer, which no seed fills: it stays bad.
  if (length >= static_cast<int>(buffer.size())) return std::string(buffer.data()) + "...";
  return std::string(buffer.data());
}

}  // namespace platform
