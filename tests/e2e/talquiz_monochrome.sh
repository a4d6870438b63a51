#!/usr/bin/env bash
# With the marker file "monochro.me" (any letter case) the tutor's bar is reverse video.
. "$(dirname "$0")/lib.sh"

touch "$WORK/monochro.me"
start "'$BIN/talquiz'"
wait_for "MASTER  MENU"
row_escapes 7 | grep -qF $'\e[7mTHE TIME VALUE OF MONEY' || fail "no reverse bar: $(row_escapes 7 | cat -v)"
row_escapes 7 | grep -qF "44m" && fail "colour in monochrome: $(row_escapes 7 | cat -v)"
keys Down
wait_for "Chapter 6."
row_escapes 8 | grep -qF $'\e[7mVALUATION' || fail "bar did not move: $(row_escapes 8 | cat -v)"
keys Escape
wait_exit 0
