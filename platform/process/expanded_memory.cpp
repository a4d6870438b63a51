// The emulated expanded memory manager.
#include "platform/process/process.h"

#include <cstring>
#include <iterator>

namespace platform {

ExpandedMemory::ExpandedMemory(int totalPages, uint16_t frameSegment)
    : frameSegment_(frameSegment),
      freePages_(totalPages < 0 ? 0 : totalPages),
      frame_(static_cast<size_t>(kPageBytes) * kPhysicalPages, 0) {}

std::optional<uint16_t> ExpandedMemory::AllocatePages(int count) {
  if (count <= 0 || count > freePages_) return std::nullopt;
  uint16_t handle = nextHandle_++;
  handles_[handle].assign(static_cast<size_t>(count), std::vector<uint8_t>(kPageBytes, 0));
  freePages_ -= count;
  return handle;
}

bool ExpandedMemory::FreePages(uint16_t handle) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return false;
  for (auto& m : mapped_)
    if (m.handle == handle) m = {};
  freePages_ += static_cast<int>(it->second.size());
  handles_.erase(it);
  savedMaps_.erase(handle);
  return true;
}

void ExpandedMemory::Unmap(int physical) {
  Mapping& m = mapped_[physical];
  if (m.logical >= 0) {
    auto it = handles_.find(m.handle);
    if (it != handles_.end() && m.logical < static_cast<int>(it->second.size()))
      std::memcpy(it->second[static_cast<size_t>(m.logical)].data(), PhysicalPage(physical),
                  kPageBytes);
  }
  m = {};
}

bool ExpandedMemory::MapPage(uint16_t handle, int logical, int physical) {
  if (physical < 0 || physical >= kPhysicalPages) return false;
  auto it = handles_.find(handle);
  if (it == handles_.end() || logical < 0 || logical >= static_cast<int>(it->second.size()))
    return false;
  Unmap(physical);
  std::memcpy(PhysicalPage(physical), it->second[static_cast<size_t>(logical)].data(), kPageBytes);
  mapped_[physical] = {handle, logical};
  return true;
}

bool ExpandedMemory::SavePageMap(uint16_t handle) {
  if (handles_.find(handle) == handles_.end()) return false;
  savedMaps_[handle].assign(std::begin(mapped_), std::end(mapped_));
  return true;
}

bool ExpandedMemory::RestorePageMap(uint16_t handle) {
  auto it = savedMaps_.find(handle);
  if (it == savedMaps_.end()) return false;
  std::vector<Mapping> saved = it->second;
  savedMaps_.erase(it);
  for (int p = 0; p < kPhysicalPages; ++p) Unmap(p);
  for (int p = 0; p < kPhysicalPages; ++p) {
    const Mapping& m = saved[static_cast<size_t>(p)];
    if (m.logical >= 0 && handles_.count(m.handle)) MapPage(m.handle, m.logical, p);
  }
  return true;
}

}  // namespace platform
