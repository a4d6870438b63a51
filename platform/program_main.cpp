#include "program_main.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/record_file.h"
#include "platform/terminal_backend.h"

namespace platform {
namespace {

// What every program's --help adds about the keys and the terminal.
constexpr const char* kTerminalHelp =
    "\n"
    "Alt-1 ... Alt-9 and Alt-0 act as F1 ... F9 and F10, for terminals that keep F1\n"
    "or F10 for themselves. Or free those keys in the terminal's preferences:\n"
    "  xfce4-terminal: Edit > Preferences > Advanced: tick \"Disable menu shortcut\n"
    "    key (F10 by default)\" and \"Disable help window shortcut key (F1 by default)\".\n"
    "  lxterminal: Edit > Preferences > Advanced: tick \"Disable menu shortcut key\n"
    "    (F10 by default)\".\n"
    "  GNOME Terminal: Preferences > General: untick \"Enable the menu accelerator key\n"
    "    (F10 by default)\"; Preferences > Shortcuts: disable Help > Contents (F1).\n"
    "Ctrl-C ends the program at once. The window must be at least 80 x 25.\n"
    "Under tmux put \"set -s escape-time 10\" in ~/.tmux.conf, under GNU screen\n"
    "\"maptimeout 10\" in ~/.screenrc, so that ESC alone is read at once.\n";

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
      std::printf("%s - %s\n%s", info.name, info.help, kTerminalHelp);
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
    std::printf("%s - %s\n%s", info.name, info.help, kTerminalHelp);
    if (options.seed) std::printf("Problem set in use: seed %u\n", static_cast<unsigned>(*options.seed));
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", info.name, TALVOR_VERSION);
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
