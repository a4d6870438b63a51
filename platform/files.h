// Files and the printer on the host file system.
#pragma once
#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <utility>

namespace platform {

// True when the file can be opened for reading; no error is shown.
bool HostFileExists(const std::string& name);
// The same, matching the name in any letter case in the current directory.
bool HostFileExistsAnyCase(const std::string& name);

// The printer "LPT1": each report appended to LPT1.TXT in the current
// directory, which is opened for that report and closed after it (a file
// removed or renamed meanwhile is not written to again): created new, or an
// existing regular file appended to. It is never opened through a symbolic
// link, never as anything but a regular file (a FIFO, a device, a directory)
// and never blocks.
class FilePrinter {
 public:
  // The write the printer uses: ::write, or a test's stand-in for a disk
  // that fills up.
  using WriteFunction = ssize_t (*)(int fd, const void* data, size_t count);
  explicit FilePrinter(std::string path = "LPT1.TXT", WriteFunction write = ::write)
      : path_(std::move(path)), write_(write) {}
  // Appends one report, whole or not at all. False when the printer is not
  // ready: the file could not be opened as a regular file, or the text could
  // not be written in full (a full disk, a file size limit, an I/O error),
  // in which case the file is cut back to its size before the report.
  bool Print(std::string_view text);

 private:
  std::string path_;
  WriteFunction write_;
};

}  // namespace platform
