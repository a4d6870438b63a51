#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

namespace {

using platform::HeadlessPlatform;
namespace key = platform::key;

TEST(HeadlessKeyboard, KeysQueuedTogetherAreAlreadyWaiting) {
  HeadlessPlatform hp;
  hp.Queue({key::Char('a'), key::Char('b')});
  hp.Press(key::Char('c'));
  EXPECT_EQ(hp.ReadByte(), 'a');
  EXPECT_TRUE(hp.KeyWaiting());
  EXPECT_EQ(hp.ReadByte(), 'b');
  EXPECT_FALSE(hp.KeyWaiting());  // 'c' was pressed apart
  EXPECT_EQ(hp.ReadByte(), 'c');
  EXPECT_THROW(hp.ReadByte(), platform::ScriptExhausted);
}

TEST(HeadlessKeyboard, ExtendedKeysUseTheProgramsPrefix) {
  HeadlessPlatform hp;
  hp.Press(key::F1);
  hp.Press(key::Esc);
  EXPECT_EQ(hp.ReadByte(), 27);
  EXPECT_TRUE(hp.KeyWaiting());  // the scan code after its prefix always waits
  EXPECT_EQ(hp.ReadByte(), 59);
  EXPECT_EQ(hp.ReadByte(), 27);  // a lone ESC
  EXPECT_FALSE(hp.KeyWaiting());

  hp.SetExtendedPrefix(0);
  hp.Press(key::CtrlRight);
  EXPECT_EQ(hp.ReadByte(), 0);
  EXPECT_EQ(hp.ReadByte(), 116);
}

TEST(HeadlessKeyboard, DiscardDropsOnlyWhatIsWaiting) {
  HeadlessPlatform hp;
  hp.Queue({key::Char('1'), key::Down, key::Char('2')});
  hp.Press(key::Char('3'));
  hp.ReadByte();
  hp.DiscardWaitingKeys();
  EXPECT_EQ(hp.ReadByte(), '3');
  EXPECT_TRUE(hp.ScriptEmpty());
}

TEST(HeadlessKeyboard, ScreenIsPresentedBeforeWaiting) {
  HeadlessPlatform hp;
  hp.Press(key::Char('x'));
  int before = hp.presents;
  hp.ReadByte();
  EXPECT_EQ(hp.presents, before + 1);
}

}  // namespace
