#!/usr/bin/env bash
# The real tutor in an 80 x 25 tmux window: the analysis submenu, the
# liquidity menu, the current ratio answered from the balance sheet shown,
# its solution detail, and back to the liquidity menu; then the DuPont
# diagram from the profitability menu.
. "$(dirname "$0")/lib.sh"

start "'$BIN/talquiz'"
wait_for "MASTER  MENU"
keys C
wait_for "ANALYSIS OF FINANCIAL STATEMENTS"
keys A
wait_for "ANALYZING LIQUIDITY TERTIARY MENU"
keys A
wait_for "CALCULATE THE CURRENT RATIO"
wait_for "ENTER YOUR SOLUTION HERE"
row 2 | grep -qF "CALCULATION OF CURRENT RATIO" || fail "title"
row 3 | grep -qF "BALANCE SHEET" || fail "balance sheet title"
row 19 | grep -qF "(SEE PAGE 260 OF TEXTBOOK)" || fail "page line"
row 7 | grep -qF "TOT CUR ASSET" || fail "current assets line"
tca=$(row 7 | cut -c35-38 | tr -d ' ')
cl=$(row 6 | cut -c56-59 | tr -d ' ')
[ -n "$tca" ] && [ -n "$cl" ] && [ "$cl" != 0 ] || fail "no statement values: '$tca' '$cl'"
ratio=$(round "$(awk -v a="$tca" -v b="$cl" 'BEGIN { printf "%.10f", a / b }')" 2 1e-9)

type_keys 1 . 5 Enter
wait_for "CALCULATOR SOLUTION..."
row 16 | grep -qF "YOUR ANSWER...........     1.50" || fail "answer line"
row 17 | grep -qE "CALCULATOR SOLUTION\.\.\. +$ratio\$" || fail "solution $ratio"
row 20 | grep -qF "DO YOU WANT TO SEE THE SOLUTION DETAIL?" || fail "detail question"

keys y
wait_for "SOLUTION FOR"
wait_for "PRESS ANY KEY TO CONTINUE"
row 15 | grep -qF "────────────────────────────────────────" || fail "separator"
row 17 | grep -qF "CURRENT ASSETS" || fail "numerator name"
row 17 | cut -c41-50 | grep -qxF "$(printf '%10s' "$tca.00")" || fail "numerator value"
row 18 | grep -qE "^  CURRENT RATIO = ─{19} = ─{10} = $ratio *\$" || fail "fraction line"
row 19 | cut -c41-50 | grep -qxF "$(printf '%10s' "$cl.00")" || fail "denominator value"

keys x
wait_for "ANALYZING LIQUIDITY TERTIARY MENU"
row 7 | grep -qF "│ CURRENT RATIO" || fail "menu item row"
row_escapes 7 | grep -qE $'\e\\[[0-9;]+mCURRENT RATIO' || fail "bar not on the current ratio"
keys Escape
wait_for "ANALYSIS OF FINANCIAL STATEMENTS"
keys D
wait_for "ANALYZING PROFITABILITY"
keys H
wait_for "USING THE DUPONT SYSTEM"
wait_for "ENTER YOUR SOLUTION HERE"
type_keys 2 0 Enter
wait_for "CALCULATOR SOLUTION..."
roe=$(row 17 | sed 's/.*\.\.\. *//; s/ *$//')
keys Y
wait_for "THE DUPONT SYSTEM OF ANALYSIS"
row 21 | grep -qF "║RETURN ON EQUITY   ║" || fail "return on equity box"
row 22 | grep -qF "$roe%" || fail "return on equity $roe% in the box"
keys x
wait_for "ANALYZING PROFITABILITY"
keys Escape
wait_for "ANALYSIS OF FINANCIAL STATEMENTS"
keys Escape
wait_for "MASTER  MENU"
keys Escape
wait_exit 0
