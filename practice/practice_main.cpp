#include "practice/practice_main.h"

#include <cstdio>
#include <string>

#include "practice/record_file.h"
#include "practice/record_reader.h"

namespace practice {

int RunOnTerminalWithPractice(int argc, char** argv, const platform::ProgramInfo& info,
                              const std::function<int(platform::Platform&, const PracticeOptions&)>& run) {
  PracticeOptions options;
  std::string error;
  if (!ParsePracticeOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s: %s\n", info.name, error.c_str());
    return 2;
  }
  if (options.help) {
    platform::PrintHelp(info);
    if (options.seed) std::printf("Problem set in use: seed %u\n", static_cast<unsigned>(*options.seed));
    return 0;
  }
  if (options.version) {
    platform::PrintVersion(info);
    return 0;
  }
  if (options.recordPath) {
    // A regular file that can be written, and either new or a practice
    // record of this layout (never one of other columns, never another file).
    std::vector<RecordEntry> lines;
    if (!RecordFile::Check(*options.recordPath, error) ||
        !ReadRecord(RecordFile(*options.recordPath).Text(), lines, error)) {
      std::fprintf(stderr, "%s: cannot keep the practice record in %s: %s\n", info.name,
                   PrintableName(*options.recordPath).c_str(), error.c_str());
      return 2;
    }
  }
  return platform::OpenTerminalAndRun(argc, argv, info, [&](platform::Platform& terminal) { return run(terminal, options); });
}

}  // namespace practice
