// The swap file: its header, the files that killed launchers left, and its
// reads and writes.
#include "platform/process/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/process/signals.h"

namespace platform {
namespace {

// ---- The swap file's header and the files that killed launchers left ----
constexpr char kSwapMagic[] = "TALVOR SWAP FILE\n";

// This boot of the machine, as the kernel names it; empty when unknown.
std::string BootId() {
  int fd = ::open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char text[64];
  ssize_t n = ::read(fd, text, sizeof text);
  ::close(fd);
  if (n <= 0) return {};
  std::string id(text, static_cast<size_t>(n));
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  if (id.find('\n') != std::string::npos) return {};
  return id;
}

// The most of the boot id a header holds (the kernel's has 36 characters).
constexpr int kBootIdMax = 60;

void SwapHeader(char (&header)[kSwapHeaderBytes], pid_t pid, const std::string& boot) {
  std::memset(header, 0, sizeof header);
  std::snprintf(header, sizeof header, "%spid %d\nboot %.*s\n", kSwapMagic, static_cast<int>(pid),
                kBootIdMax, boot.c_str());
}

// Reads the launcher named by a header: false unless the header has exactly
// the form SwapHeader writes.
bool ParseSwapHeader(const char (&header)[kSwapHeaderBytes], long& pid, std::string& boot) {
  std::string_view text(header, sizeof header);
  size_t end = text.find('\0');
  if (end == std::string_view::npos) return false;
  for (size_t i = end; i < text.size(); ++i)
    if (text[i] != '\0') return false;
  text = text.substr(0, end);
  std::string_view magic(kSwapMagic);
  if (text.substr(0, magic.size()) != magic) return false;
  text.remove_prefix(magic.size());
  if (text.substr(0, 4) != "pid ") return false;
  text.remove_prefix(4);
  pid = 0;
  size_t digits = 0;
  while (digits < text.size() && digits < 9 && std::isdigit(static_cast<unsigned char>(text[digits])))
    pid = pid * 10 + (text[digits++] - '0');
  // The number as %d writes it: no leading zero.
  if (digits == 0 || pid <= 0 || text[0] == '0') return false;
  text.remove_prefix(digits);
  if (text.substr(0, 6) != "\nboot ") return false;
  text.remove_prefix(6);
  if (text.empty() || text.back() != '\n' || text.size() - 1 > static_cast<size_t>(kBootIdMax))
    return false;
  boot.assign(text.substr(0, text.size() - 1));
  return boot.find('\n') == std::string::npos;
}

// True when `name` is a swap file that a launcher of this user wrote and
// that launcher runs no more: a regular file (no link followed) of this
// user with one name only, starting with a well-formed header whose
// launcher is of an earlier boot or, of this boot, no longer a process.
// `found` is the file's identity, for the removal.
bool IsLeftoverSwapFile(const std::string& name, struct stat& found) {
  if (::lstat(name.c_str(), &found) != 0 || !S_ISREG(found.st_mode) ||
      found.st_uid != ::geteuid() || found.st_nlink != 1 || found.st_size < kSwapHeaderBytes)
    return false;
  int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat opened{};
  char header[kSwapHeaderBytes];
  bool read = ::fstat(fd, &opened) == 0 && opened.st_dev == found.st_dev &&
              opened.st_ino == found.st_ino &&
              ::pread(fd, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
  ::close(fd);
  long pid = 0;
  std::string boot;
  if (!read || !ParseSwapHeader(header, pid, boot)) return false;
  // Of an earlier boot: the machine has started again since. Where either
  // boot is unknown only the process number tells.
  std::string thisBoot = BootId();
  if (!boot.empty() && !thisBoot.empty() && boot != thisBoot) return true;
  if (pid == ::getpid()) return false;
  // A process of that number, whoever it is now, may still be the launcher.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

int Processes::CreateSwapFile(const std::string& name) {
  auto create = [&name] {
    return ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  };
  int fd = create();
  if (fd < 0 && errno == EEXIST) {
    struct stat left{};
    if (IsLeftoverSwapFile(name, left) && IsSameFile(name.c_str(), left.st_dev, left.st_ino) &&
        ::unlink(name.c_str()) == 0)
      fd = create();
  }
  if (fd < 0) return -1;
  ::fchmod(fd, 0600);  // whatever the umask says
  ArmRemoval(name, fd);
  char header[kSwapHeaderBytes];
  SwapHeader(header, ::getpid(), BootId());
  if (::pwrite(fd, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) {
    DeleteSwapFile(fd, name);
    return -1;
  }
  return fd;
}

void Processes::DeleteSwapFile(int handle, const std::string& name) {
  if (handle >= 0) {
    struct stat mine{};
    bool known = ::fstat(handle, &mine) == 0;
    ::close(handle);
    // Only the file this handle was opened on: a file that has taken the
    // name since (the swap file of another launcher, say) stays.
    if (known && IsSameFile(name.c_str(), mine.st_dev, mine.st_ino)) ::unlink(name.c_str());
  }
  DisarmRemoval();
}

bool Processes::Seek(int handle, int64_t position) {
  if (position < 0) return false;
  off_t at = static_cast<off_t>(position) + kSwapHeaderBytes;
  return ::lseek(handle, at, SEEK_SET) == at;
}

int64_t Processes::Write(int handle, const uint8_t* data, size_t count) {
  for (;;) {
    ssize_t n = ::write(handle, data, count);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

int64_t Processes::Read(int handle, uint8_t* data, size_t count) {
  for (;;) {
    ssize_t n = ::read(handle, data, count);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

}  // namespace platform
