#!/usr/bin/env bash
# The real calculator in an 80 x 25 tmux window: a project whose inflows
# change sign twice has three internal rates of return (10, 20 and 30 %).
# The IRR field shows the one the bisection finds, the bottom row says all
# three until a key, the print bar follows, and the report carries the
# same line below the IRR.
. "$(dirname "$0")/lib.sh"

[ -x "$BIN/talvor" ] || fail "no talvor in $BIN"

notice="Several rates fit: 10.00 %, 20.00 %, 30.00 %"
npv() { awk -v r="$1" 'BEGIN { printf "%.9f", 3600 / (1 + r) - 4310 / (1 + r) ^ 2 + 1716 / (1 + r) ^ 3 - 1000 }'; }

start_calculator
type_keys Down Down Down Down Down
wait_for "Use to compare multiple"
type_keys Enter
wait_for "Cost of capital:"
type_keys 1 0 Enter
wait_for "10.00 %"
type_keys 1 0 0 0 Enter
wait_for "1000.00"
type_keys 3 Enter
wait_for "CONTINUE       re-enter values"
type_keys Enter
wait_for "Cash inflow for period:"
type_keys 3 6 0 0 Enter - 4 3 1 0 Enter 1 7 1 6 Enter
wait_for "3:\$   1716.00"
type_keys Enter
wait_for "$notice"
# The notice on the bottom row, the results above it.
row 25 | grep -qF "$notice" || fail "the notice is not on the bottom row"
irr=$(row 18 | sed -n 's/.*(page 386): *\([0-9.-]*\) %.*/\1/p')
[ -n "$irr" ] || fail "no IRR shown"
lo=$(npv "$(awk -v x="$irr" 'BEGIN { printf "%.8f", (x - 0.005) / 100 }')")
hi=$(npv "$(awk -v x="$irr" 'BEGIN { printf "%.8f", (x + 0.005) / 100 }')")
awk -v a="$lo" -v b="$hi" 'BEGIN { exit !((a >= 0 && b <= 0) || (a <= 0 && b >= 0)) }' ||
  fail "IRR $irr % is not a root ($lo, $hi)"

# A key ends the notice only: the bar comes, then PRINT.
type_keys Enter
wait_gone "$notice"
wait_for "MENU       print"
type_keys Right
wait_for "menu       PRINT"
type_keys Enter
wait_for "Use to compare multiple"
type_keys Escape
wait_exit 0

report="$WORK/LPT1.TXT"
[ -f "$report" ] || fail "no LPT1.TXT"
grep -qxF "$(printf '            Internal rate of return (page 386):    %12s %%' "$irr")" "$report" ||
  fail "no IRR line in the report"
grep -A1 -F "Internal rate of return (page 386):" "$report" | tail -1 | grep -qxF "            $notice" ||
  fail "the notice does not follow the IRR in the report"
echo "ok (IRR $irr %)"
