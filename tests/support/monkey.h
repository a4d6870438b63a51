// Random key scripts for robustness tests: a headless platform that checks
// the screen every time the program waits for a key, and a key generator.
#pragma once
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"

namespace monkey {

// Fails the test when the screen shows a not-a-number or infinity text.
class CheckingPlatform : public platform::HeadlessPlatform {
 public:
  void Present() override {
    HeadlessPlatform::Present();
    static const std::regex bad(R"((^|[ $(=*/+-])-?(nan|inf)($|[ %).]))");
    for (int r = 1; r <= platform::kScreenRows; ++r) {
      std::string row = Row(r);
      if (row.find("nan") == std::string::npos && row.find("inf") == std::string::npos) continue;
      if (std::regex_search(row, bad)) {
        ADD_FAILURE() << "row " << r << " shows: " << row;
        return;
      }
    }
  }
};

// A script of `count` keys: mostly digits, letters, Enter and arrows, some
// function keys and editing keys, a few ESCs; sometimes two keys at once.
inline void QueueRandomKeys(platform::HeadlessPlatform& hp, unsigned seed, int count, int escPercent) {
  namespace key = platform::key;
  std::mt19937 rng(seed);
  const std::vector<platform::KeyEvent> special = {
      key::Enter, key::Up, key::Down, key::Left, key::Right, key::F1, key::F2, key::F10,
      key::Ins, key::Del, key::Backspace, key::CtrlLeft, key::CtrlRight, key::CtrlE, key::CtrlR,
      key::Home, key::End, key::PgUp, key::PgDn, key::Char(' '), key::Char('.'), key::Char('-'),
      key::Char('='), key::Char('+'), key::Char('*'), key::Char('/'), key::Char('P'), key::Char('y'),
      key::Char('n'), key::Char('Y'), key::Char('N')};
  auto one = [&]() -> platform::KeyEvent {
    int roll = static_cast<int>(rng() % 100);
    if (roll < escPercent) return key::Esc;
    if (roll < 40) return key::Char(static_cast<char>('0' + rng() % 10));
    if (roll < 55) return key::Char(static_cast<char>('A' + rng() % 13));
    return special[rng() % special.size()];
  };
  for (int i = 0; i < count; ++i) {
    if (rng() % 20 == 0) hp.Queue({one(), one()});
    else hp.Press(one());
  }
}

}  // namespace monkey
