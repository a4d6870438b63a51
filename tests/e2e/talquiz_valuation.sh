#!/usr/bin/env bash
# The real tutor in an 80 x 25 tmux window: the valuation submenu, the bond
# value problem answered, its solution detail, and back to the submenu with
# the bar on that problem; then the variable growth problem, left with ESC
# at its first solution screen.
. "$(dirname "$0")/lib.sh"

start "'$BIN/talquiz'"
wait_for "MASTER  MENU"
keys B
wait_for "VALUATION SUBMENU"
keys A
wait_for "CALCULATE THE VALUE OF THE BOND"
wait_for "ENTER YOUR SOLUTION HERE"
row 2 | grep -qF "VALUE OF A CONVENTIONAL BOND" || fail "title"
row 4 | grep -qF "PAR VALUE OF THE BOND (M)...      1000" || fail "par value"
row 17 | grep -qF "(SEE PAGE 209 OF TEXTBOOK)" || fail "page line"
n=$(row 5 | cut -c51-59 | tr -d ' ')
kd=$(row 6 | cut -c51-59 | tr -d ' ')
int=$(row 7 | cut -c51-59 | tr -d ' ')
[ -n "$n" ] && [ -n "$kd" ] && [ -n "$int" ] || fail "no data values"

# The factors to 5 places, the bond value with them and with 3-place ones.
pvif=$(awk -v r="$kd" -v n="$n" 'BEGIN { x = (1 + r / 100) ^ -n;
  printf "%.5f", int(x * 100000 + 0.5 + 1e-6) / 100000 }')
pvifa=$(awk -v r="$kd" -v n="$n" 'BEGIN { i = r / 100; x = (1 - (1 + i) ^ -n) / i;
  printf "%.5f", int(x * 100000 + 0.5 + 1e-6) / 100000 }')
value=$(round "$(awk -v c="$int" -v a="$pvifa" -v f="$pvif" 'BEGIN { printf "%.10f", c * a + 1000 * f }')" 2 1e-9)
table=$(round "$(awk -v c="$int" -v a="$(round "$pvifa" 3)" -v f="$(round "$pvif" 3)" \
  'BEGIN { printf "%.10f", c * a + 1000 * f }')" 2 1e-9)

type_keys 9 5 0 Enter
wait_for "CALCULATOR SOLUTION..."
row 13 | grep -qF "YOUR ANSWER...........   950.00" || fail "answer line"
row 14 | grep -qE "CALCULATOR SOLUTION\.\.\. +$value\$" || fail "solution $value"
row 15 | grep -qE "3 PLACE TABLE SOLUTION +$table\$" || fail "table solution $table"
row 17 | grep -qF "DO YOU WANT TO SEE THE SOLUTION DETAIL?" || fail "detail question"

keys y
wait_for "Step 1: (From Formulas)"
row 1 | grep -qF "SOLUTION FOR" && fail "this detail has no solution title"
row 12 | grep -qF "(P)resent (V)alue (I)nterest (F)actor = $pvif" || fail "PVIF line"
row 13 | grep -qF "(P)resent (V)alue (I)nterest (F)actor of an (A)nnuity = $pvifa" || fail "PVIFA line"
row 17 | grep -qF "Curr Bond Value = (Annual Int. Payment *  PVIFA   ) + (Par Value *  PVIF  )" || fail "formula"
want=$(printf '%17s = (%19s * %9s) + (  1000.00 * %7s)' "$value" "$(round "$int" 2)" "$pvifa" "$pvif")
[ "$(row 18)" = "$want" ] || fail "numbers line: $want"
row 25 | grep -qF "PRESS ANY KEY TO CONTINUE" || fail "key prompt"

keys x
wait_for "VALUATION SUBMENU"
row 7 | grep -qF "│ BASIC BOND VALUATION" || fail "submenu item row"
row 8 | grep -qF "Tests your ability to calculate" || fail "description of the highlighted item"
row_escapes 7 | grep -qE $'\e\\[[0-9;]+mBASIC BOND VALUATION' || fail "bar not on row 7"

# The variable growth problem: ESC at its first solution screen skips the
# second one and goes back to the submenu at once (the second screen would
# wait for a key of its own).
keys D
wait_for "STOCK VALUATION - VARIABLE GROWTH MODEL"
wait_for "ENTER YOUR SOLUTION HERE"
row 16 | grep -qF "CALCULATE THE STOCK PRICE" || fail "variable growth question"
years=$(row 7 | cut -c53-61 | tr -d ' ')
type_keys 2 0 Enter
wait_for "3 PLACE TABLE SOLUTION"
keys y
wait_for "PRESENT VALUE 1ST GROWTH PERIOD"
row $((11 + years)) | grep -qE "^ {13}$years " || fail "last year line"
row $((13 + years)) | grep -qF "PRESENT VALUE 1ST GROWTH PERIOD" || fail "first period total row"
keys Escape
wait_for "VALUATION SUBMENU"
row_escapes 10 | grep -qE $'\e\\[[0-9;]+mCOMMON STOCK VALUATION, VARIABLE' || fail "bar not on row 10"
keys Escape
wait_for "MASTER  MENU"
keys Escape
wait_exit 0
