#include "terminal_backend.h"

#include <curses.h>
#include <term.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "clock.h"
#include "cp437.h"

namespace platform {
namespace {

// Set by the handlers of the ending signals; read by the key loop.
volatile sig_atomic_t pendingSignal = 0;
// Terminal state for the async-signal-safe restore on a crash.
struct termios savedTermios;
bool haveSavedTermios = false;
char crashRestore[256];
size_t crashRestoreLength = 0;
bool cursesActive = false;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kCustomCtrlLeft = KEY_MAX + 1;
constexpr int kCustomCtrlRight = KEY_MAX + 2;

void OnEndingSignal(int sig) { pendingSignal = sig; }

void OnCrashSignal(int sig) {
  if (haveSavedTermios) tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
  if (crashRestoreLength > 0) {
    ssize_t ignored = write(STDOUT_FILENO, crashRestore, crashRestoreLength);
    (void)ignored;
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void InstallHandlers() {
  struct sigaction sa{};
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocking read returns so the flag is seen
  sa.sa_handler = OnEndingSignal;
  for (int sig : kEndingSignals) sigaction(sig, &sa, nullptr);
  sa.sa_handler = OnCrashSignal;
  sa.sa_flags = SA_RESETHAND;
  for (int sig : kCrashSignals) sigaction(sig, &sa, nullptr);
}

void AppendCap(const char* name) {
  char* cap = tigetstr(const_cast<char*>(name));
  if (cap == nullptr || cap == reinterpret_cast<char*>(-1)) return;
  size_t len = std::strlen(cap);
  if (crashRestoreLength + len >= sizeof(crashRestore)) return;
  std::memcpy(crashRestore + crashRestoreLength, cap, len);
  crashRestoreLength += len;
}

void LeaveCurses() {
  if (cursesActive) {
    endwin();
    cursesActive = false;
  }
}

// Restores the terminal and ends the program by the signal that asked for it.
[[noreturn]] void EndBySignal(int sig) {
  LeaveCurses();
  signal(sig, SIG_DFL);
  raise(sig);
  std::_Exit(128 + sig);
}

// PC colour number -> ANSI colour number (red and blue bits swapped).
short PcToAnsi(int pc) {
  return static_cast<short>((pc & 8) | ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2));
}

// Pair numbers with light grey on black as pair 0.
int PairIndex(int fg, int bg, bool sixteen) {
  int index = sixteen ? bg * 16 + fg : bg * 8 + (fg & 7);
  if (index == 7) return 0;
  if (index == 0) return 7;
  return index;
}

// True when the environment names a locale for character handling.
bool LocaleConfigured() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return true;
  }
  return false;
}

}  // namespace

TerminalPlatform::TerminalPlatform() = default;

