#!/usr/bin/env python3
"""Soak: a long headless autoplay run finishes, and its resident memory stays flat once the first
levels have warmed every cache: the peak at the end is within --growth of the peak at level 100
(the live heap is flat from the first levels on; the allocator's heap settles over the first few
dozen). Not part of the test
command (about a minute and a half for 1000 levels):

    python3 tests/apps/soak.py build/release/bin/hazard-lane [--levels 1000]"""
import argparse
import json
import subprocess
import sys
import tempfile

parser = argparse.ArgumentParser()
parser.add_argument("game")
parser.add_argument("--levels", type=int, default=1000, help="at least 100")
parser.add_argument("--growth", type=float, default=0.05, help="allowed peak growth after level 100, as a fraction")
args = parser.parse_args()

with tempfile.TemporaryDirectory(prefix="hl-soak-") as data:
    r = subprocess.run([args.game, "--headless", "--autoplay", "--levels", str(args.levels), "--seed", "8", "--report",
                        "jsonl", "--data-dir", data], capture_output=True, text=True)
summary = json.loads(r.stdout.splitlines()[-1])
first, warm, end = summary["peak_rss_kib_level_10"], summary["peak_rss_kib_level_100"], summary["peak_rss_kib"]
print(f"{summary['levels']} levels in {summary['wall_seconds']} s: peak resident memory {first / 1024:.1f} MiB at level 10, "
      f"{warm / 1024:.1f} MiB at level 100, {end / 1024:.1f} MiB at the end")
if r.returncode != 0 or summary["levels"] != args.levels:
    sys.exit(f"the run did not finish: exit {r.returncode}: {r.stderr[-500:]}")
if end > warm * (1 + args.growth):
    sys.exit(f"resident memory grew {100 * (end - warm) / warm:.0f}% after level 100")
