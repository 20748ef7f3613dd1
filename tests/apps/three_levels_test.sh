#!/usr/bin/env bash
# Level 1, level 2 and the bonus level after it, then the save holds level 3, an owned skin and
# the coins earned less what the bot spent on the customize screen.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --autoplay --levels 3 --seed 1 --data-dir "$dir" --report jsonl > "$dir/run.jsonl"
python3 - "$dir/run.jsonl" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
assert all("event" in l and "frame" in l for l in lines), "every line has event and frame"
finishes = [l for l in lines if l["event"] == "level_finish"]
assert [(f["level"], f["bonus"]) for f in finishes] == [(1, False), (2, False), (2, True)], finishes
begins = [l for l in lines if l["event"] == "level_begin"]
assert begins[0]["level"] == 1 and begins[0]["bonus"] is False, begins[0]
assert any(b["bonus"] for b in begins), "the bonus level began"
assert lines[-1]["event"] == "summary" and lines[-1]["levels"] == 3, lines[-1]
print("three levels ok:", lines[-1])
bought = sum(1 for l in lines if l["event"] == "skin_unlocked")
open(sys.argv[1] + ".spent", "w").write(str(1500 * bought))
PY
prefs=$("$game" --dump-prefs --data-dir "$dir")
python3 -c 'import json,sys; p=json.loads(sys.argv[1]); spent=int(open(sys.argv[2]).read()); skin=p["CURRENT_SKIN_ID"]; assert p["PLAYER_CURRENT_LEVEL"]==3 and (skin==1 or p.get("PLAYER_SKIN_%d" % skin)==1) and p["PLAYER_COIN"]+spent>=3*150, p; print("prefs ok:", p)' "$prefs" "$dir/run.jsonl.spent"
