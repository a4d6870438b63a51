// Child programs run inside the running one, for a platform without
// processes (the browser edition): starting a program calls its run function
// with a platform of its own (a fresh screen and keyboard state, as a new
// process would have) and returns when it ends. The program's own state is
// made by its run function, so every start begins afresh. Swapping has no
// meaning here: the conventional memory size stays 640 KB.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/process/process.h"

namespace platform {

struct InProcessProgram {
  std::string name;  // the Unix file name, e.g. "talquiz"
  std::function<int(Platform&)> run;
};

class InProcessPrograms : public Processes {
 public:
  using PlatformFactory = std::function<std::unique_ptr<Platform>()>;
  InProcessPrograms(std::vector<InProcessProgram> programs, PlatformFactory newPlatform)
      : programs_(std::move(programs)), newPlatform_(std::move(newPlatform)) {}

  // Runs the program named by `name` ("TALQUIZ.EXE" names "talquiz") and
  // waits for its end: 0, or 2 (file not found) for a name not in the table.
  // The command line is not used: a program's options are given to its run
  // function where the table is made.
  int RunProgram(const std::string& name, const std::string& commandLine) override;
  int RunProgramWithArguments(const std::string& name,
                              const std::vector<std::string>& arguments) override;

  // The exit code of the program that ended last.
  int lastExitCode = 0;

 private:
  std::vector<InProcessProgram> programs_;
  PlatformFactory newPlatform_;
};

}  // namespace platform
