// The browser backend: the Screen drawn into the page as 25 rows of text,
// keys from the page's keydown events, the speaker as a Web Audio tone and the
// printer's text collected by the page. The page's side is browser_page.h.
#pragma once
#include <array>
#include <string>

#include "platform/platform.h"

namespace platform {

class BrowserPlatform : public Platform {
 public:
  BrowserPlatform();

  void Sound(int frequency, int milliseconds) override;
  // The page is a colour display; the monochrome one is chosen with ?mono,
  // which stands for the "MONOCHRO.ME" marker file.
  bool HasColour() override { return true; }
  void SetTextMode(bool colour) override;
  TimeOfDay Now() override;
  // The page has no files: only the monochrome marker exists, and only with ?mono.
  bool FileExists(const std::string& name) override;
  bool FileExistsAnyCase(const std::string& name) override;
  // The page keeps every report: printing never fails there.
  bool PrintText(std::string_view text) override;
  void Present() override;
  // A child program draws into the same page; afterwards this program's
  // screen and text mode are shown again in full.
  void SuspendScreen() override;
  void ResumeScreen() override;

 protected:
  std::optional<KeyEvent> NextKey(bool wait) override;
  std::optional<KeyEvent> NextKeyWithin(int milliseconds) override;

 private:
  friend void AwaitRestart(BrowserPlatform& platform);
  // Draws the screen now, whatever keys are waiting.
  void Draw();
  // The next key code already typed, -1 for none; kept for the next read.
  int PeekKeyCode();
  // Tells the page's screen reader side what changed since the last wait.
  void Announce();

  std::array<Cell, kScreenColumns * kScreenRows> shown_{};
  // Each row's exponents as last drawn (browser_reading.h).
  std::array<std::string, kScreenRows> exponentsShown_{};
  // The screen as a screen reader was last told about it.
  std::array<Cell, kScreenColumns * kScreenRows> announced_{};
  int peeked_ = -1;
  // A frame was left out because more keys were waiting.
  bool drawDeferred_ = false;
  bool forceRedraw_ = true;
  bool colourMode_ = true;
  bool monochromeRequested_ = false;
};

// Gives the page the key table (once, before the first program starts).
void InstallBrowserKeys();

// After the launcher has ended: the page says so, and any key starts the
// session again.
void AwaitRestart(BrowserPlatform& platform);

}  // namespace platform
