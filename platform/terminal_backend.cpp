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
#include <cwchar>
#include <climits>
#include <ctime>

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

// Per CP437 byte: whether the locale can encode its Unicode character. With
// a locale that cannot (LANG=C, say) ncurses would show a blank instead.
bool glyphEncodable[256];

void FindEncodableGlyphs() {
  for (int byte = 0; byte < 256; ++byte) {
    char text[MB_LEN_MAX];
    std::mbstate_t state{};
    wchar_t wide = static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(byte)));
    glyphEncodable[byte] = std::wcrtomb(text, wide, &state) != static_cast<size_t>(-1);
  }
}

// Plain ASCII for the characters the alternate character set has no
// stand-in for: the letter without its accent, a look-alike, or '?'.
char AsciiStandIn(char32_t c) {
  struct Pair {
    char32_t from;
    char to;
  };
  static constexpr Pair kPairs[] = {
      {U'\u00C7', 'C'}, {U'\u00FC', 'u'}, {U'\u00E9', 'e'}, {U'\u00E2', 'a'}, {U'\u00E4', 'a'},
      {U'\u00E0', 'a'}, {U'\u00E5', 'a'}, {U'\u00E7', 'c'}, {U'\u00EA', 'e'}, {U'\u00EB', 'e'},
      {U'\u00E8', 'e'}, {U'\u00EF', 'i'}, {U'\u00EE', 'i'}, {U'\u00EC', 'i'}, {U'\u00C4', 'A'},
      {U'\u00C5', 'A'}, {U'\u00C9', 'E'}, {U'\u00E6', 'a'}, {U'\u00C6', 'A'}, {U'\u00F4', 'o'},
      {U'\u00F6', 'o'}, {U'\u00F2', 'o'}, {U'\u00FB', 'u'}, {U'\u00F9', 'u'}, {U'\u00FF', 'y'},
      {U'\u00D6', 'O'}, {U'\u00DC', 'U'}, {U'\u00A2', 'c'}, {U'\u00A5', 'Y'}, {U'\u0192', 'f'},
      {U'\u00E1', 'a'}, {U'\u00ED', 'i'}, {U'\u00F3', 'o'}, {U'\u00FA', 'u'}, {U'\u00F1', 'n'},
      {U'\u00D1', 'N'}, {U'\u00AA', 'a'}, {U'\u00BA', 'o'}, {U'\u00BF', '?'}, {U'\u00A1', '!'},
      {U'\u00AB', '<'}, {U'\u00BB', '>'}, {U'\u00AC', '-'}, {U'\u2310', '-'}, {U'\u00DF', 'B'},
      {U'\u03B1', 'a'}, {U'\u0393', 'G'}, {U'\u03A3', 'E'}, {U'\u03C3', 's'}, {U'\u00B5', 'u'},
      {U'\u03C4', 't'}, {U'\u03A6', 'O'}, {U'\u0398', 'O'}, {U'\u03A9', 'O'}, {U'\u03B4', 'd'},
      {U'\u221E', '8'}, {U'\u03C6', 'o'}, {U'\u03B5', 'e'}, {U'\u2229', 'n'}, {U'\u2261', '='},
      {U'\u2248', '~'}, {U'\u00F7', '/'}, {U'\u221A', 'v'}, {U'\u207F', 'n'}, {U'\u00B2', '2'},
      {U'\u2320', '|'}, {U'\u2321', '|'}, {U'\u2195', '|'}, {U'\u21A8', '|'}, {U'\u2194', '-'},
      {U'\u25AC', '-'}, {U'\u221F', 'L'}, {U'\u25CB', 'o'}, {U'\u25D8', 'o'}, {U'\u25D9', 'o'},
      {U'\u263A', ':'}, {U'\u263B', ':'}, {U'\u2665', '*'}, {U'\u2666', '*'}, {U'\u2663', '*'},
      {U'\u2660', '*'}, {U'\u263C', '*'}, {U'\u203C', '!'}, {U'\u00B6', 'P'}, {U'\u00A7', 'S'},
      {U'\u2302', '^'}, {U'\u20A7', 'P'}, {U'\u00BD', '?'}, {U'\u00BC', '?'}, {U'\u2642', '?'},
      {U'\u2640', '?'}, {U'\u266A', '?'}, {U'\u266B', '?'},
  };
  for (const Pair& pair : kPairs)
    if (pair.from == c) return pair.to;
  return '?';
}

// What the terminal shows for a character the locale cannot encode: the
// line-drawing, block and arrow characters of the terminal's alternate
// character set (ncurses puts plain ASCII there where the terminal has
// none), else plain ASCII.
chtype StandIn(char32_t c) {
  switch (c) {
    case U'\u2500': case U'\u2550': return ACS_HLINE;
    case U'\u2502': case U'\u2551': return ACS_VLINE;
    case U'\u250C': case U'\u2554': case U'\u2552': case U'\u2553': return ACS_ULCORNER;
    case U'\u2510': case U'\u2557': case U'\u2555': case U'\u2556': return ACS_URCORNER;
    case U'\u2514': case U'\u255A': case U'\u2558': case U'\u2559': return ACS_LLCORNER;
    case U'\u2518': case U'\u255D': case U'\u255B': case U'\u255C': return ACS_LRCORNER;
    case U'\u251C': case U'\u2560': case U'\u255E': case U'\u255F': return ACS_LTEE;
    case U'\u2524': case U'\u2563': case U'\u2561': case U'\u2562': return ACS_RTEE;
    case U'\u252C': case U'\u2566': case U'\u2564': case U'\u2565': return ACS_TTEE;
    case U'\u2534': case U'\u2569': case U'\u2567': case U'\u2568': return ACS_BTEE;
    case U'\u253C': case U'\u256C': case U'\u256A': case U'\u256B': return ACS_PLUS;
    case U'\u2588': case U'\u2584': case U'\u2580': case U'\u258C': case U'\u2590':
    case U'\u25A0': return ACS_BLOCK;
    case U'\u2591': return ACS_BOARD;
    case U'\u2592': case U'\u2593': return ACS_CKBOARD;
    case U'\u2191': case U'\u25B2': return ACS_UARROW;
    case U'\u2193': case U'\u25BC': return ACS_DARROW;
    case U'\u2192': case U'\u25BA': return ACS_RARROW;
    case U'\u2190': case U'\u25C4': return ACS_LARROW;
    case U'\u2022': case U'\u00B7': case U'\u2219': return ACS_BULLET;
    case U'\u00B0': return ACS_DEGREE;
    case U'\u00B1': return ACS_PLMINUS;
    case U'\u2264': return ACS_LEQUAL;
    case U'\u2265': return ACS_GEQUAL;
    case U'\u03C0': return ACS_PI;
    case U'\u00A3': return ACS_STERLING;
    default: return static_cast<chtype>(static_cast<unsigned char>(AsciiStandIn(c)));
  }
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
  FindEncodableGlyphs();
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

TimeOfDay TerminalPlatform::Now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ts.tv_nsec / 10000000)};
}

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
      if (glyph != U' ' && !glyphEncodable[cell.character]) {
        mvaddch(row - 1, col - 1, StandIn(glyph) | attrs | COLOR_PAIR(pair));
        continue;
      }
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
