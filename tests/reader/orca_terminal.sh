#!/usr/bin/env bash
# A real screen reader: Orca under Xvfb, with the tutor in xfce4-terminal (a
# VTE terminal: xterm gives Orca nothing to read). With --screen-reader, the
# terminal's cursor stands at the highlighted menu item, so after Down Orca
# says the newly highlighted item (the line at the cursor), and after the
# next Down the next one.
#
# TALVOR_ORCA_OPTION= runs the tutor without the option, to see the test fail
# (Orca then reads the line where the hidden cursor was left).
#
# Orca refuses to start while another orca of the same user runs: the whole
# run holds /tmp/talvor-orca.lock (ctest's RESOURCE_LOCK orca keeps our own
# tests apart; the lock keeps other users of this machine's Orca apart). Only
# the processes started here are ended, by their process ids.
set -u
BIN=${1:?usage: $0 <bin-dir>}
BIN=$(cd "$BIN" && pwd)
if [ "${2:-}" != locked ]; then
  exec flock /tmp/talvor-orca.lock bash "$0" "$BIN" locked
fi

for tool in Xvfb dbus-run-session orca openbox xfce4-terminal xdotool espeak-ng; do
  command -v "$tool" >/dev/null || { echo "FAIL: no $tool (make test installs it)"; exit 1; }
done

T=$(mktemp -d)
PIDS=()
cleanup() {
  local pid file
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  # The speech-dispatcher that Orca had started, by the pid file it left.
  for file in "$T"/run/speech-dispatcher/pid/*.pid; do
    [ -f "$file" ] && kill "$(cat "$file")" 2>/dev/null
  done
  sleep 0.2
  for pid in "${PIDS[@]}"; do kill -9 "$pid" 2>/dev/null; done
  rm -rf "$T"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  echo "--- what Orca said ---" >&2
  grep -a "SPEECH OUTPUT" "$T/orca.log" >&2 2>/dev/null
  exit 1
}

# A home of its own: speech-dispatcher's output goes nowhere (no sound
# card), through one generic module, so that Orca never waits on audio.
export HOME=$T/home XDG_RUNTIME_DIR=$T/run XDG_CONFIG_HOME=$T/home/.config
mkdir -p "$HOME/.config/speech-dispatcher/modules" "$XDG_RUNTIME_DIR" "$T/orca"
chmod 700 "$XDG_RUNTIME_DIR"
echo "default_driver=null" > "$HOME/.libao"
cat > "$HOME/.config/speech-dispatcher/speechd.conf" <<CONF
AudioOutputMethod "libao"
AddModule "generic" "sd_generic" "generic.conf"
DefaultModule generic
CONF
cat > "$HOME/.config/speech-dispatcher/modules/generic.conf" <<'CONF'
GenericExecuteSynth "printf %s \'$DATA\' > /dev/null; espeak-ng -w /dev/null \'$DATA\'"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "en"
CONF
# Orca writes its debug log in blocks: reopened line-buffered, each
# utterance is there at once.
cat > "$T/orca/orca-customizations.py" <<'PY'
import orca.debug
if orca.debug.debugFile is not None:
    orca.debug.debugFile = open(orca.debug.debugFile.name, "a", buffering=1)
PY

# An X display of our own (its number chosen by the server).
. "$(dirname "$0")/../support/x_display.sh"
start_x_display 1280x1024x24

# Said since the mark $1 (a line count of the log): the SPEECH OUTPUT texts.
said_since() { tail -n +"$(( $1 + 1 ))" "$T/orca.log" | grep -a "SPEECH OUTPUT" | sed "s/.*SPEECH OUTPUT: '//; s/'{.*}\$//; s/'\$//"; }
mark() { wc -l < "$T/orca.log"; }
# Waits up to 20 s for Orca to say something with the text $2 since mark $1.
wait_said() {
  local i
  for i in $(seq 1 200); do
    said_since "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  return 1
}
# Once Orca has said something since mark $1 (waiting up to 20 s) and has
# then been quiet for a second: the last thing it said.
last_said() {
  local before now i
  for i in $(seq 1 200); do
    [ -n "$(said_since "$1")" ] && break
    sleep 0.1
  done
  before=$(mark)
  for i in $(seq 1 50); do
    sleep 1
    now=$(mark)
    [ "$now" = "$before" ] && break
    before=$now
  done
  said_since "$1" | tail -1
}

inner() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  PIDS+=($!)
  sleep 0.3
  /usr/libexec/at-spi2-registryd --use-gnome-session=false >/dev/null 2>&1 &
  PIDS+=($!)
  openbox >/dev/null 2>&1 &
  PIDS+=($!)
  sleep 0.5
  orca -u "$T/orca" --debug-file "$T/orca.log" >/dev/null 2>&1 &
  PIDS+=($!)
  for _ in $(seq 1 150); do
    grep -aq "SPEECH OUTPUT: 'Screen reader on.'" "$T/orca.log" 2>/dev/null && break
    sleep 0.1
  done
  grep -aq "SPEECH OUTPUT: 'Screen reader on.'" "$T/orca.log" 2>/dev/null || fail "Orca did not start"

  local start
  start=$(mark)
  xfce4-terminal --disable-server --geometry 80x25 --hide-menubar --hide-toolbar --hide-scrollbar \
    -x "$BIN/talquiz" ${TALVOR_ORCA_OPTION---screen-reader} >/dev/null 2>&1 &
  PIDS+=($!)
  # The terminal's window has the focus once Orca names its frame; the
  # tutor's first screen may be read then or not, depending on which came
  # first. Then quiet, and the menu waits for its key.
  wait_said "$start" "frame" || fail "Orca never saw the terminal's window"
  last_said "$start" >/dev/null
  sleep 1

  local at said
  at=$(mark)
  xdotool key Down
  said=$(last_said "$at")
  echo "after Down Orca said: $said"
  printf '%s\n' "$said" | grep -qF "VALUATION" || fail "after Down Orca said '$said', not the item VALUATION"
  printf '%s\n' "$said" | grep -qF "THE TIME VALUE OF MONEY" && fail "after Down Orca read the whole menu: '$said'"
  at=$(mark)
  xdotool key Down
  said=$(last_said "$at")
  echo "after the second Down Orca said: $said"
  printf '%s\n' "$said" | grep -qF "ANALYSIS OF FINANCIAL STATEMENTS" ||
    fail "after the second Down Orca said '$said', not ANALYSIS OF FINANCIAL STATEMENTS"
  printf '%s\n' "$said" | grep -qF "VALUATION" && fail "after the second Down Orca said '$said'"
  echo "ok"
}

export -f inner said_since mark wait_said last_said fail
export T BIN
if [ "${TALVOR_ORCA_DEBUG:-}" = 1 ]; then set -x; fi
dbus-run-session -- bash -c 'PIDS=(); trap "for p in \"\${PIDS[@]}\"; do kill \$p 2>/dev/null; done" EXIT; inner'
