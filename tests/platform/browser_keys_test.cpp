#include "platform/browser/browser_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

using platform::KeyEvent;
namespace scan = platform::scan;

struct NamedCase {
  const char* name;
  bool ctrl;
  std::optional<KeyEvent> expected;
};

TEST(BrowserKeys, KeyNamesGiveThePcKeys) {
  const NamedCase cases[] = {
      {"Enter", false, KeyEvent{false, 13}},
      {"Escape", false, KeyEvent{false, 27}},
      {"Backspace", false, KeyEvent{false, 8}},
      {"F1", false, KeyEvent{true, 59}},
      {"F2", false, KeyEvent{true, 60}},
      {"F10", false, KeyEvent{true, 68}},
      {"ArrowUp", false, KeyEvent{true, 72}},
      {"ArrowLeft", false, KeyEvent{true, 75}},
      {"ArrowRight", false, KeyEvent{true, 77}},
      {"ArrowDown", false, KeyEvent{true, 80}},
      {"Insert", false, KeyEvent{true, 82}},
      {"Delete", false, KeyEvent{true, 83}},
      {"ArrowLeft", true, KeyEvent{true, 115}},
      {"ArrowRight", true, KeyEvent{true, 116}},
      {"e", true, KeyEvent{false, 5}},
      {"E", true, KeyEvent{false, 5}},
      {"r", true, KeyEvent{false, 18}},
      {"R", true, KeyEvent{false, 18}},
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
      {'a', KeyEvent{false, 'a'}},
      {'?', KeyEvent{false, '?'}},
      {' ', KeyEvent{false, ' '}},
      {0x00E9, KeyEvent{false, 0x82}},  // é
      {0x00A3, KeyEvent{false, 0x9C}},  // £
      {0x20AC, std::nullopt},           // € is not in the code page
      {0x1F600, std::nullopt},
      {127, KeyEvent{false, 8}},
      {0, std::nullopt},  // would look like the calculator's prefix
      {-1, std::nullopt},
      {platform::kPageExtendedKey + scan::Up, KeyEvent{true, scan::Up}},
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
