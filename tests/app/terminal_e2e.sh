#!/usr/bin/env bash
# Runs the installed program where no window can be shown: it runs every stage, shows the closing
# prompt on the terminal and ends at end of input, never stopping in the window toolkit.
set -euo pipefail
program=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expected_prompt=$'PROGRAM BITIM KOMUTU\nPROGRAMI BITIRMEK ICIN \'ENTER\' TUSUNA BASIN'
# No display at all; a display that cannot be reached; a platform named by the user that cannot start.
for setting in "DISPLAY= WAYLAND_DISPLAY=" "DISPLAY=:139 WAYLAND_DISPLAY=" "DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=xcb"; do
  rm -rf "$work/run" && mkdir "$work/run"
  cp "$fixtures/typical.TSK" "$work/run/Humpzone.TSK"
  status=0
  env -u QT_QPA_PLATFORM $setting timeout 30 "$program" "$work/run" </dev/null >"$work/stdout" 2>"$work/stderr" || status=$?
  [ "$status" -eq 0 ] || fail "$setting: exit status $status: $(cat "$work/stderr")"
  [ "$(cat "$work/stdout")" = "$expected_prompt" ] || fail "$setting: prompt $(cat "$work/stdout")"
  cmp -s "$work/run/Humpzone.SCR" "$fixtures/typical-lang2.SCR" || fail "$setting: Humpzone.SCR differs"
  cmp -s "$work/run/Humpzone.OUT" "$fixtures/typical-lang2.OUT" || fail "$setting: Humpzone.OUT differs"
done

# A wrong command line is a usage error.
status=0
env DISPLAY= "$program" one two >/dev/null 2>"$work/stderr" || status=$?
[ "$status" -eq 2 ] || fail "usage error: exit status $status"
grep -q '^humpzone: unexpected argument "two"' "$work/stderr" || fail "usage error: $(cat "$work/stderr")"
echo "without a display: as expected"
