// Processes and memory as the launcher sees them: the conventional memory
// size, free disk space, starting a program and waiting for it, the swap file,
// the program's own memory block, the end-of-program handler and an emulated
// expanded memory manager. Every service is virtual so that tests can put
// fakes or faults in its place. Each service is defined in a file of its own:
// process.cpp, child_process.cpp (with signals.cpp), swap_file.cpp,
// memory_block.cpp, exit_handler.cpp and expanded_memory.cpp; the launcher
// alone starts children and swaps.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// DOS error codes of a program that cannot be started.
namespace doserror {
constexpr int kFileNotFound = 2, kAccessDenied = 5, kNotEnoughMemory = 8, kBadFormat = 11;
}

// Size of the header at the start of the swap file.
constexpr int kSwapHeaderBytes = 128;

// The DOS code for the errno of a failed start.
int DosErrorFromErrno(int error);

// The Unix file name of a DOS program name: "TALQUIZ.EXE" -> "talquiz".
std::string ProgramFileName(std::string_view dosName);

// The directory that holds the running executable (from /proc/self/exe), with
// a trailing '/'; empty when it cannot be found.
std::string ExecutableDirectory();

// A block of memory the program owns and can give back to the system while a
// child runs (page-aligned, its own mapping). Release gives its pages back and
// leaves its addresses reserved but inaccessible; Reclaim makes them usable
// again (zero-filled), which fails when the system has no memory for them.
class MemoryBlock {
 public:
  explicit MemoryBlock(size_t bytes);
  ~MemoryBlock();
  MemoryBlock(const MemoryBlock&) = delete;
  MemoryBlock& operator=(const MemoryBlock&) = delete;

  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  bool present() const { return present_; }
  bool Release();
  bool Reclaim();

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t mapped_ = 0;
  bool present_ = false;
};

// The handler that runs when the program ends through exit(): one slot, as
// the run-time's exit procedure. A handler that wants the one it replaced to
// run as well puts it back in the slot before it returns.
struct ExitHandler {
  void (*run)(void* context) = nullptr;
  void* context = nullptr;
  bool operator==(const ExitHandler&) const = default;
};
// Installs `handler` and returns the one it replaces.
ExitHandler SetExitHandler(ExitHandler handler);
ExitHandler CurrentExitHandler();

// An emulated LIM expanded memory manager: pages of 16384 bytes reached
// through a page frame of four physical pages. Mapping a logical page to a
// physical one copies the page in (and the one it replaces back out), which
// gives the same view as the bank switching of the real board.
class ExpandedMemory {
 public:
  static constexpr int kPageBytes = 16384;
  static constexpr int kPhysicalPages = 4;

  explicit ExpandedMemory(int totalPages, uint16_t frameSegment = 0xD000);
  virtual ~ExpandedMemory() = default;

  // Segment of the page frame (EMS 41h); 0 when none is known.
  virtual uint16_t PageFrameSegment() { return frameSegment_; }
  // Address of a physical page of the frame.
  uint8_t* PhysicalPage(int physical) { return frame_.data() + physical * kPageBytes; }
  // Allocates pages (EMS 43h): the handle, or nothing when too few are free.
  virtual std::optional<uint16_t> AllocatePages(int count);
  // Frees a handle's pages (EMS 45h).
  virtual bool FreePages(uint16_t handle);
  // Maps a logical page of a handle to a physical page (EMS 44h).
  virtual bool MapPage(uint16_t handle, int logical, int physical);
  // Saves and restores which logical pages the frame shows (EMS 47h, 48h).
  virtual bool SavePageMap(uint16_t handle);
  virtual bool RestorePageMap(uint16_t handle);

  int FreePageCount() const { return freePages_; }
  int HandleCount() const { return static_cast<int>(handles_.size()); }

 private:
  struct Mapping {
    uint16_t handle = 0;
    int logical = -1;
    bool operator==(const Mapping&) const = default;
  };
  void Unmap(int physical);

