#include "platform/process/in_process.h"

namespace platform {

int InProcessPrograms::RunProgramWithArguments(const std::string& name,
                                               const std::vector<std::string>&) {
  return RunProgram(name, "");
}

int InProcessPrograms::RunProgram(const std::string& name, const std::string&) {
  std::string file = ProgramFileName(name);
  for (const InProcessProgram& program : programs_) {
    if (program.name != file) continue;
    std::unique_ptr<Platform> platform = newPlatform_();
    if (!platform) return doserror::kNotEnoughMemory;
    lastExitCode = program.run(*platform);
    return 0;
  }
  return doserror::kFileNotFound;
}

}  // namespace platform
