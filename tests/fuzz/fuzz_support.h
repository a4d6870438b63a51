// Shared pieces of the fuzz targets: the check that fails a run (libFuzzer
// keeps the input that made it fail), a reader of the input's bytes, and the
// keys the programs can receive.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/platform.h"

// Each target defines this; libFuzzer calls it, and so does the replay driver
// of `make test` with every file of the target's corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Fails the run at once: the property did not hold for this input.
[[noreturn]] inline void Fail(const char* file, int line, const char* condition,
                              const std::string& detail) {
  std::fprintf(stderr, "%s:%d: property failed: %s\n  %s\n", file, line, condition, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

#define FUZZ_CHECK(condition, detail)                                   \
  do {                                                                  \
    if (!(condition)) ::fuzz::Fail(__FILE__, __LINE__, #condition, (detail)); \
  } while (0)

// The input, read from the front: header bytes first, then the rest.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return position_ >= size_; }
  // The next byte, 0 once the input is used up.
  uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
  // Up to `count` bytes.
  std::string_view Bytes(size_t count) {
    const size_t n = count < size_ - position_ ? count : size_ - position_;
    std::string_view bytes(reinterpret_cast<const char*>(data_ + position_), n);
    position_ += n;
    return bytes;
  }
  // Everything not read yet.
  std::string_view Rest() { return Bytes(size_ - position_); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};

// The extended keys the programs read: F1-F10, the cursor keys, Home, End,
// PgUp, PgDn, Ins, Del, Ctrl-Left and Ctrl-Right.
inline constexpr uint8_t kProgramScanCodes[] = {
    platform::scan::F1,   platform::scan::F2,    platform::scan::F3,       platform::scan::F4,
    platform::scan::F5,   platform::scan::F6,    platform::scan::F7,       platform::scan::F8,
    platform::scan::F9,   platform::scan::F10,   platform::scan::Home,     platform::scan::Up,
    platform::scan::PgUp, platform::scan::Left,  platform::scan::Right,    platform::scan::End,
    platform::scan::Down, platform::scan::PgDn,  platform::scan::Ins,      platform::scan::Del,
    platform::scan::CtrlLeft, platform::scan::CtrlRight,
};

// True for a key a program can be handed: a character as its CP437 byte
// (never NUL, which the calculator takes for its extended-key prefix) or
// one of the extended keys above.
inline bool ProgramCanReceive(platform::KeyEvent key) {
  if (!key.extended) return key.code != 0;
  for (uint8_t code : kProgramScanCodes)
    if (key.code == code) return true;
  return false;
}

// A key from one or two bytes of the input, for targets fed keys as typed:
// a byte below 0xF0 is that character (NUL excepted), 0xF0 and above an
// extended key chosen by the byte after it.
inline platform::KeyEvent TypedKey(Input& in) {
  const uint8_t b = in.Byte();
  if (b < 0xF0) return {false, b == 0 ? uint8_t{' '} : b};
  const uint8_t which = in.Byte();
  return {true, kProgramScanCodes[which % sizeof kProgramScanCodes]};
}

inline std::string Printable(std::string_view bytes) {
  std::string out;
  char hex[8];
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace fuzz
