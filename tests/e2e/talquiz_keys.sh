#!/usr/bin/env bash
# The terminal's editing keys reach the tutor's answer field as the PC keys:
# Ctrl-Left, Ctrl-Right, Left, Del, Ins, Backspace, Ctrl-E and Ctrl-R.
. "$(dirname "$0")/lib.sh"

start "'$BIN/talquiz'"
wait_for "MASTER  MENU"
type_keys E A
wait_for "ENTER YOUR SOLUTION HERE"
field() { row 17 | sed -e "s/.*SOLUTION HERE //" -e "s/ *$//"; }

type_keys 1 2 3 4
[ "$(field)" = "1234·····" ] || fail "typed: $(field)"
type_keys C-Left DC            # first position, delete under the cursor
[ "$(field)" = "234······" ] || fail "Ctrl-Left, Del: $(field)"
type_keys C-Right BSpace       # behind the last character, erase left of it
[ "$(field)" = "23·······" ] || fail "Ctrl-Right, Backspace: $(field)"
type_keys Left IC 9            # insert mode: 9 goes in before the 3
[ "$(field)" = "293······" ] || fail "Left, Ins, 9: $(field)"
type_keys C-e
[ "$(field)" = "·········" ] || fail "Ctrl-E: $(field)"
type_keys C-r
[ "$(field)" = "293······" ] || fail "Ctrl-R: $(field)"
type_keys F10
wait_for "CALCULATOR SOLUTION..."
row 13 | grep -qF "YOUR ANSWER...........   293.00" || fail "answer: $(row 13)"
keys n
wait_for "COST OF CAPITAL SUBMENU"
type_keys Escape Escape
wait_exit 0
