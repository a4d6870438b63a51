#include "in_process.h"

#include <cctype>

namespace platform {

// Here rather than beside the child start in process.cpp, which the browser
// edition does not link.
std::string ProgramFileName(std::string_view dosName) {
  std::string name(dosName);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
  return name;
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
