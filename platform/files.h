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

// The write the file helpers use: ::write, or a test's stand-in for a disk
// that fills up.
using WriteFunction = ssize_t (*)(int fd, const void* data, size_t count);

// Opens a file for appending text under the printer file's rules: created
// new, or an existing regular file appended to; never through a symbolic link,
// never anything but a regular file (a FIFO, a device, a directory), never
// blocking. Returns the descriptor (close-on-exec, blocking writes), or -1
// with `why` saying what is wrong ("it is a symbolic link", "it is not a
// regular file", or the system's reason) when `why` is given.
int OpenForAppend(const std::string& path, std::string* why = nullptr);
// Appends all of `text` to a file opened by OpenForAppend, whole or not at
// all (again after an interrupted or short write): on an error (a full disk,
// a file size limit, an I/O error) what did go in is cut off again, the file
// keeps its size from before, and the result is false with errno the
// write's error.
bool AppendWhole(int fd, std::string_view text, WriteFunction write = ::write);
// Whether a file opened by OpenForAppend is empty (a new record gets its
// header line first).
bool IsEmptyFile(int fd);
// Closes a descriptor of these helpers; false when the close reports an
// error (a write that failed late, as on a network file system).
bool CloseFile(int fd);

// Reads a whole regular file (never through a symbolic link, never a FIFO
// or device). False, `text` empty, when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text);

// A write's errno in a few words for a notice: "the disk is full", "the file
// size limit is reached", "no permission to write it", or the system's text.
std::string WriteFailure(int error);

// The printer "LPT1": each report appended to LPT1.TXT in the current
// directory, which is opened for that report and closed after it (a file
// removed or renamed meanwhile is not written to again), under the rules of
// OpenForAppend.
class FilePrinter {
 public:
  explicit FilePrinter(std::string path = "LPT1.TXT", WriteFunction write = ::write)
      : path_(std::move(path)), write_(write) {}
  // Appends one report, whole or not at all. False when the printer is not
  // ready: the file could not be opened as a regular file, or the text could
  // not be written in full, in which case the file is cut back to its size
  // before the report.
  bool Print(std::string_view text);

 private:
  std::string path_;
  WriteFunction write_;
};

}  // namespace platform
