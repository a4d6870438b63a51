// The browser's keyboard in the DOS byte convention: one table from the key
// names of the page's keydown events (KeyboardEvent.key) to the PC's keys,
// and the numbers by which the page hands keys to the program.
#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "platform/platform.h"

namespace platform {

// A named key, with or without Ctrl held down.
struct BrowserKey {
  const char* name;
  bool ctrl;
  KeyEvent key;
};

// Every named key the programs take. While the page has the focus these are
// kept from the browser's own use (F1 help, Ctrl-R reload, Backspace back);
// keys no program reads (F3-F9, Home, End, PgUp, PgDn) are not in it.
// A key that is neither in the table nor a character typed without Ctrl
// stays with the browser.
std::span<const BrowserKey> BrowserKeys();

// The table's key for a name, or nothing.
std::optional<KeyEvent> FindBrowserKey(std::string_view name, bool ctrl);

// The page's numbers: a typed character is its Unicode code point, an
// extended key kPageExtendedKey plus its scan code.
constexpr int kPageExtendedKey = 0x200000;
int PageKeyCode(KeyEvent key);
// The key for a page number; nothing for a character that code page 437
// does not have, nor for an extended key that is not one of the table's.
std::optional<KeyEvent> KeyFromPageCode(int code);

}  // namespace platform
