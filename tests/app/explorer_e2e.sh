#!/usr/bin/env bash
# The explorer as a user drives it, on a virtual X server: open it on a task, press Up five times with
# the diagram focused, save (Ctrl+S), write the outputs (Ctrl+W) and quit (Ctrl+Q). The saved task's
# Vs is 0.5 knots higher, and the outputs are what a plain run on the saved task writes.
set -euo pipefail
program=$1
fixtures=$2

source "$(dirname "$0")/xvfb.sh"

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
ends_with 0 "Ctrl+Q"

# Every line but 19 is the task as it was.
diff <(sed 19d "$work/design/Humpzone.TSK") <(sed 19d "$fixtures/typical.TSK") >&2 || fail "other lines of the task changed"
cp "$work/design/Humpzone.TSK" "$work/plain/"
"$program" --batch "$work/plain" >/dev/null
cmp "$work/design/Humpzone.SCR" "$work/plain/Humpzone.SCR" || fail "Humpzone.SCR differs from a plain run's"
cmp "$work/design/Humpzone.OUT" "$work/plain/Humpzone.OUT" || fail "Humpzone.OUT differs from a plain run's"
echo "explorer: five steps up, saved, written and quit as a plain run would have it"
