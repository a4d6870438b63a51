#!/usr/bin/env bash
# The swap path in a real terminal: the launcher built with 256 KB of
# conventional memory starts the tutor with its memory image in "SWAP.$$$",
# which exists (mode 600) while the tutor runs and is gone afterwards; the
# screen calculator's kept display survives the swap.
. "$(dirname "$0")/lib.sh"

[ -x "$BIN/talmenu_256k" ] || fail "no talmenu_256k in $BIN"
[ -x "$BIN/talquiz" ] || fail "no talquiz in $BIN"
SWAP="$WORK/SWAP.\$\$\$"

start "'$BIN/talmenu_256k'"
wait_for "THE TALVOR SOFTWARE - VERSION 6.0"

# Something in the calculator's kept state before the swap.
keys F2
wait_for "PRESS ESC TO EXIT"
type_keys 1 2 + 3 =
wait_for "15."
keys Escape
wait_gone "PRESS ESC TO EXIT"

keys Enter
wait_for "TALVOR TUTOR - VERSION 6.0"
[ -f "$SWAP" ] || fail "no swap file while the tutor runs"
[ "$(stat -c %a "$SWAP")" = 600 ] || fail "swap file mode $(stat -c %a "$SWAP")"
[ "$(stat -c %s "$SWAP")" -gt 4000 ] || fail "swap file of $(stat -c %s "$SWAP") bytes"
keys Escape
wait_for "Press the ESC key to leave (exit) the program."
[ -e "$SWAP" ] && fail "the swap file is left after the tutor ended"
row 8 | grep -qF "│ TALVOR TUTOR" || fail "menu texts not back"

keys F2
wait_for "PRESS ESC TO EXIT"
wait_for "15."
keys Escape
wait_gone "PRESS ESC TO EXIT"

keys Escape
wait_exit 0
[ -e "$SWAP" ] && fail "the swap file is left at the end"
echo "PASS"
