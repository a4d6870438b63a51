#include "platform/terminal/program_main.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal/terminal_backend.h"

namespace platform {
namespace {

// What every program's --help adds about the keys and the terminal.
constexpr const char* kTerminalHelp =
    "\n"
    "Alt-1 ... Alt-9 and Alt-0 act as F1 ... F9 and F10, for terminals that keep F1\n"
    "or F10 for themselves. Or free those keys in the terminal's preferences:\n"
    "  xfce4-terminal: Edit > Preferences > Advanced: tick \"Disable menu shortcut\n"
    "    key (F10 by default)\" and \"Disable help window shortcut key (F1 by\n"
    "    default)\".\n"
    "  lxterminal: Edit > Preferences > Advanced: tick \"Disable menu shortcut key\n"
    "    (F10 by default)\" and \"Disable using Alt-n for tabs and menu\".\n"
    "  GNOME Terminal: Edit > Preferences > General: untick \"Enable the menu\n"
    "    accelerator key (F10 by default)\"; F1 reaches the programs already.\n"
    "Refused keys ring the bell, which xfce4-terminal and lxterminal keep off: tick\n"
    "\"Audible bell\" (or \"Visual bell\"): xfce4-terminal Edit > Preferences >\n"
    "Advanced, lxterminal Edit > Preferences > Style.\n"
    "Ctrl-C ends the program at once. The window must be at least 80 x 25.\n"
    "Under tmux put \"set -s escape-time 10\" in ~/.tmux.conf, under GNU screen\n"
    "\"maptimeout 10\" in ~/.screenrc, so that ESC alone is read at once; GNU screen\n"
    "also needs \"altscreen on\" there to give the shell's screen back at the end.\n"
    "--screen-reader (or TALVOR_SCREEN_READER=1) keeps the terminal's cursor shown,\n"
    "at the highlighted item, the field or a new notice, for screen readers and\n"
    "braille displays, which read the line at the cursor.\n";

}  // namespace

void PrintHelp(const ProgramInfo& info) { std::printf("%s - %s\n%s", info.name, info.help, kTerminalHelp); }

void PrintVersion(const ProgramInfo& info) { std::printf("%s %s\n", info.name, TALVOR_VERSION); }

int OpenTerminalAndRun(int argc, char** argv, const ProgramInfo& info,
                       const std::function<int(Platform&)>& run) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--screen-reader") == 0) setenv("TALVOR_SCREEN_READER", "1", 1);
  std::string error;
  auto terminal = TerminalPlatform::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "%s: %s\n", info.name, error.c_str());
    return 1;
  }
  return run(*terminal);
}

int RunOnTerminal(int argc, char** argv, const ProgramInfo& info,
                  const std::function<int(Platform&)>& run) {
  bool help = false, version = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      help = true;
    } else if (std::strcmp(argv[i], "--version") == 0) {
      version = true;
    } else if (std::strcmp(argv[i], "--screen-reader") == 0) {
      continue;  // taken by OpenTerminalAndRun
    } else if (argv[i][0] == '-') {
      // A misspelt option is said, never silently ignored; other words are.
      std::string word(argv[i], strnlen(argv[i], 40));
      for (char& c : word)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
      std::fprintf(stderr, "%s: unknown option \"%s\" (see --help)\n", info.name, word.c_str());
      return 2;
    }
  }
  if (help) {
    PrintHelp(info);
    return 0;
  }
  if (version) {
    PrintVersion(info);
    return 0;
  }
  return OpenTerminalAndRun(argc, argv, info, run);
}

}  // namespace platform
