// Program names and start errors in DOS terms, the executable's folder, the
// free disk space and the end of the program.
#include "platform/process/process.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace platform {

int DosErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return doserror::kFileNotFound;
    case ENOMEM:
    case E2BIG:
    case EAGAIN:
      return doserror::kNotEnoughMemory;
    case ENOEXEC:
    case EINVAL:
      return doserror::kBadFormat;
    default:  // EACCES, EPERM, ETXTBSY, EISDIR and the rest
      return doserror::kAccessDenied;
  }
}

std::string ProgramFileName(std::string_view dosName) {
  std::string name(dosName);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
  return name;
}

std::string ExecutableDirectory() {
  char path[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  path[n] = '\0';
  std::string dir(path);
  size_t slash = dir.rfind('/');
  if (slash == std::string::npos) return {};
  return dir.substr(0, slash + 1);
}

int64_t Processes::DiskFreeBytes(int drive) {
  if (drive != CurrentDriveLetter() - 64) return -1;
  struct statvfs fs{};
  if (::statvfs(".", &fs) != 0) return -1;
  unsigned long long bytes =
      static_cast<unsigned long long>(fs.f_bavail) * static_cast<unsigned long long>(fs.f_frsize);
  if (bytes > static_cast<unsigned long long>(INT32_MAX)) return INT32_MAX;
  return static_cast<int64_t>(bytes);
}

void Processes::Terminate(int exitCode) { std::exit(exitCode); }

}  // namespace platform
