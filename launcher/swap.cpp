#include "swap.h"

#include <cctype>
#include <cstring>
#include <optional>

namespace launcher {
namespace {

// Everything RunSwapped needs while the image is away: copies of the module
// state and of the caller's arguments, never a pointer into the image.
struct WorkArea {
  bool savedToExpanded = false;
  int32_t byteCount = 0;
  uint16_t expandedHandle = 0;
  uint16_t pageFrameSegment = 0;
  int fileHandle = -1;
  uint16_t result = 1;
  int32_t bytesLeft = 0;
  uint64_t checksum = 0;
  char commandTail[128] = {};  // length byte, characters, carriage return
  char programPath[64] = {};   // characters and a zero byte
  // Arguments given word by word instead of the command tail.
  bool wordByWord = false;
  std::vector<std::string> arguments;
};

// FNV-1a over the image: the read-back must give the very same bytes.
uint64_t Checksum(const uint8_t* data, int32_t count) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (int32_t i = 0; i < count; ++i) {
    h ^= data[i];
    h *= 0x100000001b3ULL;
  }
  return h;
}

// The expanded memory manager's services as this module uses them.
uint16_t ExpandedPageFrame(platform::ExpandedMemory& ems) { return ems.PageFrameSegment(); }
std::optional<uint16_t> AllocateExpandedPages(platform::ExpandedMemory& ems, int pages) {
  return ems.AllocatePages(pages);
}
void FreeExpandedPages(platform::ExpandedMemory& ems, uint16_t handle) { ems.FreePages(handle); }

void CleanupThunk(void* context) { SwapCleanupAtExit(*static_cast<SwapState*>(context)); }

// Copies the image to the swap file. False on a failed seek or a failed or
// short write.
bool SaveToFile(platform::Processes& p, WorkArea& w, const uint8_t* area) {
  if (!p.Seek(w.fileHandle, 0)) return false;
  const uint8_t* from = area;
  while (w.bytesLeft > 0) {
    int32_t chunk = w.bytesLeft < kFileChunkBytes ? w.bytesLeft : kFileChunkBytes;
    w.bytesLeft -= chunk;
    if (p.Write(w.fileHandle, from, static_cast<size_t>(chunk)) != chunk) return false;
    from += chunk;
  }
  w.savedToExpanded = false;
  return true;
}

// Copies the image to the reserved expanded memory pages, one page at a time
// through physical page 0. False when a page cannot be mapped.
bool SaveToExpanded(platform::ExpandedMemory& ems, WorkArea& w, const uint8_t* area) {
  ems.SavePageMap(w.expandedHandle);
  const uint8_t* from = area;
  for (int logical = 0; w.bytesLeft > 0; ++logical) {
    if (!ems.MapPage(w.expandedHandle, logical, 0)) {
      ems.RestorePageMap(w.expandedHandle);
      return false;
    }
    int32_t chunk = w.bytesLeft < kExpandedPageBytes ? w.bytesLeft : kExpandedPageBytes;
    std::memcpy(ems.PhysicalPage(0), from, static_cast<size_t>(chunk));
    w.bytesLeft -= chunk;
    from += chunk;
  }
  ems.RestorePageMap(w.expandedHandle);
  w.savedToExpanded = true;
  return true;
}

// Reads the image back from the swap file; the program ends with 254 when it
// cannot be read back completely.
void RestoreFromFile(platform::Processes& p, WorkArea& w, uint8_t* area) {
  if (!p.Seek(w.fileHandle, 0)) p.Terminate(kExitSwapFileUnreadable);
  uint8_t* to = area;
  while (w.bytesLeft > 0) {
    int32_t chunk = w.bytesLeft < kFileChunkBytes ? w.bytesLeft : kFileChunkBytes;
    w.bytesLeft -= chunk;
    if (p.Read(w.fileHandle, to, static_cast<size_t>(chunk)) != chunk)
      p.Terminate(kExitSwapFileUnreadable);
    to += chunk;
  }
}

// Reads the image back from expanded memory; the program ends with 253 when a
// page cannot be mapped.
void RestoreFromExpanded(platform::Processes& p, platform::ExpandedMemory& ems, WorkArea& w,
                         uint8_t* area) {
  ems.SavePageMap(w.expandedHandle);
  uint8_t* to = area;
  for (int logical = 0; w.bytesLeft > 0; ++logical) {
    if (!ems.MapPage(w.expandedHandle, logical, 0)) p.Terminate(kExitPageNotMapped);
    int32_t chunk = w.bytesLeft < kExpandedPageBytes ? w.bytesLeft : kExpandedPageBytes;
    std::memcpy(to, ems.PhysicalPage(0), static_cast<size_t>(chunk));
    w.bytesLeft -= chunk;
    to += chunk;
  }
  ems.RestorePageMap(w.expandedHandle);
}

}  // namespace

SwapState::~SwapState() {
  if (endHandlerRegistered) {
    if (platform::CurrentExitHandler() == platform::ExitHandler{CleanupThunk, this})
      platform::SetExitHandler(savedEndHandler);
    endHandlerRegistered = false;
  }
  ReleaseSwap(*this);
}

void InitSwap(SwapState& swap, platform::MemoryBlock& block) {
  swap.block = &block;
  if (!swap.endHandlerRegistered) {
    swap.savedEndHandler = platform::SetExitHandler({CleanupThunk, &swap});
    swap.endHandlerRegistered = true;
  }
}

bool ExpandedMemoryPresent(const SwapState& swap) {
  return swap.processes.expandedMemory != nullptr;
}

