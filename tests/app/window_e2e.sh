#!/usr/bin/env bash
# Runs the installed program as a user would, on a virtual X server: the diagram window and the
# closing prompt appear at their places, ENTER ends the run with status 0, and both files are written.
set -euo pipefail
program=$1
fixtures=$2

work=$(mktemp -d)
xvfb_pid=
run_pid=
cleanup() {
  [ -n "$run_pid" ] && kill "$run_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A free display number, and an X server at 96 dots per inch: 15 twips a pixel.
for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "the X server did not start"

mkdir "$work/run"
cp "$fixtures/typical.TSK" "$work/run/Humpzone.TSK"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
"$program" "$work/run" >"$work/stdout" 2>"$work/stderr" &
run_pid=$!

geometry() {
  xdotool getwindowgeometry "$1" | awk '/Position/ { sub(/ .*/, "", $2); print "at", $2 } /Geometry/ { print "size", $2 }' | paste -sd' '
}

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Humpzone$' | head -1) || fail "no window 'Humpzone'"
# 1185 and 915 twips from the screen's corner; a drawing area of 5370 by 8430 twips.
[ "$(geometry "$window")" = "at 79,61 size 358x562" ] || fail "window $(geometry "$window")"

prompt=$(timeout 20 xdotool search --sync --onlyvisible --name '^PROGRAM BITIM KOMUTU$' | head -1) || fail "no prompt"
# 8000 and 4500 twips from the screen's corner.
[[ "$(geometry "$prompt")" == "at 533,300 "* ]] || fail "prompt $(geometry "$prompt")"

if [ -n "${HUMPZONE_SCREENSHOT:-}" ] && command -v import >/dev/null; then
  import -window root "$HUMPZONE_SCREENSHOT"
fi

xdotool windowfocus --sync "$prompt" key Return
status=0
timeout 20 tail --pid="$run_pid" -f /dev/null || fail "the run did not end after ENTER"
wait "$run_pid" || status=$?
run_pid=
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/stderr")"
cmp "$work/run/Humpzone.SCR" "$fixtures/typical-lang2.SCR" || fail "Humpzone.SCR differs"
cmp "$work/run/Humpzone.OUT" "$fixtures/typical-lang2.OUT" || fail "Humpzone.OUT differs"

# A report that cannot be written once the window is up: the message goes to stderr and into a modal
# error box over the window; ENTER closes it and the run ends with status 1.
mkdir "$work/fail"
cp "$fixtures/typical.TSK" "$work/fail/Humpzone.TSK"
mkdir "$work/fail/Humpzone.OUT"
"$program" "$work/fail" >"$work/stdout" 2>"$work/stderr" &
run_pid=$!
for _ in $(seq 100); do
  [ "$(xdotool search --onlyvisible --name '^Humpzone$' | wc -l)" -ge 2 ] && break
  sleep 0.1
done
[ "$(xdotool search --onlyvisible --name '^Humpzone$' | wc -l)" -ge 2 ] || fail "no error box over the window"
box=
for id in $(xdotool search --onlyvisible --name '^Humpzone$'); do
  [[ "$(geometry "$id")" == *"size 358x562" ]] || box=$id
done
[ -n "$box" ] || fail "no error box apart from the window"
xdotool windowfocus --sync "$box" key Return
timeout 20 tail --pid="$run_pid" -f /dev/null || fail "the run did not end after the error box"
status=0
wait "$run_pid" || status=$?
run_pid=
[ "$status" -eq 1 ] || fail "exit status $status after a failed report"
grep -q "^humpzone: cannot replace .*Humpzone.OUT" "$work/stderr" || fail "stderr: $(cat "$work/stderr")"
echo "window, prompt, ENTER and the error box: as expected"
