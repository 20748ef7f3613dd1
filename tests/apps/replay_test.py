#!/usr/bin/env python3
"""Replays: a recorded run played back gives the same report lines, also with the bot's mistakes
and with every fault of the ad network; a player's input (taps, a hold, the Back key) replays the
same every time and records again unchanged; a recording killed mid-run replays what it wrote up
to the kill; a damaged replay file gets one line naming the file, line and field, and exit
status 2."""
import json
import os
import signal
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

def first_difference(a, b):
    return str(next(((x, y) for x, y in zip(a, b) if x != y), (len(a), len(b))))


# 1b. Everything that shapes a run is in the header: the bot's mistakes (crashes, revives and
# restarts) and each fault of the ad network replay to the same lines.
shaped = [("--bot-errors 0.3", ["--bot-errors", "0.3", "--seed", "7"])] + [
    (f"--ads fault={f}", ["--ads", f"fill=0.6,latency=0.5-3,fault={f}", "--seed", "5"])
    for f in ("never-answer", "fail-to-show", "duplicate-callbacks", "late-callbacks")]
for n, (what, flags) in enumerate(shaped):
    file = path("shaped.replay")
    rec = run(["--headless", "--autoplay", "--levels", "2", "--data-dir", path(f"shaped-{n}"),
               "--report", "jsonl", "--record", file] + flags)
    played = run(["--replay", file, "--report", "jsonl"])
    a, b = play_lines(rec.stdout), play_lines(played.stdout)
    check(rec.returncode == 0 and played.returncode == 0, f"{what}: status {rec.returncode} / {played.returncode}: {played.stderr}")
    check(a == b, f"{what}: the replay gives the recorded lines: first difference {first_difference(a, b)}")
    if what.startswith("--bot-errors"):
        check(any(l["event"] == "game_fail" for l in a), f"{what}: the recorded run crashed at least once")

# 1c. A recording killed mid-run keeps every frame up to about a second before the kill: its
# replay gives the recorded lines up to there.
file = path("killed.replay")
p = subprocess.Popen([game, "--headless", "--autoplay", "--seed", "9", "--fps", "20", "--data-dir", path("killed"),
                      "--report", "jsonl", "--record", file], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
seen = []
while sum(l["event"] == "level_finish" for l in seen) < 2:
    line = p.stdout.readline()
    if not line:
        break
    seen.append(json.loads(line))
p.send_signal(signal.SIGKILL)
rest, _ = p.communicate()  # what it wrote before the kill landed
for line in rest.splitlines():
    try:
        seen.append(json.loads(line))
    except ValueError:
        pass  # a line cut by the kill
played = run(["--replay", file, "--report", "jsonl"])
check(played.returncode == 0, f"the killed recording replays: status {played.returncode}: {played.stderr}")
b = [l for l in play_lines(played.stdout) if l["event"] != "summary"]
a = play_lines("".join(json.dumps(l) + "\n" for l in seen))
check(b == a[:len(b)], f"the killed recording replays its lines: first difference {first_difference(a, b)}")
finishes = [l for l in b if l["event"] == "level_finish"]
check(len(finishes) >= 1, f"the killed recording kept the frames up to its first finished level: {len(b)} of {len(a)} lines")

# 2. A player's input, written by hand as a bug report would carry it: claim the login calendar,
# tap to start, hold to drive, let go, hold again, then the Back key (the "Quit?" box) and the
# Back key again (quit).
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
          {"t": step, "in": [["k", ESCAPE, 1]]}, {"t": step, "in": [["k", ESCAPE, 0]]}, {"t": step, "n": 30},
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
quit_box = [l for l in a if l["event"] == "panel" and l.get("name") == "QuitPanel"]
check([{k: l[k] for k in ("event", "name", "shown")} for l in quit_box[:1]] == [{"event": "panel", "name": "QuitPanel", "shown": True}],
      f"the first Back key asked before quitting: {quit_box}")
check(a and a[-1]["frames"] == 125 + 2 + 30 + 2 + 30 + 2 + 30 + 1 + 180 + 1 + 60 + 1 + 90 + 1 + 1 + 30 + 1,
      f"it stopped at the second Back key: {a[-1:]}")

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
    # A field of the wrong type or out of range is one line, never an abort or a wrapped number.
    "magic of the wrong type": good_header.replace('"hazard_lane_replay": 1', '"hazard_lane_replay": "1"') + "\n",
    "device clock out of range": json.dumps(dict(header, device_ticks=9200000000000000000)) + "\n",
    "saved value above 2^31": json.dumps(dict(header, prefs={"PLAYER_COIN": 2 ** 32 + 5})) + "\n",
    "bot errors above 1": json.dumps(dict(header, bot_errors=2)) + "\n",
    "levels as text": json.dumps(dict(header, levels="3")) + "\n",
    "key code that narrows": good_header + '\n{"t": 0.016, "in": [["k", 4294967333, 1]]}\n',
}
fields = {"device clock out of range": "device_ticks", "saved value above 2^31": "prefs.PLAYER_COIN",
          "bot errors above 1": "bot_errors", "levels as text": "levels", "key code that narrows": "in"}
for what, text in cases.items():
    file = path(what.replace(" ", "_") + ".replay")
    if text is not None:
        open(file, "w").write(text)
    r = run(["--replay", file])
    err = r.stderr.strip().splitlines()
    check(r.returncode == 2, f"{what}: exit status {r.returncode}")
    check(len(err) == 1 and file in err[0], f"{what}: one line naming the file: {err}")
    if text and what not in ("not json",):
        check(err and ": line " in err[0], f"{what}: names the line: {err}")
    if what in fields:
        check(err and fields[what] in err[0], f"{what}: names the field {fields[what]}: {err}")

for f in failures:
    print("FAILED:", f)
if not failures:
    print("replays ok")
sys.exit(1 if failures else 0)