bool PrepareSwap(SwapState& swap, const uint8_t* endAddress, std::string_view fileName) {
  if (swap.swapInExpandedMemory || swap.swapInFile) return false;
  if (swap.block == nullptr || !swap.block->present()) return false;

  // Linear addresses: the area starts at the block's first byte and must end
  // inside the block.
  auto start = reinterpret_cast<uintptr_t>(swap.block->data());
  auto end = reinterpret_cast<uintptr_t>(endAddress);
  if (end <= start || end - start > swap.block->size() || end - start > INT32_MAX) return false;
  swap.swapByteCount = static_cast<int32_t>(end - start);

  if (swap.allowExpandedMemory && ExpandedMemoryPresent(swap)) {
    platform::ExpandedMemory& ems = *swap.processes.expandedMemory;
    int pages = (swap.swapByteCount + kExpandedPageBytes - 1) / kExpandedPageBytes;
    if (auto handle = AllocateExpandedPages(ems, pages)) {
      swap.expandedHandle = *handle;
      swap.swapInExpandedMemory = true;
      uint16_t frame = ExpandedPageFrame(ems);
      if (frame != 0) {
        swap.pageFrameSegment = frame;
        return true;
      }
      FreeExpandedPages(ems, swap.expandedHandle);
      swap.swapInExpandedMemory = false;
    }
  }

  if (fileName.empty()) return false;
  swap.swapFileName.assign(fileName.substr(0, kMaxSwapFileName));

  char drive = swap.processes.CurrentDriveLetter();
  if (swap.swapFileName.size() >= 2 && swap.swapFileName.find(':') == 1)
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(swap.swapFileName[0])));
  int64_t freeBytes = swap.processes.DiskFreeBytes(drive - 64);
  if (freeBytes <= swap.swapByteCount) return false;

  int handle = swap.processes.CreateSwapFile(swap.swapFileName);
  if (handle < 0) return false;
  swap.swapFileHandle = handle;
  swap.swapInFile = true;
  return true;
}

namespace {

// The run of either RunSwapped, with the work area they filled in.
uint16_t RunSwappedWith(SwapState& swap, WorkArea& w, std::string_view programPath,
                        std::string_view commandLine) {
  platform::Processes& p = swap.processes;
  w.result = 1;
  w.byteCount = swap.swapByteCount;
  w.expandedHandle = swap.expandedHandle;
  w.pageFrameSegment = swap.pageFrameSegment;
  w.fileHandle = swap.swapFileHandle;
  w.bytesLeft = w.byteCount;
  size_t pathLength = programPath.size() < kMaxProgramPath ? programPath.size() : kMaxProgramPath;
  std::memcpy(w.programPath, programPath.data(), pathLength);
  w.programPath[pathLength] = '\0';
  size_t tailLength = commandLine.size() < kMaxCommandLine ? commandLine.size() : kMaxCommandLine;
  w.commandTail[0] = static_cast<char>(tailLength);
  std::memcpy(w.commandTail + 1, commandLine.data(), tailLength);
  w.commandTail[1 + tailLength] = '\r';

  bool toExpanded = swap.swapInExpandedMemory && p.expandedMemory != nullptr;
  if (!toExpanded && !swap.swapInFile) return 1;
  if (swap.block == nullptr || !swap.block->present()) return 1;
  platform::MemoryBlock& block = *swap.block;
  uint8_t* area = block.data();
  w.checksum = Checksum(area, w.byteCount);

  bool saved = toExpanded ? SaveToExpanded(*p.expandedMemory, w, area) : SaveToFile(p, w, area);
  if (!saved) return 1;

  // From here on the image is away: only the work area is used.
  if (p.ShrinkBlock(block)) {
    std::string path(w.programPath);
    std::string tail(w.commandTail + 1, static_cast<size_t>(static_cast<unsigned char>(w.commandTail[0])));
    int code = w.wordByWord ? p.RunProgramWithArguments(path, w.arguments) : p.RunProgram(path, tail);
    w.result = static_cast<uint16_t>(code);
    if (!p.GrowBlock(block)) p.Terminate(kExitBlockNotRegained);
    w.bytesLeft = w.byteCount;
    if (w.savedToExpanded) RestoreFromExpanded(p, *p.expandedMemory, w, area);
    else RestoreFromFile(p, w, area);
    if (Checksum(area, w.byteCount) != w.checksum)
      p.Terminate(w.savedToExpanded ? kExitPageNotMapped : kExitSwapFileUnreadable);
  }
  return w.result;
}

}  // namespace

uint16_t RunSwapped(SwapState& swap, std::string_view programPath, std::string_view commandLine) {
  WorkArea w;
  return RunSwappedWith(swap, w, programPath, commandLine);
}

uint16_t RunSwapped(SwapState& swap, std::string_view programPath,
                    const std::vector<std::string>& arguments) {
  WorkArea w;
  w.wordByWord = true;
  w.arguments = arguments;
  return RunSwappedWith(swap, w, programPath, "");
}

void ReleaseSwap(SwapState& swap) {
  if (swap.swapInExpandedMemory) {
    if (swap.processes.expandedMemory)
      FreeExpandedPages(*swap.processes.expandedMemory, swap.expandedHandle);
    swap.swapInExpandedMemory = false;
  } else if (swap.swapInFile) {
    swap.processes.DeleteSwapFile(swap.swapFileHandle, swap.swapFileName);
    swap.swapFileHandle = -1;
    swap.swapInFile = false;
  }
}

void SwapCleanupAtExit(SwapState& swap) {
  if (swap.endHandlerRegistered) {
    platform::SetExitHandler(swap.savedEndHandler);
    swap.endHandlerRegistered = false;
  }
  ReleaseSwap(swap);
}

}  // namespace launcher