  uint16_t frameSegment_;
  int freePages_;
  uint16_t nextHandle_ = 1;
  std::vector<uint8_t> frame_;
  Mapping mapped_[kPhysicalPages];
  std::map<uint16_t, std::vector<std::vector<uint8_t>>> handles_;
  std::map<uint16_t, std::vector<Mapping>> savedMaps_;
};

// The process services. The defaults are the real ones on this platform.
class Processes {
 public:
  virtual ~Processes() = default;

  // Conventional memory in kilobytes: 640 here; tests set other sizes.
  int conventionalMemoryKB = 640;
  virtual int ConventionalMemoryKB() { return conventionalMemoryKB; }

  // The current drive: the current directory's file system is drive C.
  virtual char CurrentDriveLetter() { return 'C'; }
  // Free bytes on a drive (1 = A, 2 = B, ...): statvfs of the current
  // directory for the current drive; -1 for any other drive or a failure.
  // Capped at the largest signed 32-bit number, so a big disk never looks
  // negative.
  virtual int64_t DiskFreeBytes(int drive);

  // Starts a program from the directory of the running executable (never
  // through PATH or the current directory) with the words of `commandLine`
  // as its arguments and this program's environment, and waits for its end.
  // SIGINT and SIGQUIT are ignored here while it runs; SIGTERM and SIGHUP
  // are passed on to it and then take their own course here. The child gets
  // the default signal actions and a hang-up when this program dies. 0 when it was started and has ended, else the DOS
  // error code of the failed start.
  virtual int RunProgram(const std::string& name, const std::string& commandLine);
  // The same with the arguments given word by word, as they are (a word may
  // hold blanks); RunProgram splits its command line into such words.
  virtual int RunProgramWithArguments(const std::string& name,
                                      const std::vector<std::string>& arguments);

  // Of the last program started and ended: its exit code (128 + the signal
  // for one ended by a signal) and what it wrote to its standard error, which
  // comes here instead of the terminal (its first kChildErrorBytes), so that
  // a start error can be shown once the terminal is taken back.
  static constexpr size_t kChildErrorBytes = 2048;
  int lastExitCode = 0;
  std::string lastErrorText;

  // The swap file, in the current directory: created new (never over an
  // existing file or through a link) with mode 0600, and removed again by an
  // end-of-program or signal handler should the program end while it exists.
  // It starts with a header of kSwapHeaderBytes that names its launcher:
  // the text "TALVOR SWAP FILE\npid <process id>\nboot <boot id>\n", zero
  // bytes after it. A file of that name that a launcher of this user left
  // behind (killed before it could remove it) is removed first, when that
  // launcher runs no more; any other file of that name is left alone and
  // the creation fails. Returns the handle, or -1.
  virtual int CreateSwapFile(const std::string& name);
  // Closes the handle and removes the file, when the name still names the
  // file the handle was opened on; errors are ignored.
  virtual void DeleteSwapFile(int handle, const std::string& name);
  // Positions in the swap file count from the end of its header.
  virtual bool Seek(int handle, int64_t position);
  // Bytes written or read, -1 on an error.
  virtual int64_t Write(int handle, const uint8_t* data, size_t count);
  virtual int64_t Read(int handle, uint8_t* data, size_t count);

  // Gives the program's memory block back to the system and takes it again.
  virtual bool ShrinkBlock(MemoryBlock& block) { return block.Release(); }
  virtual bool GrowBlock(MemoryBlock& block) { return block.Reclaim(); }

  // Ends the program at once with the exit code; the end-of-program handler runs.
  [[noreturn]] virtual void Terminate(int exitCode);

  // The expanded memory manager: none unless one is installed.
  ExpandedMemory* expandedMemory = nullptr;

 private:
  // The start of both RunProgram forms, reached by neither's override.
  int StartAndWait(const std::string& name, const std::vector<std::string>& arguments);
};

}  // namespace platform
