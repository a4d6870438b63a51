#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string_view>

extern char** environ;

namespace platform {
namespace {

// ---- Removal of the swap file when the program is ended by a signal ----
// A signal handler cannot take arguments, so the one file to remove is kept
// here, as an absolute path in a fixed buffer (async-signal-safe to use).
char removalPath[PATH_MAX];
// The file's identity: only this very file is removed, never another one
// that has taken its name in the meantime.
dev_t removalDevice = 0;
ino_t removalInode = 0;
volatile sig_atomic_t removalArmed = 0;
bool removalHandlersInstalled = false;

constexpr int kRemovalSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                   SIGBUS,  SIGFPE,  SIGILL, SIGABRT};
struct sigaction previousActions[NSIG];

// True when `path` names the file of that device and inode (no link followed).
bool IsSameFile(const char* path, dev_t device, ino_t inode) {
  struct stat st{};
  return ::lstat(path, &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

// Runs the action a handler of ours took the place of.
void CallPrevious(const struct sigaction& previous, int sig, siginfo_t* info, void* context) {
  if (previous.sa_flags & SA_SIGINFO) {
    if (previous.sa_sigaction) previous.sa_sigaction(sig, info, context);
    return;
  }
  if (previous.sa_handler == SIG_IGN) return;
  if (previous.sa_handler == SIG_DFL) {
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return;
  }
  previous.sa_handler(sig);
}

void OnRemovalSignal(int sig, siginfo_t* info, void* context) {
  if (removalArmed) {
    if (IsSameFile(removalPath, removalDevice, removalInode)) ::unlink(removalPath);
    removalArmed = 0;
  }
  // Then whatever was there before: the terminal's restore, or the default.
  CallPrevious(previousActions[sig], sig, info, context);
}

void InstallRemovalHandlers() {
  if (removalHandlersInstalled) return;
  removalHandlersInstalled = true;
  struct sigaction sa{};
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_SIGINFO;  // no SA_RESTART: blocking reads still see the signal
  sa.sa_sigaction = OnRemovalSignal;
  for (int sig : kRemovalSignals) ::sigaction(sig, &sa, &previousActions[sig]);
}

void ArmRemoval(const std::string& name, int fd) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) return;
  std::string path = name;
  if (name.empty() || name[0] != '/') {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return;
    path = std::string(cwd) + "/" + name;
  }
  if (path.size() >= sizeof removalPath) return;
  InstallRemovalHandlers();
  removalArmed = 0;
  std::memcpy(removalPath, path.c_str(), path.size() + 1);
  removalDevice = st.st_dev;
  removalInode = st.st_ino;
  removalArmed = 1;
}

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

void SwapHeader(char (&header)[kSwapHeaderBytes], pid_t pid, const std::string& boot) {
  std::memset(header, 0, sizeof header);
  std::snprintf(header, sizeof header, "%spid %d\nboot %.60s\n", kSwapMagic, static_cast<int>(pid),
                boot.c_str());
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
  if (digits == 0 || pid <= 0) return false;
  text.remove_prefix(digits);
  if (text.substr(0, 6) != "\nboot ") return false;
  text.remove_prefix(6);
  if (text.empty() || text.back() != '\n') return false;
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

// ---- The end-of-program handler ----
ExitHandler exitHandler;
bool exitHookInstalled = false;

void RunExitHandlers() {
  // As the run-time's exit procedures: the slot is emptied before a handler
  // runs; a handler that restores its predecessor gets it run next.
  while (exitHandler.run != nullptr) {
    ExitHandler current = exitHandler;
    exitHandler = {};
    current.run(current.context);
  }
}

// Ignores SIGINT and SIGQUIT for the life of the object.
class IgnoreInterrupts {
 public:
  IgnoreInterrupts() {
    struct sigaction ignore{};
    sigemptyset(&ignore.sa_mask);
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGINT, &ignore, &savedInt_);
    ::sigaction(SIGQUIT, &ignore, &savedQuit_);
  }
  ~IgnoreInterrupts() {
    ::sigaction(SIGINT, &savedInt_, nullptr);
    ::sigaction(SIGQUIT, &savedQuit_, nullptr);
  }
  IgnoreInterrupts(const IgnoreInterrupts&) = delete;
  IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

 private:
  struct sigaction savedInt_{}, savedQuit_{};
};

// ---- Ending signals passed on to the running child ----
// The child that SIGTERM and SIGHUP are passed on to; 0 when none runs.
volatile sig_atomic_t forwardTo = 0;
constexpr int kForwardedSignals[] = {SIGTERM, SIGHUP};
struct sigaction forwardPrevious[NSIG];

void OnForwardedSignal(int sig, siginfo_t* info, void* context) {
  pid_t child = forwardTo;
  if (child > 0) ::kill(child, sig);
  // Then this program's own action: it ends now or once the child has ended.
  CallPrevious(forwardPrevious[sig], sig, info, context);
}

// Passes SIGTERM and SIGHUP on to the child for the life of the object.
class ForwardEndings {
 public:
  ForwardEndings() {
    struct sigaction sa{};
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_SIGINFO;  // no SA_RESTART, as the handlers it passes on to
    sa.sa_sigaction = OnForwardedSignal;
    for (int sig : kForwardedSignals) ::sigaction(sig, &sa, &forwardPrevious[sig]);
  }
  ~ForwardEndings() {
    forwardTo = 0;
    for (int sig : kForwardedSignals) ::sigaction(sig, &forwardPrevious[sig], nullptr);
  }
  ForwardEndings(const ForwardEndings&) = delete;
  ForwardEndings& operator=(const ForwardEndings&) = delete;
};

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

}  // namespace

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

