#!/usr/bin/env bash
# The real calculator in an 80 x 25 tmux window: past the credit screen to
# the time value of money form, a future value computed, printed, and the
# report found in LPT1.TXT of the working directory; ESC twice ends it.
. "$(dirname "$0")/lib.sh"

[ -x "$BIN/talvor" ] || fail "no talvor in $BIN"

start "'$BIN/talvor'"
wait_for "Any other key to continue"
wait_for "The Talvor Disk"
type_keys Space
wait_for "MAIN  MENU"
wait_for "ESC to exit program."
type_keys Enter
wait_for "Single Payment/Annuity"
wait_for "ESC for prior menu."
type_keys Enter
wait_for "Present/Future Value of"
type_keys Enter
wait_for "Find ->"
type_keys Right Right
wait_for "FUTURE VALUE"
type_keys Enter
wait_for "Interest rate per period:"
type_keys 1 0 Enter
wait_for "10.00 %"
type_keys 5 Enter
wait_for "5.00  periods"
type_keys 1 0 0 0 Enter
wait_for "NO   yes"
type_keys Enter
wait_for "Calculated ->"
row 19 | grep -qF 'Calculated ->' || fail "no result on the future value row"
row 19 | grep -qF '$   1610.51' || fail "future value not 1610.51"
wait_for "CONTINUE       print"
type_keys Right
wait_for "continue       PRINT"
type_keys Enter
wait_for "    MENU       re-enter values"
[ -f "$WORK/LPT1.TXT" ] || fail "no LPT1.TXT in the working directory"
type_keys Enter
wait_for "Single Payment/Annuity"
wait_gone "Present/Future Value of"
type_keys Escape
wait_for "ESC to exit program."
type_keys Escape
wait_exit 0

report="$WORK/LPT1.TXT"
grep -qxF "                          The Talvor Disk - version 6.0" "$report" || fail "no heading in the report"
grep -qxF "                               Time Value of Money" "$report" || fail "no title in the report"
grep -qxF "           Chapter 4              Single payment            Pages 109-142" "$report" \
  || fail "no kind line in the report"
grep -qxF "                       Interest rate per period:          10.00%" "$report" || fail "no rate line"
grep -qxF "                       Number of periods (t):              5.00" "$report" || fail "no periods line"
grep -qxF '        Calculated ->  Future value (at time t):  $     1610.51' "$report" || fail "no result line"
grep -qxF '                       Present value:             $     1000.00' "$report" || fail "no present value line"
[ "$(grep -c 'Time Value of Money' "$report")" = 1 ] || fail "the report was printed more than once"

# A printer that cannot be written loses nothing else: with LPT1.TXT a
# folder or a FIFO nobody reads, PRINT shows a notice on the bottom row for
# a moment (or until a key, which the form then reads) and the form goes on
# to its next bar. Nothing hangs.
for kind in folder fifo; do
  stop
  rm -rf "$WORK/blocked"
  mkdir -p "$WORK/blocked"
  if [ $kind = folder ]; then mkdir "$WORK/blocked/LPT1.TXT"; else mkfifo "$WORK/blocked/LPT1.TXT"; fi
  start_calculator "cd blocked && '$BIN/talvor'"
  type_keys Enter
  wait_for "Single Payment/Annuity"
  type_keys Enter
  wait_for "Present/Future Value of"
  type_keys Enter Right Right Enter
  wait_for "Interest rate per period:"
  type_keys 1 0 Space 5 Space 1 0 0 0 Enter
  wait_for "NO   yes"
  type_keys Enter
  wait_for '$   1610.51'
  type_keys Right Enter
  wait_for "Printer not ready: LPT1.TXT could not be written."
  [ "$(row 25)" = "               Printer not ready: LPT1.TXT could not be written." ] ||
    fail "$kind: the notice row is '$(row 25)'"
  row 19 | grep -qF '$   1610.51' || fail "$kind: the result went from the screen"
  if [ $kind = folder ]; then
    wait_gone "Printer not ready"  # by itself after a moment
    wait_for "    MENU       re-enter values"
    type_keys Enter
  else
    keys Enter  # ends the notice and chooses MENU
  fi
  wait_for "Single Payment/Annuity"
  wait_gone "Printer not ready"
  type_keys Escape
  wait_for "ESC to exit program."
  type_keys Escape
  wait_exit 0
  [ $kind = folder ] && [ -d "$WORK/blocked/LPT1.TXT" ] || [ -p "$WORK/blocked/LPT1.TXT" ] ||
    fail "$kind: LPT1.TXT was replaced"
done
echo "ok"
