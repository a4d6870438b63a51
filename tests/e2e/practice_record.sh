#!/usr/bin/env bash
# The practice record as a class uses it, with the real programs: misspelt
# options end them with one line and exit code 2; the record the tutor
# writes reads back with Python's csv module cell for cell, in plain ASCII,
# with the student's name, the ISO date and time with its UTC offset, the
# problem's number and the graded result; the name is asked for when a
# record has none; lines that cannot be written are counted on the terminal
# at the end with exit code 3; the launcher shows the tutor's start error
# until a key.
. "$(dirname "$0")/lib.sh"

cd "$WORK" || fail "no work directory"
for program in talquiz talmenu talvor; do
  for args in "--seed5" "-seed 5" "--Seed 5" "--sed 5" "-" "--record=x.csv --studnet A"; do
    # shellcheck disable=SC2086
    err=$("$BIN/$program" $args 2>&1 >/dev/null </dev/null); code=$?
    [ "$code" = 2 ] || fail "$program $args: exit code $code"
    [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] && printf '%s' "$err" | grep -q "^$program: unknown option \"-" ||
      fail "$program $args: message '$err'"
  done
done
for args in "--student" "--tolerance abc" "--tolerance 101" "--tolerance -1" "--student="; do
  # shellcheck disable=SC2086
  err=$("$BIN/talquiz" $args 2>&1 >/dev/null </dev/null); code=$?
  [ "$code" = 2 ] && [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] || fail "talquiz $args: $code '$err'"
done
[ -e x.csv ] && fail "a refused start created its record"
# A record of the earlier columns, or another file: refused, never mixed.
printf 'Date,Time,Seed,Problem,Data,Answer,Calculator solution,Table solution,Result\r\n' > old.csv
printf 'Dear diary,\n' > diary.csv
for file in old.csv diary.csv; do
  for program in talquiz talmenu; do
    err=$("$BIN/$program" --record "$file" --student A 2>&1 >/dev/null </dev/null); code=$?
    [ "$code" = 2 ] && [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] &&
      printf '%s' "$err" | grep -q "^$program: cannot keep the practice record in $file: it is" ||
      fail "$program --record $file: $code '$err'"
  done
done
[ "$(cat diary.csv)" = "Dear diary," ] || fail "the other file was changed"
"$BIN/talquiz" --help | grep -q "^3 when lines of the record could not be written" || fail "--help: exit code 3"
version=$("$BIN/talquiz" --version | cut -d' ' -f2)
cd - >/dev/null || true

# Seed 2026's first present value (43,000, 7 years, 10 %) answered with the
# exact value, then with the table solution; the name holds a comma and
# quotes; the clock is an hour east of UTC.
start "TZ=TLV-1 '$BIN/talquiz' --seed 2026 --record rec.csv --student 'Lee, \"Ann\"'"
wait_for "MASTER  MENU"
type_keys a c
wait_for "ENTER YOUR SOLUTION HERE"
type_keys 2 2 0 6 5 . 8 0 Enter
wait_for "DO YOU WANT TO SEE THE SOLUTION DETAIL?"
type_keys n c
wait_for "ENTER YOUR SOLUTION HERE"
type_keys Escape Escape Escape
wait_exit 0
stop
python3 - "$WORK/rec.csv" "$version" <<'PY' || fail "the record read back"
import csv, re, sys
with open(sys.argv[1], newline="", encoding="ascii") as f:
    rows = list(csv.reader(f, strict=True))
assert rows[0] == ["Student", "Date and time", "Seed", "Problem", "Number", "Answer",
                   "Calculator solution", "Table solution", "Result", "Tolerance", "Data",
                   "Version"], rows[0]
assert len(rows) == 3, rows
for number, row in enumerate(rows[1:], 1):
    assert len(row) == 12, row
    assert row[0] == 'Lee, "Ann"', row[0]
    assert re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+01:00", row[1]), row[1]
    assert row[2:5] == ["2026", "PRESENT VALUE OF A SINGLE AMOUNT", str(number)], row
    assert row[9] == "0.1" and row[11] == sys.argv[2], row
first, second = rows[1], rows[2]
assert first[5:9] == ["22065.80", "22065.88", "22059.00", "close"], first
assert second[5:9] == ["", "", "", "left with ESC"], second
assert "FUTURE VALUE ......... 43000 | NUMBER OF YEARS....... 7" in first[10], first[10]
PY

# Without --student the name is asked first; the count goes on from the
# record for that name.
start "'$BIN/talquiz' --seed 2026 --record rec.csv"
wait_for "YOUR NAME FOR THE RECORD:"
keys "Lee, \"Ann\"" Enter
wait_for "MASTER  MENU"
type_keys a c
wait_for "ENTER YOUR SOLUTION HERE"
type_keys Escape Escape Escape
wait_exit 0
stop
tail -1 "$WORK/rec.csv" | grep -q '^"Lee, ""Ann""",.*,2026,PRESENT VALUE OF A SINGLE AMOUNT,3,' ||
  fail "the third problem: $(tail -1 "$WORK/rec.csv")"

# A file size limit of 1 KB (a full disk): the lines that did not fit are
# counted on the terminal after the screen is given back, exit code 3.
start "ulimit -f 1 && '$BIN/talquiz' --seed 3 --record full.csv --student A"
wait_for "MASTER  MENU"
type_keys a
for i in 1 2 3 4 5 6 7 8; do
  type_keys c
  wait_for "ENTER YOUR SOLUTION HERE"
  type_keys Escape
  wait_gone "ENTER YOUR SOLUTION HERE"
done
type_keys Escape Escape
wait_exit 3
written=$(($(wc -l < "$WORK/full.csv") - 1))
[ "$written" -ge 1 ] && [ "$written" -lt 8 ] || fail "$written lines written"
screen | grep -qx "talquiz: $((8 - written)) lines of the practice record could not be written to full.csv." ||
  fail "the count of lines not written"
stop

# The record file made unusable after the launcher started: the tutor's
# one-line error stays on the launcher's screen until a key.
start "'$BIN/talmenu' --record rec.csv --student A"
wait_for "THE TALVOR SOFTWARE - VERSION"
rm "$WORK/rec.csv" && mkdir "$WORK/rec.csv"
keys Enter
wait_for "talquiz: cannot keep the practice record in rec.csv: it is not a regular file"
wait_for "PRESS ANY KEY TO CONTINUE"
row 12 | grep -q "Loading the TALVOR TUTOR...." || fail "the loading line"
sleep 0.3
screen | grep -q "talquiz: cannot keep" || fail "the error went away without a key"
keys Space
wait_for "THE TALVOR SOFTWARE - VERSION"
wait_gone "talquiz: cannot keep"
type_keys Escape
wait_exit 0
echo "ok"
