#!/usr/bin/env bash
# Alt with a digit (ESC and the digit at once) is the function key of that
# number, for terminals that keep F1 and F10 for themselves: in the tutor's
# menus and answer field and in the calculator's number fields. An ESC with
# the digit typed after a pause stays an ESC and a digit.
. "$(dirname "$0")/lib.sh"

start "'$BIN/talquiz'"
wait_for "MASTER  MENU"
keys M-1
wait_for "MENU HELP SCREEN"
keys Escape
wait_gone "MENU HELP SCREEN"
keys M-2
wait_for "PRESS ESC TO EXIT"
keys Escape
wait_gone "PRESS ESC TO EXIT"

type_keys E
wait_for "COST OF CAPITAL SUBMENU"
# ESC, then after a pause a 1: back to the master menu, where 1 is no item.
keys Escape
sleep 0.3
keys 1
wait_for "MASTER  MENU"
sleep 0.3
screen | grep -qF "MENU HELP SCREEN" && fail "ESC and a later 1 opened the help"

type_keys E A
wait_for "ENTER YOUR SOLUTION HERE"
keys M-1
wait_for "DATA HELP SCREEN"
type_keys Space
wait_for "CTRL-LEFT ARROW"
type_keys Space
wait_for "ENTER YOUR SOLUTION HERE"
type_keys 7
keys M-0
wait_for "CALCULATOR SOLUTION..."
row 13 | grep -qF "YOUR ANSWER...........     7.00" || fail "answer: $(row 13)"
keys n
wait_for "COST OF CAPITAL SUBMENU"
type_keys Escape Escape
wait_exit 0
stop

# The calculator gets the key in its own convention (0 and the scan code):
# its line input ignores a function key, where an ESC would erase the line.
start_calculator
type_keys Enter
wait_for "Single Payment/Annuity"
type_keys Enter
wait_for "Present/Future Value of"
type_keys Enter
wait_for "Find ->"
type_keys Right Right
wait_for "FUTURE VALUE"
type_keys Enter
wait_for "Interest rate per period:"
type_keys 1
keys M-2
type_keys 5 Enter
wait_for "15.00 %"
exit 0
