#include "program_main.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/record_file.h"
#include "platform/terminal_backend.h"

namespace platform {
namespace {

int OpenTerminalAndRun(const ProgramInfo& info, const std::function<int(Platform&)>& run) {
  std::string error;
  auto terminal = TerminalPlatform::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "%s: %s\n", info.name, error.c_str());
    return 1;
  }
  return run(*terminal);
}

}  // namespace

int RunOnTerminal(int argc, char** argv, const ProgramInfo& info,
                  const std::function<int(Platform&)>& run) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("%s - %s\n", info.name, info.help);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", info.name, TALVOR_VERSION);
      return 0;
    }
  }
  return OpenTerminalAndRun(info, run);
}

int RunOnTerminalWithPractice(int argc, char** argv, const ProgramInfo& info,
                              const std::function<int(Platform&, const PracticeOptions&)>& run) {
  PracticeOptions options;
  std::string error;
  if (!ParsePracticeOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s: %s\n", info.name, error.c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s - %s\n", info.name, info.help);
    if (options.seed) std::printf("Problem set in use: seed %u\n", static_cast<unsigned>(*options.seed));
    return 0;
  }
  if (options.version) {
    std::printf("%s 6.0\n", info.name);
    return 0;
  }
  if (options.recordPath && !RecordFile::Check(*options.recordPath, error)) {
    std::fprintf(stderr, "%s: cannot keep the practice record in %s: %s\n", info.name,
                 PrintableName(*options.recordPath).c_str(), error.c_str());
    return 2;
  }
  return OpenTerminalAndRun(info, [&](Platform& terminal) { return run(terminal, options); });
}

}  // namespace platform
