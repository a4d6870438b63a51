#include "platform/files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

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

int OpenForAppend(const std::string& path, std::string* why) {
  // O_NOFOLLOW: a symbolic link (dangling or not) fails with ELOOP instead of
  // being followed. O_NONBLOCK: a FIFO without a reader fails at once and one
  // with a reader does not stall the open; it is refused just below.
  int fd = ::open(path.c_str(),
                  O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                  0666);  // less the umask, as any new file
  if (fd < 0) {
    int error = errno;
    if (why != nullptr) {
      if (error == ELOOP) *why = "it is a symbolic link";
      else if (error == ENXIO || error == EISDIR) *why = "it is not a regular file";
      else *why = std::strerror(error);
    }
    return -1;
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (why != nullptr) *why = "it is not a regular file";
    return -1;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

bool AppendWhole(int fd, std::string_view text, WriteFunction write) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) return false;
  const off_t before = st.st_size;
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // What part of the text did go in is taken out again, so that the
      // file holds whole texts only and the next one follows the last of
      // them. errno keeps the write's reason.
      const int error = n == 0 ? ENOSPC : errno;
      while (::ftruncate(fd, before) != 0 && errno == EINTR) {
      }
      errno = error;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool FilePrinter::Print(std::string_view text) {
  const int fd = OpenForAppend(path_);
  if (fd < 0) return false;
  const bool ok = AppendWhole(fd, text, write_);
  ::close(fd);
  return ok;
}

bool IsEmptyFile(int fd) {
  struct stat st{};
  return ::fstat(fd, &st) == 0 && st.st_size == 0;
}

bool CloseFile(int fd) { return ::close(fd) == 0; }

bool ReadWholeFile(const std::string& path, std::string& text) {
  text.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      text.clear();
      return false;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

std::string WriteFailure(int error) {
  switch (error) {
    case ENOSPC:
      return "the disk is full";
    case EDQUOT:
      return "the disk quota is used up";
    case EFBIG:
      return "the file size limit is reached";
    case EACCES:
    case EPERM:
    case EROFS:
      return "no permission to write it";
    case EIO:
      return "the disk cannot be written (removed?)";
    default:
      return std::strerror(error);
  }
}

}  // namespace platform