// ---- MemoryBlock ----

MemoryBlock::MemoryBlock(size_t bytes) : size_(bytes) {
  long page = ::sysconf(_SC_PAGESIZE);
  if (page <= 0) page = 4096;
  size_t pageBytes = static_cast<size_t>(page);
  mapped_ = ((bytes == 0 ? 1 : bytes) + pageBytes - 1) / pageBytes * pageBytes;
  void* p = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) {
    mapped_ = 0;
    size_ = 0;
    return;
  }
  data_ = static_cast<uint8_t*>(p);
  present_ = true;
}

MemoryBlock::~MemoryBlock() {
  if (data_ != nullptr) ::munmap(data_, mapped_);
}

// The pages go back to the system, but the addresses stay reserved (no
// access), so that nothing mapped while the child runs can take them.
bool MemoryBlock::Release() {
  if (!present_) return false;
  void* p = ::mmap(data_, mapped_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_NORESERVE,
                   -1, 0);
  if (p == MAP_FAILED) return false;
  present_ = false;
  return true;
}

bool MemoryBlock::Reclaim() {
  if (present_) return true;
  if (data_ == nullptr) return false;
  if (::mprotect(data_, mapped_, PROT_READ | PROT_WRITE) != 0) return false;
  present_ = true;
  return true;
}

// ---- Exit handler ----

ExitHandler SetExitHandler(ExitHandler handler) {
  if (!exitHookInstalled) {
    exitHookInstalled = true;
    std::atexit(RunExitHandlers);
  }
  ExitHandler previous = exitHandler;
  exitHandler = handler;
  return previous;
}

ExitHandler CurrentExitHandler() { return exitHandler; }

// ---- ExpandedMemory ----

ExpandedMemory::ExpandedMemory(int totalPages, uint16_t frameSegment)
    : frameSegment_(frameSegment),
      freePages_(totalPages < 0 ? 0 : totalPages),
      frame_(static_cast<size_t>(kPageBytes) * kPhysicalPages, 0) {}

std::optional<uint16_t> ExpandedMemory::AllocatePages(int count) {
  if (count <= 0 || count > freePages_) return std::nullopt;
  uint16_t handle = nextHandle_++;
  handles_[handle].assign(static_cast<size_t>(count), std::vector<uint8_t>(kPageBytes, 0));
  freePages_ -= count;
  return handle;
}

bool ExpandedMemory::FreePages(uint16_t handle) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return false;
  for (auto& m : mapped_)
    if (m.handle == handle) m = {};
  freePages_ += static_cast<int>(it->second.size());
  handles_.erase(it);
  savedMaps_.erase(handle);
  return true;
}

void ExpandedMemory::Unmap(int physical) {
  Mapping& m = mapped_[physical];
  if (m.logical >= 0) {
    auto it = handles_.find(m.handle);
    if (it != handles_.end() && m.logical < static_cast<int>(it->second.size()))
      std::memcpy(it->second[static_cast<size_t>(m.logical)].data(), PhysicalPage(physical),
                  kPageBytes);
  }
  m = {};
}

