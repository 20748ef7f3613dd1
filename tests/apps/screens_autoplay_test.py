#!/usr/bin/env python3
"""The bot plays the screens as a player would: it taps to start, claims (five times when an ad
is ready), revives when offered or lets the countdown restart the level. --levels N ends once
the Nth level's reward is paid, so the save holds it; --bot-errors makes the fail paths run."""
import json
import shutil
import subprocess
import sys
import tempfile

game = sys.argv[1]
failures = []


def play(*args):
    folder = tempfile.mkdtemp(prefix="hl-screens-")
    try:
        run = subprocess.run([game, "--headless", "--autoplay", "--data-dir", folder, "--report", "jsonl", *args],
                             capture_output=True, text=True, timeout=240)
        lines = [json.loads(l) for l in run.stdout.splitlines() if l.startswith("{")]
        prefs = json.loads(subprocess.run([game, "--dump-prefs", "--data-dir", folder], capture_output=True,
                                          text=True, timeout=60).stdout)
        return run.returncode, lines, prefs
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def events(lines, name):
    return [l for l in lines if l["event"] == name]


def spent(lines, prefs):
    """Coins the bot spent on the customize screen: random skins and decorations bought."""
    decorations = sum(1 for k, v in prefs.items() if k.startswith("PLAYER_DECORATION_") and v == 1)
    return 1500 * len(events(lines, "skin_unlocked")) + 3000 * decorations


def check(what, ok, detail=""):
    if not ok:
        failures.append(f"{what}: {detail}")


# No ads: six plain claims of 150, each paid before the run ends.
status, lines, prefs = play("--levels", "6", "--seed", "3", "--ads", "fill=0")
check("six levels, no ads: exit", status == 0, status)
rewards = events(lines, "level_reward")
check("six levels, no ads: plain claims", [r["coins"] for r in rewards] == [150] * 6, rewards)
check("six levels, no ads: coins stored", prefs.get("PLAYER_COIN", 0) + spent(lines, prefs) >= 6 * 150, prefs)
check("the save holds the balance after the last reward",
      bool(rewards) and prefs.get("PLAYER_COIN") == rewards[-1]["balance"], (prefs, rewards[-1:]))
shown = [(l["name"], l["shown"]) for l in events(lines, "panel")]
check("level-complete screen reported", shown.count(("NextLevelPanel", True)) == 6
      and shown.count(("NextLevelPanel", False)) >= 5, shown)

# Ads filled: the bot takes the five-times claim.
status, lines, prefs = play("--levels", "3", "--seed", "3", "--ads", "fill=1,latency=0.2")
rewards = [r["coins"] for r in events(lines, "level_reward")]
check("ads filled: five-times claims", rewards == [750] * 3, rewards)
check("ads filled: coins stored", prefs.get("PLAYER_COIN", 0) + spent(lines, prefs) >= 3 * 750, prefs)

# Deliberate crashes without ads: no revive offered, the countdown restarts the level.
status, lines, prefs = play("--levels", "2", "--seed", "5", "--bot-errors", "0.5", "--ads", "fill=0")
check("errors, no ads: exit", status == 0, status)
check("errors, no ads: crashes", len(events(lines, "game_fail")) > 0, "no game_fail")
check("errors, no ads: restarts", len(events(lines, "restart")) == len(events(lines, "game_fail")),
      (len(events(lines, "restart")), len(events(lines, "game_fail"))))
check("errors, no ads: revive screen reported", ("RevivePanel", True) in [(l["name"], l["shown"]) for l in events(lines, "panel")])

# Deliberate crashes with ads: the bot revives.
status, lines, prefs = play("--levels", "2", "--seed", "5", "--bot-errors", "0.5", "--ads", "fill=1,latency=0.2")
check("errors, ads: revives", len(events(lines, "revive")) > 0, "no revive")
check("errors, ads: levels paid", len(events(lines, "level_reward")) == 2, events(lines, "level_reward"))

# The same seed plays the same run.
a = play("--levels", "2", "--seed", "9", "--bot-errors", "0.3")[1]
b = play("--levels", "2", "--seed", "9", "--bot-errors", "0.3")[1]
strip = lambda ls: [{k: v for k, v in l.items() if k not in ("wall_seconds", "speed", "peak_rss_kib", "peak_rss_kib_level_10", "peak_rss_kib_level_100")} for l in ls]
check("same seed, same run", strip(a) == strip(b), "reports differ")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("screens autoplay ok")
