#!/usr/bin/env bash
# The real tutor in an 80 x 25 tmux window: the cost of capital submenu, the
# preferred stock problem answered, its solution detail, and back to the
# submenu with the bar on that problem.
. "$(dirname "$0")/lib.sh"

start "'$BIN/talquiz'"
wait_for "MASTER  MENU"
keys E
wait_for "COST OF CAPITAL SUBMENU"
keys B
wait_for "CALCULATE THE COST OF PREFERRED STOCK"
wait_for "ENTER YOUR SOLUTION HERE"
row 15 | grep -qF "(SEE PAGE 451 OF TEXTBOOK)" || fail "page line"
row 4 | grep -qF "NET PROCEEDS (Np)..........." || fail "Np label"
np=$(row 4 | cut -c51-59 | tr -d ' ')
dp=$(row 5 | cut -c51-59 | tr -d ' ')
[ -n "$np" ] && [ -n "$dp" ] || fail "no data values"

# The solution, rounded half up as the tutor shows it.
kp=$(awk -v n="$np" -v d="$dp" 'BEGIN { printf "%.10f", d * 100 / n }')
kp2=$(round "$kp" 2 1e-9)
kp4=$(round "$(awk -v k="$kp" 'BEGIN { printf "%.10f", k / 100 }')" 4 1e-9)

type_keys 7 . 5 Enter
wait_for "CALCULATOR SOLUTION..."
row 13 | grep -qF "YOUR ANSWER...........     7.50" || fail "answer line"
row 14 | grep -qE "CALCULATOR SOLUTION\.\.\. +$kp2\$" || fail "solution $kp2"
row 17 | grep -qF "DO YOU WANT TO SEE THE SOLUTION DETAIL?" || fail "detail question"

keys y
wait_for "SOLUTION FOR"
wait_for "PRESS ANY KEY TO CONTINUE"
row 14 | grep -qF "= $kp4 OR $kp2%" || fail "detail line: = $kp4 OR $kp2%"
row 13 | grep -qF "$(printf '%7s' "$(round "$dp" 2 1e-9)")" || fail "detail numerator"

keys x
wait_for "COST OF CAPITAL SUBMENU"
row 8 | grep -qF "│ COST OF PREFERRED STOCK" || fail "submenu item row"
row 8 | grep -qF "the cost of preferred stock," || fail "description of the highlighted item"
# The bar: an attribute change right before the item text on row 8 only.
row_escapes 8 | grep -qE $'\e\\[[0-9;]+mCOST OF PREFERRED STOCK' || fail "bar not on row 8"
row_escapes 7 | grep -qE $'\e\\[[0-9;]+mAFTER-TAX COST OF DEBT' && fail "bar still on row 7"
# Enter opens the highlighted item: the same problem again.
keys Enter
wait_for "CALCULATE THE COST OF PREFERRED STOCK"
keys Escape
wait_for "COST OF CAPITAL SUBMENU"
keys Escape
wait_for "MASTER  MENU"
keys Escape
wait_exit 0
