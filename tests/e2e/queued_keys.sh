#!/usr/bin/env bash
# Keys typed ahead: 500 Down keys that arrive at once in the calculator's
# MAIN MENU (which wraps round) leave the same screen as 500 Down keys sent
# one by one; so do Down and Up by turns in the tutor's master menu. Keys
# typed ahead of a child program's start are the child's.
. "$(dirname "$0")/lib.sh"

downs=$(printf 'Down %.0s' $(seq 1 500))
downUps=$(printf 'Down Up %.0s' $(seq 1 250))

start_calculator
keys $downs
sleep 0.5
at_once=$(settled -e)
stop
start_calculator
for k in $downs; do keys "$k"; done
sleep 0.5
one_by_one=$(settled -e)
stop
[ "$at_once" = "$one_by_one" ] || fail "calculator: 500 Down keys at once differ from one by one:
$(diff <(echo "$one_by_one") <(echo "$at_once") | head -10)"

start "'$BIN/talquiz'"
wait_for "MASTER  MENU"
first=$(settled -e)
keys $downUps
sleep 0.5
[ "$(settled -e)" = "$first" ] || fail "tutor: Down and Up by turns moved the bar"
type_keys Down
wait_for "Chapter 6."
stop

start "'$BIN/talmenu'"
wait_for "MASTER  MENU"
keys A E
wait_for "COST OF CAPITAL SUBMENU"
exit 0
