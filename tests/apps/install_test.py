#!/usr/bin/env python3
"""The desktop install: `cmake --install` puts the stripped game in bin/, its asset pack in
share/hazard-lane/, a menu entry and its icon where a Linux desktop looks; the whole stays
under 8 MB, and the installed game, run from anywhere with no asset folder in sight, finds its
assets there and plays a level (and, with a display, draws what the build's game draws)."""
import json
import os
import subprocess
import sys
import tempfile

build, game = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
prefix = tempfile.mkdtemp(prefix="hl-install-")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


r = subprocess.run(["cmake", "--install", build, "--prefix", prefix, "--strip"], capture_output=True, text=True)
check(r.returncode == 0, f"cmake --install: {r.returncode} {r.stderr}")
expected = ["bin/hazard-lane", "share/hazard-lane/hazard-lane.pack", "share/applications/hazard-lane.desktop",
            "share/icons/hicolor/256x256/apps/hazard-lane.png", "share/doc/hazard-lane/fonts-LICENSE.txt"]
for f in expected:
    check(os.path.isfile(os.path.join(prefix, f)), f"installed {f}")
installed = []
for root, _, files in os.walk(prefix):
    installed += [os.path.relpath(os.path.join(root, f), prefix) for f in files]
check(sorted(installed) == sorted(expected), f"nothing but the game is installed: {sorted(installed)}")
size = sum(os.path.getsize(os.path.join(prefix, f)) for f in installed)


def sanitized(build_dir):
    """A sanitizer build's game is many times the size of the one that ships: its size says nothing."""
    try:
        cache = open(os.path.join(build_dir, "CMakeCache.txt")).read()
    except OSError:
        return False
    return "-fsanitize=" in cache


if not sanitized(build):
    check(size < 8 * 1024 * 1024, f"the installed game is under 8 MB: {size} bytes")
entry = open(os.path.join(prefix, expected[2])).read() if os.path.isfile(os.path.join(prefix, expected[2])) else ""
check("Exec=hazard-lane" in entry and "Icon=hazard-lane" in entry, "the menu entry starts the game with its icon")

env = {k: v for k, v in os.environ.items() if k not in ("HL_ASSETS_DIR", "HL_BAKED_DIR")}
installed_game = os.path.join(prefix, "bin", "hazard-lane")
common = ["--seed", "5", "--ads", "fill=0"]
r = subprocess.run([installed_game, "--headless", "--autoplay", "--levels", "1", "--report", "jsonl",
                    "--data-dir", os.path.join(prefix, "save")] + common,
                   capture_output=True, text=True, env=env, cwd="/", timeout=300)
lines = [json.loads(l) for l in r.stdout.splitlines() if l.startswith("{")]
check(r.returncode == 0 and any(l["event"] == "level_finish" for l in lines),
      f"the installed game plays a level: {r.returncode} {r.stderr}")
check(r.stderr.strip() == "", f"the installed game finds every asset: {r.stderr}")

if os.environ.get("DISPLAY"):
    shots = []
    for name, exe in (("installed", installed_game), ("built", game)):
        shot = os.path.join(prefix, name + ".png")
        r = subprocess.run([exe, "--headless", "--frames", "410", "--screenshot", "400:" + shot,
                            "--data-dir", os.path.join(prefix, "shot-" + name)] + common,
                           capture_output=True, text=True, env=env if name == "installed" else os.environ,
                           cwd="/", timeout=300)
        shots.append(open(shot, "rb").read() if os.path.isfile(shot) else b"")
    check(shots[0] and shots[0] == shots[1], "the installed game draws what the build's game draws")

subprocess.run(["rm", "-rf", prefix])
if failures:
    print("FAILED:\n  " + "\n  ".join(failures))
    sys.exit(1)
print(f"install ok: {len(installed)} files, {size} bytes")
