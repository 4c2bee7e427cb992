#!/usr/bin/env bash
# A whole run without a window, side by side with the floor program (bench/floor/floor.c, which
# does the same I/O and nothing else), as processes. Wall time: hyperfine in rounds that alternate
# the two commands, the median of each; peak memory: /usr/bin/time.
# Usage: bench/whole-run.sh [BUILD] [ROUNDS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rounds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/floor" "$work/run"
cp "$here/../examples/Humpzone.TSK" "$work/floor/"
cp "$here/../examples/Humpzone.TSK" "$work/run/"
cc -O2 -o "$work/floor-program" "$here/floor/floor.c"
"$build/bin/humpzone" --batch "$work/run" >/dev/null
cp "$work/run/Humpzone.SCR" "$work/script" && cp "$work/run/Humpzone.OUT" "$work/report"

floor="$work/floor-program $work/floor $work/script $work/report"
program="$build/bin/humpzone --batch $work/run"
for round in $(seq "$rounds"); do
  hyperfine -N --warmup 20 --runs 200 --export-json "$work/round$round.json" -n floor "$floor" -n humpzone "$program" \
    >/dev/null 2>&1
done
/usr/bin/python3 - "$work" "$rounds" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
times = {"floor": [], "humpzone": []}
for r in range(1, rounds + 1):
    for result in json.load(open(f"{work}/round{r}.json"))["results"]:
        times[result["command"]].extend(result["times"])
floor = statistics.median(times["floor"]) * 1000
program = statistics.median(times["humpzone"]) * 1000
print(f"median wall time: floor {floor:.2f} ms, humpzone --batch {program:.2f} ms, ratio {program / floor:.2f}")
PY
for command in "$floor" "$program"; do
  name=$([ "$command" = "$floor" ] && echo floor || echo "humpzone --batch")
  /usr/bin/time -f "peak memory: $name %M KB" $command >/dev/null
done
