#include "platform/terminal/terminal_keys.h"

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr char kEsc = '\033';

KeyEvent Extended(uint8_t code) { return KeyEvent{true, code}; }

bool IsFinalByte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// The length of the control sequence (CSI or SS3, with parameters) that
// `bytes` begins with, 0 when the bytes cannot be one, and -1 when they
// could still become one.
int ControlSequenceLength(std::string_view bytes) {
  if (bytes.size() < 2 || (bytes[1] != '[' && bytes[1] != 'O')) return 0;
  size_t i = 2;
  // The Linux console's function keys: ESC [ [ and a letter.
  if (bytes[1] == '[' && i < bytes.size() && bytes[i] == '[') {
    if (i + 1 >= bytes.size()) return -1;
    return IsFinalByte(static_cast<unsigned char>(bytes[i + 1])) ? static_cast<int>(i + 2) : 0;
  }
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;  // parameters
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;  // intermediates
  if (i >= bytes.size()) return -1;
  return IsFinalByte(static_cast<unsigned char>(bytes[i])) ? static_cast<int>(i + 1) : 0;
}

DecodedKey Key(size_t used, KeyEvent key) { return {DecodedKey::Kind::Key, used, key}; }
DecodedKey Nothing(size_t used) { return {DecodedKey::Kind::Nothing, used, {}}; }
DecodedKey Wait() { return {DecodedKey::Kind::Wait, 0, {}}; }

DecodedKey DecodeEscape(std::string_view bytes, bool timedOut, const KeyTable& table) {
  const DecodedKey lone = Key(1, KeyEvent{false, 27});
  if (bytes.size() == 1) return timedOut ? lone : Wait();
  const KeySequence* best = nullptr;
  bool longer = false;
  for (const KeySequence& s : table.sequences) {
    if (s.bytes.size() <= bytes.size()) {
      if (bytes.compare(0, s.bytes.size(), s.bytes) == 0 &&
          (best == nullptr || s.bytes.size() > best->bytes.size()))
        best = &s;
    } else if (s.bytes.compare(0, bytes.size(), bytes) == 0) {
      longer = true;
    }
  }
  if (longer && !timedOut) return Wait();
  if (best != nullptr) return Key(best->bytes.size(), best->key);
  // Alt with a digit: the function key of that number.
  if (bytes[1] >= '1' && bytes[1] <= '9')
    return Key(2, Extended(static_cast<uint8_t>(scan::F1 + (bytes[1] - '1'))));
  if (bytes[1] == '0') return Key(2, Extended(scan::F10));
  // Another key with modifiers, or one the PC keyboard does not have: the
  // whole sequence is dropped, so that none of it is taken as typed text.
  const int length = ControlSequenceLength(bytes);
  if (length > 0) return Nothing(static_cast<size_t>(length));
  if (length < 0 && !timedOut) return Wait();
  return lone;
}

// One character of the keyboard, as its CP437 byte.
DecodedKey Character(size_t used, char32_t c) {
  if (c == 0) return Nothing(used);
  const uint8_t byte = UnicodeToCp437(c);
  if (byte == '?' && c != U'?') return Nothing(used);
  return Key(used, KeyEvent{false, byte});
}

DecodedKey DecodeUtf8(std::string_view bytes, bool timedOut) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  size_t length = 0;
  char32_t c = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return Nothing(1);
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return timedOut ? Nothing(i) : Wait();
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return Nothing(i);
    c = (c << 6) | (next & 0x3F);
  }
  return Character(length, c);
}

}  // namespace

