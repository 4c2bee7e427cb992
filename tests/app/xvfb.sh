# Sourced by the end-to-end tests that run the program on a virtual X server. It makes a work folder,
# starts the server and exports its DISPLAY; on exit it ends the program under test (run_pid) and
# the server, and removes the work folder. fail shows the program's stderr; wait_for polls a
# condition every 50 ms for up to 20 s, never a fixed sleep.
work=$(mktemp -d)
xvfb_pid=
run_pid=
cleanup() {
  if [ -n "$run_pid" ]; then kill "$run_pid" 2>/dev/null || true; wait "$run_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for f in stdout stderr; do [ -s "$work/$f" ] && { echo "--- $f:" >&2; cat "$work/$f" >&2; }; done
  exit 1
}
wait_for() {
  for _ in $(seq 400); do "$@" && return 0; sleep 0.05; done
  return 1
}

# The server picks a free display itself and writes its number when it takes clients; 96 dots per inch
# make 15 twips a pixel. Without -noreset it resets whenever its last client leaves, and a program
# started in that moment cannot connect: the second run of a test would then find no display now and
# then.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
has_display() { [ -s "$work/display" ]; }
wait_for has_display || fail "the X server did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Waits until the program under test has ended and checks its exit status: ends_with STATUS WHAT.
ends_with() {
  timeout 20 tail --pid="$run_pid" -f /dev/null || fail "the run did not end after $2"
  local status=0
  wait "$run_pid" || status=$?
  run_pid=
  [ "$status" -eq "$1" ] || fail "exit status $status after $2"
}
