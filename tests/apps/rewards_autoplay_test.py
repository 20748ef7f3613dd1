#!/usr/bin/env python3
"""The reward screens as the bot meets them. A fresh save opens the login calendar by itself; the
bot claims day 1 and plays on, and the next launch the same day keeps the window closed. With
ads filled the bot opens the bonus chest from the start screen (764 coins, once) and, after the
bonus level, turns three cards of the pick-a-chest screen (coins from the pool, paid)."""
import json
import shutil
import subprocess
import sys
import tempfile

game = sys.argv[1]
failures = []
folder = tempfile.mkdtemp(prefix="hl-rewards-")


def play(data, *args):
    run = subprocess.run([game, "--headless", "--autoplay", "--data-dir", data, "--report", "jsonl", *args],
                         capture_output=True, text=True, timeout=240)
    return run.returncode, [json.loads(l) for l in run.stdout.splitlines() if l.startswith("{")]


def check(what, ok, detail=""):
    if not ok:
        failures.append(f"{what}: {detail}")


def prefs(data):
    return json.loads(subprocess.run([game, "--dump-prefs", "--data-dir", data], capture_output=True,
                                     text=True, timeout=60).stdout)


first = folder + "/first"
status, lines = play(first, "--ads", "fill=0", "--frames", "900")
seq = [(l["event"], l.get("shown", l.get("day"))) for l in lines if l["event"] in ("daily_window", "daily_claim", "game_start")]
check("fresh save: exit", status == 0, status)
check("fresh save: the window opens by itself, day 1 is claimed, the window closes, the run starts",
      seq[:4] == [("daily_window", True), ("daily_claim", 1), ("daily_window", False), ("game_start", None)], seq)
saved = prefs(first)
check("fresh save: the claim is stored", saved.get("LastReward") == 1 and saved.get("PLAYER_COIN", 0) >= 100, saved)

status, lines = play(first, "--ads", "fill=0", "--frames", "300")
check("same day: the window stays closed", not [l for l in lines if l["event"].startswith("daily_")],
      [l for l in lines if l["event"].startswith("daily_")])

status, lines = play(folder + "/ads", "--ads", "fill=1,latency=0.2", "--levels", "4", "--seed", "4")
chests = [l for l in lines if l["event"] == "chest_reward"]
bonus = [c for c in chests if c.get("screen") == "BonusChestPanel"]
picks = [c for c in chests if c.get("screen") != "BonusChestPanel"]
check("ads filled: one bonus chest of 764", [c["num"] for c in bonus] == [764], bonus)
check("ads filled: three chest cards after the bonus level, coins from the pool",
      len(picks) == 3 and all(c["type"] == "Coin" and c["num"] in (20, 30, 40, 50, 60, 80, 100, 120, 150) for c in picks), picks)
panels = [(l["name"], l["shown"]) for l in lines if l["event"] == "panel"]
check("ads filled: the pick-a-chest screen came and went", ("OpenBoxPanel", True) in panels and ("OpenBoxPanel", False) in panels,
      panels)

shutil.rmtree(folder, ignore_errors=True)
if failures:
    print("\n".join(failures))
    sys.exit(1)
print("reward screens autoplay ok")
