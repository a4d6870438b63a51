#!/usr/bin/env bash
# The real calculator under a file size limit of 1024 bytes (ulimit -f 1):
# the first bond report fits in LPT1.TXT, the second does not, so the
# "Printer not ready" notice shows, the file keeps the first report only and
# the calculator goes on. Then LPT1.TXT is removed, and later renamed, while
# the calculator runs: each next report goes into a new LPT1.TXT. The
# program ends normally and gives the terminal back.
. "$(dirname "$0")/lib.sh"

[ -x "$BIN/talvor" ] || fail "no talvor in $BIN"

report="$WORK/LPT1.TXT"
# The reports of a run, told apart by their par values.
pars() { grep -o 'Par value of bond: *\$ *[0-9]*' "$1" | awk '{ print $NF }' | tr '\n' ' '; }

# The long-term debt form with par $1: priced at 960, 9 % for 20 periods,
# 40 % tax, then PRINT; back in the menu of the cost of capital forms.
print_bond() {
  type_keys Enter
  wait_for "Par value of bond:"
  type_keys $(echo "$1" | sed 's/./& /g') Space 9 6 0 Space 9 Space 2 0 Space 4 0 Enter
  wait_for "MENU       print"
  type_keys Right
  wait_for "menu       PRINT"
  type_keys Enter
}

back_in_menu() {
  wait_gone "Par value of bond:"
  wait_for "Long-term debt (bonds)"
}

start_calculator "bash -c \"ulimit -f 1 && exec '$BIN/talvor'\""
type_keys Up
wait_for "weighted marginal (WMCC)"
type_keys Enter
wait_for "Long-term debt (bonds)"

print_bond 1000
back_in_menu
[ "$(pars "$report")" = "1000 " ] || fail "first report: $(pars "$report")"
size=$(stat -c %s "$report")
[ "$size" -le 1024 ] && [ $((2 * size)) -gt 1024 ] || fail "a report of $size bytes does not test the limit"

print_bond 2000
wait_for "Printer not ready: LPT1.TXT could not be written."
back_in_menu
[ "$(pars "$report")" = "1000 " ] || fail "after the refused report: $(pars "$report")"
[ "$(stat -c %s "$report")" = "$size" ] || fail "part of the refused report is left in LPT1.TXT"

rm "$report"
print_bond 3000
back_in_menu
[ "$(pars "$report")" = "3000 " ] || fail "after rm: $(pars "$report")"

mv "$report" "$WORK/old.txt"
print_bond 4000
back_in_menu
[ "$(pars "$report")" = "4000 " ] || fail "after mv: $(pars "$report")"
[ "$(pars "$WORK/old.txt")" = "3000 " ] || fail "the renamed file was written to: $(pars "$WORK/old.txt")"

type_keys Escape
wait_for "ESC to exit program."
type_keys Escape
wait_exit 0
screen | grep -q "File size limit exceeded" && fail "ended by the file size limit"
[ "$(tmux -L "$SOCK" display -p -t e2e '#{alternate_on}')" = 0 ] || fail "left in the alternate screen"
[ "$(tmux -L "$SOCK" display -p -t e2e '#{keypad_flag}')" = 0 ] || fail "left in keypad mode"
echo "ok"
