#!/usr/bin/env bash
# The real calculator in an 80 x 25 tmux window: MAIN MENU -> Cost of
# Capital -> Long-term debt (bonds); a bond's after-tax cost computed,
# printed, and the report found in LPT1.TXT; then a bond whose yield lies
# beyond the range searched; ESC twice ends the program.
. "$(dirname "$0")/lib.sh"

[ -x "$BIN/talvor" ] || fail "no talvor in $BIN"

start_calculator
type_keys Up
wait_for "weighted marginal (WMCC)"
type_keys Enter
wait_for "Long-term debt (bonds)"
wait_for "ESC for prior menu."
type_keys Enter
wait_for "Page 448"
wait_for "Par value of bond:"
type_keys 1 0 0 0 Enter
wait_for '$   1000.00'
type_keys 9 6 0 Enter
wait_for '$    960.00'
type_keys 9 Enter
wait_for "9.00 %"
type_keys 2 0 Enter
wait_for "Tax rate:"
type_keys 4 0 Enter
wait_for "MENU       print"
# Form row 18 is screen row 24; the value stands at form column 45, screen column 51.
line=$(row 24)
[ "${line:10:23}" = "After-tax cost of debt:" ] || fail "no result label on row 24: $line"
[ "${line:50:12}" = "      5.67 %" ] || fail "after-tax cost not 5.67 %: $line"
type_keys Right
wait_for "menu       PRINT"
type_keys Enter
wait_gone "Par value of bond:"
wait_for "Long-term debt (bonds)"
[ -f "$WORK/LPT1.TXT" ] || fail "no LPT1.TXT in the working directory"

# A bond raising only $1 for $1000 of par at 20 %: no yield up to 10,000 % a period.
type_keys Enter
wait_for "Par value of bond:"
type_keys 1 0 0 0 Space 1 Space 2 0 Space 5 Space 4 0 Enter
wait_for "Not found"
line=$(row 24)
[ "${line:50:10}" = " Not found" ] || fail "no 'Not found' in the result field: $line"
screen | grep -qiE '(^|[ $])-?(nan|inf)($|[ %])' && fail "nan or inf on the screen"
type_keys Enter
wait_gone "Par value of bond:"
type_keys Escape
wait_for "ESC to exit program."
type_keys Escape
wait_exit 0

report="$WORK/LPT1.TXT"
grep -qxF "                          The Talvor Disk - version 6.0" "$report" || fail "no heading in the report"
grep -qxF "                               Cost of Capital" "$report" || fail "no title in the report"
grep -qxF "       Chapter 11                                       Pages 443-466" "$report" || fail "no chapter line"
grep -qxF "                Long-term debt (bonds)             Page 448" "$report" || fail "no subtopic line"
# Report lines: 12 spaces and the label up to column 51, then "$" and the
# value in 12 columns (money), or the value in 12 columns and " %".
money() { printf '%-50s$%12s' "            $1" "$2"; }
percent() { printf '%-51s%12s %%' "            $1" "$2"; }
grep -qxF "$(money 'Par value of bond:' 1000.00)" "$report" || fail "no par line"
grep -qxF "$(money 'Cash inflow from sale (per bond):' 960.00)" "$report" || fail "no proceeds line"
grep -qxF "$(percent 'Coupon rate of bond:' 9.00)" "$report" || fail "no coupon line"
grep -qxF "$(printf '%-51s%9s' '            Number of periods to maturity:' 20)" "$report" || fail "no periods line"
grep -qxF "$(percent 'Tax rate:' 40.00)" "$report" || fail "no tax line"
grep -qxF "$(percent 'After-tax cost of debt:' 5.67)" "$report" || fail "no result line"
[ "$(grep -c 'Cost of Capital' "$report")" = 1 ] || fail "the report was printed more than once"
echo "ok"
