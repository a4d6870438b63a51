// The program's own memory block, given back to the system while a child runs.
#include "platform/process/process.h"

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

MemoryBlock::MemoryBlock(size_t bytes) : size_(bytes) {
  long page = ::sysconf(_SC_PAGESIZE);
  if (page <= 0) page = 4096;
  size_t pageBytes = static_cast<size_t>(page);
  mapped_ = ((bytes == 0 ? 1 : bytes) + pageBytes - 1) / pageBytes * pageBytes;
  void* p = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) {
    mapped_ = 0;
    size_ = 0;
    return;
  }
  data_ = static_cast<uint8_t*>(p);
  present_ = true;
}

MemoryBlock::~MemoryBlock() {
  if (data_ != nullptr) ::munmap(data_, mapped_);
}

// The pages go back to the system, but the addresses stay reserved (no
// access), so that nothing mapped while the child runs can take them.
bool MemoryBlock::Release() {
  if (!present_) return false;
  void* p = ::mmap(data_, mapped_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_NORESERVE,
                   -1, 0);
  if (p == MAP_FAILED) return false;
  present_ = false;
  return true;
}

bool MemoryBlock::Reclaim() {
  if (present_) return true;
  if (data_ == nullptr) return false;
  if (::mprotect(data_, mapped_, PROT_READ | PROT_WRITE) != 0) return false;
  present_ = true;
  return true;
}

}  // namespace platform
