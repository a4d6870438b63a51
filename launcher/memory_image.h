// The launcher's memory image: its own fixed state area, laid out as plain
// bytes in the memory block the swap module gives away while a child runs.
// It holds the toolkit state, the screen, the menu data and the launcher's
// dynamic memory (the menu texts, the program names and the notice lines).
// The part that counts runs from the block's start to the top of the
// dynamic memory; that is what is written out and read back.
#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "toolkit/toolkit.h"

namespace launcher {

constexpr uint32_t kImageSignature = 0x4C4D4E55;  // "UNML"
constexpr int kDynamicMemoryBytes = 8192;
constexpr int kCalcTextBytes = 64;
constexpr int kLauncherItems = 2;

// The toolkit's state as fixed-width fields.
struct ToolkitImage {
  int32_t screenWidth, labelColumn, valueColumn, menuColumn, videoMode;
  uint8_t displayKind, lastKey, lastScan, escapeRequested;
  uint64_t calcAccumulatorBits;
  uint8_t calcOperator, calcDisplayLength, calcMemoryLength, reserved;
  char calcDisplay[kCalcTextBytes];
  char calcMemory[kCalcTextBytes];
  uint32_t reserved2;
};

// The 4000 bytes of the screen and the cursor position.
struct ScreenImage {
  uint8_t cells[4000];
  int32_t cursorColumn, cursorRow;
};

// The menu data; texts are offsets into the dynamic memory (0 = none).
struct MenuImage {
  uint8_t menuChoice, itemCount;
  uint16_t itemText[kLauncherItems];
  uint16_t programName[kLauncherItems];
  uint16_t description[kLauncherItems][3];
  uint16_t notice[2];
  uint16_t reserved;
  uint32_t heapTop;  // bytes of dynamic memory in use
};

struct LauncherImage {
  uint32_t signature;
  uint32_t reserved;
  ToolkitImage toolkit;
  ScreenImage screen;
  MenuImage menu;
  uint8_t heap[kDynamicMemoryBytes];
};

// No padding anywhere: two images with the same state are the same bytes.
static_assert(std::has_unique_object_representations_v<LauncherImage>);
static_assert(std::is_trivially_copyable_v<LauncherImage>);

// Sets up an empty image: signature, no dynamic memory in use.
void InitImage(LauncherImage& image);
// Stores a text in the dynamic memory (zero-terminated); its offset, or 0
// when it does not fit.
uint16_t StoreText(LauncherImage& image, std::string_view text);
// The text at an offset of the dynamic memory; empty for 0 or a bad offset.
std::string_view ImageText(const LauncherImage& image, uint16_t offset);
// First byte after the dynamic memory in use: the end of the swappable area.
const uint8_t* ImageEnd(const LauncherImage& image);

// Copies the toolkit state and the screen into the image, and back.
void StoreToolkit(LauncherImage& image, const toolkit::Toolkit& tk);
void LoadToolkit(const LauncherImage& image, toolkit::Toolkit& tk);

}  // namespace launcher
