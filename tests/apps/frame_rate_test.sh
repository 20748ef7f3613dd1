#!/usr/bin/env bash
# The game's rules run on a fixed step: every road plays the same at 30, 60 and 120 frames a
# second (same verdict, game seconds within 0.1 s).
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for fps in 30 60 120; do "$game" --validate-levels --fps "$fps" > "$dir/$fps.txt" & done
status=0
wait || status=1
python3 - "$dir" <<'PY'
import re, sys
# road length groups <common verdict> seconds <bonus verdict> seconds
row = re.compile(r"^(\d+)\s+([\d.]+)\s+(\d+)\s+(.+?\))\s+([\d.]+)\s+(.+?\))\s+([\d.]+)\s*$")
def table(fps):
    lines = open(f"{sys.argv[1]}/{fps}.txt").read().splitlines()
    rows = [row.match(l) for l in lines[1:-1]]
    assert rows and all(rows), (fps, lines)
    return lines[-1], [m.groups() for m in rows]
base_total, base = table(60)
for fps in (30, 120):
    total, rows = table(fps)
    assert total == base_total and len(rows) == len(base), (fps, total, base_total)
    for a, b in zip(base, rows):
        assert (a[0], a[1], a[2], a[3], a[5]) == (b[0], b[1], b[2], b[3], b[5]), (fps, a, b)
        assert abs(float(a[4]) - float(b[4])) <= 0.1 + 1e-9 and abs(float(a[6]) - float(b[6])) <= 0.1 + 1e-9, (fps, a, b)
print("same roads at 30, 60 and 120 fps:", base_total)
PY
exit $status
