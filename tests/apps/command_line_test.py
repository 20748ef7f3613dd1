#!/usr/bin/env python3
"""The command line as a new player tries it: every bad value is one readable line and exit
status 2; the cases that are not errors say what they do and play on."""
import json
import os
import subprocess
import sys
import tempfile

game = sys.argv[1]
scratch = tempfile.mkdtemp(prefix="hl-cli-")
a_file = os.path.join(scratch, "a-file")
open(a_file, "w").write("not a folder")
no_display = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
failures = []


def run(args, env=None, timeout=120):
    return subprocess.run([game] + args, capture_output=True, text=True, env=env or os.environ, timeout=timeout)


# (arguments, words the one line must hold)
BAD = [
    (["--no-such-flag"], "--no-such-flag"),
    (["--frames", "abc"], "--frames: expected a whole number of 1 or more"),
    (["--frames", "0"], "--frames: expected a whole number of 1 or more"),
    (["--frames", "-5"], "--frames: expected a whole number of 1 or more"),
    (["--frames", "99999999999999999999999"], "--frames: expected a whole number of 1 or more"),
    (["--levels", "0"], "--levels: expected a whole number of 1 or more"),
    (["--levels", "-1"], "--levels: expected a whole number of 1 or more"),
    (["--fps", "0"], "--fps: expected a number from 1 to 1000"),
    (["--fps", "nan"], "--fps: expected a number from 1 to 1000"),
    (["--fps", "inf"], "--fps: expected a number from 1 to 1000"),
    (["--seed", "-1"], "--seed: expected a whole number of 0 or more"),
    (["--width", "5"], "--width: expected a whole number from 64 to 16384"),
    (["--report", "xml"], "--report: expected jsonl"),
    (["--report", "--headless"], "--report: expected a value"),
    (["--headless", "--report"], "--report: expected a value"),
    (["--clock-offset", "--headless"], "--clock-offset: expected a value"),
    (["--data-dir", ""], "--data-dir: expected a folder"),
    (["--data-dir", os.path.join(a_file, "saves"), "--headless", "--frames", "1"], "cannot create the folder"),
    (["--screenshot", "12"], "--screenshot: expected FRAME:PATH"),
    (["--screenshot", "x:shot.png"], "--screenshot: expected FRAME:PATH"),
    (["--ads", "fill=2"], "fill"),
    (["--clock-offset", "tomorrow"], "--clock-offset: expected a number of hours"),
    (["--clock-offset", "1e9"], "--clock-offset: expected a number of hours"),
    (["--bot-errors", "2"], "--bot-errors: expected a number from 0 to 1"),
    (["--bot-errors", "x"], "--bot-errors: expected a number from 0 to 1"),
    (["--safe-area", "10,20,30"], "--safe-area: expected four insets in pixels"),
    (["--safe-area", "10,20,30,-1"], "--safe-area: expected four insets in pixels"),
    (["--safe-area", "10,20,30,40,50"], "--safe-area: expected four insets in pixels"),
    (["--safe-area", "top,0,0,0"], "--safe-area: expected four insets in pixels"),
    (["--assets", os.path.join(scratch, "nowhere")], "--assets: expected an asset pack or a folder"),
    (["--assets", a_file], a_file + ": expected an asset pack"),
]
for args, words in BAD:
    r = run(args)
    lines = r.stderr.splitlines()
    if r.returncode != 2 or len(lines) != 1 or words not in lines[0]:
        failures.append(f"{args}: exit {r.returncode}, stderr {r.stderr!r}; expected exit 2 and one line with {words!r}")

# --help names the program and says what each value is; no number is called TEXT.
r = run(["--help"])
numeric = ("--frames", "--fps", "--seed", "--levels", "--bot-errors", "--width", "--height", "--clock-offset")
flag_lines = {l.split()[0]: l for l in r.stdout.splitlines() if l.strip().startswith("--")}
if r.returncode != 0 or "Usage: hazard-lane [OPTIONS]" not in r.stdout:
    failures.append(f"--help: exit {r.returncode}, {r.stdout[:200]!r}")
for flag in numeric:
    if flag not in flag_lines or "TEXT" in flag_lines[flag]:
        failures.append(f"--help: {flag} shows {flag_lines.get(flag)!r}")

# Without a display the demo runs; with --report jsonl, stdout stays one JSON object a line and
# the demo's closing words go to stderr.
r = run(["--levels", "1", "--report", "jsonl"], env=dict(no_display, HOME=os.path.join(scratch, "demo-home")))
not_json = []
for line in r.stdout.splitlines():
    try:
        json.loads(line)
    except ValueError:
        not_json.append(line)
if r.returncode != 0 or not_json or "demo:" not in r.stderr:
    failures.append(f"demo with a report: exit {r.returncode}, not JSON on stdout {not_json}, stderr {r.stderr!r}")

# Report lines carry the drawn frame (what --screenshot counts) beside the logic step: at 20
# frames a second a drawn frame runs three steps, and while an ad pauses the game frames are
# drawn with no step.
r = run(["--headless", "--autoplay", "--levels", "1", "--fps", "20", "--seed", "3", "--report", "jsonl",
         "--data-dir", os.path.join(scratch, "drawn")])
lines = [json.loads(l) for l in r.stdout.splitlines()]
drawn = [l.get("drawn") for l in lines]
if r.returncode != 0 or None in drawn or drawn != sorted(drawn):
    failures.append(f"drawn frames: exit {r.returncode}, not on every line or going back: {drawn[:20]}")
elif lines[-1]["drawn"] != lines[-1]["frames"] - 1 or not any(l["frame"] > 2 * l["drawn"] for l in lines):
    failures.append(f"drawn frames: the summary {lines[-1]} does not count them as --screenshot does")

# Screenshots need a display: without one it is a bad command line, not an error that exits 0.
r = run(["--headless", "--frames", "3", "--screenshot", "1:" + os.path.join(scratch, "s.png")], env=no_display)
if r.returncode != 2 or "needs a display" not in r.stderr or len(r.stderr.splitlines()) != 1:
    failures.append(f"screenshot without a display: exit {r.returncode}, {r.stderr!r}")

# An unusable default data folder still plays, with one warning, and the report's times are
# given to the millisecond.
env = dict(no_display, HOME=a_file)
env.pop("XDG_DATA_HOME", None)
r = run(["--headless", "--frames", "20", "--report", "jsonl"], env=env)
summary = json.loads(r.stdout.splitlines()[-1]) if r.stdout else {}
if r.returncode != 0 or len(r.stderr.splitlines()) != 1 or "playing without a save" not in r.stderr:
    failures.append(f"unusable default folder: exit {r.returncode}, {r.stderr!r}")
if not summary.get("peak_rss_kib", 0) > 0 or "peak_rss_kib_level_10" not in summary:
    failures.append(f"summary without its peak resident memory: {summary}")
for key in ("game_seconds", "wall_seconds"):
    if round(summary.get(key, 0.1234), 3) != summary.get(key):
        failures.append(f"summary {key} is not to the millisecond: {summary}")

# A headless run with nothing to end it says so and keeps running.
data = os.path.join(scratch, "forever")
p = subprocess.Popen([game, "--headless", "--data-dir", data], stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
first = p.stderr.readline()
try:
    p.wait(timeout=2)
    failures.append(f"--headless alone stopped by itself with exit {p.returncode}")
except subprocess.TimeoutExpired:
    p.kill()
    p.wait()
if "runs until it is stopped" not in first:
    failures.append(f"--headless alone said {first!r}")

subprocess.run(["rm", "-rf", scratch])
if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"command line ok: {len(BAD)} bad command lines refused")
