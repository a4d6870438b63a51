#!/usr/bin/env bash
# Where the terminal's cursor stands, as tmux shows it (visible or not,
# column and row from 1). On a terminal that cannot hide it (vt100) it is
# parked in the bottom right-hand corner while the programs have it hidden.
# With --screen-reader (or TALVOR_SCREEN_READER=1, which the launcher
# passes on) it is always shown, at the highlighted menu item or choice-bar
# word, at the field being typed, at a new notice; without, it stays hidden
# in menus as before.
. "$(dirname "$0")/lib.sh"

# "visible column row" of the terminal's cursor, once the screen has settled.
cursor() {
  settled >/dev/null
  tmux -L "$SOCK" display -p -t e2e '#{cursor_flag} #{e|+:#{cursor_x},1} #{e|+:#{cursor_y},1}'
}
expect_cursor() {
  local want=$1 what=$2 got
  got=$(cursor)
  [ "$got" = "$want" ] || fail "$what: cursor '$got', wanted '$want'"
}

# All three programs know the option (an unknown one ends them with code 2).
for program in talmenu talquiz talvor; do
  "$BIN/$program" --screen-reader --version >/dev/null 2>&1 || fail "$program refuses --screen-reader"
done

# vt100 has no way to hide the cursor: parked out of the text.
start "env TERM=vt100 '$BIN/talmenu'"
wait_for "TALVOR DISK"
expect_cursor "1 80 25" "vt100 launcher menu"
type_keys F2
wait_for "PRESS ESC TO EXIT"
expect_cursor "1 80 25" "vt100 screen calculator"
stop
# A terminal that can hide it: hidden in the menu, no screen reader asked.
start "'$BIN/talmenu'"
wait_for "TALVOR DISK"
[ "$(cursor | cut -d' ' -f1)" = 0 ] || fail "the menu's cursor is shown without a screen reader"
stop

# The launcher with --screen-reader, and the tutor it starts.
start "'$BIN/talmenu' --screen-reader"
wait_for "TALVOR DISK"
expect_cursor "1 5 8" "launcher menu, first item"
# The too-small notice: the cursor at its start; the menu again at 80 x 25.
tmux -L "$SOCK" resize-window -t e2e -y 24
wait_for "Please make the window at least 80 x 25."
expect_cursor "1 1 1" "too-small notice"
tmux -L "$SOCK" resize-window -t e2e -y 25
wait_for "TALVOR DISK"
expect_cursor "1 5 8" "launcher menu at 80 x 25 again"
type_keys Down
expect_cursor "1 5 9" "launcher menu after Down"
row 9 | grep -qF "TALVOR DISK" || fail "row 9 is not the second item"
type_keys Up Enter
wait_for "Press the ESC key to return to the previous menu."
expect_cursor "1 5 7" "tutor master menu (the screen reader passed on)"
line=$(row 7)
[ "${line:4:23}" = "THE TIME VALUE OF MONEY" ] || fail "no item at the cursor: $line"
type_keys Down
expect_cursor "1 5 8" "tutor master menu after Down"
type_keys F2
wait_for "PRESS ESC TO EXIT"
expect_cursor "1 19 8" "screen calculator display"
type_keys 4 2
expect_cursor "1 18 8" "screen calculator display with 42"
type_keys Escape
expect_cursor "1 5 8" "tutor master menu again"
type_keys e a
wait_for "ENTER YOUR SOLUTION HERE"
first=$(cursor)
[ "${first%% *}" = 1 ] || fail "the answer field's cursor is hidden"
type_keys 1 2
[ "$(cursor)" = "1 $(( $(echo "$first" | cut -d' ' -f2) + 2 )) $(echo "$first" | cut -d' ' -f3)" ] ||
  fail "the cursor did not follow the typing: $first then $(cursor)"
type_keys Escape Escape Escape
wait_for "TALVOR DISK"
expect_cursor "1 5 8" "launcher menu after the tutor"
stop

# The calculator alone with TALVOR_SCREEN_READER=1: its menus, a field, the
# choice bar, and the printer's notice (LPT1.TXT cannot be a folder).
mkdir "$WORK/LPT1.TXT"
start_calculator "TALVOR_SCREEN_READER=1 '$BIN/talvor'"
expect_cursor "1 7 11" "calculator MAIN MENU"
row 11 | grep -qF "Time Value of Money" || fail "row 11: $(row 11)"
type_keys Down
expect_cursor "1 7 12" "calculator MAIN MENU after Down"
type_keys Up Up
wait_for "weighted marginal (WMCC)"
type_keys Enter
wait_for "Long-term debt (bonds)"
got=$(cursor)
[ "$(row "$(echo "$got" | cut -d' ' -f3)" | cut -c"$(echo "$got" | cut -d' ' -f2)"-)" != "" ] || fail "submenu cursor $got"
row "$(echo "$got" | cut -d' ' -f3)" | grep -qF "Long-term debt (bonds)" || fail "submenu cursor not on the item: $got"
type_keys Enter
wait_for "Par value of bond:"
got=$(cursor)
row "$(echo "$got" | cut -d' ' -f3)" | grep -qF "Par value of bond:" || fail "field cursor not on its line: $got"
type_keys 1 0 0 0 Space 9 6 0 Space 9 Space 2 0 Space 4 0 Enter
wait_for "MENU       print"
expect_cursor "1 48 25" "choice bar on MENU"
type_keys Right
wait_for "menu       PRINT"
expect_cursor "1 59 25" "choice bar on PRINT"
type_keys Enter
wait_for "Printer not ready"
# The notice is centred in columns 7 to 74: its 50 characters from column 16.
expect_cursor "1 16 25" "printer's notice"
stop
echo "ok"
