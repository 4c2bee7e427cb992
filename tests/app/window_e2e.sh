#!/usr/bin/env bash
# Runs the installed program as a user would, on a virtual X server: the diagram window and the
# closing prompt appear at their places, ENTER ends the run with status 0, and both files are written.
set -euo pipefail
program=$1
fixtures=$2

source "$(dirname "$0")/xvfb.sh"

geometry() {
  xdotool getwindowgeometry "$1" | awk '/Position/ { sub(/ .*/, "", $2); print "at", $2 } /Geometry/ { print "size", $2 }' | paste -sd' '
}
# The program found no display if it prompts on the terminal: that is a failure of this test.
still_on_x() {
  ! grep -q "PROGRAM BITIM KOMUTU" "$work/stdout" && ! grep -q "cannot open the display" "$work/stderr"
}
find_window() {
  still_on_x || fail "the program went on at the terminal"
  xdotool search --onlyvisible --name "$1" >"$work/found" 2>/dev/null && [ -s "$work/found" ]
}

mkdir "$work/run"
cp "$fixtures/typical.TSK" "$work/run/Humpzone.TSK"
"$program" "$work/run" </dev/null >"$work/stdout" 2>"$work/stderr" &
run_pid=$!

wait_for find_window '^Humpzone$' || fail "no window 'Humpzone'"
window=$(head -1 "$work/found")
# 1185 and 915 twips from the screen's corner; a drawing area of 5370 by 8430 twips.
[ "$(geometry "$window")" = "at 79,61 size 358x562" ] || fail "window $(geometry "$window")"

wait_for find_window '^PROGRAM BITIM KOMUTU$' || fail "no prompt"
prompt=$(head -1 "$work/found")
# 8000 and 4500 twips from the screen's corner.
[[ "$(geometry "$prompt")" == "at 533,300 "* ]] || fail "prompt $(geometry "$prompt")"

if [ -n "${HUMPZONE_SCREENSHOT:-}" ] && command -v import >/dev/null; then
  import -window root "$HUMPZONE_SCREENSHOT"
fi

xdotool windowfocus --sync "$prompt" key Return
ends_with 0 "ENTER"
cmp "$work/run/Humpzone.SCR" "$fixtures/typical-lang2.SCR" || fail "Humpzone.SCR differs"
cmp "$work/run/Humpzone.OUT" "$fixtures/typical-lang2.OUT" || fail "Humpzone.OUT differs"
grep -q "^Example cargo ship: Vs 15.00 kn" "$work/stdout" || fail "no verdict on stdout"

# A report that cannot be written once the window is up: the message goes to stderr and into a modal
# error box over the window; ENTER closes it and the run ends with status 1.
mkdir "$work/fail"
cp "$fixtures/typical.TSK" "$work/fail/Humpzone.TSK"
mkdir "$work/fail/Humpzone.OUT"
"$program" "$work/fail" </dev/null >"$work/stdout" 2>"$work/stderr" &
run_pid=$!
error_box() {
  find_window '^Humpzone$' || return 1
  for id in $(cat "$work/found"); do
    [[ "$(geometry "$id")" == *"size 358x562" ]] || { echo "$id" >"$work/box"; return 0; }
  done
  return 1
}
wait_for error_box || fail "no error box apart from the window"
xdotool windowfocus --sync "$(cat "$work/box")" key Return
ends_with 1 "the error box over the window"
grep -q "^humpzone: cannot replace .*Humpzone.OUT" "$work/stderr" || fail "stderr: $(cat "$work/stderr")"

# A task file that is missing: the error box comes up on its own, with no window behind it.
mkdir "$work/missing"
"$program" "$work/missing" </dev/null >"$work/stdout" 2>"$work/stderr" &
run_pid=$!
wait_for find_window '^Humpzone$' || fail "no error box for a missing task file"
xdotool windowfocus --sync "$(head -1 "$work/found")" key Return
ends_with 1 "the error box for a missing task file"
echo "window, prompt, ENTER and the error boxes: as expected"
