#!/usr/bin/env python3
"""The game with its assets given only as the asset pack (as a phone's APK or the browser serves
them): a level plays to the same report lines as from the asset folders, a window draws the same
picture (text included: the font ships in the pack), and a damaged pack is one line naming it
and exit status 2."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

game, pack = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
tmp = tempfile.mkdtemp(prefix="hl-pack-")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


# Nothing but the pack: no asset folders in the environment, none beside the working folder.
only_pack = {k: v for k, v in os.environ.items() if k not in ("HL_ASSETS_DIR", "HL_BAKED_DIR")}
packed = os.path.join(tmp, "only.pack")
shutil.copyfile(pack, packed)


def run(args, env, name):
    return subprocess.run([game, "--seed", "5", "--ads", "fill=0", "--data-dir", os.path.join(tmp, name)] + args,
                          capture_output=True, text=True, timeout=300, env=env, cwd=tmp)


def play_lines(stdout):
    lines = [json.loads(l) for l in stdout.splitlines() if l.startswith("{")]
    for l in lines:
        if l["event"] == "summary":
            for k in ("wall_seconds", "speed", "peak_rss_kib", "peak_rss_kib_level_10", "peak_rss_kib_level_100"):
                l.pop(k, None)
    return lines


level = ["--headless", "--autoplay", "--levels", "1", "--report", "jsonl"]
from_pack = run(level + ["--assets", packed], only_pack, "pack")
from_folders = run(level, os.environ, "folders")
check(from_pack.returncode == 0, f"the pack's run: status {from_pack.returncode}: {from_pack.stderr}")
check(from_pack.stderr.strip() == "", f"the pack's run says nothing on stderr: {from_pack.stderr}")
a, b = play_lines(from_pack.stdout), play_lines(from_folders.stdout)
check(any(l["event"] == "level_finish" for l in a), "a level finished from the pack")
check(a == b, "the pack plays as the folders do: first difference " +
      str(next(((x, y) for x, y in zip(a, b) if x != y), (len(a), len(b)))))

if os.environ.get("DISPLAY"):
    shots = {}
    for name, extra, env in (("pack", ["--assets", packed], only_pack), ("folders", [], os.environ)):
        shot = os.path.join(tmp, name + ".png")
        r = run(["--headless", "--frames", "420", "--screenshot", "400:" + shot] + extra, env, "shot-" + name)
        check(r.returncode == 0 and os.path.isfile(shot), f"the {name} window's screenshot: {r.returncode} {r.stderr}")
        shots[name] = open(shot, "rb").read() if os.path.isfile(shot) else b""
    check(shots["pack"] == shots["folders"] and shots["pack"], "the pack's window draws the folders' picture")

damaged = os.path.join(tmp, "damaged.pack")
with open(damaged, "wb") as f:
    f.write(open(pack, "rb").read()[:200])
r = run(level + ["--assets", damaged], only_pack, "damaged")
lines = r.stderr.strip().splitlines()
check(r.returncode == 2, f"a damaged pack is exit status 2, got {r.returncode}")
check(len(lines) == 1 and damaged in lines[0], f"a damaged pack is one line naming it: {r.stderr}")

shutil.rmtree(tmp, ignore_errors=True)
if failures:
    print("FAILED:\n  " + "\n  ".join(failures))
    sys.exit(1)
print("assets from the pack ok")
