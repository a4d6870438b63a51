#include "terminal_backend.h"

#include <curses.h>
#include <term.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <cwchar>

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
  // A write past a file size limit (ulimit -f) then fails with EFBIG, which
  // the printer and the swap file handle, instead of ending the program with
  // the terminal left as the program had set it.
  sa.sa_handler = SIG_IGN;
  sa.sa_flags = 0;
  sigaction(SIGXFSZ, &sa, nullptr);
}

void AppendCap(const char* name) {
  char* cap = tigetstr(const_cast<char*>(name));
  if (cap == nullptr || cap == reinterpret_cast<char*>(-1)) return;
  size_t len = std::strlen(cap);
  if (crashRestoreLength + len >= sizeof(crashRestore)) return;
  std::memcpy(crashRestore + crashRestoreLength, cap, len);
  crashRestoreLength += len;
}

void NormalAttributes();

void LeaveCurses() {
  if (cursesActive) {
    NormalAttributes();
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

// Writes all of `bytes` to the terminal, going on after an interrupted or
// partial write.
void WriteAll(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    done += static_cast<size_t>(n);
  }
}

std::string Capability(const char* name) {
  char* cap = tigetstr(const_cast<char*>(name));
  if (cap == nullptr || cap == reinterpret_cast<char*>(-1)) return "";
  return cap;
}

// Back to the terminal's normal attributes: before the terminal is handed
// to a child or given back, so that no colour of ours is left on.
void NormalAttributes() { WriteAll(Capability("sgr0")); }

// True when the terminal is really gone: a hang-up or an error on standard
// input, or its settings no longer readable. An error return of the key
// reader alone says nothing (an invalid multibyte sequence in typed or
// pasted input gives one too, with errno left at EILSEQ).
bool TerminalGone() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int ready = poll(&input, 1, 0);
  if (ready < 0) return errno != EINTR && errno != EAGAIN && errno != ENOMEM;
  if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  struct termios settings;
  return tcgetattr(STDIN_FILENO, &settings) != 0 && errno != EINTR;
}

// The locale's bytes for a character, empty when it has none (with LANG=C
// the box characters, say).
std::string LocaleBytes(char32_t c) {
  char text[MB_LEN_MAX];
  std::mbstate_t state{};
  size_t n = std::wcrtomb(text, static_cast<wchar_t>(c), &state);
  if (n == static_cast<size_t>(-1)) return "";
  return std::string(text, n);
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
  // The cells are drawn by our own renderer (only what changed, colour
  // codes only where they change); curses keeps the modes, the keys and the
  // alternate screen.
  if (has_colors()) {
    start_color();
    p->terminalColours_ = true;
    p->sixteenColours_ = COLORS >= 16;
  }
  TerminalProfile profile;
  profile.colours = !p->terminalColours_   ? TerminalProfile::Colours::None
                    : p->sixteenColours_   ? TerminalProfile::Colours::Sixteen
                                           : TerminalProfile::Colours::Eight;
  profile.colourMode = p->colourMode_ && p->terminalColours_;
  const char* charset = nl_langinfo(CODESET);
  profile.utf8 = charset != nullptr && std::strcmp(charset, "UTF-8") == 0;
  profile.encode = LocaleBytes;
  profile.moveTo = [](int row, int column) {
    char* move = tparm(cursor_address, row, column);
    return std::string(move != nullptr ? move : "");
  };
  profile.clear = Capability("clear");
  profile.enterLineSet = Capability("smacs");
  profile.leaveLineSet = Capability("rmacs");
  profile.lineSet = Capability("acsc");
  profile.lastCellScrolls = tigetflag(const_cast<char*>("am")) > 0 &&
                            tigetflag(const_cast<char*>("xenl")) <= 0;
  p->renderer_ = std::make_unique<TerminalRenderer>(std::move(profile));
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
  // Curses' own start: the alternate screen, the keypad mode, a clear screen.
  refresh();
  // Line drawing without UTF-8 goes through the alternate character set,
  // which some terminals need to be told to make ready.
  if (!p->renderer_->profile().utf8) WriteAll(Capability("enacs"));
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
  if (renderer_) renderer_->SetColourMode(colourMode_);
  forceRedraw_ = true;
}

TimeOfDay TerminalPlatform::Now() { return HostTimeOfDay(); }

void TerminalPlatform::Sound(int, int) {
  Present();
  beep();
}

bool TerminalPlatform::TooSmall() const { return LINES < kScreenRows || COLS < kScreenColumns; }

void TerminalPlatform::Present() {
  if (!cursesActive) return;
  if (TooSmall()) {
    if (!showingNotice_) {
      NormalAttributes();
      WriteAll(Capability("clear") + "Please make the window at least 80 x 25.");
      renderer_->Forget();
      showingNotice_ = true;
    }
    curs_set(0);
    return;
  }
  const bool force = forceRedraw_ || showingNotice_;
  showingNotice_ = false;
  forceRedraw_ = false;
  WriteAll(renderer_->Update(screen_, force));
  CursorShape shape = screen_.cursorShape();
  bool hidden = !screen_.cursorVisible() || (shape.startLine & 0x20) != 0;
  curs_set(hidden ? 0 : (shape.startLine <= 4 ? 2 : 1));
}

// The child is given the terminal in the shell's modes but still on the
// program's screen: the alternate screen is not left, so the loading line
// stays in view while the child starts and the user's own screen does not
// flash up in between. The next refresh enters the alternate screen again.
void TerminalPlatform::SuspendScreen() {
  Present();
  NormalAttributes();
  renderer_->Forget();
  def_prog_mode();
  // endwin sends the terminal's exit_ca_mode string from the terminfo data
  // it holds itself (assigning the public capability variable does not
  // reach that copy), so the string is emptied in place for this one call.
  char* exitScreen = tigetstr(const_cast<char*>("rmcup"));
  bool blanked = exitScreen != nullptr && exitScreen != reinterpret_cast<char*>(-1) &&
                 exitScreen[0] != '\0';
  char first = blanked ? exitScreen[0] : '\0';
  if (blanked) exitScreen[0] = '\0';
  endwin();
  if (blanked) exitScreen[0] = first;
}

void TerminalPlatform::ResumeScreen() {
  reset_prog_mode();
  clearok(curscr, TRUE);
  refresh();  // curses' own screen first, so it cannot clear ours afterwards
  renderer_->Forget();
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

std::optional<KeyEvent> TerminalPlatform::NextKey(bool wait) { return ReadKey(wait ? -1 : 0); }

std::optional<KeyEvent> TerminalPlatform::NextKeyWithin(int milliseconds) {
  return ReadKey(milliseconds < 0 ? 0 : milliseconds);
}

std::optional<KeyEvent> TerminalPlatform::ReadKey(int timeout) {
  const bool wait = timeout < 0;
  for (;;) {
    if (pendingSignal != 0) EndBySignal(pendingSignal);
    wtimeout(stdscr, timeout);
    wint_t ch = 0;
    errno = 0;
    int status = wget_wch(stdscr, &ch);
    if (pendingSignal != 0) EndBySignal(pendingSignal);
    if (status == ERR) {
      if (!wait) return std::nullopt;
      // EIO: the read itself failed (a hang-up, or an orphaned reader).
      if (errno == EIO || TerminalGone()) EndBySignal(SIGHUP);
      continue;  // interrupted or an invalid sequence: look at the signal flag, wait again
    }
    if (status == KEY_CODE_YES && ch == KEY_RESIZE) {
      // Curses repaints its own (empty) screen after a resize: let it do so
      // now, then draw ours in full over it.
      refresh();
      renderer_->Forget();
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
