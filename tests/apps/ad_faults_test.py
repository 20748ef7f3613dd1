#!/usr/bin/env python3
"""Ad faults: with every fault of the simulated network and with low fill, an autoplay run
finishes its levels; every ad unit leaves End within 1 s and Loading within 21 s of game time;
no ad pays its reward twice; no screen waits for an ad for ever (the run would hit its frame cap).

Usage: ad_faults_test.py GAME [--levels N]   (the test command uses few levels; see README)"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

parser = argparse.ArgumentParser()
parser.add_argument("game")
parser.add_argument("--levels", type=int, default=4)
args = parser.parse_args()

FAULTS = ["none", "never-answer", "fail-to-show", "duplicate-callbacks", "late-callbacks"]
FILLS = [1, 0, 0.3]
FPS = 60
SLACK = 1.5 / FPS  # a time-out fires on the first frame past it
LIMITS = {"End": 1.0, "Loading": 21.0}  # seconds of game time a unit may stay in the state
# Lines that pay the player for watching an ad; at most one per rewarded ad shown.
REWARD_PAID = [lambda l: l["event"] == "analytics" and l.get("name") == "ad_reward_reward"]

failures = []
runs = 0
for fault in FAULTS:
    for fill in FILLS:
        ads = f"fill={fill}" + ("" if fault == "none" else f",fault={fault}")
        name = f"--ads {ads}"
        with tempfile.TemporaryDirectory(prefix="hl-ads-") as data:
            r = subprocess.run([args.game, "--headless", "--autoplay", "--levels", str(args.levels), "--seed", "5",
                                "--fps", str(FPS), "--ads", ads, "--report", "jsonl", "--data-dir", data],
                               capture_output=True, text=True, timeout=600)
        runs += 1
        lines = [json.loads(l) for l in r.stdout.splitlines() if l.startswith("{")]
        summary = lines[-1] if lines and lines[-1]["event"] == "summary" else {}
        if r.returncode != 0 or summary.get("levels") != args.levels:
            failures.append(f"{name}: exit {r.returncode}, {summary.get('levels')} of {args.levels} levels: {r.stderr[-400:]}")
            continue
        end = summary["game_seconds"]
        units = {}
        for l in lines:
            if l["event"] == "ad":
                units.setdefault(l["unit"], []).append(l)
        for unit, states in units.items():
            for i, s in enumerate(states):
                limit = LIMITS.get(s["state"])
                if limit is None:
                    continue
                left = states[i + 1]["time"] if i + 1 < len(states) else end
                stayed = left - s["time"]
                if stayed > limit + SLACK and (i + 1 < len(states) or end - s["time"] > limit + SLACK):
                    failures.append(f"{name}: {s['type']} stayed {s['state']} {stayed:.3f} s from {s['time']}")
        shows = sum(1 for l in lines if l["event"] == "ad" and l["type"] == "Reward" and l["state"] == "Show")
        paid = sum(1 for l in lines for is_paid in REWARD_PAID if is_paid(l))
        if paid > shows:
            failures.append(f"{name}: {paid} rewards paid for {shows} rewarded ads shown")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"ad faults ok: {runs} runs of {args.levels} levels")
