#!/usr/bin/env python3
"""Damaged inputs, as a hand edit or a bad disk leaves them: each gives one clear message naming
the file (and the field), the game does not crash, and the rest of the save is kept.

Each data-file case copies the designer's assets, damages one file and plays a few seconds of
autoplay on it; each save case damages a save and plays on it. New cases are one row. A scene that
names a template or object that does not exist is not played at all: the game stops with status 1."""
import datetime
import json
import os
import shutil
import subprocess
import sys
import tempfile

from save_file import write_save

game = sys.argv[1]
assets = os.environ.get("HL_ASSETS_DIR") or sys.argv[2]
scratch = tempfile.mkdtemp(prefix="hl-damaged-")
failures = []
verbose = "-v" in sys.argv


def play(asset_dir, data_dir, frames=600):
    env = dict(os.environ, HL_ASSETS_DIR=asset_dir)
    return subprocess.run([game, "--headless", "--autoplay", "--seed", "3", "--frames", str(frames), "--report", "jsonl",
                           "--ads", "fill=0,latency=0",
                           "--data-dir", data_dir], capture_output=True, text=True, env=env, timeout=120)


def node(tree, path):
    """The object at a "/"-separated path of names, from a file's root (or a scene's roots)."""
    names = path.split("/") if path else []
    current = {"children": tree["roots"]} if "roots" in tree else tree
    for name in names:
        current = next(c for c in current.get("children", []) if c.get("name") == name)
    return current


def component(tree, path, kind):
    return next(c for c in node(tree, path)["components"] if c["type"] == kind)


def edit_json(change):
    def apply(file):
        tree = json.load(open(file))
        change(tree)
        json.dump(tree, open(file, "w"), indent=1)
    return apply


