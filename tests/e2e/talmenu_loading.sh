#!/usr/bin/env bash
# While the launcher starts a child, its screen with the loading line stays
# in view; the screen the shell had before does not show up in between. A
# slow stand-in for the tutor, next to a copy of the launcher, gives the time
# to look; once it has ended the menu is back, and ESC shows the shell again.
. "$(dirname "$0")/lib.sh"

[ -x "$BIN/talmenu" ] || fail "no talmenu in $BIN"
mkdir -p "$WORK/bin"
cp "$BIN/talmenu" "$WORK/bin/talmenu"
printf '#!/bin/sh\nsleep 2\n' > "$WORK/bin/talquiz"
chmod +x "$WORK/bin/talquiz"

start "clear; echo SHELL-SCREEN-MARK; '$WORK/bin/talmenu'"
wait_for "Press the ESC key to leave (exit) the program."
settled >/dev/null
keys Enter
wait_for "Loading the TALVOR TUTOR...."
sleep 0.5
[ "$(row 12)" = "                          Loading the TALVOR TUTOR...." ] ||
  fail "the loading line is not on row 12 while the child runs"
screen | grep -qF "SHELL-SCREEN-MARK" && fail "the shell's screen shows while the child runs"
wait_for "Press the ESC key to leave (exit) the program."
screen | grep -qF "SHELL-SCREEN-MARK" && fail "the shell's screen shows under the menu"
keys Escape
wait_exit 0
wait_for "SHELL-SCREEN-MARK"
echo "PASS"
