// The end-of-program handler, run through atexit.
#include "platform/process/process.h"

#include <cstdlib>

namespace platform {
namespace {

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

}  // namespace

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

}  // namespace platform
