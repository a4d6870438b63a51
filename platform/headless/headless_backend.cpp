#include "platform/headless/headless_backend.h"

#include <cctype>
#include <cstdio>

namespace platform {

std::string KeyName(const KeyEvent& key) {
  static const struct {
    KeyEvent key;
    const char* name;
  } kNames[] = {{key::Esc, "Esc"}, {key::Enter, "Enter"}, {key::Backspace, "Backspace"},
                {key::CtrlE, "CtrlE"}, {key::CtrlR, "CtrlR"}, {key::F1, "F1"}, {key::F2, "F2"},
                {key::F3, "F3"}, {key::F4, "F4"}, {key::F5, "F5"}, {key::F6, "F6"}, {key::F7, "F7"},
                {key::F8, "F8"}, {key::F9, "F9"}, {key::F10, "F10"}, {key::Up, "Up"}, {key::Down, "Down"}, {key::Left, "Left"},
                {key::Right, "Right"}, {key::Home, "Home"}, {key::End, "End"}, {key::PgUp, "PgUp"},
                {key::PgDn, "PgDn"}, {key::Ins, "Ins"}, {key::Del, "Del"},
                {key::CtrlLeft, "CtrlLeft"}, {key::CtrlRight, "CtrlRight"}};
  for (const auto& n : kNames)
    if (n.key == key) return n.name;
  if (key.extended) return "Ext(" + std::to_string(key.code) + ")";
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", key.code);
  if (key.code >= 0x20 && key.code < 0x7F) return std::string("'") + static_cast<char>(key.code) + "'";
  return std::string("Char(") + hex + ")";
}

void HeadlessPlatform::Queue(std::vector<KeyEvent> group) {
  if (!group.empty()) groups_.push_back(std::move(group));
}

void HeadlessPlatform::Type(std::string_view text) {
  for (char c : text) Press(key::Char(c));
}

void HeadlessPlatform::MoveScriptTo(HeadlessPlatform& other) {
  other.groups_ = std::move(groups_);
  other.current_ = std::move(current_);
  other.position_ = position_;
  groups_.clear();
  current_.clear();
  position_ = 0;
}

std::string HeadlessPlatform::Text(int column, int row, int length) const {
  std::string out;
  // Cut the row's UTF-8 text by code points.
  std::string rowText = screen_.RowText(row);
  int index = 1;
  for (size_t i = 0; i < rowText.size();) {
    size_t len = 1;
    auto b = static_cast<unsigned char>(rowText[i]);
    if (b >= 0xF0) len = 4;
    else if (b >= 0xE0) len = 3;
    else if (b >= 0xC0) len = 2;
    if (index >= column && index < column + length) out += rowText.substr(i, len);
    i += len;
    ++index;
  }
  return out;
}

bool HeadlessPlatform::FileExistsAnyCase(const std::string& name) {
  for (const auto& f : files) {
    if (f.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < f.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(f[i])) ==
             std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return true;
  }
  return false;
}

std::optional<KeyEvent> HeadlessPlatform::NextKey(bool wait) {
  if (position_ < current_.size()) return current_[position_++];
  if (!wait) return std::nullopt;
  if (groups_.empty()) throw ScriptExhausted();
  current_ = std::move(groups_.front());
  groups_.pop_front();
  position_ = 0;
  return current_[position_++];
}

std::optional<KeyEvent> HeadlessPlatform::NextKeyWithin(int milliseconds) {
  timedWaitScreens.push_back(screen_);
  timedWaitMilliseconds.push_back(milliseconds);
  return NextKey(false);
}

}  // namespace platform
