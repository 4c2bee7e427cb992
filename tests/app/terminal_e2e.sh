#!/usr/bin/env bash
# Runs the installed program where no window can be shown: it runs every stage, prints its verdict,
# shows the closing prompt on the terminal and ends at end of input, never stopping in the window toolkit.
set -euo pipefail
program=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# A display that no X server serves here.
n=139
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
unreachable=":$n"

verdict='Example cargo ship: Vs 15.00 kn, V/L^0.5 0.828, Fn 0.246: in the hollow between hump 5 (up to 13.42 kn) and hump 6 (from 15.52 kn), 1.58 kn above the one and 0.52 kn below the other.'
expected_prompt=$'PROGRAM BITIM KOMUTU\nPROGRAMI BITIRMEK ICIN \'ENTER\' TUSUNA BASIN'
# No display at all; a display that cannot be reached; a platform named by the user that cannot start.
for setting in "DISPLAY= WAYLAND_DISPLAY=" "DISPLAY=$unreachable WAYLAND_DISPLAY=" "DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=xcb"; do
  rm -rf "$work/run" && mkdir "$work/run"
  cp "$fixtures/typical.TSK" "$work/run/Humpzone.TSK"
  status=0
  env -u QT_QPA_PLATFORM $setting timeout 30 "$program" "$work/run" </dev/null >"$work/stdout" 2>"$work/stderr" || status=$?
  [ "$status" -eq 0 ] || fail "$setting: exit status $status: $(cat "$work/stderr")"
  [ "$(cat "$work/stdout")" = "$verdict"$'\n'"$expected_prompt" ] || fail "$setting: stdout $(cat "$work/stdout")"
  cmp -s "$work/run/Humpzone.SCR" "$fixtures/typical-lang2.SCR" || fail "$setting: Humpzone.SCR differs"
  cmp -s "$work/run/Humpzone.OUT" "$fixtures/typical-lang2.OUT" || fail "$setting: Humpzone.OUT differs"
done
# A display that is named but cannot be opened is said in one line before the run goes on.
env -u QT_QPA_PLATFORM DISPLAY=$unreachable WAYLAND_DISPLAY= "$program" "$work/run" </dev/null >/dev/null 2>"$work/stderr"
[ "$(wc -l <"$work/stderr")" -eq 1 ] && grep -q "^humpzone: cannot open the display $unreachable (.*); going on without a window$" "$work/stderr" \
  || fail "unreachable display: $(cat "$work/stderr")"

# --batch never waits, even with input waiting, and writes the same bytes.
rm -rf "$work/run" && mkdir "$work/run"
cp "$fixtures/typical.TSK" "$work/run/Humpzone.TSK"
status=0
env -u QT_QPA_PLATFORM DISPLAY=$unreachable timeout 30 "$program" --batch "$work/run" </dev/zero >"$work/stdout" 2>"$work/stderr" || status=$?
[ "$status" -eq 0 ] || fail "--batch: exit status $status: $(cat "$work/stderr")"
[ "$(cat "$work/stdout")" = "$verdict" ] || fail "--batch: stdout $(cat "$work/stdout")"
cmp -s "$work/run/Humpzone.OUT" "$fixtures/typical-lang2.OUT" || fail "--batch: Humpzone.OUT differs"

# A file size limit (a full disk) and a reader of stdout that went away are failures the run reports
# itself; no signal ends it halfway, and the earlier pair and the folder stay as they were.
rm -rf "$work/limit" && mkdir "$work/limit"
cp "$fixtures/typical.TSK" "$work/limit/Humpzone.TSK"
printf 'earlier\r\n' >"$work/limit/Humpzone.SCR"
printf 'earlier\r\n' >"$work/limit/Humpzone.OUT"
status=0
(ulimit -f 8; exec "$program" --batch "$work/limit") >/dev/null 2>"$work/stderr" || status=$?
[ "$status" -eq 1 ] || fail "file size limit: exit status $status"
grep -q "^humpzone: cannot write .*Humpzone.SCR: File too large" "$work/stderr" || fail "file size limit: $(cat "$work/stderr")"
[ "$(ls "$work/limit" | tr '\n' ' ')" = "Humpzone.OUT Humpzone.SCR Humpzone.TSK " ] || fail "file size limit left $(ls "$work/limit")"
[ "$(cat "$work/limit/Humpzone.SCR")" = $'earlier\r' ] || fail "file size limit: the earlier script changed"
/usr/bin/python3 - "$program" "$work/run" "$work/stderr" <<'PY' || fail "closed stdout: $(cat "$work/stderr")"
import os, subprocess, sys
program, run, stderr = sys.argv[1:]
read_end, write_end = os.pipe()
os.close(read_end)  # whoever read the verdict is gone
with open(stderr, "w") as err:
    status = subprocess.call([program, "--batch", run], stdout=write_end, stderr=err)
