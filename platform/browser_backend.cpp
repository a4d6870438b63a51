#include "browser_backend.h"

#include <cctype>

#include "browser_keys.h"
#include "browser_page.h"
#include "browser_reading.h"
#include "browser_rows.h"
#include "clock.h"

namespace platform {
namespace {

bool IsMonochromeMarker(const std::string& name) {
  constexpr std::string_view kMarker = "MONOCHRO.ME";
  if (name.size() != kMarker.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) != kMarker[i]) return false;
  return true;
}

}  // namespace

BrowserPlatform::BrowserPlatform() : monochromeRequested_(talvor_page_mono_requested() != 0) {}

void BrowserPlatform::Sound(int frequency, int milliseconds) {
  Present();
  talvor_page_sound(frequency, milliseconds);
}

void BrowserPlatform::SetTextMode(bool colour) {
  colourMode_ = colour;
  talvor_page_mono(colour ? 0 : 1);
}

TimeOfDay BrowserPlatform::Now() { return HostTimeOfDay(); }

bool BrowserPlatform::FileExists(const std::string& name) {
  return monochromeRequested_ && name == "MONOCHRO.ME";
}

bool BrowserPlatform::FileExistsAnyCase(const std::string& name) {
  return monochromeRequested_ && IsMonochromeMarker(name);
}

bool BrowserPlatform::PrintText(std::string_view text) {
  talvor_page_print(text.data(), static_cast<int>(text.size()));
  return true;
}

void BrowserPlatform::Present() {
  const auto& cells = screen_.Cells();
  for (int row = 1; row <= kScreenRows; ++row) {
    size_t first = static_cast<size_t>(row - 1) * kScreenColumns;
    bool changed = forceRedraw_;
    for (size_t i = first; i < first + kScreenColumns && !changed; ++i)
      changed = !(cells[i] == shown_[i]);
    if (!changed) continue;
    for (size_t i = first; i < first + kScreenColumns; ++i) shown_[i] = cells[i];
    talvor_page_row(row, RowHtml(screen_, row).c_str());
  }
  forceRedraw_ = false;
  CursorShape shape = screen_.cursorShape();
  talvor_page_cursor(screen_.cursorColumn(), screen_.cursorRow(),
                     screen_.cursorVisible() && (shape.startLine & 0x20) == 0 ? 1 : 0,
                     shape.startLine, shape.endLine);
  talvor_page_frame();
}

void BrowserPlatform::SuspendScreen() { Present(); }

void BrowserPlatform::ResumeScreen() {
  forceRedraw_ = true;
  announced_.fill(Cell{});  // the student hears this screen again as a new one
  talvor_page_mono(colourMode_ ? 0 : 1);
  Present();
}

void BrowserPlatform::Announce() {
  ScreenReading reading = ReadScreen(announced_, screen_);
  announced_ = screen_.Cells();
  talvor_page_reading(reading.changes.c_str(), reading.highlighted.c_str(), reading.cursor.c_str());
}

std::optional<KeyEvent> BrowserPlatform::NextKey(bool wait) {
  for (;;) {
    // Keys typed ahead are read first; the screen reader is told about the
    // screen only once the program really waits.
    if (wait && talvor_page_key_waiting() == 0) Announce();
    int code = wait ? talvor_page_wait_key() : talvor_page_poll_key();
    if (code < 0) return std::nullopt;
    if (auto key = KeyFromPageCode(code)) return key;
  }
}

std::optional<KeyEvent> BrowserPlatform::NextKeyWithin(int milliseconds) {
  if (talvor_page_key_waiting() == 0) Announce();
  int code = talvor_page_wait_key_within(milliseconds < 0 ? 0 : milliseconds);
  if (code < 0) return std::nullopt;
  return KeyFromPageCode(code);
}

void InstallBrowserKeys() {
  for (const BrowserKey& k : BrowserKeys())
    talvor_page_add_key(k.name, k.ctrl ? 1 : 0, PageKeyCode(k.key));
}

void AwaitRestart(BrowserPlatform& platform) {
  platform.Present();
  talvor_page_ended(1);
  platform.ReadByte();  // the rest of an extended key goes with this platform
  talvor_page_ended(0);
}

}  // namespace platform
