// What the page hands the module: the text of ?seed= in its address and the
// numbers of the keys (a character's code point, or kPageExtendedKey and a
// scan code). Input: the seed text up to the first line end, then the key
// numbers, four bytes each, least significant first.
// Properties: every key is one the program can receive, and a character is
// the one the page named (its CP437 glyph is that code point); a seed is
// read exactly when the text is a whole number from 0 to 4294967295 in at
// most 20 digits, and the bad-seed notice shows the text whole, closing
// quote and all.
#include <cstring>
#include <string>

#include "platform/browser/browser_keys.h"
#include "platform/cp437.h"
#include "practice/practice_options.h"
#include "platform/screen.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The value of a text of digits only, at most 20 of them; -1 otherwise or
// when it is beyond the largest seed.
long long SeedValue(std::string_view text) {
  if (text.empty() || text.size() > 20) return -1;
  unsigned long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > practice::kLargestSeed) return -1;
  }
  return static_cast<long long>(value);
}

// The characters a UTF-8 text stands for: one '?' for a byte that begins no
// sequence, one for a sequence cut short (the bytes that did continue it
// with it), and one for an overlong form, a surrogate or a number beyond
// Unicode.
std::u32string Characters(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const size_t length = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3
                          : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (length == 0) {
      out += U'?';
      ++i;
      continue;
    }
    char32_t c = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
    size_t k = 1;
    for (; k < length && i + k < text.size(); ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) break;
      c = (c << 6) | (next & 0x3F);
    }
    const char32_t least = length == 1 ? 0 : length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    const bool wellFormed = k == length && c >= least && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    out += wellFormed ? c : U'?';
    i += k;
  }
  return out;
}

void CheckSeed(std::string_view text) {
  const std::optional<uint32_t> seed = practice::ParseSeed(text);
  const long long expected = SeedValue(text);
  FUZZ_CHECK(seed.has_value() == (expected >= 0), fuzz::Printable(text));
  if (seed) {
    FUZZ_CHECK(*seed == expected, fuzz::Printable(text));
    FUZZ_CHECK(practice::ParseSeed(std::to_string(*seed)) == seed, fuzz::Printable(text));
    return;
  }
  // The page's notice of a bad seed (web/main.cpp), its text cut at 20 bytes.
  const std::string name = practice::PrintableName(text.substr(0, 20));
  for (char c : name)
    FUZZ_CHECK(static_cast<unsigned char>(c) >= 32 && c != 127, fuzz::Printable(name));
  const std::string lead = "?seed= needs a whole number from 0 to " +
                           std::to_string(practice::kLargestSeed) + ", not \"";
  platform::Screen screen;
  screen.Write(lead + name + "\"");
  std::u32string expectedRow;
  for (char32_t c : Characters(lead + name + "\""))
    expectedRow += platform::Cp437ToUnicode(platform::UnicodeToCp437(c));
  std::u32string shown;
  for (int column = 1; column <= static_cast<int>(expectedRow.size()) && column <= 80; ++column)
    shown += platform::Cp437ToUnicode(screen.At(column, 1).character);
  FUZZ_CHECK(shown == expectedRow.substr(0, 80), "the notice of " + fuzz::Printable(text));
}

void CheckKey(int code) {
  const std::optional<platform::KeyEvent> key = platform::KeyFromPageCode(code);
  if (!key) return;
  const std::string what = "page key number " + std::to_string(code);
  FUZZ_CHECK(fuzz::ProgramCanReceive(*key), what);
  if (key->extended) {
    FUZZ_CHECK(platform::PageKeyCode(*key) == code, what);
  } else if (code == 127) {
    FUZZ_CHECK(key->code == platform::ascii::Backspace, what);
  } else if (code < 32) {
    FUZZ_CHECK(key->code == code, what);
  } else {
    FUZZ_CHECK(platform::Cp437ToUnicode(key->code) == static_cast<char32_t>(code), what);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const std::string_view rest(reinterpret_cast<const char*>(data), size);
  const size_t end = rest.find('\n');
  CheckSeed(in.Bytes(end == std::string_view::npos ? size : end));
  in.Byte();
  while (!in.empty()) {
    const std::string_view bytes = in.Bytes(4);
    uint32_t code = 0;
    for (size_t i = 0; i < bytes.size(); ++i) code |= uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    int value = 0;
    std::memcpy(&value, &code, sizeof value);
    CheckKey(value);
  }
  return 0;
}
