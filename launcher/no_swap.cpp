// The swap module where programs run inside the launcher's own module (the
// browser edition): nothing is ever swapped out, so room is never reserved
// and StartChild always starts the program directly. The page links this
// file in place of swap.cpp.
#include "swap.h"

namespace launcher {

SwapState::~SwapState() = default;

void InitSwap(SwapState& swap, platform::MemoryBlock& block) { swap.block = &block; }

bool ExpandedMemoryPresent(const SwapState&) { return false; }

bool PrepareSwap(SwapState&, const uint8_t*, std::string_view) { return false; }

uint16_t RunSwapped(SwapState&, std::string_view, std::string_view) { return 1; }

uint16_t RunSwapped(SwapState&, std::string_view, const std::vector<std::string>&) { return 1; }

void ReleaseSwap(SwapState&) {}

void SwapCleanupAtExit(SwapState&) {}

}  // namespace launcher
