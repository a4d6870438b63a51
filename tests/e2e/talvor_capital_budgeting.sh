#!/usr/bin/env bash
# The real calculator in an 80 x 25 tmux window: the capital budgeting
# techniques form from the MAIN MENU, a project typed in both stages, its
# payback, NPV and IRR checked against figures computed here with awk, the
# report printed to LPT1.TXT and read back; the MAIN MENU comes back on the
# same item and ESC ends the program.
. "$(dirname "$0")/lib.sh"

[ -x "$BIN/talvor" ] || fail "no talvor in $BIN"

cost=12 investment=2500
flows="800 1000 1200 600"

# NPV at a rate (a fraction), and the payback from the cumulative inflows.
npv() { awk -v r="$1" -v i="$investment" -v f="$flows" \
  'BEGIN { n = split(f, c, " "); v = 0; for (p = 1; p <= n; p++) v += c[p] / (1 + r) ^ p; printf "%.6f", v - i }'; }
payback=$(awk -v i="$investment" -v f="$flows" 'BEGIN { n = split(f, c, " "); s = 0;
  for (p = 1; p <= n; p++) { if (s + c[p] >= i) { printf "%.2f", p - 1 + (i - s) / c[p]; exit } s += c[p] } }')
npv_shown=$(round "$(npv 0.12)" 2)

start_calculator
type_keys Down Down Down Down Down
wait_for "Use to compare multiple"
type_keys Enter
wait_for "Capital Budgeting Techniques"
wait_for "Cost of capital:"
type_keys 1 2 Enter
wait_for "12.00 %"
type_keys 2 5 0 0 Enter
wait_for "2500.00"
type_keys 4 Enter
wait_for "CONTINUE       re-enter values"
type_keys Enter
wait_for "Cash inflow for period:"
for f in $flows; do
  # shellcheck disable=SC2046
  type_keys $(echo "$f" | sed 's/./& /g') Enter
done
wait_for "4:\$    600.00"
type_keys Enter
wait_for "Internal rate of return (page 386):"
wait_for "MENU       print"

row 14 | grep -qF "Payback (page 381) in:" || fail "no payback row"
row 14 | grep -qF "$(printf '%10s periods.' "$payback")" || fail "payback not $payback"
row 16 | grep -qF "$(printf '$%10s' "$npv_shown")" || fail "NPV not $npv_shown"
irr=$(row 18 | sed -n 's/.*(page 386): *\([0-9.-]*\) %.*/\1/p')
[ -n "$irr" ] || fail "no IRR shown"
# The shown IRR is the rounding of a root: the NPV changes sign within half a unit of it.
lo=$(npv "$(awk -v x="$irr" 'BEGIN { printf "%.8f", (x - 0.005) / 100 }')")
hi=$(npv "$(awk -v x="$irr" 'BEGIN { printf "%.8f", (x + 0.005) / 100 }')")
awk -v a="$lo" -v b="$hi" 'BEGIN { exit !(a >= 0 && b <= 0) }' || fail "IRR $irr % is not the root ($lo, $hi)"

type_keys Right
wait_for "menu       PRINT"
type_keys Enter
wait_for "ESC to exit program."
wait_gone "Cost of capital:"
# Back on the same item of the MAIN MENU.
wait_for "Use to compare multiple"
[ -f "$WORK/LPT1.TXT" ] || fail "no LPT1.TXT in the working directory"
type_keys Escape
wait_exit 0

report="$WORK/LPT1.TXT"
expect_line() { grep -qxF -- "$1" "$report" || fail "no report line: $1"; }
expect_line "                          The Talvor Disk - version 6.0"
expect_line "                 Capital Budgeting Techniques"
expect_line "       Chapter 10                                     Pages 380-394"
expect_line "     Payback, Net present value & Internal rate of return     Page 380"
expect_line "            Cost of capital:                            12.00 %"
expect_line "            Initial investment:                   \$   2500.00"
expect_line "            Number of periods:                              4"
p=1
for f in $flows; do
  expect_line "$(printf '            Cash inflow for period %3d:            %10.2f' "$p" "$f")"
  p=$((p + 1))
done
expect_line "$(printf '            Payback (page 381) in:                 %12s periods.' "$payback")"
expect_line "$(printf '            Net present value (page 383):         $%12s' "$npv_shown")"
expect_line "$(printf '            Internal rate of return (page 386):    %12s %%' "$irr")"
[ "$(grep -c 'Capital Budgeting Techniques' "$report")" = 1 ] || fail "the report was printed more than once"
echo "ok (payback $payback, NPV $npv_shown, IRR $irr %)"