bool ExpandedMemory::MapPage(uint16_t handle, int logical, int physical) {
  if (physical < 0 || physical >= kPhysicalPages) return false;
  auto it = handles_.find(handle);
  if (it == handles_.end() || logical < 0 || logical >= static_cast<int>(it->second.size()))
    return false;
  Unmap(physical);
  std::memcpy(PhysicalPage(physical), it->second[static_cast<size_t>(logical)].data(), kPageBytes);
  mapped_[physical] = {handle, logical};
  return true;
}

bool ExpandedMemory::SavePageMap(uint16_t handle) {
  if (handles_.find(handle) == handles_.end()) return false;
  savedMaps_[handle].assign(std::begin(mapped_), std::end(mapped_));
  return true;
}

bool ExpandedMemory::RestorePageMap(uint16_t handle) {
  auto it = savedMaps_.find(handle);
  if (it == savedMaps_.end()) return false;
  std::vector<Mapping> saved = it->second;
  savedMaps_.erase(it);
  for (int p = 0; p < kPhysicalPages; ++p) Unmap(p);
  for (int p = 0; p < kPhysicalPages; ++p) {
    const Mapping& m = saved[static_cast<size_t>(p)];
    if (m.logical >= 0 && handles_.count(m.handle)) MapPage(m.handle, m.logical, p);
  }
  return true;
}

// ---- Processes ----

int64_t Processes::DiskFreeBytes(int drive) {
  if (drive != CurrentDriveLetter() - 64) return -1;
  struct statvfs fs{};
  if (::statvfs(".", &fs) != 0) return -1;
  unsigned long long bytes =
      static_cast<unsigned long long>(fs.f_bavail) * static_cast<unsigned long long>(fs.f_frsize);
  if (bytes > static_cast<unsigned long long>(INT32_MAX)) return INT32_MAX;
  return static_cast<int64_t>(bytes);
}

int Processes::RunProgram(const std::string& name, const std::string& commandLine) {
  std::string directory = ExecutableDirectory();
  std::string file = ProgramFileName(name);
  if (directory.empty() || file.empty() || file.find('/') != std::string::npos)
    return doserror::kFileNotFound;
  std::string path = directory + file;

  std::vector<std::string> words = Words(commandLine);
  std::vector<char*> argv;
  argv.push_back(path.data());
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  // The child reports a failed exec through this pipe; it closes by itself
  // when the exec succeeds.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return doserror::kNotEnoughMemory;

  IgnoreInterrupts ignore;
  ForwardEndings forward;
  // No handler of ours may run in the child between fork and exec.
  sigset_t all, previousMask;
  sigfillset(&all);
  ::sigprocmask(SIG_SETMASK, &all, &previousMask);
  const pid_t parent = ::getpid();
  pid_t pid = ::fork();
  if (pid == 0) {
    // The child ends (as on a hang-up, restoring the terminal) when this
    // program dies, however it dies; if it has died already, at once.
    if (::prctl(PR_SET_PDEATHSIG, SIGHUP) != 0 || ::getppid() != parent) ::_exit(129);
    struct sigaction byDefault{};
    sigemptyset(&byDefault.sa_mask);
    byDefault.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig)
      if (sig != SIGKILL && sig != SIGSTOP) ::sigaction(sig, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(path.c_str(), argv.data(), environ);
    int error = errno;
    ssize_t ignored = ::write(report[1], &error, sizeof error);
    (void)ignored;
    ::_exit(127);
  }
  int forkError = errno;
  if (pid > 0) forwardTo = pid;
  ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
  ::close(report[1]);
  if (pid < 0) {
    ::close(report[0]);
    return DosErrorFromErrno(forkError == EAGAIN ? ENOMEM : forkError);
  }

  int execError = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  // Waited for without reaping first, so that a signal passed on never
  // reaches a process that has taken the child's number.
  siginfo_t ended{};
  while (::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
  forwardTo = 0;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (got == static_cast<ssize_t>(sizeof execError)) return DosErrorFromErrno(execError);
  return 0;
}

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
  removalArmed = 0;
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

void Processes::Terminate(int exitCode) { std::exit(exitCode); }

}  // namespace platform
