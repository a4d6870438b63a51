#include "record_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace platform {

std::string RecordText(std::string_view header, std::string_view line, bool empty) {
  std::string text;
  if (empty) {
    text.append(header);
    text += "\r\n";
  }
  text.append(line);
  text += "\r\n";
  return text;
}

bool RecordFile::Check(const std::string& path, std::string& why) {
  int fd = OpenForAppend(path, &why);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool RecordFile::Append(std::string_view header, std::string_view line) {
  int fd = OpenForAppend(path_);
  if (fd < 0) return false;
  struct stat st{};
  bool empty = ::fstat(fd, &st) == 0 && st.st_size == 0;
  // One write for the header and the line, so that another writer appending
  // to the same file cannot come between them.
  bool ok = AppendWhole(fd, RecordText(header, line, empty));
  if (::close(fd) != 0) ok = false;
  return ok;
}

}  // namespace platform
