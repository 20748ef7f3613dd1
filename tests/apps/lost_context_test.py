#!/usr/bin/env python3
"""A lost GL context survived: mid-level, the context is taken away with every GPU object in it
and made anew (as a phone does to a game in the background); the frame drawn then, and the one
after, are the same pictures as those of an unbroken run of the same seed."""
import json
import os
import subprocess
import sys
import tempfile

game = sys.argv[1]
if not os.environ.get("DISPLAY"):
    print("no display: skipped")
    sys.exit(77)
tmp = tempfile.mkdtemp(prefix="hl-context-")
failures = []
LOST_AT = 800  # the bot drives level 1 from frame 372 to about 1350 on this seed


def check(ok, what):
    if not ok:
        failures.append(what)


def run(name, extra):
    shots = [os.path.join(tmp, f"{name}-{f}.png") for f in (LOST_AT, LOST_AT + 1)]
    args = [game, "--headless", "--autoplay", "--seed", "5", "--ads", "fill=0", "--frames", str(LOST_AT + 5),
            "--data-dir", os.path.join(tmp, name), "--report", "jsonl"]
    for frame, shot in zip((LOST_AT, LOST_AT + 1), shots):
        args += ["--screenshot", f"{frame}:{shot}"]
    r = subprocess.run(args + extra, capture_output=True, text=True, timeout=300)
    check(r.returncode == 0, f"the {name} run: status {r.returncode}: {r.stderr}")
    lines = [json.loads(l) for l in r.stdout.splitlines() if l.startswith("{")]
    pictures = [open(s, "rb").read() if os.path.isfile(s) else b"" for s in shots]
    return lines, pictures


_, unbroken = run("unbroken", [])
lines, rebuilt = run("lost", ["--lose-gl-context", str(LOST_AT)])
states = [l["state"] for l in lines if l["event"] == "graphics"]
check(states == ["lost", "restored"], f"the context was lost once and restored: {states}")
check(any(l["event"] == "game_start" for l in lines) and not any(l["event"] == "level_finish" for l in lines),
      "the context went mid-level")
check(all(unbroken) and all(rebuilt), "every screenshot was written")
check(rebuilt[0] == unbroken[0], "the frame drawn on the new context is the unbroken run's")
check(rebuilt[1] == unbroken[1], "the frame after it is the unbroken run's")

if failures:
    print("FAILED:\n  " + "\n  ".join(failures) + f"\n  (pictures in {tmp})")
    sys.exit(1)
print("lost GL context ok: frames", LOST_AT, "and", LOST_AT + 1, "drawn as in an unbroken run")
