#include "platform/browser/browser_backend.h"

#include <cctype>
#include <vector>

#include "platform/browser/browser_keys.h"
#include "platform/browser/browser_page.h"
#include "platform/browser/browser_reading.h"
#include "platform/browser/browser_rows.h"
#include "platform/clock.h"

namespace platform {
namespace {

bool IsMonochromeMarker(const std::string& name) {
  constexpr std::string_view kMarker = "MONOCHRO.ME";
  if (name.size() != kMarker.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) != kMarker[i]) return false;
  return true;
}

// What of a row's HTML comes from the rows beside it.
std::string ExponentSignature(const ScreenCells& cells, int row) {
  std::string signature = IsExponentRow(cells, row) ? "hidden" : "";
  for (const Exponent& e : ExponentsOf(cells, row)) signature += "," + std::to_string(e.column) + e.text;
  return signature;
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

int BrowserPlatform::PeekKeyCode() {
  if (peeked_ < 0) peeked_ = talvor_page_poll_key();
  return peeked_;
}

// With more keys waiting, the frame is left out: the keys change it again
// before anyone could see it. The next wait for a key draws what is there.
void BrowserPlatform::Present() {
  if (PeekKeyCode() >= 0) {
    drawDeferred_ = true;
    return;
  }
  Draw();
}

void BrowserPlatform::Draw() {
  drawDeferred_ = false;
  const auto& cells = screen_.Cells();
  // A row's HTML also depends on the rows beside it (exponents).
  std::array<bool, kScreenRows + 2> changed{};
  for (int row = 1; row <= kScreenRows; ++row) {
    size_t first = static_cast<size_t>(row - 1) * kScreenColumns;
    changed[row] = forceRedraw_;
    for (size_t i = first; i < first + kScreenColumns && !changed[row]; ++i)
      changed[row] = !(cells[i] == shown_[i]);
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    if (!changed[row] && !changed[row - 1] && !changed[row + 1]) continue;
    // Beside a changed row, only a row whose exponents came or went.
    std::string exponents = ExponentSignature(cells, row);
    if (!changed[row] && exponents == exponentsShown_[row - 1]) continue;
    exponentsShown_[row - 1] = exponents;
    size_t first = static_cast<size_t>(row - 1) * kScreenColumns;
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

void BrowserPlatform::SuspendScreen() { Draw(); }

void BrowserPlatform::ResumeScreen() {
  forceRedraw_ = true;
  announced_.fill(Cell{});  // the student hears this screen again as a new one
  talvor_page_mono(colourMode_ ? 0 : 1);
  Draw();
}

void BrowserPlatform::Announce() {
  ScreenReading reading = ReadScreen(announced_, screen_);
  announced_ = screen_.Cells();
  talvor_page_reading(reading.changes.c_str(), reading.highlighted.c_str(), reading.cursor.c_str());
  // Where the items are that a tap on the screen chooses.
  const ItemPlaces& offered = offeredItems();
  std::vector<int> places;
  for (const ItemPlace& item : offered.items) {
    places.push_back(item.row);
    places.push_back(item.first);
    places.push_back(item.last);
  }
  talvor_page_items(places.data(), static_cast<int>(offered.items.size()), offered.highlighted,
                    offered.across ? 1 : 0);
}

std::optional<KeyEvent> BrowserPlatform::NextKey(bool wait) {
  for (;;) {
    // Keys typed ahead are read first; the screen is drawn and the screen
    // reader told about it only once the program really waits.
    int code = PeekKeyCode();
    peeked_ = -1;
    if (code < 0 && wait) {
      if (drawDeferred_) Draw();
      Announce();
      code = talvor_page_wait_key();
    }
    if (code < 0) return std::nullopt;
    if (auto key = KeyFromPageCode(code)) return key;
  }
}

std::optional<KeyEvent> BrowserPlatform::NextKeyWithin(int milliseconds) {
  int code = PeekKeyCode();
  peeked_ = -1;
  if (code < 0) {
    if (drawDeferred_) Draw();
    Announce();
    code = talvor_page_wait_key_within(milliseconds < 0 ? 0 : milliseconds);
  }
  if (code < 0) return std::nullopt;
  return KeyFromPageCode(code);
}

void InstallBrowserKeys() {
  for (const BrowserKey& k : BrowserKeys())
    talvor_page_add_key(k.name, k.ctrl ? 1 : 0, PageKeyCode(k.key));
}

void AwaitRestart(BrowserPlatform& platform) {
  platform.Draw();
  talvor_page_ended(1);
  // Any key starts the session again, and is no key of the new one.
  talvor_page_wait_key();
  talvor_page_ended(0);
}

}  // namespace platform
