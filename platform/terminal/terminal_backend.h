// The terminal backend: draws the Screen with its own renderer, decodes the
// terminal's key bytes itself (terminal_keys.h) and keeps the terminal's
// modes with ncursesw.
#pragma once
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_renderer.h"

namespace platform {

class TerminalPlatform : public Platform {
 public:
  // Takes over the terminal. On failure (not a terminal, a terminal that cannot
  // position the cursor) returns null and sets `error` to a one-line message.
  static std::unique_ptr<TerminalPlatform> Open(std::string& error);
  ~TerminalPlatform() override;

  void Sound(int frequency, int milliseconds) override;
  bool HasColour() override;
  void SetTextMode(bool colour) override;
  TimeOfDay Now() override;
  bool FileExists(const std::string& name) override { return HostFileExists(name); }
  bool FileExistsAnyCase(const std::string& name) override { return HostFileExistsAnyCase(name); }
  bool PrintText(std::string_view text) override { return printer_.Print(text); }
  void Present() override;
  void SuspendScreen() override;
  void ResumeScreen() override;

 protected:
  std::optional<KeyEvent> NextKey(bool wait) override;
  std::optional<KeyEvent> NextKeyWithin(int milliseconds) override;

 private:
  TerminalPlatform();
  bool TooSmall() const;
  // A key within `timeout` milliseconds; -1 waits for as long as it takes.
  std::optional<KeyEvent> ReadKey(int timeout);
  // Waits up to `milliseconds` (-1: no limit) for bytes from the terminal or
  // a signal; the bytes go to input_. True when bytes came.
  bool ReadInput(int milliseconds);
  // Keys typed that are not read yet: the frame can wait for them.
  bool InputWaiting();
  // The signals that arrived: an ending one ends the program, a resize
  // draws the screen again.
  void HandleSignals();
  // Gives the terminal back, stops, and takes it again when continued.
  void StopAndContinue();
  // Draws the screen now, whatever is waiting.
  void Draw();
  void SetCursorShape(bool block);

  FilePrinter printer_;
  bool colourMode_ = true;
  bool terminalColours_ = false;
  bool sixteenColours_ = false;
  bool forceRedraw_ = true;
  bool showingNotice_ = false;
  // A frame was left out because more keys were waiting.
  bool drawDeferred_ = false;
  std::unique_ptr<TerminalRenderer> renderer_;
  KeyTable keys_;
  std::string input_;        // bytes read and not decoded yet
  long long inputSince_ = 0; // when the first of them came (ms)
  // The cursor shape asked of the terminal: 0 its own, else the DECSCUSR
  // number; empty `shapeSet_` when the terminal cannot change it.
  std::string shapeSet_;
  int shapeShown_ = 0;
  bool canHideCursor_ = true;
  // The terminal's underline cursor can vanish in a field (VTE).
  bool underlineHidden_ = false;
  // Screen-reader mode (--screen-reader, TALVOR_SCREEN_READER=1): the
  // cursor is never hidden and stands at the screen's attention point.
  bool screenReader_ = false;
};

}  // namespace platform
