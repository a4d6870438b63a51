#include "memory_image.h"

#include <cstring>

namespace launcher {
namespace {

void StoreString(const std::string& text, char (&field)[kCalcTextBytes], uint8_t& length) {
  size_t n = text.size() < sizeof field ? text.size() : sizeof field;
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), n);
  length = static_cast<uint8_t>(n);
}

}  // namespace

void InitImage(LauncherImage& image) {
  std::memset(&image, 0, sizeof image);
  image.signature = kImageSignature;
  image.menu.menuChoice = 'A';
  image.menu.heapTop = 1;  // offset 0 stands for "no text"
}

uint16_t StoreText(LauncherImage& image, std::string_view text) {
  uint32_t top = image.menu.heapTop;
  if (top == 0 || top + text.size() + 1 > sizeof image.heap) return 0;
  std::memcpy(image.heap + top, text.data(), text.size());
  image.heap[top + text.size()] = 0;
  image.menu.heapTop = static_cast<uint32_t>(top + text.size() + 1);
  return static_cast<uint16_t>(top);
}

std::string_view ImageText(const LauncherImage& image, uint16_t offset) {
  if (offset == 0 || offset >= image.menu.heapTop || image.menu.heapTop > sizeof image.heap)
    return {};
  const char* start = reinterpret_cast<const char*>(image.heap + offset);
  size_t limit = image.menu.heapTop - offset;
  return {start, strnlen(start, limit)};
}

const uint8_t* ImageEnd(const LauncherImage& image) {
  uint32_t top = image.menu.heapTop <= sizeof image.heap ? image.menu.heapTop : sizeof image.heap;
  return image.heap + top;
}

void StoreToolkit(LauncherImage& image, const toolkit::Toolkit& tk) {
  ToolkitImage& t = image.toolkit;
  t.screenWidth = tk.display.screenWidth;
  t.labelColumn = tk.display.labelColumn;
  t.valueColumn = tk.display.valueColumn;
  t.menuColumn = tk.display.menuColumn;
  t.videoMode = tk.display.videoMode;
  t.displayKind = static_cast<uint8_t>(tk.display.displayKind);
  t.lastKey = tk.keys.lastKey;
  t.lastScan = tk.keys.lastScan;
  t.escapeRequested = tk.keys.escapeRequested ? 1 : 0;
  // Copied as bytes (the browser toolchain's library has no std::bit_cast).
  static_assert(sizeof t.calcAccumulatorBits == sizeof tk.calculator.calcAccumulator);
  std::memcpy(&t.calcAccumulatorBits, &tk.calculator.calcAccumulator, sizeof t.calcAccumulatorBits);
  t.calcOperator = static_cast<uint8_t>(tk.calculator.calcOperator);
  StoreString(tk.calculator.calcDisplay, t.calcDisplay, t.calcDisplayLength);
  StoreString(tk.calculator.calcMemory, t.calcMemory, t.calcMemoryLength);

  platform::SavedScreen saved = tk.screen.Save();
  for (size_t i = 0; i < saved.cells.size(); ++i) {
    image.screen.cells[2 * i] = saved.cells[i].character;
    image.screen.cells[2 * i + 1] = saved.cells[i].attribute;
  }
  image.screen.cursorColumn = saved.cursorColumn;
  image.screen.cursorRow = saved.cursorRow;
}

void LoadToolkit(const LauncherImage& image, toolkit::Toolkit& tk) {
  const ToolkitImage& t = image.toolkit;
  tk.display.screenWidth = t.screenWidth;
  tk.display.labelColumn = t.labelColumn;
  tk.display.valueColumn = t.valueColumn;
  tk.display.menuColumn = t.menuColumn;
  tk.display.videoMode = t.videoMode;
  tk.display.displayKind = static_cast<toolkit::DisplayKind>(t.displayKind);
  tk.keys.lastKey = t.lastKey;
  tk.keys.lastScan = t.lastScan;
  tk.keys.escapeRequested = t.escapeRequested != 0;
  std::memcpy(&tk.calculator.calcAccumulator, &t.calcAccumulatorBits, sizeof t.calcAccumulatorBits);
  tk.calculator.calcOperator = static_cast<char>(t.calcOperator);
  tk.calculator.calcDisplay.assign(t.calcDisplay, t.calcDisplayLength);
  tk.calculator.calcMemory.assign(t.calcMemory, t.calcMemoryLength);

  platform::SavedScreen saved;
  for (size_t i = 0; i < saved.cells.size(); ++i)
    saved.cells[i] = {image.screen.cells[2 * i], image.screen.cells[2 * i + 1]};
  saved.cursorColumn = image.screen.cursorColumn;
  saved.cursorRow = image.screen.cursorRow;
  tk.screen.Restore(saved);
}

}  // namespace launcher
