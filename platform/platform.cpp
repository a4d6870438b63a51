#include "platform/platform.h"

namespace platform {

void Platform::Push(KeyEvent key) {
  if (key.extended) {
    pending_.push_back(prefix_);
    pending_.push_back(key.code);
  } else {
    pending_.push_back(key.code);
  }
}

uint8_t Platform::ReadByte() {
  if (pending_.empty()) {
    Present();
    while (pending_.empty()) {
      if (auto key = NextKey(true)) Push(*key);
    }
  }
  uint8_t b = pending_.front();
  pending_.pop_front();
  offered_.items.clear();
  return b;
}

KeyBytes Platform::ReadKeyBytes() {
  KeyBytes key;
  key.first = ReadByte();
  if (key.first == prefix_ && KeyWaiting()) {
    key.second = ReadByte();
    key.hasSecond = true;
  }
  return key;
}

bool Platform::KeyWaiting() {
  if (!pending_.empty()) return true;
  if (auto key = NextKey(false)) {
    Push(*key);
    return true;
  }
  return false;
}

bool Platform::WaitForKey(int milliseconds) {
  if (!pending_.empty()) return true;
  Present();
  if (auto key = NextKeyWithin(milliseconds)) {
    Push(*key);
    return true;
  }
  return false;
}

void Platform::DiscardWaitingKeys() {
  while (KeyWaiting()) ReadByte();
}

}  // namespace platform
