#!/usr/bin/env bash
# The real launcher in an 80 x 25 tmux window: it starts the tutor and the
# calculator from its own folder, comes back from each with the same item
# highlighted, and ESC at its menu ends it with exit code 0.
. "$(dirname "$0")/lib.sh"

[ -x "$BIN/talmenu" ] || fail "no talmenu in $BIN"
[ -x "$BIN/talquiz" ] || fail "no talquiz in $BIN"

# Outside a terminal: --help and --version answer; anything else is refused.
"$BIN/talmenu" --version | grep -q "talmenu" || fail "--version"
"$BIN/talmenu" --help >/dev/null || fail "--help"
err=$("$BIN/talmenu" </dev/null 2>&1 >/dev/null); code=$?
[ "$code" = 1 ] || fail "not on a terminal: exit code $code"
[ "$(printf '%s\n' "$err" | wc -l)" = 1 ] && printf '%s' "$err" | grep -q "^talmenu: " ||
  fail "not on a terminal: message '$err'"

# The settled screen with its colour escape codes.
screen_e() { settled -e; }
# A menu item is highlighted when its text starts with a change of colours;
# an item in normal colours follows the blank before it unchanged.
highlighted() { screen_e | grep -qP "\x1b\[[0-9;:]*m\Q$1\E"; }
expect_highlight() {
  local on=$1 off=$2
  highlighted "$on" || fail "\"$on\" is not highlighted"
  highlighted "$off" && fail "\"$off\" is highlighted as well"
  return 0
}
back_at_launcher() {
  wait_for "THE TALVOR SOFTWARE - VERSION 6.0"
  wait_for "Press the ESC key to leave (exit) the program."
}

start "'$BIN/talmenu'"
back_at_launcher
row 8 | grep -qF "│ TALVOR TUTOR                     │     │ Randomized problem data genera-" || fail "row 8"
row 9 | grep -qF "│ TALVOR DISK                      │" || fail "row 9"
expect_highlight "TALVOR TUTOR" "TALVOR DISK"

# The tutor, twice: ESC at its master menu comes back to the launcher with
# "TALVOR TUTOR" highlighted, so Enter starts the tutor again.
for pass in 1 2; do
  keys Enter
  wait_for "TALVOR TUTOR - VERSION 6.0"
  wait_for "THE TIME VALUE OF MONEY"
  keys Escape
  back_at_launcher
  expect_highlight "TALVOR TUTOR" "TALVOR DISK"
done

if [ -x "$BIN/talvor" ]; then
  keys Down
  # The moved highlight brings TALVOR DISK's description.
  wait_for "Computer calculation of answers"
  expect_highlight "TALVOR DISK" "TALVOR TUTOR"
  row 8 | grep -qF "Computer calculation of answers" || fail "description of TALVOR DISK"
  # The calculator: ESC on its credit screen ends it; twice, as for the tutor.
  for pass in 1 2; do
    keys Enter
    wait_for "Esc to end"
    keys Escape
    back_at_launcher
    expect_highlight "TALVOR DISK" "TALVOR TUTOR"
  done
else
  echo "SKIP: no talvor in $BIN; the calculator half of this test was not run"
fi

keys Escape
wait_exit 0
echo "PASS"