std::unique_ptr<TerminalPlatform> TerminalPlatform::Open(std::string& error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and output must be a terminal";
    return nullptr;
  }
  std::setlocale(LC_ALL, "");
  // With no locale configured at all (the "C" locale of a bare environment)
  // the box characters could not be written; take UTF-8, which is what
  // terminals speak today. A locale the user chose is kept as it is.
  const char* codeset = nl_langinfo(CODESET);
  if ((codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) && !LocaleConfigured())
    std::setlocale(LC_CTYPE, "C.UTF-8");
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
    error = "the terminal type is unknown (check TERM)";
    return nullptr;
  }
  char* cup = tigetstr(const_cast<char*>("cup"));
  if (cup == nullptr || cup == reinterpret_cast<char*>(-1)) {
    error = "the terminal cannot position the cursor";
    return nullptr;
  }
  crashRestoreLength = 0;
  AppendCap("sgr0");
  AppendCap("cnorm");
  AppendCap("rmkx");
  AppendCap("rmcup");
  if (tcgetattr(STDIN_FILENO, &savedTermios) == 0) haveSavedTermios = true;
  InstallHandlers();
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);

  std::unique_ptr<TerminalPlatform> p(new TerminalPlatform());
  if (initscr() == nullptr) {
    error = "the terminal could not be set up";
    return nullptr;
  }
  cursesActive = true;
  std::atexit(LeaveCurses);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  if (has_colors()) {
    start_color();
    p->terminalColours_ = true;
    p->sixteenColours_ = COLORS >= 16 && COLOR_PAIRS >= 128;
    int count = p->sixteenColours_ ? 128 : 64;
    if (COLOR_PAIRS < 64) count = COLOR_PAIRS;
    for (int index = 0; index < count; ++index) {
      int fg = p->sixteenColours_ ? index % 16 : index % 8;
      int bg = p->sixteenColours_ ? index / 16 : index / 8;
      int pair = PairIndex(fg, bg, p->sixteenColours_);
      if (pair == 0 || pair >= COLOR_PAIRS) continue;
      init_pair(static_cast<short>(pair), PcToAnsi(fg), PcToAnsi(bg));
    }
  }
  // Ctrl-Left / Ctrl-Right differ per terminfo entry: look them up by name,
  // else teach ncurses the common sequences.
  auto lookup = [](const char* cap) {
    char* seq = tigetstr(const_cast<char*>(cap));
    if (seq == nullptr || seq == reinterpret_cast<char*>(-1)) return -1;
    int code = key_defined(seq);
    return code > 0 ? code : -1;
  };
  p->ctrlLeftCode_ = lookup("kLFT5");
  p->ctrlRightCode_ = lookup("kRIT5");
  for (const char* seq : {"\033[1;5D", "\033Od", "\033[5D"})
    if (key_defined(seq) == 0) define_key(seq, kCustomCtrlLeft);
  for (const char* seq : {"\033[1;5C", "\033Oc", "\033[5C"})
    if (key_defined(seq) == 0) define_key(seq, kCustomCtrlRight);
  // The Linux console's F1-F5.
  const char* linuxF[] = {"\033[[A", "\033[[B", "\033[[C", "\033[[D", "\033[[E"};
  for (int i = 0; i < 5; ++i)
    if (key_defined(linuxF[i]) == 0) define_key(linuxF[i], KEY_F(i + 1));
  return p;
}

TerminalPlatform::~TerminalPlatform() { LeaveCurses(); }

bool TerminalPlatform::HasColour() {
  const char* noColor = std::getenv("NO_COLOR");
  if (noColor != nullptr && noColor[0] != '\0') return false;
  return terminalColours_;
}

void TerminalPlatform::SetTextMode(bool colour) {
  colourMode_ = colour && terminalColours_;
  forceRedraw_ = true;
}

TimeOfDay TerminalPlatform::Now() { return HostTimeOfDay(); }

void TerminalPlatform::Sound(int, int) {
  Present();
  beep();
}

bool TerminalPlatform::TooSmall() const { return LINES < kScreenRows || COLS < kScreenColumns; }

void TerminalPlatform::DrawAll(bool force) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenColumns; ++col) {
      Cell cell = screen_.At(col, row);
      if (!force && shown_.At(col, row) == cell) continue;
      shown_.Put(col, row, cell);
      int a = cell.attribute;
      int fg = a & 0x0F, bg = (a >> 4) & 0x07;
      attr_t attrs = A_NORMAL;
      short pair = 0;
      char32_t glyph = Cp437ToUnicode(cell.character);
      if (glyph == 0xA0) glyph = U' ';
      if (colourMode_) {
        pair = static_cast<short>(PairIndex(fg, bg, sixteenColours_));
        if (!sixteenColours_ && (fg & 8)) attrs |= A_BOLD;
      } else {
        // The monochrome adapter's meaning of the attribute.
        int f = fg & 7;
        if (f == 0 && bg == 0) glyph = U' ';
        else if (f == 0 && bg == 7) attrs |= A_REVERSE;
        else if (f == 1 && bg == 0) attrs |= A_UNDERLINE;
        if (fg & 8) attrs |= A_BOLD;
      }
      if (a & 0x80) attrs |= A_BLINK;
      wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
      cchar_t cc;
      setcchar(&cc, text, attrs, pair, nullptr);
      mvadd_wch(row - 1, col - 1, &cc);
    }
  }
}

