// Signal handling of the process services: the actions our handlers chain
// to, the signals held off or passed on while a child runs, and the one file
// removed should an ending signal end the program. Internal to platform/.
#pragma once
#include <signal.h>
#include <sys/types.h>

#include <string>

namespace platform {

// True when `path` names the file of that device and inode (no link followed).
bool IsSameFile(const char* path, dev_t device, ino_t inode);

// Runs the action a handler of ours took the place of.
void CallPrevious(const struct sigaction& previous, int sig, siginfo_t* info, void* context);

// Ignores SIGINT and SIGQUIT for the life of the object.
class IgnoreInterrupts {
 public:
  IgnoreInterrupts();
  ~IgnoreInterrupts();
  IgnoreInterrupts(const IgnoreInterrupts&) = delete;
  IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

 private:
  struct sigaction savedInt_{}, savedQuit_{};
};

// Passes SIGTERM and SIGHUP on to the child for the life of the object.
class ForwardEndings {
 public:
  ForwardEndings();
  ~ForwardEndings();
  ForwardEndings(const ForwardEndings&) = delete;
  ForwardEndings& operator=(const ForwardEndings&) = delete;
  // The child they go to; 0 for none.
  void To(pid_t child);
};

// Passes SIGTSTP on to the child for the life of the object: the child
// gives the terminal back and stops, and the waiting parent then stops too
// (StopWithChild, through FollowChild).
class ForwardStops {
 public:
  ForwardStops();
  ~ForwardStops();
  ForwardStops(const ForwardStops&) = delete;
  ForwardStops& operator=(const ForwardStops&) = delete;
  // The child they go to; 0 for none.
  void To(pid_t child);
  // Readable once the child may have changed its state (SIGCHLD), for a
  // poll that waits on the child's output meanwhile; -1 when unavailable.
  int ChildSignals() const { return pipe_[0]; }
  // Empties ChildSignals; when `child` has stopped, stops with it.
  void FollowChild(pid_t child);

 private:
  int pipe_[2] = {-1, -1};
  struct sigaction savedChild_{};
};

// Stops this program as a stopped job (the default action of SIGTSTP)
// and, once it is continued, continues the stopped `child` too.
void StopWithChild(pid_t child);

// Removes the file opened as `fd` under `name` (relative to the current
// directory) when an ending signal ends the program, only while it is still
// that very file; DisarmRemoval forgets it.
void ArmRemoval(const std::string& name, int fd);
void DisarmRemoval();

}  // namespace platform
