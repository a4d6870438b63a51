#include "practice/record_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace practice {

bool RecordFile::Check(const std::string& path, std::string& why) {
  int fd = platform::OpenForAppend(path, &why);
  if (fd < 0) return false;
  platform::CloseFile(fd);
  return true;
}

namespace {

// Whether the file at `path` begins with the header line; true too when it
// cannot be read (a file one may only write to), which leaves nothing to judge.
bool BeginsWithHeader(const std::string& path, std::string_view header) {
  const std::string wanted = std::string(header) + "\r\n";
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return true;
  std::string start(wanted.size(), '\0');
  size_t got = 0;
  while (got < start.size()) {
    ssize_t n = ::read(fd, start.data() + got, start.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  // The header and a line end (CR LF as written, or LF as an editor may
  // leave it, which the record reader takes too).
  return got >= header.size() + 1 && start.compare(0, header.size(), header) == 0 &&
         (start[header.size()] == '\n' || (got == wanted.size() && start.compare(header.size(), 2, "\r\n") == 0));
}

}  // namespace

bool RecordFile::Append(std::string_view header, std::string_view line) {
  why_.clear();
  int fd = platform::OpenForAppend(path_, &why_);
  if (fd < 0) return false;
  // Another file put in the record's place meanwhile is never added to.
  if (!platform::IsEmptyFile(fd) && !BeginsWithHeader(path_, header)) {
    platform::CloseFile(fd);
    why_ = "it is no longer a practice record";
    return false;
  }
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
