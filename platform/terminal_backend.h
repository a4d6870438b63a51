// The terminal backend: draws the Screen with its own renderer and reads keys
// and keeps the terminal's modes with ncursesw.
#pragma once
#include <memory>
#include <string>

#include "files.h"
#include "platform.h"
#include "terminal_renderer.h"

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
  std::optional<KeyEvent> Translate(int status, unsigned int ch);
  // A key within `timeout` milliseconds; -1 waits for as long as it takes.
  std::optional<KeyEvent> ReadKey(int timeout);

  FilePrinter printer_;
  bool colourMode_ = true;
  bool terminalColours_ = false;
  bool sixteenColours_ = false;
  bool forceRedraw_ = true;
  bool showingNotice_ = false;
  std::unique_ptr<TerminalRenderer> renderer_;
  int ctrlLeftCode_ = -1;
  int ctrlRightCode_ = -1;
};

}  // namespace platform
