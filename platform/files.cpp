#include "files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool HostFileExists(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st{};
  bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  return ok;
}

bool HostFileExistsAnyCase(const std::string& name) {
  if (HostFileExists(name)) return true;
  DIR* dir = ::opendir(".");
  if (!dir) return false;
  bool found = false;
  while (dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0 && HostFileExists(entry->d_name)) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

namespace {

// The printer file opened for appending, or -1. O_NOFOLLOW: a symbolic link
// (dangling or not) fails with ELOOP instead of being followed. O_NONBLOCK: a
// FIFO without a reader fails at once and one with a reader does not stall
// the open; it is refused just below. `size` is the file's size at the open.
int OpenPrinterFile(const std::string& path, off_t& size) {
  int fd = ::open(path.c_str(),
                  O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                  0666);  // less the umask, as any new file
  if (fd < 0) return -1;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  size = st.st_size;
  return fd;
}

}  // namespace

bool FilePrinter::Print(std::string_view text) {
  off_t before = 0;
  const int fd = OpenPrinterFile(path_, before);
  if (fd < 0) return false;
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = write_(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // What part of the report did go in is taken out again, so that the
      // file holds whole reports only and the next one follows the last of
      // them.
      while (::ftruncate(fd, before) != 0 && errno == EINTR) {
      }
      ::close(fd);
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  ::close(fd);
  return true;
}

}  // namespace platform
