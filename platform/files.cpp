#include "files.h"

#include <dirent.h>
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

FilePrinter::~FilePrinter() {
  if (file_) std::fclose(file_);
}

void FilePrinter::Print(std::string_view text) {
  if (!file_) file_ = std::fopen(path_.c_str(), "a");  // tried again at the next report
  if (!file_) return;
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fflush(file_);
}

}  // namespace platform