def truncate(file):
    text = open(file).read()
    open(file, "w").write(text[: len(text) // 2])


REFUSED = 1  # the exit status of a run whose scene names what does not exist

# (name, damaged file under assets/, damage, words the message must hold[, exit status])
DATA = [
    ("scene: component without a type", "scenes/Game.json",
     edit_json(lambda t: component(t, "Directional Light", "Light").pop("type")), ["scenes/Game.json", "type"]),
    ("scene: position of the wrong type", "scenes/Game.json",
     edit_json(lambda t: node(t, "Water").__setitem__("position", "low")), ["scenes/Game.json", "position"]),
    ("scene: unknown component", "scenes/Game.json",
     edit_json(lambda t: node(t, "Water")["components"].append({"type": "WaterSlide"})), ["scenes/Game.json", "WaterSlide"]),
    ("scene: reference to a missing template", "scenes/Game.json",
     edit_json(lambda t: component(t, "Managers", "LevelManager").__setitem__("finishLineTemplate", "@Props/NoSuchLine")),
     ["Props/NoSuchLine"], REFUSED),
    ("scene: misspelt car template", "scenes/Game.json",
     edit_json(lambda t: component(t, "Managers", "PlayerManager").__setitem__("playerTemplate", "@Player/Carr")),
     ["scenes/Game.json", "playerTemplate", "Player/Carr"], REFUSED),
    ("scene: reference to a missing object", "scenes/Game.json",
     edit_json(lambda t: component(t, "Managers", "GameManager").__setitem__("levelManager", "Managers/Nobody")),
     ["scenes/Game.json", "levelManager"], REFUSED),
    ("scene: a path out of the asset folders", "scenes/Game.json",
     edit_json(lambda t: component(t, "Managers", "LevelManager").__setitem__("finishLineTemplate", "@../../etc/passwd")),
     ["../../etc/passwd"], REFUSED),
    ("scene: water subdivisions out of range", "scenes/Game.json",
     edit_json(lambda t: component(t, "Water", "WaterSurface").__setitem__("subdivisions", 100000)),
     ["scenes/Game.json", "subdivisions"]),
    ("scene: no roads to index", "scenes/Game.json",
     edit_json(lambda t: component(t, "Managers", "LevelManager").__setitem__("roadsTemplates", [])),
     ["scenes/Game.json", "roadsTemplates"]),
    ("template: particle count below 0", "Props/RewardBox.json",
     edit_json(lambda t: component(t, "MoneyRain", "ParticleSystem")["main"].__setitem__("maxParticles", -1)),
     ["Props/RewardBox.json", "maxParticles"]),
    ("template: a missing model", "Props/RewardBox.json",
     edit_json(lambda t: component(t, "Body", "MeshFilter").__setitem__("mesh", "Props/NoSuchChest")),
     ["Props/RewardBox.json", "mesh", "Props/NoSuchChest"]),
    ("template: cut in half", "Hazards/Hammer.json", truncate, ["Hazards/Hammer.json"], REFUSED),
    ("template: unknown component", "Hazards/Hammer.json",
     edit_json(lambda t: t.setdefault("components", []).append({"type": "Anvil"})), ["Hazards/Hammer.json", "Anvil"]),
    ("template: child of a missing template", "Hazards/Hammer.json",
     edit_json(lambda t: t.setdefault("children", []).append({"name": "Extra", "template": "Props/NoSuchProp"})),
     ["Props/NoSuchProp"], REFUSED),
    ("template: an absolute path", "Hazards/Hammer.json",
     edit_json(lambda t: t.setdefault("children", []).append({"name": "Extra", "template": "/etc/passwd"})),
     ["/etc/passwd"], REFUSED),
    ("road: path without anchors", "Roads/Road01.json",
     edit_json(lambda t: component(t, "Path", "RoadPath").pop("anchors")), ["Roads/Road01.json", "anchors"]),
    ("road: anchors of the wrong type", "Roads/Road01.json",
     edit_json(lambda t: component(t, "Path", "RoadPath").__setitem__("anchors", [[0, 0, 0], "far"])),
     ["Roads/Road01.json", "anchors"]),
    ("road: one anchor", "Roads/Road01.json",
     edit_json(lambda t: component(t, "Path", "RoadPath").__setitem__("anchors", [[0, 0, 0]])),
     ["Roads/Road01.json", "anchors"]),
    ("ad settings: ad units of the wrong type", "config/ads.json",
     edit_json(lambda t: t.__setitem__("BannerAdUnits", 7)), ["ads.json", "BannerAdUnits"]),
]

def claimed_now():
    """The login calendar's claim time as the game writes it: local time, 7 fractional digits, offset."""
    t = datetime.datetime.now().astimezone()
    zone = t.strftime("%z")
    return t.strftime("%Y-%m-%dT%H:%M:%S.") + f"{t.microsecond:06d}0" + zone[:3] + ":" + zone[3:]


# Today's login reward already claimed, so the bot's run pays no calendar coins.
SAVE_KEPT = {"PLAYER_CURRENT_LEVEL": 3, "PLAYER_COIN": 120, "SKIN_UNLOCK_EXAMPLE": 1,
             "LastReward": 1, "LastRewardTime": claimed_now()}


def save_file(folder):
    return os.path.join(folder, "save.db")


# (name, make the damaged save in a folder, words the message must hold, keys that must survive)
SAVES = [
    ("save: not a database", lambda d: (os.makedirs(d), open(save_file(d), "w").write("coins=999\n")),
     ["save.db", "not a readable"], {}),
    ("save: cut short", lambda d: (write_save(d, dict(SAVE_KEPT, filler="x" * 9000)),
                                   os.truncate(save_file(d), 6000)),
     ["save.db", "not a readable"], {}),
    ("save: coins of the wrong type", lambda d: write_save(d, dict(SAVE_KEPT, PLAYER_COIN="lots")),
     ["PLAYER_COIN", "expected"], {k: v for k, v in SAVE_KEPT.items() if k != "PLAYER_COIN"}),
    ("save: skin out of range", lambda d: write_save(d, dict(SAVE_KEPT, CURRENT_SKIN_ID=42)),
     ["CURRENT_SKIN_ID", "42"], dict(SAVE_KEPT, CURRENT_SKIN_ID=42)),
    ("save: decoration out of range", lambda d: write_save(d, dict(SAVE_KEPT, PLAYER_CURRENT_DECORATION_ID=-3)),
     ["PLAYER_CURRENT_DECORATION_ID", "-3"], dict(SAVE_KEPT, PLAYER_CURRENT_DECORATION_ID=-3)),
    # Read as never claimed: the bot claims day 1 again (coins and claim keys change).
    ("save: login claim time damaged", lambda d: write_save(d, dict(SAVE_KEPT, LastRewardTime="24/12 garbage")),
     ["LastRewardTime", "24/12 garbage"], {"PLAYER_CURRENT_LEVEL": 3, "SKIN_UNLOCK_EXAMPLE": 1}),
]


def judge(name, r, words, status=None):
    lines = [l for l in r.stderr.splitlines() if "runs until it is stopped" not in l]
    if verbose:
        print(f"--- {name}: exit {r.returncode}\n" + "\n".join(lines))
    if r.returncode < 0 or r.returncode > 1 or (status is not None and r.returncode != status):
        failures.append(f"{name}: exit {r.returncode}, expected {'0 or 1' if status is None else status}\n{r.stderr[-2000:]}")
        return
    hits = [l for l in lines if all(w in l for w in words)]
    if not hits:
        failures.append(f"{name}: no message with {words}; stderr was:\n" + "\n".join(lines[:10]))
    elif len(lines) > 3:
        failures.append(f"{name}: {len(lines)} lines for one damage:\n" + "\n".join(lines[:10]))


for i, (name, rel, damage, words, *status) in enumerate(DATA):
    copy = os.path.join(scratch, f"assets-{i}")
    shutil.copytree(assets, copy)
    damage(os.path.join(copy, rel))
    judge(name, play(copy, os.path.join(scratch, f"data-{i}")), words, *status)
    shutil.rmtree(copy)

for i, (name, make, words, kept) in enumerate(SAVES):
    folder = os.path.join(scratch, f"save-{i}")
    make(folder)
    r = play(assets, folder, frames=120)
    judge(name, r, words)
    prefs = json.loads(subprocess.run([game, "--dump-prefs", "--data-dir", folder], capture_output=True, text=True).stdout or "{}")
    lost = {k: v for k, v in kept.items() if prefs.get(k) != v}
    if lost:
        failures.append(f"{name}: the rest of the save was not kept: lost {lost}, now {prefs}")

shutil.rmtree(scratch)
if failures:
    print("\n\n".join(failures))
    sys.exit(1)
print(f"damaged inputs ok: {len(DATA)} data files and {len(SAVES)} saves")
