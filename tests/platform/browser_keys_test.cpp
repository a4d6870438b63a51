#include "platform/browser/browser_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/headless/headless_backend.h"

namespace {

using platform::KeyEvent;
namespace key = platform::key;
namespace scan = platform::scan;

struct NamedCase {
  const char* name;
  bool ctrl;
  std::optional<KeyEvent> expected;
};

TEST(BrowserKeys, KeyNamesGiveThePcKeys) {
  const NamedCase cases[] = {
      {"Enter", false, key::Enter},
      {"Escape", false, key::Esc},
      {"Backspace", false, key::Backspace},
      {"F1", false, key::F1},
      {"F2", false, key::F2},
      {"F10", false, key::F10},
      {"ArrowUp", false, key::Up},
      {"ArrowLeft", false, key::Left},
      {"ArrowRight", false, key::Right},
      {"ArrowDown", false, key::Down},
      {"Insert", false, key::Ins},
      {"Delete", false, key::Del},
      {"ArrowLeft", true, key::CtrlLeft},
      {"ArrowRight", true, key::CtrlRight},
      {"e", true, key::CtrlE},
      {"E", true, key::CtrlE},
      {"r", true, key::CtrlR},
      {"R", true, key::CtrlR},
      // Left to the browser: Tab moves the focus, Ctrl-C copies, F11/F12 are its own.
      {"Tab", false, std::nullopt},
      {"c", true, std::nullopt},
      {"F11", false, std::nullopt},
      {"F12", false, std::nullopt},
      // No program reads these: the browser keeps them (F5 reloads, the others scroll).
      {"F3", false, std::nullopt},
      {"F5", false, std::nullopt},
      {"F9", false, std::nullopt},
      {"Home", false, std::nullopt},
      {"End", false, std::nullopt},
      {"PageUp", false, std::nullopt},
      {"PageDown", false, std::nullopt},
      {"ArrowUp", true, std::nullopt},
      {"e", false, std::nullopt},  // a plain letter is a typed character, not a named key
  };
  for (const NamedCase& c : cases)
    EXPECT_EQ(platform::FindBrowserKey(c.name, c.ctrl), c.expected) << c.name << " ctrl " << c.ctrl;
}

TEST(BrowserKeys, EachNameAppearsOnceWithAndWithoutCtrl) {
  std::set<std::pair<std::string, bool>> seen;
  for (const platform::BrowserKey& k : platform::BrowserKeys())
    EXPECT_TRUE(seen.insert({k.name, k.ctrl}).second) << k.name;
}

TEST(BrowserKeys, PageCodesGiveCharactersInCodePage437AndExtendedKeys) {
  const std::pair<int, std::optional<KeyEvent>> cases[] = {
      {'a', key::Char('a')},
      {'?', key::Char('?')},
      {' ', key::Char(' ')},
      {0x00E9, key::Char('\x82')},  // é
      {0x00A3, key::Char('\x9C')},  // £
      {0x20AC, std::nullopt},           // € is not in the code page
      {0x1F600, std::nullopt},
      {127, key::Backspace},
      {0, std::nullopt},  // would look like the calculator's prefix
      {-1, std::nullopt},
      {platform::kPageExtendedKey + scan::Up, key::Up},
      {platform::kPageExtendedKey + 256, std::nullopt},
      // Only the extended keys of the table: no scan code the programs do
      // not know (0 would read as a lone ESC in an answer field, 27 as ESC ESC).
      {platform::kPageExtendedKey, std::nullopt},
      {platform::kPageExtendedKey + 27, std::nullopt},
      {platform::kPageExtendedKey + scan::Home, std::nullopt},
      {platform::kPageExtendedKey + 255, std::nullopt},
  };
  for (const auto& [code, expected] : cases)
    EXPECT_EQ(platform::KeyFromPageCode(code), expected) << code;
}

TEST(BrowserKeys, EveryTableKeyComesBackFromItsPageCode) {
  for (const platform::BrowserKey& k : platform::BrowserKeys())
    EXPECT_EQ(platform::KeyFromPageCode(platform::PageKeyCode(k.key)), k.key) << k.name;
}

}  // namespace
