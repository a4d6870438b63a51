// Files and the printer on the host file system.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// True when the file can be opened for reading; no error is shown.
bool HostFileExists(const std::string& name);
// The same, matching the name in any letter case in the current directory.
bool HostFileExistsAnyCase(const std::string& name);

// Opens a file for appending text under the printer file's rules: created
// new, or an existing regular file appended to; never through a symbolic link,
// never anything but a regular file (a FIFO, a device, a directory), never
// blocking. Returns the descriptor (close-on-exec, blocking writes), or -1
// with `why` saying what is wrong ("it is a symbolic link", "it is not a
// regular file", or the system's reason) when `why` is given.
int OpenForAppend(const std::string& path, std::string* why = nullptr);
// Writes all of `text` (again after an interrupted or short write); false on an error.
bool WriteAll(int fd, std::string_view text);

// The printer "LPT1": text appended to LPT1.TXT in the current directory,
// opened at the first report: created new, or an existing regular file
// appended to. It is never opened through a symbolic link, never as anything
// but a regular file (a FIFO, a device, a directory) and never blocks.
class FilePrinter {
 public:
  explicit FilePrinter(std::string path = "LPT1.TXT") : path_(std::move(path)) {}
  ~FilePrinter();
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;
  // False when the printer is not ready: the file could not be opened as a
  // regular file or the text could not be written in full. The open is
  // tried again at the next report.
  bool Print(std::string_view text);

 private:
  bool Open();
  std::string path_;
  int fd_ = -1;
};

}  // namespace platform