void TerminalPlatform::Present() {
  if (!cursesActive) return;
  if (TooSmall()) {
    if (!showingNotice_) {
      erase();
      mvaddstr(0, 0, "Please make the window at least 80 x 25.");
      showingNotice_ = true;
    }
    curs_set(0);
    refresh();
    return;
  }
  bool force = forceRedraw_ || showingNotice_;
  if (force) erase();
  showingNotice_ = false;
  forceRedraw_ = false;
  DrawAll(force);
  CursorShape shape = screen_.cursorShape();
  bool hidden = !screen_.cursorVisible() || (shape.startLine & 0x20) != 0;
  curs_set(hidden ? 0 : (shape.startLine <= 4 ? 2 : 1));
  move(screen_.cursorRow() - 1, screen_.cursorColumn() - 1);
  refresh();
}

// The child is given the terminal in the shell's modes but still on the
// program's screen: the alternate screen is not left, so the loading line
// stays in view while the child starts and the user's own screen does not
// flash up in between. The next refresh enters the alternate screen again.
void TerminalPlatform::SuspendScreen() {
  Present();
  def_prog_mode();
  char* exitScreen = exit_ca_mode;
  exit_ca_mode = nullptr;
  endwin();
  exit_ca_mode = exitScreen;
}

void TerminalPlatform::ResumeScreen() {
  reset_prog_mode();
  clearok(curscr, TRUE);
  forceRedraw_ = true;
  Present();
}

std::optional<KeyEvent> TerminalPlatform::Translate(int status, unsigned int ch) {
  if (status == OK) {
    // A NUL (Ctrl-Space) is no key of the PC keyboard; passed on it would look
    // like the calculator's extended-key prefix.
    if (ch == 0) return std::nullopt;
    if (ch == 127) return KeyEvent{false, 8};
    if (ch < 0x80) return KeyEvent{false, static_cast<uint8_t>(ch)};
    uint8_t byte = UnicodeToCp437(ch);
    if (byte == '?') return std::nullopt;
    return KeyEvent{false, byte};
  }
  int code = static_cast<int>(ch);
  if (code >= KEY_F(1) && code <= KEY_F(10))
    return KeyEvent{true, static_cast<uint8_t>(scan::F1 + (code - KEY_F(1)))};
  if (code == ctrlLeftCode_ || code == kCustomCtrlLeft) return KeyEvent{true, scan::CtrlLeft};
  if (code == ctrlRightCode_ || code == kCustomCtrlRight) return KeyEvent{true, scan::CtrlRight};
  switch (code) {
    case KEY_HOME: return KeyEvent{true, scan::Home};
    case KEY_UP: return KeyEvent{true, scan::Up};
    case KEY_PPAGE: return KeyEvent{true, scan::PgUp};
    case KEY_LEFT: return KeyEvent{true, scan::Left};
    case KEY_RIGHT: return KeyEvent{true, scan::Right};
    case KEY_END: return KeyEvent{true, scan::End};
    case KEY_DOWN: return KeyEvent{true, scan::Down};
    case KEY_NPAGE: return KeyEvent{true, scan::PgDn};
    case KEY_IC: return KeyEvent{true, scan::Ins};
    case KEY_DC: return KeyEvent{true, scan::Del};
    case KEY_BACKSPACE: return KeyEvent{false, 8};
    case KEY_ENTER: return KeyEvent{false, 13};
    default: return std::nullopt;
  }
}

std::optional<KeyEvent> TerminalPlatform::NextKey(bool wait) {
  for (;;) {
    if (pendingSignal != 0) EndBySignal(pendingSignal);
    nodelay(stdscr, wait ? FALSE : TRUE);
    wint_t ch = 0;
    errno = 0;
    int status = wget_wch(stdscr, &ch);
    if (pendingSignal != 0) EndBySignal(pendingSignal);
    if (status == ERR) {
      if (!wait) return std::nullopt;
      if (errno != EINTR && errno != 0) EndBySignal(SIGHUP);  // the terminal has gone
      continue;  // interrupted: look at the signal flag, then wait again
    }
    if (status == KEY_CODE_YES && ch == KEY_RESIZE) {
      forceRedraw_ = true;
      Present();
      continue;
    }
    // Ctrl-C ends the program, as Ctrl-Break did, also while the window is too small.
    if (status == OK && ch == 3) EndBySignal(SIGINT);
    if (TooSmall()) {
      Present();
      if (!wait) return std::nullopt;
      continue;  // keys typed blind while the notice is up are dropped
    }
    if (auto key = Translate(status, ch)) return key;
    if (!wait) return std::nullopt;
  }
}

}  // namespace platform