sys.exit(0 if status == 1 and "cannot write to standard output: Broken pipe" in open(stderr).read() else 1)
PY

# The program itself links no part of the window toolkit; a run that needs neither a window nor a
# picture never loads the window module, while one that does says which module it could not load.
if ldd "$program" | grep -qi 'libQt'; then fail "the program links Qt: $(ldd "$program" | grep -i qt)"; fi
missing="$work/no-such-module.so"
HUMPZONE_GUI_MODULE=$missing "$program" --batch "$work/run" >/dev/null 2>"$work/stderr" || fail "--batch needed the module: $(cat "$work/stderr")"
HUMPZONE_GUI_MODULE=$missing "$program" --json "$work/run" >/dev/null 2>"$work/stderr" || fail "--json needed the module"
HUMPZONE_GUI_MODULE=$missing "$program" --version >/dev/null || fail "--version needed the module"
HUMPZONE_GUI_MODULE=$missing env -u QT_QPA_PLATFORM DISPLAY= WAYLAND_DISPLAY= "$program" "$work/run" </dev/null >/dev/null 2>&1 \
  || fail "a run without a display needed the module"
printf 'name,Lwl,Cp,Vs\r\n"Example cargo ship",100,0.6,15\r\n' >"$work/hulls.csv"
HUMPZONE_GUI_MODULE=$missing DISPLAY=$unreachable "$program" --csv "$work/hulls.csv" >"$work/stdout" 2>"$work/stderr" \
  || fail "--csv needed the module: $(cat "$work/stderr")"
HUMPZONE_GUI_MODULE=$missing DISPLAY=$unreachable "$program" --csv - <"$work/hulls.csv" >"$work/stdin-stdout" \
  || fail "--csv - needed the module"
cmp -s "$work/stdout" "$work/stdin-stdout" || fail "--csv - differs from --csv FILE"
grep -q '^Example cargo ship,100,0.6,15,0.8281304245105358,' "$work/stdout" || fail "--csv: $(cat "$work/stdout")"
HUMPZONE_GUI_MODULE=$missing DISPLAY=$unreachable "$program" --cp-window --batch "$work/run" >"$work/stdout" 2>"$work/stderr" \
  || fail "--cp-window --batch needed the module: $(cat "$work/stderr")"
[ "$(wc -l <"$work/stdout")" -eq 3 ] || fail "--cp-window --batch: $(cat "$work/stdout")"
# A window or a picture asked for without the module: the run says which module it could not load and
# ends with status 1.
for run in "--batch --export $work/d.png $work/run" "$work/run"; do
  status=0
  HUMPZONE_GUI_MODULE=$missing DISPLAY=$unreachable "$program" $run </dev/null >"$work/stdout" 2>"$work/stderr" || status=$?
  [ "$status" -eq 1 ] || fail "$run without its module: exit status $status"
  grep -q "^humpzone: cannot load the window module $missing: cannot open shared object file" "$work/stderr" \
    || fail "$run without its module: $(cat "$work/stderr")"
done

# A wrong command line is a usage error: one line, the short usage, status 2, nothing read.
status=0
env DISPLAY= "$program" one two >/dev/null 2>"$work/stderr" || status=$?
[ "$status" -eq 2 ] || fail "usage error: exit status $status"
[ "$(wc -l <"$work/stderr")" -eq 2 ] || fail "usage error: $(cat "$work/stderr")"
grep -q '^humpzone: several PATHs run only with --batch' "$work/stderr" || fail "usage error: $(cat "$work/stderr")"
echo "without a display: as expected"
