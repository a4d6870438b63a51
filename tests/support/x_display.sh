# An X display of a test's own, its number chosen by the server (Xvfb
# -displayfd), so that tests under X never meet on one display.
# Needs the caller's scratch folder $T, its PIDS array of processes to end and
# its fail function. Usage: start_x_display WIDTHxHEIGHTxDEPTH; sets DISPLAY.
start_x_display() {
  exec 5>"$T/display"
  Xvfb -displayfd 5 -screen 0 "$1" -nolisten tcp >/dev/null 2>&1 &
  PIDS+=($!)
  exec 5>&-
  for _ in $(seq 1 100); do [ -s "$T/display" ] && break; sleep 0.1; done
  [ -s "$T/display" ] || fail "Xvfb did not start"
  export DISPLAY=:$(head -1 "$T/display")
}
