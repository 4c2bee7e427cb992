#!/usr/bin/env bash
# The explorer as a user drives it, on a virtual X server: open it on a task, press Up five times with
# the diagram focused, save (Ctrl+S), write the outputs (Ctrl+W) and quit (Ctrl+Q). The saved task's
# Vs is 0.5 knots higher, and the outputs are what a plain run on the saved task writes.
set -euo pipefail
program=$1
fixtures=$2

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
  [ -s "$work/stderr" ] && cat "$work/stderr" >&2
  exit 1
}
wait_for() {
  for _ in $(seq 400); do "$@" && return 0; sleep 0.05; done
  return 1
}

# The server writes its display number when it takes clients; -noreset keeps it from resetting, and
# refusing clients for a moment, when the last one leaves.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
has_display() { [ -s "$work/display" ]; }
wait_for has_display || fail "the X server did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

mkdir "$work/design" "$work/plain"
cp "$fixtures/typical.TSK" "$work/design/Humpzone.TSK"
"$program" --explore "$work/design" </dev/null >"$work/stdout" 2>"$work/stderr" &
run_pid=$!

find_window() { xdotool search --onlyvisible --name '^Humpzone explorer' >"$work/found" 2>/dev/null && [ -s "$work/found" ]; }
wait_for find_window || fail "no explorer window"
window=$(head -1 "$work/found")
xdotool windowfocus --sync "$window"
xdotool key Up Up Up Up Up
xdotool key ctrl+s
saved() { grep -q '^100, 0.6, 15.5' "$work/design/Humpzone.TSK"; }
wait_for saved || fail "the task was not saved with Vs 15.5: $(sed -n 19p "$work/design/Humpzone.TSK")"
xdotool key ctrl+w
written() { [ -s "$work/design/Humpzone.OUT" ] && [ -s "$work/design/Humpzone.SCR" ]; }
wait_for written || fail "the outputs were not written"
xdotool key ctrl+q
timeout 20 tail --pid="$run_pid" -f /dev/null || fail "the explorer did not end after Ctrl+Q"
status=0
wait "$run_pid" || status=$?
run_pid=
[ "$status" -eq 0 ] || fail "exit status $status"

# Every line but 19 is the task as it was.
diff <(sed 19d "$work/design/Humpzone.TSK") <(sed 19d "$fixtures/typical.TSK") >&2 || fail "other lines of the task changed"
cp "$work/design/Humpzone.TSK" "$work/plain/"
"$program" --batch "$work/plain" >/dev/null
cmp "$work/design/Humpzone.SCR" "$work/plain/Humpzone.SCR" || fail "Humpzone.SCR differs from a plain run's"
cmp "$work/design/Humpzone.OUT" "$work/plain/Humpzone.OUT" || fail "Humpzone.OUT differs from a plain run's"
echo "explorer: five steps up, saved, written and quit as a plain run would have it"
