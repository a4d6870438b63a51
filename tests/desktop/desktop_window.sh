#!/usr/bin/env bash
# The launcher's desktop entry, installed from the build, under Xvfb: its
# command opens the program in a terminal of at least 80 x 25 in xterm,
# xfce4-terminal, lxterminal and GNOME Terminal, each in turn the system's
# x-terminal-emulator. The program there is a probe that writes down the
# size of the terminal it was given.
set -u
BUILD=${1:?usage: $0 <build-dir>}
BUILD=$(cd "$BUILD" && pwd)
for tool in Xvfb dbus-run-session openbox xterm xfce4-terminal lxterminal gnome-terminal; do
  command -v "$tool" >/dev/null || { echo "FAIL: no $tool (make test installs it)"; exit 1; }
done
T=$(mktemp -d)
PIDS=()
cleanup() {
  local pid
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$T"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$BUILD" --prefix "$T/prefix" >/dev/null || fail "cmake --install"
entry="$T/prefix/share/applications/talmenu.desktop"
[ -f "$entry" ] || fail "no desktop entry installed"
grep -qx 'Terminal=false' "$entry" || fail "the entry leaves the terminal to the desktop"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_line" = "\"$T/prefix/libexec/talvor/talvor-window\" \"$T/prefix/bin/talmenu\"" ] ||
  fail "Exec=$exec_line"
window="$T/prefix/libexec/talvor/talvor-window"
[ -x "$window" ] || fail "talvor-window not installed"

# The size once the window is up: a terminal may start its program before
# it has taken its size, which the programs follow as any resize.
cat > "$T/probe" <<'PROBE'
#!/bin/sh
sleep 1
stty size > "$1.part" && mv "$1.part" "$1"
sleep 1
PROBE
chmod +x "$T/probe"

export HOME=$T/home XDG_RUNTIME_DIR=$T/run XDG_CONFIG_HOME=$T/home/.config
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
. "$(dirname "$0")/../support/x_display.sh"
start_x_display 1600x1200x24

check_terminals() {
  openbox >/dev/null 2>&1 &
  local wm=$! name real size
  sleep 0.5
  for name in xterm xfce4-terminal lxterminal gnome-terminal; do
    real=$(command -v "$name")
    # Debian's alternative for GNOME Terminal is its wrapper.
    [ "$name" = gnome-terminal ] && [ -x /usr/bin/gnome-terminal.wrapper ] && real=/usr/bin/gnome-terminal.wrapper
    mkdir -p "$T/path-$name"
    ln -sf "$real" "$T/path-$name/x-terminal-emulator"
    PATH="$T/path-$name:$PATH" "$window" "$T/probe" "$T/size-$name" >/dev/null 2>&1 &
    for _ in $(seq 1 150); do [ -s "$T/size-$name" ] && break; sleep 0.1; done
    [ -s "$T/size-$name" ] || { kill $wm; fail "$name: the program never ran"; }
    size=$(cat "$T/size-$name")
    echo "$name: $size"
    set -- $size
    if [ "$1" -lt 25 ] || [ "$2" -lt 80 ]; then kill $wm; fail "$name opened the program at $2 x $1"; fi
  done
  kill $wm
}
export -f check_terminals fail
export T window
dbus-run-session -- bash -c check_terminals 2>&1 | grep -v -e '^dbus-daemon' -e 'connection to the bus'
[ "${PIPESTATUS[0]}" = 0 ] || exit 1
echo "ok"
