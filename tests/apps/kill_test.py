#!/usr/bin/env python3
"""Kill test: the headless autoplay game is killed with SIGKILL at seeded random moments and
restarted on the same data folder each time. After every kill the save opens; the stored coins
are the last total a `coins` line announced, or that total with one more change the kill kept
from being announced (a change is one of the game's payouts or prices, or a step seen between
two announced totals); the level never goes back; nothing unlocked is ever locked again.

Usage: kill_test.py GAME [--kills N] [--seed S]"""
import argparse
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

from save_file import write_save

parser = argparse.ArgumentParser()
parser.add_argument("game")
parser.add_argument("--kills", type=int, default=50)
parser.add_argument("--seed", type=int, default=14)
args = parser.parse_args()
rng = random.Random(args.seed)
data = tempfile.mkdtemp(prefix="hl-kill-")
# Keys of something the player paid for or won: once 1, never 0 again.
UNLOCK_PREFIXES = ("PLAYER_SKIN_", "PLAYER_DECORATION_")
failures = []


def prefs():
    r = subprocess.run([args.game, "--dump-prefs", "--data-dir", data], capture_output=True, text=True, timeout=30)
    if r.returncode != 0:
        failures.append(f"the save did not open: {r.stderr.strip()}")
        return {}
    return json.loads(r.stdout)


def unlocks(p):
    return {k for k, v in p.items() if k.startswith(UNLOCK_PREFIXES) and not k.startswith("PLAYER_SKIN_UNLOCK_AD_NUM")
            and v == 1}


# The save starts with a few things already bought, so that losing one would show even in a
# run where play itself unlocks nothing.
bought = {"PLAYER_SKIN_2": 1, "PLAYER_SKIN_7": 1, "PLAYER_DECORATION_3": 1, "PLAYER_COIN": 40}
write_save(data, bought)

# One change to the coins: a level's reward (plain or five times), a coin pile, the bonus chest,
# the pick-a-chest's best card, an ad's 100 or 300, the online rewards; the random skin and a
# decoration bought. Steps seen between announced totals (the calendar's and the chest cards'
# amounts come from data) join them as the runs go.
steps = {150, 750, 10, 764, 500, 100, 300, 30, 60, -1500, -3000}
level = 1
owned = unlocks(bought)
announced_levels = 0
for kill in range(args.kills):
    seed = rng.randrange(1 << 30)
    p = subprocess.Popen([args.game, "--headless", "--autoplay", "--seed", str(seed), "--report", "jsonl", "--data-dir", data],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    first = p.stdout.readline()  # running: past start-up
    time.sleep(rng.uniform(0.0, 0.5))
    p.send_signal(signal.SIGKILL)
    rest, err = p.communicate()
    lines = [json.loads(l) for l in (first + rest).splitlines() if l.startswith("{")]
    if p.returncode != -signal.SIGKILL:
        failures.append(f"kill {kill}: the game ended by itself with {p.returncode}: {err[-500:]}")
    if "not a readable" in err or "cannot open" in err:
        failures.append(f"kill {kill}: {err.strip()}")
    coins = [l["value"] for l in lines if l["event"] == "coins"]
    begins = [l["level"] for l in lines if l["event"] == "level_begin"]
    if begins and begins[0] < level:
        failures.append(f"kill {kill}: started on level {begins[0]} after reaching level {level}")
    announced_levels += sum(l["event"] == "level_finish" for l in lines)

    steps |= {b - a for a, b in zip(coins, coins[1:]) if b != a}

    after = prefs()
    # A claim promised and not yet added is paid by the next start: it counts as stored.
    stored_coins = after.get("PLAYER_COIN", 0) + after.get("PLAYER_PENDING_COIN", 0)
    if coins and stored_coins != coins[-1]:
        # Only a total written in the moment between its commit and its report line may differ.
        print(f"kill {kill}: stored {stored_coins} coins, last announced {coins[-1]} (a later total, written unannounced)")
        if stored_coins - coins[-1] not in steps:
            failures.append(f"kill {kill}: stored {stored_coins} coins, neither the announced {coins[-1]} "
                            f"nor one change after it")
    stored_level = after.get("PLAYER_CURRENT_LEVEL", 1)
    if stored_level < level or (begins and stored_level < begins[-1]):
        failures.append(f"kill {kill}: the save holds level {stored_level}, reached {max([level] + begins)}")
    level = max(level, stored_level)
    now_owned = unlocks(after)
    if owned - now_owned:
        failures.append(f"kill {kill}: unlocks lost: {sorted(owned - now_owned)}")
    owned |= now_owned

subprocess.run(["rm", "-rf", data])
if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"kill test ok: {args.kills} kills survived, {announced_levels} levels finished between them, "
      f"level {level} reached, {len(owned)} unlocks kept")
