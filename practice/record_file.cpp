#include "practice/record_file.h"

#include <cerrno>

#include "platform/files.h"

namespace practice {

bool RecordFile::Check(const std::string& path, std::string& why) {
  int fd = platform::OpenForAppend(path, &why);
  if (fd < 0) return false;
  platform::CloseFile(fd);
  return true;
}

bool RecordFile::Append(std::string_view header, std::string_view line) {
  why_.clear();
  int fd = platform::OpenForAppend(path_, &why_);
  if (fd < 0) return false;
  // One write for the header and the line, so that another writer appending
  // to the same file cannot come between them.
  bool ok = platform::AppendWhole(fd, platform::RecordText(header, line, platform::IsEmptyFile(fd)));
  if (!ok) why_ = platform::WriteFailure(errno);
  if (!platform::CloseFile(fd) && ok) {
    why_ = platform::WriteFailure(errno);
    ok = false;
  }
  return ok;
}

std::string RecordFile::Text() const {
  std::string text;
  platform::ReadWholeFile(path_, text);
  return text;
}

}  // namespace practice
