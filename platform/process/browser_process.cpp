// The launcher's process services in the browser edition, which has no
// processes and no swap file: the page links this file in place of
// child_process.cpp, signals.cpp and swap_file.cpp, whose child start, signal
// handlers and swap file only a terminal launcher uses. Programs run in the
// page through InProcessPrograms; nothing is ever swapped out there.
#include "platform/process/process.h"

namespace platform {

int Processes::RunProgram(const std::string&, const std::string&) {
  return doserror::kFileNotFound;
}

int Processes::RunProgramWithArguments(const std::string&, const std::vector<std::string>&) {
  return doserror::kFileNotFound;
}

int Processes::CreateSwapFile(const std::string&) { return -1; }

void Processes::DeleteSwapFile(int, const std::string&) {}

bool Processes::Seek(int, int64_t) { return false; }

int64_t Processes::Write(int, const uint8_t*, size_t) { return -1; }

int64_t Processes::Read(int, uint8_t*, size_t) { return -1; }

}  // namespace platform
