// A fresh temporary directory that is the current directory for the life of
// the object, and small looks at the files in it.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/talmenu-test-XXXXXX";
    char* made = ::mkdtemp(pattern);
    if (made != nullptr) path_ = made;
    previous_ = std::filesystem::current_path();
    if (!path_.empty()) std::filesystem::current_path(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::filesystem::path previous_;
};

inline bool FileThere(const std::string& name) {
  struct stat st{};
  return ::lstat(name.c_str(), &st) == 0;
}

// Permission bits of a file, or -1 when it is not there.
inline int FileMode(const std::string& name) {
  struct stat st{};
  if (::stat(name.c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

inline std::vector<uint8_t> FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace test_support
