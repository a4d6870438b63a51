#!/usr/bin/env bash
# The tutor under the terminal types students meet: TERM=vt100, vt102 and
# vt220 (whose terminfo strings carry delay padding) and the Linux console's
# linux show the same screens as xterm-256color, in UTF-8 and, for the VT
# types, in the C locale (line drawing through the alternate character set;
# the Linux console's has arrows of its own). The problem's random figures
# are left out of the comparison.
. "$(dirname "$0")/lib.sh"

# The master menu, then the answer screen of the first problem without its
# figures (rows 4 to 15), then the program's end.
screens() {
  # Called in a subshell, where stop's new socket would not outlast the
  # call: each run gets a tmux server of its own by name.
  SOCK="$SOCK_BASE-$1-$2"
  start "TERM=$1 LC_ALL=$2 '$BIN/talquiz'"
  wait_for "MASTER  MENU"
  settled
  type_keys E A
  wait_for "ENTER YOUR SOLUTION HERE"
  settled | sed -e 4,15d
  type_keys Escape
  wait_for "COST OF CAPITAL SUBMENU"
  settled
  type_keys Escape Escape
  wait_exit 0
  stop
}

for locale in C.UTF-8 C; do
  want=$(screens xterm-256color "$locale")
  echo "$want" | grep -qF "MASTER  MENU" || fail "no master menu under xterm-256color"
  terms="vt100 vt102 vt220"
  [ "$locale" = C ] || terms="$terms linux"
  for term in $terms; do
    got=$(screens "$term" "$locale")
    case $got in *'$<'*) fail "padding shown as text under $term ($locale)" ;; esac
    [ "$got" = "$want" ] || fail "TERM=$term ($locale) differs from xterm-256color:
$(diff <(echo "$want") <(echo "$got") | head -20)"
  done
done
exit 0
