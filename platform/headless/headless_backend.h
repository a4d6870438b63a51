// The headless backend for tests: the same Screen, a scripted keyboard and
// fakes for the speaker, clock, files and printer.
#pragma once
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

// Named keys for scripts.
namespace key {
inline KeyEvent Char(char c) { return {false, static_cast<uint8_t>(c)}; }
inline KeyEvent Ext(uint8_t scanCode) { return {true, scanCode}; }
inline const KeyEvent Esc{false, ascii::Esc}, Enter{false, ascii::Enter},
    Backspace{false, ascii::Backspace}, CtrlE{false, ascii::CtrlE}, CtrlR{false, ascii::CtrlR},
    F1{true, scan::F1}, F2{true, scan::F2}, F3{true, scan::F3}, F4{true, scan::F4},
    F5{true, scan::F5}, F6{true, scan::F6}, F7{true, scan::F7}, F8{true, scan::F8},
    F9{true, scan::F9}, F10{true, scan::F10},
    Up{true, scan::Up}, Down{true, scan::Down}, Left{true, scan::Left}, Right{true, scan::Right},
    Home{true, scan::Home}, End{true, scan::End}, PgUp{true, scan::PgUp}, PgDn{true, scan::PgDn},
    Ins{true, scan::Ins}, Del{true, scan::Del}, CtrlLeft{true, scan::CtrlLeft},
    CtrlRight{true, scan::CtrlRight};
}  // namespace key

// A key by the name it has above ("Up", "CtrlE", 'x'), for failure messages;
// a key with no name there shows its code ("Ext(99)", "Char(0x82)").
std::string KeyName(const KeyEvent& key);
// How GoogleTest prints a key, and so a list of keys, in a failure.
inline void PrintTo(const KeyEvent& key, std::ostream* out) { *out << KeyName(key); }

// Thrown when a program waits for a key and the script has none left:
// the test fails at once instead of hanging.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out while the program waited for a key") {}
};

struct Tone {
  int frequency = 0;
  int milliseconds = 0;
  bool operator==(const Tone&) const = default;
};

class HeadlessPlatform : public Platform {
 public:
  // Keys queued in one call count as typed together ("already waiting");
  // keys of separate calls do not.
  void Queue(std::vector<KeyEvent> group);
  void Press(KeyEvent k) { Queue({k}); }
  // Each character pressed on its own.
  void Type(std::string_view text);
  bool ScriptEmpty() const { return groups_.empty() && position_ >= current_.size(); }
  // Hands the keys not yet read to another platform (a child program run in
  // the same process reads on from where this one stopped).
  void MoveScriptTo(HeadlessPlatform& other);

  // Screen as a user sees it.
  std::string Row(int row) const { return screen_.RowText(row); }
  // Text of a row from a column on (1-based), `length` code points.
  std::string Text(int column, int row, int length) const;

  void Sound(int frequency, int milliseconds) override { tones.push_back({frequency, milliseconds}); }
  bool HasColour() override { return colourDisplay; }
  void SetTextMode(bool colour) override { colourMode = colour; ++textModeSets; }
  TimeOfDay Now() override { return time; }
  bool FileExists(const std::string& name) override { return files.count(name) > 0; }
  bool FileExistsAnyCase(const std::string& name) override;
  // The printer takes the text when `printerReady`, else refuses it.
  bool PrintText(std::string_view text) override {
    ++printCalls;
    if (!printerReady) return false;
    printed += text;
    return true;
  }
  void Present() override { ++presents; }
  void SuspendScreen() override { ++suspends; }
  void ResumeScreen() override { ++resumes; }

  std::vector<Tone> tones;
  bool colourDisplay = true;
  bool colourMode = true;
  int textModeSets = 0;
  TimeOfDay time{};
  std::set<std::string> files;
  std::string printed;
  bool printerReady = true;
  // Texts sent to the printer, taken or refused (the calculator sends each
  // report as one).
  int printCalls = 0;
  // The screen at each timed wait for a key (WaitForKey), which returns at
  // once: with a key only when one of the current group is left.
  std::vector<Screen> timedWaitScreens;
  std::vector<int> timedWaitMilliseconds;
  int presents = 0;
  int suspends = 0;
  int resumes = 0;

 protected:
  std::optional<KeyEvent> NextKey(bool wait) override;
  std::optional<KeyEvent> NextKeyWithin(int milliseconds) override;

 private:
  std::deque<std::vector<KeyEvent>> groups_;
  std::vector<KeyEvent> current_;
  size_t position_ = 0;
};

}  // namespace platform
