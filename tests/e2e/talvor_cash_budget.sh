#!/usr/bin/env bash
# The real calculator in an 80 x 25 tmux window: the cash budget from the
# MAIN MENU over two months, the result pages with their "more" key, the
# display-again and print bars, and the report found in LPT1.TXT.
. "$(dirname "$0")/lib.sh"

[ -x "$BIN/talvor" ] || fail "no talvor in $BIN"

start_calculator
type_keys Down Down Down
wait_for "Use to create cash"
type_keys Enter
wait_for "Number of months:"
wait_for "Pages 301-310"
type_keys 5 1 Enter
wait_for "Invalid"
type_keys 2 Enter
wait_gone "Invalid"
type_keys 1 0 0 Enter 5 0 Enter
wait_for "CONTINUE       re-enter values"
row 14 | grep -qF 'Number of months:                      2' || fail "month count not shown"
row 17 | grep -qF '$    100.00' || fail "beginning cash not shown"
type_keys Enter
wait_for "Sales information"
type_keys 5 0 Enter
wait_for "Input percentage of sales collected in each future month:"
type_keys 6 0 Enter
wait_for "CONTINUE       re-enter values"
row 19 | grep -qF '  2:    50.00 %' || fail "the second sales percentage was not cut to 50"
type_keys Enter
wait_for "Purchase information"
type_keys 1 0 0 Enter
wait_for "CONTINUE       re-enter values"
type_keys Enter
wait_for "Month number  1"
type_keys 2 0 0 Enter 0 Enter 1 0 0 Enter 0 Enter
wait_for "CONTINUE       re-enter values"
type_keys Enter
wait_for "Month number  2"
type_keys 4 0 0 Enter 0 Enter 3 0 0 Enter 0 Enter
wait_for "CONTINUE       re-enter values"
type_keys Enter
wait_for "Total cash receipts:"
wait_for "more"
# Month 1: receipts 100, payments 100, ending 100, excess 50.
row 13 | grep -qF 'Total cash receipts:                  $    100.00' || fail "month 1 receipts"
row 23 | grep -qF 'Excess cash balance:                  $     50.00' || fail "month 1 excess"
type_keys Space
wait_for "Month number  2"
# Month 2: receipts 200 + 100, payments 300: ending 100 again.
wait_for "CONTINUE       display again"
row 13 | grep -qF 'Total cash receipts:                  $    300.00' || fail "month 2 receipts"
row 14 | grep -qF 'Less: Total cash disbursements:       $    300.00' || fail "month 2 payments"
row 19 | grep -qF 'Ending cash:                          $    100.00' || fail "month 2 ending cash"
type_keys Right
wait_for "continue       DISPLAY AGAIN"
type_keys Enter
wait_for "Month number  1"
type_keys Space
wait_for "CONTINUE       display again"
type_keys Enter
wait_for "MENU       print"
type_keys Right Enter
wait_for "ESC to exit program."
wait_gone "Total cash receipts:"
type_keys Escape
wait_exit 0

report="$WORK/LPT1.TXT"
[ -f "$report" ] || fail "no LPT1.TXT in the working directory"
grep -qxF "                          The Talvor Disk - version 6.0" "$report" || fail "no heading in the report"
grep -qxF "                               Cash Budget" "$report" || fail "no title in the report"
grep -qxF "          Number of months:                                  2" "$report" || fail "no month count"
grep -qxF "          Percentage of sales collected in month  2:        50.00 %" "$report" \
  || fail "no collection line"
grep -qxF '              Total cash receipts:                $      300.00' "$report" || fail "no receipts line"
grep -qxF '              Excess cash balance:                $       50.00' "$report" || fail "no excess line"
[ "$(grep -c 'Month number' "$report")" = 4 ] || fail "not two months of inputs and two of results"
echo "ok"
