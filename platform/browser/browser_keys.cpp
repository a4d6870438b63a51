#include "platform/browser/browser_keys.h"


#include "platform/cp437.h"

namespace platform {
namespace {

constexpr KeyEvent Ext(uint8_t scanCode) { return {true, scanCode}; }
constexpr KeyEvent Byte(uint8_t code) { return {false, code}; }

constexpr BrowserKey kKeys[] = {
    {"Enter", false, Byte(ascii::Enter)},
    {"Escape", false, Byte(ascii::Esc)},
    {"Backspace", false, Byte(ascii::Backspace)},
    {"F1", false, Ext(scan::F1)},
    {"F2", false, Ext(scan::F2)},
    {"F10", false, Ext(scan::F10)},
    {"ArrowUp", false, Ext(scan::Up)},
    {"ArrowLeft", false, Ext(scan::Left)},
    {"ArrowRight", false, Ext(scan::Right)},
    {"ArrowDown", false, Ext(scan::Down)},
    {"Insert", false, Ext(scan::Ins)},
    {"Delete", false, Ext(scan::Del)},
    {"ArrowLeft", true, Ext(scan::CtrlLeft)},
    {"ArrowRight", true, Ext(scan::CtrlRight)},
    // Ctrl-E erases and Ctrl-R retrieves an answer field; with Shift the
    // browser names the letter in capitals.
    {"e", true, Byte(ascii::CtrlE)},
    {"E", true, Byte(ascii::CtrlE)},
    {"r", true, Byte(ascii::CtrlR)},
    {"R", true, Byte(ascii::CtrlR)},
};

}  // namespace

std::span<const BrowserKey> BrowserKeys() { return kKeys; }

std::optional<KeyEvent> FindBrowserKey(std::string_view name, bool ctrl) {
  for (const BrowserKey& k : kKeys)
    if (k.ctrl == ctrl && name == k.name) return k.key;
  return std::nullopt;
}

int PageKeyCode(KeyEvent key) {
  return key.extended ? kPageExtendedKey + key.code : key.code;
}

std::optional<KeyEvent> KeyFromPageCode(int code) {
  // An extended key only as the page was given it: a key of the table.
  if (code >= kPageExtendedKey) {
    for (const BrowserKey& k : kKeys)
      if (k.key.extended && PageKeyCode(k.key) == code) return k.key;
    return std::nullopt;
  }
  // A NUL would look like the calculator's extended-key prefix.
  if (code <= 0) return std::nullopt;
  if (code == 127) return KeyEvent{false, ascii::Backspace};
  uint8_t byte = UnicodeToCp437(static_cast<char32_t>(code));
  if (byte == '?' && code != '?') return std::nullopt;
  return KeyEvent{false, byte};
}

}  // namespace platform
