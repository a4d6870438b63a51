#!/usr/bin/env bash
# The terminal backend under the real tutor: a window smaller than 80 x 25
# gets a notice and a full redraw when it grows; Ctrl-C ends the program even
# while the notice is up; the terminal is given back (normal screen, cursor
# shown, keypad mode off) at the normal end and after Ctrl-C, SIGTERM and a
# crash signal.
. "$(dirname "$0")/lib.sh"

flags() { tmux -L "$SOCK" display -p -t e2e '#{alternate_on} #{cursor_flag} #{keypad_flag}'; }
tutor_pid() { pgrep -P "$(tmux -L "$SOCK" list-panes -t e2e -F '#{pane_pid}')" talquiz; }
restart() {
  rm -f "$WORK/exit"
  tmux -L "$SOCK" respawn-pane -k -t e2e \
    "cd '$WORK' && '$BIN/talquiz'; echo \"EXIT=\$?\" > '$WORK/exit'; sleep 60"
  wait_for "MASTER  MENU"
}
given_back() {
  [ "$(flags)" = "0 1 0" ] || fail "terminal not given back after $1: $(flags)"
}

start "'$BIN/talquiz'"
wait_for "MASTER  MENU"
type_keys E A
wait_for "ENTER YOUR SOLUTION HERE"

tmux -L "$SOCK" resize-window -t e2e -x 70 -y 20
wait_for "Please make the window at least 80 x 25."
tmux -L "$SOCK" resize-window -t e2e -x 80 -y 25
wait_for "ENTER YOUR SOLUTION HERE"
row 2 | grep -qF "AFTER-TAX COST OF DEBT" || fail "title not drawn again"

# Control characters typed into the answer stay in the field's place.
type_keys 1 C-j C-g 5 Enter
wait_for "1◙•5·····"
row 17 | grep -qF "ENTER YOUR SOLUTION HERE 1◙•5·····" || fail "answer field: $(row 17)"
[ -z "$(row 18 | tr -d ' ')" ] || fail "row below the field written: $(row 18)"

tmux -L "$SOCK" resize-window -t e2e -x 70 -y 20
wait_for "Please make the window at least 80 x 25."
keys C-c
wait_exit 130
given_back "Ctrl-C"
tmux -L "$SOCK" resize-window -t e2e -x 80 -y 25

restart
kill -TERM "$(tutor_pid)"
wait_exit 143
given_back "SIGTERM"

restart
kill -SEGV "$(tutor_pid)"
wait_exit 139
given_back "SIGSEGV"

restart
keys Escape
wait_exit 0
given_back "ESC at the master menu"
exit 0
