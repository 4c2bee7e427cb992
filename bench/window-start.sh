#!/usr/bin/env bash
# How long a plain run takes from its start to its window on the screen, under Xvfb: the median of
# RUNS starts, each timed until xdotool first finds the window mapped (polled every 2 ms); every run
# is then ended at its prompt with ENTER. Usage: bench/window-start.sh PROGRAM [RUNS]
set -euo pipefail
program=$(realpath "$1")
runs=${2:-20}
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; } || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
cp "$(dirname "$0")/../examples/Humpzone.TSK" "$work/"
/usr/bin/python3 - "$program" "$work" "$runs" <<'PY'
import statistics, subprocess, sys, time
program, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
times = []
for _ in range(runs):
    start = time.monotonic()
    run = subprocess.Popen([program, work], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Humpzone$"],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        time.sleep(0.002)
    times.append((time.monotonic() - start) * 1000)
    # The prompt comes up over the window; ENTER ends the run.
    while True:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^PROGRAM BITIM KOMUTU$"],
                               capture_output=True, text=True)
        if found.returncode == 0 and found.stdout.strip():
            break
        time.sleep(0.01)
    subprocess.run(["xdotool", "windowfocus", "--sync", found.stdout.split()[0]])
    subprocess.run(["xdotool", "key", "Return"])
    run.wait(timeout=20)
print(f"start to mapped window: median {statistics.median(times):.0f} ms over {runs} runs "
      f"(min {min(times):.0f}, max {max(times):.0f})")
PY
