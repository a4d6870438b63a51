#include "platform/terminal/terminal_backend.h"

#include <curses.h>
#include <term.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <cwchar>
#include <string>

#include "platform/clock.h"
#include "platform/cp437.h"

namespace platform {
namespace {

// Set by the handlers of the ending signals and of a resize; read by the
// key loop, which each handler also wakes through the pipe.
volatile sig_atomic_t pendingSignal = 0;
volatile sig_atomic_t resizePending = 0;
// Set by SIGTSTP: the key loop gives the terminal back and stops.
volatile sig_atomic_t stopPending = 0;
int wakePipe[2] = {-1, -1};
// Terminal state for the async-signal-safe restore on a crash. The bytes
// that give the terminal back grow with every capability added, as long as
// they are (nothing is ever dropped); the crash handler reads them only
// while crashRestoreReady is set, which is cleared around every change.
struct termios savedTermios;
bool haveSavedTermios = false;
// Never destroyed, so that a crash while the program ends still finds it.
std::string& crashRestore = *new std::string();
volatile sig_atomic_t crashRestoreReady = 0;
bool cursesActive = false;
// The terminal's own cursor shape, sent back at every way out once the
// shape was changed.
std::string shapeReset;
bool shapeChanged = false;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void Wake() {
  if (wakePipe[1] < 0) return;
  const int saved = errno;
  char byte = 0;
  ssize_t ignored = write(wakePipe[1], &byte, 1);
  (void)ignored;
  errno = saved;
}

void OnEndingSignal(int sig) {
  pendingSignal = sig;
  Wake();
}

void OnResize(int) {
  resizePending = 1;
  Wake();
}

void OnStop(int) {
  stopPending = 1;
  Wake();
}

void OnCrashSignal(int sig) {
  if (haveSavedTermios) tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
  if (crashRestoreReady) {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    ssize_t ignored = write(STDOUT_FILENO, crashRestore.data(), crashRestore.size());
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
  // Installed before curses starts, so that curses leaves it to us. A
  // resize interrupts nothing else: the pipe wakes the key loop.
  sa.sa_handler = OnResize;
  sa.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &sa, nullptr);
  // Job control the same way (and curses then installs no stop handler of
  // its own, which would take the terminal again after the program's end).
  sa.sa_handler = OnStop;
  sigaction(SIGTSTP, &sa, nullptr);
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

// tputs writes through a function: this one collects the bytes.
std::string* padTarget = nullptr;
int CollectByte(int c) {
  padTarget->push_back(static_cast<char>(c));
  return c;
}

// A terminfo string as the terminal is to get it: its delay padding
// ("$<5>") done as the terminal's description says (pad characters, or
// nothing where the terminal has flow control), never sent as text.
std::string Padded(const char* cap) {
  if (cap == nullptr || cap == reinterpret_cast<const char*>(-1)) return "";
  std::string out;
  padTarget = &out;
  tputs(cap, 1, CollectByte);
  padTarget = nullptr;
  return out;
}

std::string Capability(const char* name) { return Padded(tigetstr(const_cast<char*>(name))); }

// Adds `bytes` (empty: none) to what the crash handler sends.
void AppendRestore(const std::string& bytes) {
  crashRestoreReady = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  crashRestore += bytes;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  crashRestoreReady = 1;
}

void NormalAttributes();

void RestoreCursorShape();

void LeaveCurses() {
  if (cursesActive) {
    NormalAttributes();
    RestoreCursorShape();
    endwin();
    cursesActive = false;
    // From here on a stop is the plain default one: nothing takes the
    // terminal again once it is given back.
    signal(SIGTSTP, SIG_DFL);
  }
}

// Stops the program as the default action of SIGTSTP does (which the
// shell reports as a stopped job); returns once it is continued. In an
// orphaned process group, which nobody could continue, the stop is
// left out and this returns at once.
void StopHere() {
  struct sigaction byDefault{}, ours{};
  sigemptyset(&byDefault.sa_mask);
  byDefault.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &byDefault, &ours);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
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

// Back to the terminal's normal attributes: before the terminal is handed
// to a child or given back, so that no colour of ours is left on.
void NormalAttributes() { WriteAll(Capability("sgr0")); }

void RestoreCursorShape() {
  if (!shapeChanged) return;
  WriteAll(shapeReset);
  shapeChanged = false;
}

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Terminals known to take DECSCUSR (the cursor shape) whose terminfo entry
// may not say so.
bool TakesCursorShapes(const char* term) {
  if (term == nullptr) return false;
  const std::string name = term;
  for (const char* prefix : {"xterm", "tmux", "vte", "gnome", "rxvt-unicode", "konsole",
                             "alacritty", "foot", "kitty"})
    if (name.rfind(prefix, 0) == 0) return true;
  // TERM=screen* inside tmux (its default before tmux-256color).
  return name.rfind("screen", 0) == 0 && std::getenv("TMUX") != nullptr;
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

// The locale's bytes for a character, empty when it has none (with LANG=C
// the box characters, say).
std::string LocaleBytes(char32_t c) {
  char text[MB_LEN_MAX];
  std::mbstate_t state{};
  size_t n = std::wcrtomb(text, static_cast<wchar_t>(c), &state);
  if (n == static_cast<size_t>(-1)) return "";
  return std::string(text, n);
}

// The cursor's own colour in the VTE terminals (the PC's bright yellow),
// and the terminal's own colour back.
constexpr const char* kVteCursorColour = "\033]12;#ffff55\007";
constexpr const char* kVteCursorColourReset = "\033]112\007";

constexpr const char* kTooSmallNotice =
    "Please make the window at least 80 x 25. Ctrl-C ends the program.";

// `text` broken into lines of at most `width` characters at its blanks (CR
// LF between them), so that a narrow window does not break a word; a word
// longer than the width stands alone.
std::string WrappedText(std::string_view text, int width) {
  std::string out, line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      out += line + "\r\n";
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  return out + line;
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
  // Figures are read and written with a decimal point in every locale
  // (strtod, printf and std::to_string follow LC_NUMERIC): the character set
  // and line drawing follow the user's locale, the numbers do not.
  std::setlocale(LC_NUMERIC, "C");
  // With no locale configured at all (the "C" locale of a bare environment)
  // the box characters could not be written; take UTF-8, which is what
  // terminals speak today. A locale the user chose is kept as it is.
  const char* codeset = nl_langinfo(CODESET);
  if ((codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) && !LocaleConfigured())
    std::setlocale(LC_CTYPE, "C.UTF-8");
  // The window's real size decides, never a LINES or COLUMNS exported by
  // the shell (left from another window): curses asks the terminal.
  use_env(FALSE);
  use_tioctl(TRUE);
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
  crashRestoreReady = 0;
  crashRestore.clear();
  AppendRestore(Capability("sgr0"));
  AppendRestore(Capability("cnorm"));
  AppendRestore(Capability("rmkx"));
  AppendRestore(Capability("rmcup"));
  if (tcgetattr(STDIN_FILENO, &savedTermios) == 0) haveSavedTermios = true;
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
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
  // Curses' own refreshes are few (at the start, after a resize or a child)
  // and must be whole even with keys waiting.
  typeahead(-1);
  // The cells are drawn by our own renderer (only what changed, colour
  // codes only where they change); curses keeps the modes and the
  // alternate screen. The keys are decoded here too.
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
  profile.moveTo = [](int row, int column) { return Padded(tparm(cursor_address, row, column)); };
  profile.clear = Capability("clear");
  profile.enterLineSet = Capability("smacs");
  profile.leaveLineSet = Capability("rmacs");
  profile.lineSet = Capability("acsc");
  profile.lastCellScrolls = tigetflag(const_cast<char*>("am")) > 0 &&
                            tigetflag(const_cast<char*>("xenl")) <= 0;
  p->canHideCursor_ = !Capability("civis").empty();
  const char* vte = std::getenv("VTE_VERSION");
  p->underlineHidden_ = vte != nullptr && vte[0] != '\0';
  const char* reader = std::getenv("TALVOR_SCREEN_READER");
  p->screenReader_ = reader != nullptr && std::strcmp(reader, "1") == 0;
  p->keys_.sequences = TerminalKeySequences([](const char* capability) -> const char* {
    char* seq = tigetstr(const_cast<char*>(capability));
    return seq == reinterpret_cast<char*>(-1) ? nullptr : seq;
  });
  const char* delay = std::getenv("ESCDELAY");
  p->keys_.escapeDelayMs = delay != nullptr && delay[0] != '\0' ? std::max(0, std::atoi(delay)) : 25;
  p->keys_.utf8 = profile.utf8;
  p->keys_.byteToChar = [](unsigned char b) {
    wint_t c = std::btowc(b);
    return c == WEOF ? char32_t{0} : static_cast<char32_t>(c);
  };
  p->renderer_ = std::make_unique<TerminalRenderer>(std::move(profile));
  // The cursor shape, where the terminal can change it: its terminfo
  // entry's Ss/Se, else DECSCUSR where the terminal is known to take it.
  // A shape set with DECSCUSR is given back with its number 0, the
  // terminal's own shape (the user's I-beam, blinking or not): the Se of
  // xterm's entries is a steady block.
  char* ss = tigetstr(const_cast<char*>("Ss"));
  if (ss != nullptr && ss != reinterpret_cast<char*>(-1) && ss[0] != '\0') {
    p->shapeSet_ = ss;
    const bool decscusr = Padded(tparm(ss, 4)) == "\033[4 q";
    shapeReset = decscusr ? "\033[0 q" : Capability("Se");
  } else if (TakesCursorShapes(std::getenv("TERM"))) {
    p->shapeSet_ = "\033[%p1%d q";
    shapeReset = "\033[0 q";
  }
  // VTE paints its block cursor in the text colour of the cell below it,
  // which next to a field of that colour hides it too: the cursor gets a
  // colour of its own (OSC 12), given back with the shape (OSC 112).
  if (!p->shapeSet_.empty() && p->underlineHidden_) shapeReset += kVteCursorColourReset;
  if (!p->shapeSet_.empty()) AppendRestore(shapeReset);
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

bool TerminalPlatform::InputWaiting() {
  if (!input_.empty()) return true;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) > 0 && (input.revents & POLLIN) != 0;
}

// With more keys waiting, the frame is left out: the keys change it again
// before anyone could see it. The next read draws what is there then.
void TerminalPlatform::Present() {
  if (!cursesActive) return;
  if (InputWaiting()) {
    drawDeferred_ = true;
    return;
  }
  Draw();
}

void TerminalPlatform::Draw() {
  if (!cursesActive) return;
  drawDeferred_ = false;
  if (TooSmall()) {
    if (!showingNotice_) {
      NormalAttributes();
      std::string notice = Capability("clear") + WrappedText(kTooSmallNotice, COLS);
      // A screen reader's cursor at the notice's start.
      if (screenReader_) notice += Padded(tparm(cursor_address, 0, 0));
      WriteAll(notice);
      renderer_->Forget();
      showingNotice_ = true;
    }
    curs_set(screenReader_ ? 1 : 0);
    return;
  }
  const bool force = forceRedraw_ || showingNotice_;
  showingNotice_ = false;
  forceRedraw_ = false;
  CursorShape shape = screen_.cursorShape();
  bool hidden = !screen_.cursorVisible() || (shape.startLine & 0x20) != 0;
  // A cursor from the top scan lines down is the block of insert mode; the
  // usual one, on the bottom lines, an underline.
  bool block = shape.startLine <= 4;
  int column = screen_.cursorColumn();
  int row = screen_.cursorRow();
  if (screenReader_) {
    // For a screen reader, which reads at the cursor, it is never hidden:
    // it stands where the student's attention is.
    if (hidden) block = false;
    hidden = false;
    if (screen_.hasAttention()) {
      column = screen_.attentionColumn();
      row = screen_.attentionRow();
    }
  } else if (hidden && !canHideCursor_) {
    // A terminal that cannot hide its cursor (vt100): parked in the bottom
    // right-hand corner, out of the text.
    column = kScreenColumns;
    row = kScreenRows;
  }
  WriteAll(renderer_->Update(screen_, force, column, row));
  if (shapeSet_.empty()) {
    curs_set(hidden ? 0 : (block ? 2 : 1));
    return;
  }
  curs_set(hidden ? 0 : 1);
  if (!hidden) SetCursorShape(block);
}

void TerminalPlatform::SetCursorShape(bool block) {
  // DECSCUSR: steady block, steady underline. The VTE terminals (GNOME
  // Terminal, xfce4-terminal, lxterminal) draw the underline one pixel high
  // in the text's colour, which a field's colours can hide: there the
  // usual cursor is a steady block and insert mode's a blinking one.
  const int wanted = underlineHidden_ ? (block ? 1 : 2) : (block ? 2 : 4);
  if (wanted == shapeShown_) return;
  const std::string colour = underlineHidden_ && shapeShown_ == 0 ? kVteCursorColour : "";
  WriteAll(colour + Padded(tparm(const_cast<char*>(shapeSet_.c_str()), wanted)));
  shapeShown_ = wanted;
  shapeChanged = true;
}

// The child is given the terminal in the shell's modes but still on the
// program's screen: the alternate screen is not left, so the loading line
// stays in view while the child starts and the user's own screen does not
// flash up in between. The next refresh enters the alternate screen again.
void TerminalPlatform::SuspendScreen() {
  Draw();
  NormalAttributes();
  RestoreCursorShape();
  shapeShown_ = 0;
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
  HandleSignals();
  Draw();
}

// A stop (Ctrl-Z where the terminal sends it, kill -TSTP, a stop passed on
// by the launcher): the terminal goes back to the shell as at the end, the
// program stops, and when it is continued it takes the terminal again and
// draws its screen at once. The window may have changed meanwhile.
void TerminalPlatform::StopAndContinue() {
  NormalAttributes();
  RestoreCursorShape();
  shapeShown_ = 0;
  def_prog_mode();
  endwin();
  StopHere();
  // Stops that came meanwhile are void, as the system drops them on a continue.
  stopPending = 0;
  resizePending = 1;
  ResumeScreen();
}

void TerminalPlatform::HandleSignals() {
  if (pendingSignal != 0) EndBySignal(pendingSignal);
  if (stopPending != 0) {
    stopPending = 0;
    if (cursesActive) StopAndContinue();
  }
  if (resizePending == 0) return;
  resizePending = 0;
  struct winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  // Curses repaints its own (empty) screen after a resize: let it do so
  // now, then draw ours in full over it (or the notice, wrapped afresh).
  refresh();
  showingNotice_ = false;
  renderer_->Forget();
  forceRedraw_ = true;
  Draw();
}

bool TerminalPlatform::ReadInput(int milliseconds) {
  if (milliseconds != 0 && drawDeferred_) Present();
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
  const int ready = poll(fds, wakePipe[0] >= 0 ? 2 : 1, milliseconds);
  if (ready <= 0) {
    if (ready < 0 && errno != EINTR && errno != EAGAIN && TerminalGone()) EndBySignal(SIGHUP);
    return false;
  }
  if (wakePipe[0] >= 0 && (fds[1].revents & POLLIN) != 0) {
    char drain[64];
    while (read(wakePipe[0], drain, sizeof drain) > 0) {
    }
  }
  if ((fds[0].revents & POLLIN) != 0) {
    // One byte at a time, as many as the key being decoded needs: keys
    // typed ahead stay with the terminal, so that a child program started
    // by one of them gets the rest, as it did on the PC.
    char byte = 0;
    const ssize_t n = read(STDIN_FILENO, &byte, 1);
    if (n > 0) {
      if (input_.empty()) inputSince_ = NowMs();
      input_.push_back(byte);
      return true;
    }
    // End of file or EIO: a hang-up, or an orphaned reader.
    if (n == 0 || errno == EIO || TerminalGone()) EndBySignal(SIGHUP);
    return false;
  }
  if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) EndBySignal(SIGHUP);
  return false;
}

std::optional<KeyEvent> TerminalPlatform::NextKey(bool wait) { return ReadKey(wait ? -1 : 0); }

std::optional<KeyEvent> TerminalPlatform::NextKeyWithin(int milliseconds) {
  return ReadKey(milliseconds < 0 ? 0 : milliseconds);
}

std::optional<KeyEvent> TerminalPlatform::ReadKey(int timeout) {
  const bool wait = timeout < 0;
  const long long deadline = NowMs() + (wait ? 0 : timeout);
  for (;;) {
    HandleSignals();
    if (!input_.empty()) {
      const long long now = NowMs();
      const DecodedKey decoded = DecodeKey(input_, static_cast<int>(now - inputSince_), keys_);
      if (decoded.kind == DecodedKey::Kind::Wait) {
        // The rest of a sequence, for what is left of the ESC delay.
        const long long left = inputSince_ + keys_.escapeDelayMs - now;
        ReadInput(static_cast<int>(std::max(1LL, left)));
        continue;
      }
      input_.erase(0, decoded.used);
      inputSince_ = now;
      if (decoded.kind == DecodedKey::Kind::Nothing) continue;
      // Ctrl-C ends the program, as Ctrl-Break did, also while the window is too small.
      if (!decoded.key.extended && decoded.key.code == 3) EndBySignal(SIGINT);
      if (TooSmall()) {
        Draw();
        continue;  // keys typed blind while the notice is up are dropped
      }
      return decoded.key;
    }
    const long long left = wait ? -1 : std::max(0LL, deadline - NowMs());
    if (!ReadInput(static_cast<int>(left)) && !wait && NowMs() >= deadline) return std::nullopt;
  }
}

}  // namespace platform
