#!/usr/bin/env bash
# The real tutor in an 80 x 25 tmux window: the capital budgeting submenu,
# the net present value problem answered, its detail over two pages, and back
# to the submenu with the bar on that problem.
. "$(dirname "$0")/lib.sh"

start "'$BIN/talquiz'"
wait_for "MASTER  MENU"
keys D
wait_for "CAPITAL BUDGETING SUBMENU"
keys E
wait_for "CALCULATE THE NET PRESENT VALUE"
wait_for "ENTER YOUR SOLUTION HERE"
row 2 | grep -qF "CALCULATION OF NET PRESENT VALUE" || fail "title"
row 18 | grep -qF "(SEE PAGE 383 OF TEXTBOOK)" || fail "page line"

# The project as shown: investment, inflows, terminal flow, rate.
value() { row "$1" | cut -c49-57 | tr -d ' '; }
investment=$(value 4 | tr -d -)
flows=()
n=0
while row $((6 + n)) | grep -qF "  YEAR"; do flows+=("$(value $((6 + n)))"); n=$((n + 1)); done
row $((n + 6)) | grep -qF "TERMINAL CASH INFLOW.." || fail "terminal line on row $((n + 6))"
terminal=$(value $((n + 6)))
rate=$(value $((n + 7)))
[ "$n" -ge 2 ] && [ "$n" -le 6 ] || fail "life $n"

# The NPV with 5-place factors, to cents half away from zero.
npv=$(awk -v I="$investment" -v T="$terminal" -v k="${rate%.00}" -v list="${flows[*]}" 'BEGIN {
  n = split(list, cf, " "); s = -I
  for (i = 1; i <= n; ++i) { f = int(100000 / (1 + k / 100) ^ i + 0.5 + 1e-6) / 100000; s += cf[i] * f }
  s += T * f
  a = s < 0 ? -s : s; a = int(a * 100 + 0.5 + 1e-7) / 100
  printf "%.2f", (s < 0 && a != 0) ? -a : a }')

type_keys 1 0 0 Enter
wait_for "CALCULATOR SOLUTION..."
row 15 | grep -qF "YOUR ANSWER...........   100.00" || fail "answer line"
row 16 | grep -qE "CALCULATOR SOLUTION\.\.\. +$npv\$" || fail "solution $npv"
row 17 | grep -qF "3 PLACE TABLE SOLUTION" || fail "table solution line"

keys y
wait_for "Step 1:"
wait_for "PRESS ANY KEY TO CONTINUE"
row 1 | grep -qF "SOLUTION FOR" || fail "solution title"
first=$(printf '%7s' "${flows[0]%.00}")
row 17 | grep -qF "YR 1: $first * " || fail "first year line"
row $((17 + n)) | grep -qF "TCF : $(printf '%7s' "${terminal%.00}") * " || fail "terminal line"

# The second page continues on row 15 under the same data.
keys x
wait_for "THEREFORE"
row 4 | grep -qF "INITIAL INVESTMENT....  " || fail "data kept on the second page"
if [ "$n" -ge 5 ]; then
  row 15 | grep -qF "  Step 2:" || fail "Step 2 at the top of the second page"
  row 18 | grep -qE "EQUALS: NET PRESENT VALUE +$npv\$" || fail "NPV line"
fi
case "$npv" in
  -*|0.00) decision="THEREFORE REJECT THE PROJECT" ;;
  *) decision="THEREFORE ACCEPT THE PROJECT" ;;
esac
screen | grep -qF "$decision" || fail "decision: $decision"

keys x
wait_for "CAPITAL BUDGETING SUBMENU"
row 11 | grep -qF "│ NET PRESENT VALUE (NPV)" || fail "submenu item row"
row_escapes 11 | grep -qE $'\e\\[[0-9;]+mNET PRESENT VALUE \\(NPV\\)' || fail "bar not on the NPV item"
keys Escape
wait_for "MASTER  MENU"
keys Escape
wait_exit 0
