// The one table between the PC's code page 437 and Unicode.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Unicode code point shown for a CP437 byte (0 shows as a blank).
char32_t Cp437ToUnicode(uint8_t byte);

// CP437 byte for a code point; '?' when the code page has no such glyph.
uint8_t UnicodeToCp437(char32_t codePoint);

// UTF-8 text -> CP437 bytes (one byte per code point).
std::string Utf8ToCp437(std::string_view utf8);

// CP437 bytes -> UTF-8 text.
std::string Cp437ToUtf8(std::string_view cp437);

// Appends one code point to a UTF-8 string.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace platform
