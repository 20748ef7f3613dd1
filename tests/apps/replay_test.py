#!/usr/bin/env python3
"""Replays: a recorded run played back gives the same report lines; a player's input (taps, a
hold, the Back key) replays the same every time and records again unchanged; a damaged replay
file gets one line naming the file and line, and exit status 2."""
import json
import os
import subprocess
import sys
import tempfile

game = sys.argv[1]
tmp = tempfile.mkdtemp(prefix="hl-replay-")
failures = []
ESCAPE = 37  # the Back key's code in replay files


def check(ok, what):
    if not ok:
        failures.append(what)


def run(args):
    return subprocess.run([game] + args, capture_output=True, text=True, timeout=300)


def play_lines(stdout):
    """Report lines without the wall-clock figures of the summary."""
    lines = [json.loads(l) for l in stdout.splitlines() if l.startswith("{")]
    for l in lines:
        if l["event"] == "summary":
            l.pop("wall_seconds", None)
            l.pop("speed", None)
            l.pop("peak_rss_kib", None)  # measured, like the wall time
            l.pop("peak_rss_kib_level_10", None)
            l.pop("peak_rss_kib_level_100", None)
    return lines


def path(name):
    return os.path.join(tmp, name)


# 1. The bot's run, recorded and replayed (ads on a seeded network with misses).
rec = run(["--headless", "--autoplay", "--levels", "3", "--seed", "11", "--ads", "fill=0.6,latency=0.5-3",
           "--data-dir", path("save"), "--report", "jsonl", "--record", path("bot.replay")])
check(rec.returncode == 0, f"recording the bot: status {rec.returncode}: {rec.stderr}")
played = run(["--replay", path("bot.replay"), "--report", "jsonl"])
check(played.returncode == 0, f"replaying the bot: status {played.returncode}: {played.stderr}")
a, b = play_lines(rec.stdout), play_lines(played.stdout)
kinds = {l["event"] for l in a}
check({"level_finish", "coins", "screen_shown"} <= kinds, f"the bot's run shows levels, coins and panels: {kinds}")
check(a == b, "the replay gives the recorded run's report lines: first difference " +
      str(next(((x, y) for x, y in zip(a, b) if x != y), (len(a), len(b)))))

# 2. A player's input, written by hand as a bug report would carry it: claim the login calendar,
# tap to start, hold to drive, let go, hold again, then the Back key.
header = json.loads(open(path("bot.replay")).readline())
# No launch ad to close: the game scene comes about a second in, then the player taps.
header.update({"autoplay": False, "levels": -1, "seed": 3, "ads_seed": 3, "ads": "fill=0,latency=0"})
step = 1 / 60
# The game scene comes about a second in and opens the login calendar: claim its day, close
# the message, then play.
frames = [{"t": step, "n": 125},
          {"t": step, "in": [["p", 1, 270.0, 767.0]]}, {"t": step, "in": [["p", 0, 270.0, 767.0]]},
          {"t": step, "n": 30},
          {"t": step, "in": [["p", 1, 270.0, 927.0]]}, {"t": step, "in": [["p", 0, 270.0, 927.0]]},
          {"t": step, "n": 30},
          {"t": step, "in": [["p", 1, 270.0, 600.0]]}, {"t": step, "in": [["p", 0, 270.0, 600.0]]},
          {"t": step, "n": 30},
          {"t": step, "in": [["p", 1, 270.0, 600.0]]}, {"t": step, "n": 180},
          {"t": step, "in": [["p", 0, 270.0, 600.0]]}, {"t": step, "n": 60},
          {"t": 1 / 30, "in": [["p", 1, 250.0, 610.0]]}, {"t": 1 / 30, "n": 90},
          {"t": step, "in": [["k", ESCAPE, 1]]}, {"t": step, "n": 120}]
with open(path("player.replay"), "w") as f:
    f.write(json.dumps(header) + "\n" + "".join(json.dumps(fr) + "\n" for fr in frames))
first = run(["--replay", path("player.replay"), "--report", "jsonl", "--record", path("again.replay")])
second = run(["--replay", path("again.replay"), "--report", "jsonl"])
check(first.returncode == 0 and second.returncode == 0, f"player replays: {first.stderr} {second.stderr}")
a, b = play_lines(first.stdout), play_lines(second.stdout)
check(a == b, "a replay recorded again replays the same")
events = [l["event"] for l in a]
check("game_start" in events, f"the tap started the run: {events}")
check(a and a[-1]["event"] == "summary" and a[-1].get("quit") == "Back key", f"the Back key ended it: {a[-1:]}")
check(a and a[-1]["frames"] == 125 + 2 + 30 + 2 + 30 + 2 + 30 + 1 + 180 + 1 + 60 + 1 + 90 + 1, f"it stopped at the Back key: {a[-1:]}")

# 3. Damaged replay files: one line each, naming the file (and the line), exit status 2.
good_header = json.dumps(header)
cases = {
    "missing": None,
    "empty": "",
    "not json": "hello\n",
    "not a replay": '{"seed": 1}\n',
    "bad seed": good_header.replace('"seed": 3', '"seed": -3') + "\n",
    "bad frame time": good_header + '\n{"t": "soon"}\n',
    "bad pointer": good_header + '\n{"t": 0.016, "in": [["p", 1, "x", 2]]}\n',
    "bad key": good_header + '\n{"t": 0.016, "in": [["k", 999, 1]]}\n',
    "count on a busy frame": good_header + '\n{"t": 0.016, "n": 5, "quit": "x"}\n',
}
for what, text in cases.items():
    file = path(what.replace(" ", "_") + ".replay")
    if text is not None:
        open(file, "w").write(text)
    r = run(["--replay", file])
    err = r.stderr.strip().splitlines()
    check(r.returncode == 2, f"{what}: exit status {r.returncode}")
    check(len(err) == 1 and file in err[0], f"{what}: one line naming the file: {err}")
    if text and what not in ("not json",):
        check(": line " in err[0], f"{what}: names the line: {err}")

for f in failures:
    print("FAILED:", f)
if not failures:
    print("replays ok")
sys.exit(1 if failures else 0)
