# Shared helpers of the end-to-end tests: a private tmux server with an
# 80 x 25 window, polling for screen text, and cleanup at exit.
set -u
# The screens are compared as UTF-8 text, whatever the caller's locale is.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
# Nothing of the terminal the tests were started in.
unset VTE_VERSION TALVOR_SCREEN_READER
BIN=${1:?usage: $0 <bin-dir>}
BIN=$(cd "$BIN" && pwd)
SOCK_BASE="talvor-e2e-$$-$RANDOM"
SOCK=$SOCK_BASE
RUNS=0
WORK=$(mktemp -d)
trap 'tmux -L "$SOCK" kill-server 2>/dev/null; rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*" >&2; echo "--- screen ---" >&2; screen >&2; exit 1; }

# Starts a command in the 80 x 25 window, in the work directory.
start() {
  tmux -u -L "$SOCK" -f /dev/null new-session -d -x 80 -y 25 -s e2e \
    "cd '$WORK' && $*; echo \"EXIT=\$?\" > '$WORK/exit'; sleep 60"
  tmux -L "$SOCK" set -s escape-time 0 >/dev/null
}

# Ends the running program with its tmux server. The next start gets a
# server of its own on a new socket: a client that reaches a server still
# shutting down fails to start.
stop() {
  tmux -L "$SOCK" kill-server 2>/dev/null
  RUNS=$((RUNS + 1))
  SOCK="$SOCK_BASE-$RUNS"
  rm -f "$WORK/exit"
}

# Starts the calculator (the command $1, by default $BIN/talvor) in the
# work directory and passes its title screen to the MAIN MENU.
start_calculator() {
  local command=${1:-"'$BIN/talvor'"}
  start "$command"
  wait_for "Any other key to continue"
  type_keys Space
  wait_for "MAIN  MENU"
}

screen() { tmux -L "$SOCK" capture-pane -p -t e2e 2>/dev/null; }
keys() { tmux -L "$SOCK" send-keys -t e2e "$@"; }
# One key at a time, as a person types: keys that arrive together count as
# typed at once, which some screens treat differently.
type_keys() {
  local k
  for k in "$@"; do keys "$k"; sleep 0.03; settled >/dev/null; done
}

# Waits up to 10 s for a text to appear on the screen.
wait_for() {
  local text=$1 i
  for i in $(seq 1 200); do
    screen | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  fail "did not see: $text"
}

# Waits up to 10 s for a text to leave the screen.
wait_gone() {
  local text=$1 i
  for i in $(seq 1 200); do
    screen | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  fail "still seeing: $text"
}

# The screen once it has stopped changing (two captures 50 ms apart agree),
# so that a row is never read while the program is still drawing it.
# With -e, the colour and attribute escapes too.
settled() {
  local a b i
  a=$(tmux -L "$SOCK" capture-pane -p "$@" -t e2e 2>/dev/null)
  for i in $(seq 1 60); do
    sleep 0.05
    b=$(tmux -L "$SOCK" capture-pane -p "$@" -t e2e 2>/dev/null)
    [ "$a" = "$b" ] && break
    a=$b
  done
  printf '%s\n' "$b"
}

# Row N (1-based) of the settled screen with its colour and attribute escapes.
row_escapes() { settled -e | sed -n "${1}p"; }

# Row N (1-based) of the settled screen.
row() { settled | sed -n "${1}p"; }

# A number rounded half up to $2 decimals, as the tutor shows it; $3 is the
# guard added below half a unit against binary noise (default 1e-6).
round() {
  awk -v x="$1" -v d="$2" -v g="${3:-1e-6}" 'BEGIN { s = 10 ^ d; printf "%.*f", d, int(x * s + 0.5 + g) / s }'
}

# Waits for the program to end and checks its exit code.
wait_exit() {
  local want=$1 i
  for i in $(seq 1 200); do
    if [ -f "$WORK/exit" ]; then
      grep -qx "EXIT=$want" "$WORK/exit" || fail "exit code $(cat "$WORK/exit"), wanted $want"
      return 0
    fi
    sleep 0.05
  done
  fail "the program did not end"
}
