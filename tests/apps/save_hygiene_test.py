#!/usr/bin/env python3
"""Only play touches the player's save: looking at it, validating roads and the no-display demo
leave it alone; a second copy on the same folder is refused; hand-edited values read as the
nearest sound value and stay stored as they were until the game writes them."""
import json
import os
import subprocess
import sys
import tempfile
import time

from save_file import write_save

game = sys.argv[1]
scratch = tempfile.mkdtemp(prefix="hl-save-")
no_display = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def run(args, env=None, timeout=300):
    return subprocess.run([game] + args, capture_output=True, text=True, env=env or os.environ, timeout=timeout)


def listing(folder):
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else None


# --dump-prefs creates nothing and moves nothing.
missing = os.path.join(scratch, "missing")
r = run(["--dump-prefs", "--data-dir", missing])
check(r.returncode == 0 and json.loads(r.stdout) == {} and listing(missing) is None,
      f"dump-prefs of a missing folder: exit {r.returncode}, {r.stdout!r}, folder {listing(missing)}")
damaged = os.path.join(scratch, "damaged")
os.makedirs(damaged)
open(os.path.join(damaged, "save.db"), "wb").write(b"this is not a database")
r = run(["--dump-prefs", "--data-dir", damaged])
check(r.returncode == 1 and listing(damaged) == ["save.db"] and len(r.stderr.splitlines()) == 1,
      f"dump-prefs of a damaged save: exit {r.returncode}, {r.stderr!r}, folder {listing(damaged)}")

# The no-display demo plays on a scratch folder, not the player's default one.
home = os.path.join(scratch, "home")
os.makedirs(home)
env = dict(no_display, HOME=home)
env.pop("XDG_DATA_HOME", None)
r = run(["--levels", "1"], env=env)
check(r.returncode == 0 and "demo" in r.stderr and not os.path.exists(os.path.join(home, ".local")),
      f"demo: exit {r.returncode}, {r.stderr!r}, home {os.listdir(home)}")

# --validate-levels never plays on the folder it is given.
given = os.path.join(scratch, "validate")
p = subprocess.Popen([game, "--validate-levels", "--data-dir", given], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                     text=True)
p.stdout.readline()  # the header
p.stdout.readline()  # the first road
p.kill()
p.wait()
check(listing(given) is None, f"validate-levels wrote in --data-dir: {listing(given)}")

# Hand-edited values: nearest sound value with one warning each, stored values left alone.
edited = os.path.join(scratch, "edited")
write_save(edited, {"PLAYER_COIN": -500, "PLAYER_CURRENT_LEVEL": 0})
r = run(["--headless", "--frames", "70", "--ads", "fill=0,latency=0", "--report", "jsonl", "--data-dir", edited])
lines = [json.loads(l) for l in r.stdout.splitlines()]
coins = [l["value"] for l in lines if l["event"] == "coins"]
begins = [l["level"] for l in lines if l["event"] == "level_begin"]
check(r.returncode == 0 and coins[:1] == [0] and begins[:1] == [1],
      f"edited values read as coins {coins}, levels {begins}, exit {r.returncode}")
check(sum("PLAYER_COIN" in l for l in r.stderr.splitlines()) == 1 and
      sum("PLAYER_CURRENT_LEVEL" in l for l in r.stderr.splitlines()) == 1, f"warnings: {r.stderr!r}")
prefs = json.loads(run(["--dump-prefs", "--data-dir", edited]).stdout)
check(prefs.get("PLAYER_COIN") == -500 and prefs.get("PLAYER_CURRENT_LEVEL") == 0,
      f"the stored values were rewritten without play: {prefs}")

# A second copy on the same folder is refused with one line naming it; the first plays on.
shared = os.path.join(scratch, "shared")
first = subprocess.Popen([game, "--headless", "--autoplay", "--report", "jsonl", "--data-dir", shared],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
first.stdout.readline()  # it is running once it reports
r = run(["--headless", "--frames", "5", "--data-dir", shared])
check(first.poll() is None, "the first copy stopped")
first.kill()
first.wait()
check(r.returncode == 1 and len(r.stderr.splitlines()) == 1 and shared in r.stderr,
      f"second copy: exit {r.returncode}, {r.stderr!r}")
r = run(["--headless", "--frames", "5", "--data-dir", shared])
check(r.returncode == 0, f"a killed copy left the folder locked: {r.stderr!r}")

# A save on a read-only disk is read as it stands, with one warning (needs a private mount).
ro = os.path.join(scratch, "read-only")
os.makedirs(ro)
write_save(edited + "-ro", {"PLAYER_COIN": 77, "PLAYER_CURRENT_LEVEL": 5})
mount = subprocess.run(["unshare", "-m", "sh", "-c",
                        f"mount --bind '{edited}-ro' '{ro}' && mount -o remount,ro,bind '{ro}' && "
                        f"'{game}' --headless --frames 70 --ads fill=0,latency=0 --report jsonl --data-dir '{ro}'"],
                       capture_output=True, text=True)
if mount.returncode == 0 or "coins" in mount.stdout:
    coins = [json.loads(l)["value"] for l in mount.stdout.splitlines() if '"coins"' in l]
    check(coins[:1] == [77] and len(mount.stderr.splitlines()) == 1 and "read-only" in mount.stderr,
          f"read-only disk: coins {coins}, {mount.stderr!r}")
else:
    print("read-only disk not tried (no private mounts here):", mount.stderr.strip())

subprocess.run(["rm", "-rf", scratch])
if failures:
    print("\n".join(failures))
    sys.exit(1)
print("save hygiene ok")
