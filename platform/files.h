// Files and the printer on the host file system.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// True when the file can be opened for reading; no error is shown.
bool HostFileExists(const std::string& name);
// The same, matching the name in any letter case in the current directory.
bool HostFileExistsAnyCase(const std::string& name);

// The printer "LPT1": text appended to LPT1.TXT in the current directory,
// opened at the first report. Failures to open or write are not reported.
class FilePrinter {
 public:
  explicit FilePrinter(std::string path = "LPT1.TXT") : path_(std::move(path)) {}
  ~FilePrinter();
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;
  void Print(std::string_view text);

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace platform
