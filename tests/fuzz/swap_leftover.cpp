// A file named like the swap file found where the launcher makes its own:
// the one a launcher that was killed left behind is removed, every other is
// left alone. Input: the file's bytes as found.
// Property: the file is removed exactly when it begins with a header of the
// very form a launcher writes ("TALVOR SWAP FILE\npid N\nboot ID\n", zero
// bytes to 128: N a process number of at most 9 digits without leading
// zeros, ID at most 60 characters) naming a launcher that runs no more: of
// another boot of the machine, or no process of this boot. A file that is
// kept keeps every byte.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/process/process.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kSwapFile = "SWAP.$$$";

std::unique_ptr<test_support::TempDir> workDir;
std::string thisBoot;

struct Header {
  bool wellFormed = false;
  long pid = 0;
  std::string boot;
};

// The launcher a header names, when it has the form launchers write.
Header ReadHeader(std::string_view file) {
  Header h;
  if (file.size() < platform::kSwapHeaderBytes) return h;
  std::string_view text = file.substr(0, platform::kSwapHeaderBytes);
  const size_t end = text.find('\0');
  if (end == std::string_view::npos || text.find_first_not_of('\0', end) != std::string_view::npos) return h;
  text = text.substr(0, end);
  const std::string_view magic = "TALVOR SWAP FILE\npid ";
  if (text.substr(0, magic.size()) != magic) return h;
  text.remove_prefix(magic.size());
  size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits == 0 || digits > 9 || text[0] == '0') return h;
  h.pid = std::stol(std::string(text.substr(0, digits)));
  text.remove_prefix(digits);
  if (text.substr(0, 6) != "\nboot ") return h;
  text.remove_prefix(6);
  if (text.empty() || text.back() != '\n' || text.size() - 1 > 60) return h;
  h.boot = std::string(text.substr(0, text.size() - 1));
  h.wellFormed = h.boot.find('\n') == std::string::npos;
  return h;
}

bool LauncherGone(const Header& h) {
  if (!h.boot.empty() && !thisBoot.empty() && h.boot != thisBoot) return true;
  if (h.pid == ::getpid()) return false;
  return ::kill(static_cast<pid_t>(h.pid), 0) != 0 && errno == ESRCH;
}

std::string ReadFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The swap file is made in the current directory: a fresh one of our own.
  workDir = std::make_unique<test_support::TempDir>();
  if (!workDir->ok()) std::abort();
  std::ifstream("/proc/sys/kernel/random/boot_id") >> thisBoot;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(kSwapFile, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
  }
  const Header h = ReadHeader(file);
  const bool leftover = h.wellFormed && LauncherGone(h);
  platform::Processes processes;
  const int handle = processes.CreateSwapFile(kSwapFile);
  const std::string what = fuzz::Printable(file.substr(0, 160));
  if (handle >= 0) {
    processes.DeleteSwapFile(handle, kSwapFile);
    FUZZ_CHECK(leftover, "removed: " + what);
  } else {
    FUZZ_CHECK(!leftover, "kept: " + what);
    FUZZ_CHECK(ReadFile(kSwapFile) == file, "changed: " + what);
  }
  ::unlink(kSwapFile);
  return 0;
}
