// Running a child program with the launcher's memory swapped out: room for
// the memory image is reserved (expanded memory pages or the swap file), the
// image is copied there, the memory block is given back to the system, the
// child runs, the block is taken again and the image is read back and checked.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process/process.h"

namespace launcher {

constexpr int32_t kFileChunkBytes = 32768;
constexpr int32_t kExpandedPageBytes = 16384;
constexpr size_t kMaxSwapFileName = 79;
constexpr size_t kMaxProgramPath = 63;
constexpr size_t kMaxCommandLine = 126;

// Exit codes of the fatal restore failures.
constexpr int kExitBlockNotRegained = 255;
constexpr int kExitSwapFileUnreadable = 254;
constexpr int kExitPageNotMapped = 253;

struct SwapState {
  explicit SwapState(platform::Processes& p) : processes(p) {}
  // Releases what is still reserved and takes the end handler out.
  ~SwapState();
  SwapState(const SwapState&) = delete;
  SwapState& operator=(const SwapState&) = delete;

  platform::Processes& processes;
  // The memory block whose start is the start of the swappable area.
  platform::MemoryBlock* block = nullptr;
  bool allowExpandedMemory = true;
  int32_t swapByteCount = 0;
  bool swapInExpandedMemory = false;
  bool swapInFile = false;
  uint16_t expandedHandle = 0;
  uint16_t pageFrameSegment = 0;
  int swapFileHandle = -1;
  std::string swapFileName;
  platform::ExitHandler savedEndHandler;
  bool endHandlerRegistered = false;
};

// Ties the module to the launcher's memory block and registers
// SwapCleanupAtExit to run when the program ends.
void InitSwap(SwapState& swap, platform::MemoryBlock& block);

// Reserves room for the swappable area, from the block's start up to
// `endAddress`: expanded memory pages when allowed and present, otherwise the
// swap file `fileName`, created only when the drive has more free space than
// the image. False when room is already reserved or cannot be reserved.
bool PrepareSwap(SwapState& swap, const uint8_t* endAddress, std::string_view fileName);

// Saves the image, gives the block back, runs the program, takes the block
// again and reads the image back. 0 when the child ran; the DOS error code
// when it could not be started; 1 when the image could not be saved or the
// block not given back (the child was not started). Ends the program with
// 255, 254 or 253 when the image cannot be brought back.
uint16_t RunSwapped(SwapState& swap, std::string_view programPath, std::string_view commandLine);
// The same with the arguments given word by word (RunProgramWithArguments).
uint16_t RunSwapped(SwapState& swap, std::string_view programPath,
                    const std::vector<std::string>& arguments);

// Frees the pages, or closes and deletes the swap file. Nothing when idle.
void ReleaseSwap(SwapState& swap);

// The end handler: puts back the handler it replaced, then ReleaseSwap.
void SwapCleanupAtExit(SwapState& swap);

// True when an expanded memory manager is installed.
bool ExpandedMemoryPresent(const SwapState& swap);

}  // namespace launcher
