// Fakes of the process services for the launcher's tests, and a fresh
// temporary directory to work in.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/process/process.h"
#include "tests/support/temp_dir.h"

namespace launcher_test {

// What the fake's Terminate throws: the exit code the program would end with.
struct Terminated {
  int code;
};

// The real services, with counters and faults that a test switches on.
class FakeProcesses : public platform::Processes {
 public:
  int64_t freeBytes = int64_t{1} << 30;
  std::vector<int> drivesAsked;
  std::vector<std::string> started;       // program names asked for
  std::vector<std::string> commandLines;  // their command lines
  // Runs in place of the child; by default the child "runs" and ends (0).
  std::function<int(const std::string&, const std::string&)> onRun;
  // Each start: given word by word (RunProgramWithArguments), and its words.
  std::vector<bool> wordByWord;
  std::vector<std::vector<std::string>> argumentLists;
  std::function<int(const std::string&, const std::vector<std::string>&)> onRunWords;
  std::vector<size_t> writes, reads;  // chunk sizes asked for
  int seeks = 0;
  int failSeekAt = -1;   // 0: the seek before saving, 1: the one before reading back
  int failWriteAt = -1;  // chunk number that fails
  int shortWriteAt = -1;
  int shortReadAt = -1;
  int failReadAt = -1;
  int corruptReadAt = -1;  // a chunk read back with one byte changed
  bool failShrink = false;
  bool failGrow = false;
  bool failCreate = false;

  int64_t DiskFreeBytes(int drive) override {
    drivesAsked.push_back(drive);
    return drive == CurrentDriveLetter() - 64 ? freeBytes : -1;
  }
  int RunProgram(const std::string& name, const std::string& commandLine) override {
    started.push_back(name);
    commandLines.push_back(commandLine);
    wordByWord.push_back(false);
    argumentLists.emplace_back();
    return onRun ? onRun(name, commandLine) : 0;
  }
  int RunProgramWithArguments(const std::string& name,
                              const std::vector<std::string>& arguments) override {
    started.push_back(name);
    commandLines.emplace_back();
    wordByWord.push_back(true);
    argumentLists.push_back(arguments);
    return onRunWords ? onRunWords(name, arguments) : 0;
  }
  int CreateSwapFile(const std::string& name) override {
    return failCreate ? -1 : Processes::CreateSwapFile(name);
  }
  bool Seek(int handle, int64_t position) override {
    if (seeks++ == failSeekAt) return false;
    return Processes::Seek(handle, position);
  }
  int64_t Write(int handle, const uint8_t* data, size_t count) override {
    int index = static_cast<int>(writes.size());
    writes.push_back(count);
    if (index == failWriteAt) return -1;
    if (index == shortWriteAt) return Processes::Write(handle, data, count - 1);
    return Processes::Write(handle, data, count);
  }
  int64_t Read(int handle, uint8_t* data, size_t count) override {
    int index = static_cast<int>(reads.size());
    reads.push_back(count);
    if (index == failReadAt) return -1;
    if (index == shortReadAt) return Processes::Read(handle, data, count - 1);
    int64_t n = Processes::Read(handle, data, count);
    if (index == corruptReadAt && n > 0) data[0] ^= 0xFF;
    return n;
  }
  bool ShrinkBlock(platform::MemoryBlock& block) override {
    return !failShrink && Processes::ShrinkBlock(block);
  }
  bool GrowBlock(platform::MemoryBlock& block) override {
    return !failGrow && Processes::GrowBlock(block);
  }
  [[noreturn]] void Terminate(int exitCode) override { throw Terminated{exitCode}; }
};

// The header a swap file of this process starts with (128 bytes: the
// launcher's process id and the machine's boot id), followed by `image`.
inline std::vector<uint8_t> WithSwapHeader(const std::vector<uint8_t>& image) {
  std::string boot;
  std::ifstream("/proc/sys/kernel/random/boot_id") >> boot;
  std::string header = "TALVOR SWAP FILE\npid " + std::to_string(::getpid()) + "\nboot " + boot + "\n";
  std::vector<uint8_t> file(header.begin(), header.end());
  file.resize(128, 0);
  file.insert(file.end(), image.begin(), image.end());
  return file;
}

// A fresh directory made the current one for the life of the object.
using test_support::FileBytes;
using test_support::FileMode;
using test_support::FileThere;
using test_support::TempDir;

// The report the test child (swap_test_child) writes: one name=value per
// line, read into a map.
inline std::map<std::string, std::string> ReadReport(const std::string& name) {
  std::map<std::string, std::string> values;
  std::ifstream in(name);
  std::string line;
  while (std::getline(in, line)) {
    size_t eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return values;
}

}  // namespace launcher_test
