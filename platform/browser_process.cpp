// The process services of the browser edition, which has no processes, no
// disk and no swap file: the page links this file in place of process.cpp,
// whose child start, signal handlers and swap file only a terminal launcher
// uses. Programs run in the page through InProcessPrograms; the launcher's
// state area is plain memory that is never given away.
#include <cstdlib>

#include "process.h"

namespace platform {

MemoryBlock::MemoryBlock(size_t bytes) : size_(bytes) {
  mapped_ = bytes == 0 ? 1 : bytes;
  data_ = static_cast<uint8_t*>(std::calloc(mapped_, 1));
  present_ = data_ != nullptr;
  if (!present_) mapped_ = size_ = 0;
}

MemoryBlock::~MemoryBlock() { std::free(data_); }

// A page cannot give memory back to the browser.
bool MemoryBlock::Release() { return false; }

bool MemoryBlock::Reclaim() { return present_; }

int64_t Processes::DiskFreeBytes(int) { return -1; }

int Processes::RunProgram(const std::string&, const std::string&) {
  return doserror::kFileNotFound;
}

int Processes::CreateSwapFile(const std::string&) { return -1; }

void Processes::DeleteSwapFile(int, const std::string&) {}

bool Processes::Seek(int, int64_t) { return false; }

int64_t Processes::Write(int, const uint8_t*, size_t) { return -1; }

int64_t Processes::Read(int, uint8_t*, size_t) { return -1; }

void Processes::Terminate(int exitCode) { std::exit(exitCode); }

}  // namespace platform
