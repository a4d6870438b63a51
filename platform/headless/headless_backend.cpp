#include "platform/headless/headless_backend.h"

#include <cctype>

namespace platform {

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
