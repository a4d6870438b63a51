#!/usr/bin/env bash
# The real programs in locales whose decimal mark is a comma (German,
# Turkish, French), built here with localedef: figures are read and shown
# with a decimal point in every locale, and the box characters still
# follow the locale's character set. The calculator's cost of debt form
# given 1000 960.5 9.5 20 40 shows and prints 960.50, 9.50 % and 5.98 %;
# the tutor's answer 1451.94 stays 1451.94 on the screen and in the
# practice record.
. "$(dirname "$0")/lib.sh"

[ -x "$BIN/talvor" ] && [ -x "$BIN/talquiz" ] || fail "no programs in $BIN"
command -v localedef >/dev/null || fail "no localedef (package libc-bin)"
[ -d /usr/share/i18n/locales ] || fail "no locale sources (package locales)"
LOCALES="$WORK/locales"
mkdir -p "$LOCALES"
for name in de_DE tr_TR fr_FR; do
  localedef -i "$name" -f UTF-8 --no-archive "$LOCALES/$name.UTF-8" 2>/dev/null
  [ -f "$LOCALES/$name.UTF-8/LC_NUMERIC" ] || fail "localedef did not build $name.UTF-8"
  # The locale really writes a decimal comma: the test would prove nothing otherwise.
  [ "$(LOCPATH=$LOCALES LC_ALL=$name.UTF-8 locale decimal_point)" = "," ] ||
    fail "$name.UTF-8 has no decimal comma"
done

# The cost of debt form in the locale $1, its results checked on the
# screen and in LPT1.TXT. Worked out apart: the yield r with
# 960.50 = 95 (1 - (1 + r)^-20) / r + 1000 (1 + r)^-20 is 9.9628 %, which
# after a 40 % tax is 5.9777 %, shown 5.98 %.
cost_of_debt() {
  local locale=$1 line report
  rm -f "$WORK/LPT1.TXT"
  start_calculator "env -u LC_ALL -u LC_CTYPE -u LC_NUMERIC LOCPATH='$LOCALES' LANG=$locale '$BIN/talvor'"
  screen | grep -qF "╔" || fail "$locale: no box drawn in UTF-8"
  type_keys Up
  wait_for "weighted marginal (WMCC)"
  type_keys Enter
  wait_for "Long-term debt (bonds)"
  type_keys Enter
  wait_for "Par value of bond:"
  type_keys 1 0 0 0 Space 9 6 0 . 5 Space 9 . 5 Space 2 0 Space 4 0 Enter
  wait_for "MENU       print"
  screen | grep -qF '$    960.50' || fail "$locale: proceeds not 960.50"
  screen | grep -qF '9.50 %' || fail "$locale: coupon not 9.50 %"
  line=$(row 24)
  [ "${line:50:12}" = "      5.98 %" ] || fail "$locale: after-tax cost not 5.98 %: $line"
  type_keys Right Enter
  wait_gone "Par value of bond:"
  type_keys Escape
  wait_for "ESC to exit program."
  type_keys Escape
  wait_exit 0
  stop
  report="$WORK/LPT1.TXT"
  [ -f "$report" ] || fail "$locale: no LPT1.TXT"
  grep -qxF "$(printf '%-50s$%12s' '            Cash inflow from sale (per bond):' 960.50)" "$report" ||
    fail "$locale: proceeds line: $(cat "$report")"
  grep -qxF "$(printf '%-51s%12s %%' '            Coupon rate of bond:' 9.50)" "$report" ||
    fail "$locale: coupon line"
  grep -qxF "$(printf '%-51s%12s %%' '            After-tax cost of debt:' 5.98)" "$report" ||
    fail "$locale: result line"
}

# The tutor's present value problem of seed 1234 answered 1451.94 in the
# locale $1: the answer shown, and recorded, is 1451.94.
tutor_answer() {
  local locale=$1 record="$WORK/record-$1.csv"
  start "env -u LC_ALL -u LC_CTYPE -u LC_NUMERIC LOCPATH='$LOCALES' LANG=$locale '$BIN/talquiz' --seed 1234 --student Ada --record '$record'"
  wait_for "MASTER  MENU"
  screen | grep -qF "┌" || fail "$locale: no box drawn in UTF-8"
  type_keys a c
  wait_for "ENTER YOUR SOLUTION HERE"
  type_keys 1 4 5 1 . 9 4 Enter
  wait_for "CALCULATOR SOLUTION..."
  screen | grep -qF "YOUR ANSWER...........  1451.94" || fail "$locale: answer not 1451.94"
  type_keys n Escape Escape
  wait_exit 0
  stop
  tail -1 "$record" | grep -q ',1451.94,' || fail "$locale: record line $(tail -1 "$record")"
}

for locale in de_DE.UTF-8 tr_TR.UTF-8 fr_FR.UTF-8; do
  cost_of_debt "$locale"
  tutor_answer "$locale"
done
echo "ok"