std::vector<KeySequence> CommonKeySequences() {
  using namespace scan;
  std::vector<KeySequence> keys = {
      {"\033[A", Extended(Up)},        {"\033[B", Extended(Down)},
      {"\033[C", Extended(Right)},     {"\033[D", Extended(Left)},
      {"\033OA", Extended(Up)},        {"\033OB", Extended(Down)},
      {"\033OC", Extended(Right)},     {"\033OD", Extended(Left)},
      {"\033[H", Extended(Home)},      {"\033OH", Extended(Home)},
      {"\033[1~", Extended(Home)},     {"\033[7~", Extended(Home)},
      {"\033[F", Extended(End)},       {"\033OF", Extended(End)},
      {"\033[4~", Extended(End)},      {"\033[8~", Extended(End)},
      {"\033[2~", Extended(Ins)},      {"\033[3~", Extended(Del)},
      {"\033[5~", Extended(PgUp)},     {"\033[6~", Extended(PgDn)},
      {"\033[1;5D", Extended(CtrlLeft)},  {"\033[1;5C", Extended(CtrlRight)},
      {"\033Od", Extended(CtrlLeft)},     {"\033Oc", Extended(CtrlRight)},
      {"\033[5D", Extended(CtrlLeft)},    {"\033[5C", Extended(CtrlRight)},
      {"\033O5D", Extended(CtrlLeft)},    {"\033O5C", Extended(CtrlRight)},
      {"\033OM", KeyEvent{false, 13}},  // the keypad's Enter
  };
  // F1-F4 of xterm and of the VT220 and rxvt; the Linux console's F1-F5.
  const char* const pf[] = {"\033OP", "\033OQ", "\033OR", "\033OS"};
  for (int i = 0; i < 4; ++i) keys.push_back({pf[i], Extended(static_cast<uint8_t>(F1 + i))});
  const int vt220[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
  for (int i = 0; i < 10; ++i)
    keys.push_back({"\033[" + std::to_string(vt220[i]) + "~", Extended(static_cast<uint8_t>(F1 + i))});
  for (int i = 0; i < 5; ++i)
    keys.push_back({std::string("\033[[") + static_cast<char>('A' + i),
                    Extended(static_cast<uint8_t>(F1 + i))});
  return keys;
}

std::vector<KeySequence> TerminalKeySequences(
    const std::function<const char*(const char* capability)>& capability) {
  struct Named {
    const char* cap;
    KeyEvent key;
  };
  using namespace scan;
  const Named named[] = {
      {"kf1", {true, F1}},         {"kf2", {true, F2}},         {"kf3", {true, F3}},
      {"kf4", {true, F4}},         {"kf5", {true, F5}},         {"kf6", {true, F6}},
      {"kf7", {true, F7}},         {"kf8", {true, F8}},         {"kf9", {true, F9}},
      {"kf10", {true, F10}},       {"kcuu1", {true, Up}},       {"kcud1", {true, Down}},
      {"kcub1", {true, Left}},     {"kcuf1", {true, Right}},    {"khome", {true, Home}},
      {"kend", {true, End}},       {"kpp", {true, PgUp}},       {"knp", {true, PgDn}},
      {"kich1", {true, Ins}},      {"kdch1", {true, Del}},      {"kLFT5", {true, CtrlLeft}},
      {"kRIT5", {true, CtrlRight}}, {"kent", {false, 13}},
  };
  std::vector<KeySequence> keys;
  for (const Named& n : named) {
    const char* seq = capability(n.cap);
    if (seq == nullptr || seq[0] != kEsc || seq[1] == '\0') continue;
    keys.push_back({seq, n.key});
  }
  for (KeySequence& k : CommonKeySequences()) keys.push_back(std::move(k));
  return keys;
}

DecodedKey DecodeKey(std::string_view bytes, int elapsedMs, const KeyTable& table) {
  if (bytes.empty()) return Wait();
  const bool timedOut = elapsedMs >= table.escapeDelayMs;
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first == kEsc) return DecodeEscape(bytes, timedOut, table);
  // A NUL (Ctrl-Space) is no key of the PC keyboard; passed on it would look
  // like the calculator's extended-key prefix.
  if (first == 0) return Nothing(1);
  if (first == 127) return Key(1, KeyEvent{false, 8});
  if (first < 0x80) return Key(1, KeyEvent{false, first});
  if (table.utf8) return DecodeUtf8(bytes, timedOut);
  return Character(1, table.byteToChar ? table.byteToChar(first) : 0);
}

}  // namespace platform
