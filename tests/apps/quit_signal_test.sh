#!/usr/bin/env bash
# SIGTERM and SIGINT end a headless run cleanly: the frame is finished, the report's summary
# line says why, the exit status is 0 and the save opens afterwards.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for sig in TERM INT; do
  "$game" --headless --autoplay --seed 1 --data-dir "$dir" --report jsonl > "$dir/run_$sig.jsonl" 2> "$dir/err_$sig.txt" &
  pid=$!
  # Wait until it plays (the first level has begun), then signal it.
  for _ in $(seq 100); do grep -q level_begin "$dir/run_$sig.jsonl" 2> /dev/null && break; sleep 0.1; done
  kill -s "$sig" "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "SIG$sig: exit status $status"; cat "$dir/err_$sig.txt"; exit 1; }
  python3 - "$dir/run_$sig.jsonl" "SIG$sig" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
last = lines[-1]
assert last["event"] == "summary" and last.get("quit") == sys.argv[2], last
print(sys.argv[2], "ends cleanly:", last)
PY
done
"$game" --dump-prefs --data-dir "$dir" > /dev/null
