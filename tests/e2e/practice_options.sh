#!/usr/bin/env bash
# The real programs with the practice options: bad arguments end them before
# their first screen with one line and exit code 2; two runs of talquiz with
# the same seed show the same problem, other seeds and the clock others;
# talmenu passes --seed and --record on to the tutor it starts, whose record
# file then holds a CSV line for the problem.
. "$(dirname "$0")/lib.sh"

# Bad arguments, for both programs that take them; nothing is created.
cd "$WORK" || fail "no work directory"
ln -s elsewhere.csv link.csv
mkfifo fifo.csv
mkdir folder.csv
for program in talquiz talmenu; do
  for args in "--seed" "--seed abc" "--seed -3" "--seed 4294967296" "--record" \
              "--record link.csv" "--record fifo.csv" "--record folder.csv" \
              "--record no/such/dir.csv"; do
    # shellcheck disable=SC2086
    err=$("$BIN/$program" $args 2>&1 >/dev/null </dev/null); code=$?
    [ "$code" = 2 ] || fail "$program $args: exit code $code"
    [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] && printf '%s' "$err" | grep -q "^$program: " ||
      fail "$program $args: message '$err'"
  done
done
[ -e elsewhere.csv ] && fail "a link's target was created"
"$BIN/talquiz" --seed 77 --help | grep -qx "Problem set in use: seed 77" || fail "--help with a seed"
"$BIN/talquiz" --help | grep -q "Problem set in use" && fail "--help without a seed names one"
cd - >/dev/null || true

# The data rows of the present value problem, from the master menu, in
# SHOWN (not through a subshell: stop has to move on to a new server).
present_value() {
  start "$1"
  wait_for "MASTER  MENU"
  type_keys a c
  wait_for "ENTER YOUR SOLUTION HERE"
  SHOWN=$(settled | sed -n 2,14p)
  stop
}
present_value "'$BIN/talquiz' --seed 1234"; first=$SHOWN
sleep 0.1
present_value "'$BIN/talquiz' --seed 1234"; second=$SHOWN
present_value "'$BIN/talquiz' --seed 1235"; other=$SHOWN
[ "$first" = "$second" ] || fail "the same seed, another problem: $first / $second"
[ "$first" != "$other" ] || fail "another seed, the same problem"
printf '%s' "$first" | grep -q "FUTURE VALUE" || fail "no problem: $first"

# Without a seed the clock decides: runs at other moments differ (a current
# ratio, whose statements leave no room for a chance repeat).
current_ratio() {
  start "'$BIN/talquiz'"
  wait_for "MASTER  MENU"
  type_keys c a a
  wait_for "ENTER YOUR SOLUTION HERE"
  SHOWN=$(settled | sed -n 2,16p)
  stop
}
current_ratio; a=$SHOWN
sleep 0.2
current_ratio; b=$SHOWN
[ "$a" != "$b" ] || fail "two runs by the clock showed the same statements"

# talmenu passes both on: the seed shows on both master menus, and the
# problem leaves its line in the record file.
start "'$BIN/talmenu' --seed 1234 --record 'class record.csv' --student 'Ann Lee'"
wait_for "THE TALVOR SOFTWARE - VERSION 6.0"
row 25 | grep -qF "PROBLEM SET (SEED) 1234" || fail "the launcher's bottom row"
keys Enter
wait_for "TALVOR TUTOR - VERSION 6.0"
wait_for "MASTER  MENU"
row 25 | grep -qF "PROBLEM SET (SEED) 1234" || fail "the tutor's bottom row"
type_keys a c
wait_for "ENTER YOUR SOLUTION HERE"
[ "$(settled | sed -n 2,14p)" = "$first" ] || fail "the launcher's tutor drew another problem"
type_keys 1 Enter
wait_for "DO YOU WANT TO SEE THE SOLUTION DETAIL?"
type_keys n Escape Escape
wait_for "THE TALVOR SOFTWARE - VERSION 6.0"
type_keys Escape
wait_exit 0
record="$WORK/class record.csv"
[ -f "$record" ] || fail "no record file"
[ "$(wc -l < "$record")" = 2 ] || fail "record: $(cat "$record")"
head -1 "$record" | grep -qx $'Student,Date and time,Seed,Problem,Number,Answer,Calculator solution,Table solution,Result,Tolerance,Data,Version\r' ||
  fail "record header"
tail -1 "$record" | grep -q '^Ann Lee,.*,1234,PRESENT VALUE OF A SINGLE AMOUNT,1,1.00,' || fail "record line"
tail -1 "$record" | grep -q ',not equal,0.1,FUTURE VALUE.*,6.0'$'\r''$' || fail "record result"
echo "ok"
