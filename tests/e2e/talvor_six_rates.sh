#!/usr/bin/env bash
# The real calculator in an 80 x 25 tmux window: a mixed stream worth 10 at
# six rates (-50, -10, 5, 25, 60 and 150 %). The notice takes the two bottom
# rows until a key and says every rate; the report says them too, and no
# line of LPT1.TXT is wider than 80 columns.
. "$(dirname "$0")/lib.sh"

[ -x "$BIN/talvor" ] || fail "no talvor in $BIN"

first="Several rates fit: -50.00 %, -10.00 %, 5.00 %, 25.00 %, 60.00 %,"
start_calculator
type_keys Enter
wait_for "Single Payment/Annuity"
type_keys Down Enter
wait_for "Present value of a mixed stream"
type_keys Right
wait_for "INTEREST"
type_keys Enter
wait_for "Present value:"
type_keys 1 0 Enter
wait_for "\$     10.00"
type_keys 6 Enter
wait_for "Cash flow in period:"
type_keys 7 8 Enter - 2 4 1 . 5 2 5 Enter 3 8 1 . 0 0 7 5 Enter - 3 2 2 . 9 7 8 7 5 Enter
type_keys 1 3 9 . 1 1 5 6 2 5 Enter - 2 3 . 6 2 5 Enter
wait_for "CONTINUE       re-enter values"
type_keys Enter
wait_for "$first"
row 24 | grep -qF "$first" || fail "the notice's first row is not row 24"
[ "$(row 25 | sed 's/ *$//')" = "$(printf '%27s150.00 %%' '')" ] || fail "the notice's second row is not row 25"
row 23 | grep -qF "Interest rate per period:       5.00 %" || fail "no rate above the notice"

# A key ends the notice: the note and the bar come back, then PRINT.
type_keys Enter
wait_gone "$first"
wait_for "Interest/Growth rate (page 140)"
wait_for "MENU       print"
type_keys Right
wait_for "menu       PRINT"
type_keys Enter
wait_for "Single Payment/Annuity"
type_keys Escape
wait_for "MAIN  MENU"
type_keys Escape
wait_exit 0

report="$WORK/LPT1.TXT"
[ -f "$report" ] || fail "no LPT1.TXT"
grep -qxF "                           Several rates fit: -50.00 %, -10.00 %, 5.00 %," "$report" ||
  fail "no first rates line in the report"
grep -qxF "                                              25.00 %, 60.00 %, 150.00 %" "$report" ||
  fail "no second rates line in the report"
wide=$(awk 'length($0) > 80' "$report")
[ -z "$wide" ] || fail "report lines wider than 80 columns: $wide"
echo "ok"
