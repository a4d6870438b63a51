#!/usr/bin/env bash
# The real tutor in an 80 x 25 tmux window: master menu, F2 calculator, F1 help, ESC.
. "$(dirname "$0")/lib.sh"

start "'$BIN/talquiz'"
wait_for "MASTER  MENU"
[ "$(row 2)" = "                       │   TALVOR TUTOR - VERSION 6.0   │" ] || fail "title row"
row 7 | grep -qF "│ THE TIME VALUE OF MONEY          │     │           Chapter 4." || fail "row 7"
row 11 | grep -qF "│ THE COST OF CAPITAL              │" || fail "row 11"
# The bar is blue on light grey, the rest bright white on blue.
row_escapes 7 | grep -qE "47mTHE TIME VALUE OF MONEY.*44m" || fail "colours: $(row_escapes 7 | cat -v)"

keys F2
wait_for "PRESS ESC TO EXIT"
type_keys 1 2 + 3 =
wait_for "15."
keys Escape
wait_gone "PRESS ESC TO EXIT"
row 7 | grep -qF "│ THE TIME VALUE OF MONEY          │" || fail "menu not back after F2"

keys F1
wait_for "MENU HELP SCREEN"
keys Escape
wait_gone "MENU HELP SCREEN"
wait_for "MASTER  MENU"

type_keys Down Down
wait_for "Chapter 7."
keys Escape
wait_exit 0
