#!/usr/bin/env python3
"""Writes the game's level content as data files:

  assets/Roads/RoadNN.json       road NN: its centre line (anchors), road mesh and embankment
  assets/Obstacles/RoadNN.json   road NN's hazard layout, one child per hazard group
  assets/Scenery/<Set>/<Pair>.json  roadside scenery, two items each (one either side)

and prints the lists to paste into assets/scenes/Game.json. Every road is drawn from a fixed
seed, so running it again gives the same files. Roads go from gentle (short, few and slow
hazards) to hard (long, dense, quick, combined).

Hazards sit on the road by distance along its centre line, so this script evaluates the road
path the way the game builds it (engine/path/bezier_path.cpp): a smooth Bezier chain through
the anchors, tangents bisecting the neighbour directions, handles a third of the chord, free
ends without curvature.

  python3 tools/levels/make_levels.py           # write the files
  python3 tools/levels/make_levels.py --check   # only print the summary
"""
import collections
import json
import math
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

ROAD_COUNT = 20
ROAD_WIDTH = 2.2
GROUND_WIDTH = 13.0
FIRST_HAZARD = 20.0    # distance of the first group from the start
FINISH_CLEAR = 17.0    # no hazard within this of the end (the finish line is at L - 7)
# The follow camera sits above the car leaning towards +x and +z (by a random share each level),
# so a road that runs towards -x and -z carries the car up the screen, with the road ahead in
# view. Every stretch keeps within BAND degrees of that heading.
HEADING = -135.0
BAND = 6.0


# --- vectors ---------------------------------------------------------------------------------

def add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def mul(a, s): return (a[0] * s, a[1] * s, a[2] * s)
def length(a): return math.sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2])
def lerp(a, b, t): return add(a, mul(sub(b, a), t))
def lerpf(a, b, t): return a + (b - a) * t


def normalize(a):
    n = length(a)
    return (0.0, 0.0, 0.0) if n < 1e-9 else mul(a, 1.0 / n)


# --- the road path, as the game evaluates it ---------------------------------------------------

class Path:
    SPACING = 0.05
    MIN_STEPS = 8

    def __init__(self, anchors):
        n = len(anchors)
        tangents = []
        for i in range(n):
            inn = normalize(sub(anchors[i], anchors[i - 1])) if i > 0 else (0.0, 0.0, 0.0)
            out = normalize(sub(anchors[i + 1], anchors[i])) if i + 1 < n else (0.0, 0.0, 0.0)
            tangents.append(normalize(add(inn, out)))
        segs = []
        for s in range(n - 1):
            a, b = anchors[s], anchors[s + 1]
            chord = length(sub(b, a))
            segs.append([a, add(a, mul(tangents[s], chord / 3)), sub(b, mul(tangents[s + 1], chord / 3)), b])
        if len(segs) == 1:
            segs[0][1] = lerp(segs[0][0], segs[0][3], 1 / 3)
            segs[0][2] = lerp(segs[0][0], segs[0][3], 2 / 3)
        else:
            segs[0][1] = mul(add(segs[0][0], segs[0][2]), 0.5)
            segs[-1][2] = mul(add(segs[-1][3], segs[-1][1]), 0.5)
        self.segs = segs
        self.dist = [0.0]
        self.pts = [segs[0][0]]
        total = 0.0
        for g in segs:
            est = (length(sub(g[1], g[0])) + length(sub(g[2], g[1])) + length(sub(g[3], g[2])) +
                   length(sub(g[3], g[0]))) * 0.5
            steps = max(int(math.ceil(est / self.SPACING)), self.MIN_STEPS)
            for k in range(1, steps + 1):
                p = self._bez(g, k / steps)
                total += length(sub(p, self.pts[-1]))
                self.dist.append(total)
                self.pts.append(p)
        self.length = total

    @staticmethod
    def _bez(g, t):
        u = 1 - t
        return add(add(mul(g[0], u * u * u), mul(g[1], 3 * u * u * t)), add(mul(g[2], 3 * u * t * t), mul(g[3], t * t * t)))

    def point(self, d):
        d = min(max(d, 0.0), self.length)
        lo, hi = 0, len(self.dist) - 1
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self.dist[mid] <= d:
                lo = mid
            else:
                hi = mid
        span = self.dist[hi] - self.dist[lo]
        f = 0 if span <= 0 else (d - self.dist[lo]) / span
        return lerp(self.pts[lo], self.pts[hi], f)

    def direction(self, d):
        a, b = self.point(d - 0.1), self.point(d + 0.1)
        return normalize(sub(b, a))

    def heading(self, d):
        t = self.direction(d)
        return math.degrees(math.atan2(t[0], t[2]))


# --- roads -------------------------------------------------------------------------------------

def road_anchors(rng, target, curvy, hilly):
    """A meandering centre line of about `target` units that never turns back on itself and
    keeps within BAND of HEADING."""
    n = max(5, int(round(target / 16.0)))
    step = target / n
    heading, turn = 0.0, 0.0
    x = z = 0.0
    hill_len = rng.uniform(70, 120)
    phase = rng.uniform(0, 2 * math.pi)
    pts = [(0.0, 0.0, 0.0)]
    travelled = 0.0
    for k in range(1, n + 1):
        if 1 < k < n - 1:  # straight out of the start and into the finish
            turn = 0.55 * turn + rng.uniform(-1, 1) * curvy
            heading += turn
            if abs(heading) > BAND:
                heading = math.copysign(BAND, heading)
                turn = -0.5 * turn
        x += math.sin(math.radians(HEADING + heading)) * step
        z += math.cos(math.radians(HEADING + heading)) * step
        travelled += step
        # Hills fade in after the start and out before the end.
        ramp = min(1.0, travelled / 40.0, max(0.0, (target - travelled) / 40.0))
        y = hilly * ramp * math.sin(2 * math.pi * travelled / hill_len + phase)
        pts.append((round(x, 3), round(y, 3), round(z, 3)))
    return pts


# --- hazards -----------------------------------------------------------------------------------
# Each builder returns the children of one group, in the group's frame (x right, z along the
# road), and how far along the road the group reaches either side of its centre.

def r2(v): return round(v, 3)


def frame_node(name, position, yaw=None):
    """The gate that marks a hazard: taller than its moving parts, so it is seen first."""
    node = {"name": name, "position": [r2(c) for c in position],
            "components": [{"type": "MeshFilter", "mesh": "Props/HazardFrame"},
                           {"type": "MeshRenderer", "material": "Materials/Palette"}]}
    if yaw is not None:
        node["rotation"] = [0, r2(yaw), 0]
    return node


def bob_group(rng, d, path, s, row):
    # Pendulum rows stand unrotated; their bob path runs along the road so the pendulums swing
    # across it. Positions here are world-aligned offsets from the group's centre.
    centre = path.point(s)
    half = 1.7 if row else 0.6
    a0 = sub(path.point(s - half), centre) if row else (0.0, 0.0, 0.0)
    a1 = sub(path.point(s + half), centre)
    bobs = []
    for _ in range(2 if row else 1):
        dur = lerpf(1.75, 1.1, d) * rng.uniform(0.9, 1.12)
        bobs.append({"delay": r2(rng.uniform(0, 2 * dur)), "duration": r2(dur)})
    angle = 45 if d < 0.5 else 50
    node = {
        "name": "Bobs", "position": [0, 3.35, 0],
        "components": [
            {"type": "RoadPath", "anchors": [[r2(c) for c in a0], [r2(c) for c in a1]]},
            {"type": "Obstacle_Bobs", "startAngle": angle, "bobs": bobs},
        ],
    }
    # Each pendulum hangs from the beam of its gate (the group stands unrotated: turn the gates).
    frames = [frame_node("Frame%d" % (i + 1), a, path.heading(s + (i * 2 - 1) * half if row else s))
              for i, a in enumerate([a0, a1] if row else [a0])]
    return frames + [node], half + 0.8, "Pendulums" if row else "Pendulum"


def hammer_node(rng, d, z, right, name):
    dur = lerpf(3.3, 2.15, d) * rng.uniform(0.92, 1.1)
    return {
        "name": name, "template": "@Hazards/Hammer",
        "position": [2.45 if right else -2.45, 0.45, r2(z)],
        "rotation": [0, 0 if right else 180, 30],
        "components": [{"type": "Obstacle_Hammer", "delay": r2(rng.uniform(0, dur)), "duration": r2(dur)}],
    }


def hammer_group(rng, d, double):
    if double:
        gap = 1.9
        right = rng.random() < 0.5
        return ([hammer_node(rng, d, -gap, right, "HammerA"), hammer_node(rng, d, gap, not right, "HammerB")],
                gap + 0.6, "Hammers")
    return [hammer_node(rng, d, 0, rng.random() < 0.5, "Hammer")], 0.6, "Hammer"


def turning_bar_group(rng, d):
    side = 1 if rng.random() < 0.5 else -1
    dur = lerpf(1.95, 1.4, d) * rng.uniform(0.95, 1.08)
    node = {
        "name": "TurningBar", "template": "@Hazards/TurningBar",
        "position": [side * 1.3, 0, 0], "rotation": [0, rng.choice([0, 90]), 0],
        "components": [{"type": "Obstacle_RightAngle", "duration": r2(dur)}],
    }
    return [node], 1.8, "TurningBar"


def windmill_group(rng, d):
    speed = lerpf(38, 62, d) * rng.uniform(0.92, 1.08) * rng.choice([-1, 1])
    node = {
        "name": "Windmill", "template": "@Hazards/Windmill",
        "position": [0, 1.78, 0], "rotation": [0, 0, rng.randrange(0, 90)],
        "components": [{"type": "SelfRotate", "rotateAxis": "forward", "anglePerSec": r2(speed)}],
    }
    return [node], 0.3, "Windmill"


def spring_group(rng, d):
    invoke = lerpf(2.9, 2.2, d) * rng.uniform(0.95, 1.08)
    node = {
        "name": "Spring", "template": "@Hazards/Spring", "position": [0, 0, 0],
        "components": [{"type": "JumpScale", "InvokeTime": r2(invoke), "tweenTime": 1.3, "jumpDelay": 0.2,
                        "jumpForce": r2(lerpf(2.6, 2.2, d))}],
    }
    return [node], 0.5, "Spring"


def shuttle_group(rng, d, group_name, half):
    from_left = rng.random() < 0.5
    a, b = (-2.0, 0.0) if half else (-2.0, 2.0)
    if not from_left:
        a, b = -a, -b
    move = lerpf(0.7, 0.45, d) * rng.uniform(0.92, 1.08)
    if half:  # it rests on the road (wait1) and off it (wait0)
        wait0, wait1 = lerpf(1.3, 1.0, d), lerpf(0.9, 0.7, d)
    else:
        wait0, wait1 = lerpf(1.2, 0.75, d), lerpf(0.8, 0.5, d)
    track = {
        "name": "Track",
        "components": [{"type": "RoadPath", "anchors": [[a, 0, 0], [b, 0, 0]]}],
        "children": [{
            "name": "Shuttle", "template": "@Hazards/ShuttleBlock",
            "position": [a, 0, 0], "rotation": [0, 90 if b > a else -90, 0],
            "components": [
                {"type": "PathFollower", "roadPath": group_name + "/Track", "endOfPath": "Stop", "speed": 0,
                 "setBySpeed": False},
                {"type": "FollwerWaiter", "waitTimeAt0Pos": r2(wait0 * rng.uniform(0.9, 1.1)),
                 "waitTimeAt1Pos": r2(wait1 * rng.uniform(0.9, 1.1)), "moveTime": r2(move)},
            ],
        }],
    }
    return [track], 0.8, "HalfShuttle" if half else "Shuttle"


# The layout table: every kind of hazard group the roads use, one row each, in the order the
# roads bring them in (a new kind every road or two, then all of them). A row holds
#   build    (rng, d, path, at, prefix) -> (nodes, reach along the road from `at`, label)
#   first    the first road (index) that may use it
#   weight   how often a road draws it among its kinds
#   extent   how far one reaches along the road from its centre, for the two halves of a combo
#            (None: a group too long to be half of one)
#   world    its nodes stand world-aligned (pendulum rows) instead of turned with the road
#   tracked  its follower names its track by the group's name
# A new hazard on the roads is one row here (and its group builder above).
HazardKind = collections.namedtuple("HazardKind", "build first weight extent world tracked")
HAZARD_KINDS = {
    "pendulum": HazardKind(lambda rng, d, path, at, prefix: bob_group(rng, d, path, at, False),
                           first=0, weight=3, extent=0.6, world=True, tracked=False),
    "halfshuttle": HazardKind(lambda rng, d, path, at, prefix: shuttle_group(rng, d, prefix, True),
                              first=0, weight=2, extent=0.7, world=False, tracked=True),
    "shuttle": HazardKind(lambda rng, d, path, at, prefix: shuttle_group(rng, d, prefix, False),
                          first=1, weight=3, extent=0.7, world=False, tracked=True),
    "hammer": HazardKind(lambda rng, d, path, at, prefix: hammer_group(rng, d, False),
                         first=1, weight=3, extent=0.45, world=False, tracked=False),
    "turningbar": HazardKind(lambda rng, d, path, at, prefix: turning_bar_group(rng, d),
                             first=2, weight=2, extent=1.8, world=False, tracked=False),
    "windmill": HazardKind(lambda rng, d, path, at, prefix: windmill_group(rng, d),
                           first=3, weight=2, extent=0.2, world=False, tracked=False),
    "spring": HazardKind(lambda rng, d, path, at, prefix: spring_group(rng, d),
                         first=4, weight=2, extent=0.45, world=False, tracked=False),
    "pendulums": HazardKind(lambda rng, d, path, at, prefix: bob_group(rng, d, path, at, True),
                            first=5, weight=3, extent=None, world=True, tracked=False),
    "hammers": HazardKind(lambda rng, d, path, at, prefix: hammer_group(rng, d, True),
                          first=7, weight=2, extent=None, world=False, tracked=False),
}
# The two parts of a combo stand far enough apart for the car to stop between them.
COMBO_GAP = 2.9


def build_part(rng, d, path, at, kind, prefix):
    """One hazard: its nodes, how far it reaches along the road from `at`, its label, and
    whether its nodes are world-aligned rather than turned with the road."""
    row = HAZARD_KINDS[kind]
    nodes, reach, label = row.build(rng, d, path, at, prefix)
    if row.world:
        return nodes, reach, label, True
    # A gate at each hazard that strikes (two along the road for a pair of hammers).
    gates = [n["position"][2] for n in nodes if n["name"].startswith("Hammer")] or [0.0]
    frames = [frame_node("Frame%d" % (i + 1) if len(gates) > 1 else "Frame", (0.0, 0.0, z)) for i, z in enumerate(gates)]
    return frames + nodes, reach, label, False


def make_layout(index, rng, path):
    """The hazard groups of one road: (group node, distance) pairs."""
    d = index / (ROAD_COUNT - 1)
    kinds = [k for k, row in HAZARD_KINDS.items() if row.first <= index]
    # The newest kind shows up more on the road that introduces it; the same kind twice in a
    # row is rare.
    weights = [HAZARD_KINDS[k].weight * (2 if HAZARD_KINDS[k].first == index else 1) for k in kinds]
    singles = [k for k in kinds if HAZARD_KINDS[k].extent is not None]
    groups = []
    s = FIRST_HAZARD + rng.uniform(0, 4)
    previous = None
    while s < path.length - FINISH_CLEAR:
        kind = rng.choices(kinds, [w * (0.15 if k == previous else 1) for k, w in zip(kinds, weights)])[0]
        previous = kind
        number = "G%02d" % (len(groups) + 1)
        combo = index >= 8 and kind in singles and rng.random() < lerpf(0.0, 0.45, d)
        centre = path.point(s)
        if not combo:
            nodes, reach, label, world = build_part(rng, d, path, s, kind, number + "_" + kind)
            name = "%s_%s" % (number, label)
            if HAZARD_KINDS[kind].tracked:
                for n in nodes:
                    if n["name"] == "Track":
                        n["children"][0]["components"][0]["roadPath"] = name + "/Track"
            node = {"name": name, "position": [r2(c) for c in centre], "children": nodes}
            if not world:
                node["rotation"] = [0, r2(path.heading(s)), 0]
        else:
            second = rng.choice(singles)
            name = "%s_Combo" % number
            parts, reach = [], 0.0
            apart = HAZARD_KINDS[kind].extent + HAZARD_KINDS[second].extent + COMBO_GAP
            for i, (k, dz) in enumerate(((kind, -apart / 2), (second, apart / 2))):
                at = s + dz
                part_name = "Part%d" % (i + 1)
                nodes, part_reach, label, world = build_part(rng, d, path, at, k, name + "/" + part_name)
                part_name += "_" + label
                if HAZARD_KINDS[k].tracked:
                    for n in nodes:
                        if n["name"] == "Track":
                            n["children"][0]["components"][0]["roadPath"] = name + "/" + part_name + "/Track"
                part = {"name": part_name, "position": [r2(c) for c in sub(path.point(at), centre)], "children": nodes}
                if not world:
                    part["rotation"] = [0, r2(path.heading(at)), 0]
                parts.append(part)
                reach = max(reach, apart / 2 + part_reach)
            node = {"name": name, "position": [r2(c) for c in centre], "children": parts}
        groups.append((node, s))
        spacing = lerpf(16, 11, d) * rng.uniform(0.85, 1.2)
        s += spacing + 2 * reach
    return groups


# --- scenery -------------------------------------------------------------------------------------
# Items are placed 0.8 units left or right of the centre line, turned with the road. Each
# template is a pair: one item well off each side, so that whichever side it lands on, both
# verges get something and nothing stands on the road.

SETS = {
    "Meadow": {
        "Trees": (5, [("TreeRound", "Bush"), ("TreeTall", "Flowers"), ("TreeRound", "TreeTall")]),
        "Low": (4, [("Bush", "Flowers"), ("Rock", "Mushroom"), ("Flowers", "Rock")]),
        "Fence": (1, [("Fence", "Bush")]),
    },
    "Desert": {
        "Cacti": (5, [("Saguaro", "BarrelCactus"), ("Saguaro", "DeadBush"), ("BarrelCactus", "Boulder")]),
        "Palms": (2, [("Palm", "BarrelCactus"), ("Palm", "Saguaro")]),
        "Rocks": (2, [("Mesa", "Skull"), ("Boulder", "DeadBush")]),
    },
    "Snow": {
        "Pines": (6, [("PineSnow", "PineSmall"), ("PineSnow", "SnowRock"), ("PineSmall", "PineSmall")]),
        "Ice": (2, [("IceCrystal", "SnowRock")]),
        "Village": (1, [("Snowman", "PineSmall"), ("Igloo", "PineSnow")]),
    },
    "City": {
        "Buildings": (4, [("BuildingLow", "BuildingMid"), ("BuildingTall", "StreetTree"), ("BuildingMid", "LampPost")]),
        "Street": (4, [("LampPost", "Bench"), ("StreetTree", "Hydrant"), ("LampPost", "TrafficCone")]),
        "Works": (1, [("TrafficCone", "TrafficCone")]),
    },
}
SET_ORDER = ["Meadow", "Desert", "Snow", "City"]  # decoration ids 1..4

# Rough footprint radius of each baked item (how far it must stand off the road).
RADIUS = {
    "TreeRound": 0.9, "TreeTall": 0.65, "Bush": 0.6, "Flowers": 0.5, "Rock": 0.85, "Mushroom": 0.45, "Fence": 0.4,
    "Saguaro": 0.65, "BarrelCactus": 0.55, "Palm": 1.2, "Mesa": 1.25, "Skull": 0.45, "DeadBush": 0.5, "Boulder": 0.8,
    "PineSnow": 0.85, "PineSmall": 0.55, "Snowman": 0.5, "IceCrystal": 0.5, "SnowRock": 0.75, "Igloo": 1.0,
    "BuildingLow": 1.1, "BuildingMid": 1.2, "BuildingTall": 1.15, "LampPost": 0.35, "Bench": 0.6, "Hydrant": 0.25,
    "TrafficCone": 0.25, "StreetTree": 0.75,
}
# Items tall enough to stand between the camera and the road ahead: they keep further off.
TALL = {"TreeRound", "TreeTall", "Palm", "Saguaro", "PineSnow", "BuildingMid", "BuildingTall", "Mesa", "StreetTree"}
# Items that look best turned a fixed way to the road (fences run along it, buildings face it).
FACING = {"Fence": 90, "Bench": 90}


def scenery_pair(rng, theme, a, b):
    children = []
    for item, side in ((a, 1), (b, -1)):
        # Clear of the hazard gates' posts (3.8 off the centre line) and of the camera's view of
        # the road ahead.
        off = ROAD_WIDTH / 2 + 3.4 + 0.4 * RADIUS[item] + rng.uniform(0.0, 0.3) + (0.6 if item in TALL else 0.0)
        yaw = FACING.get(item, rng.randrange(0, 360))
        if item.startswith("Building"):
            yaw = -90 * side  # the front to the road
        children.append({
            "name": item, "position": [r2(side * off), 0, r2(rng.uniform(-0.6, 0.6))],
            "rotation": [0, yaw, 0], "scale": r2(rng.uniform(0.9, 1.1)),
            "components": [
                {"type": "MeshFilter", "mesh": "Scenery/%s/%s" % (theme, item)},
                {"type": "MeshRenderer", "material": "Materials/Palette"},
            ],
        })
    return {"name": "%s%s" % (a, b), "children": children}


def write_json(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, indent=1)
    with open(path, "w") as f:
        f.write(text + "\n")


def road_file(index, anchors):
    return {
        "name": "Road%02d" % (index + 1),
        "children": [{
            "name": "Path",
            "components": [
                {"type": "RoadPath", "anchors": [list(a) for a in anchors]},
                {"type": "RoadMeshCreator", "roadWidth": ROAD_WIDTH, "thickness": 0.25, "textureTiling": 2},
            ],
            "children": [
                {"name": "RoadMesh", "components": [{"type": "MeshFilter"},
                                                    {"type": "MeshRenderer", "material": "Materials/Road"}]},
                # The embankment the scenery stands on, a little below the road's surface.
                {"name": "Ground", "position": [0, -0.08, 0],
                 "components": [
                     {"type": "RoadMeshCreator", "roadWidth": GROUND_WIDTH, "thickness": 1.2, "textureTiling": 6,
                      "flattenSurface": True},
                     {"type": "MeshFilter"},
                     {"type": "MeshRenderer", "material": "Materials/Ground"}]},
            ],
        }],
    }


def main():
    check = "--check" in sys.argv
    rows = []
    for index in range(ROAD_COUNT):
        d = index / (ROAD_COUNT - 1)
        rng = random.Random(7919 * (index + 1))
        target = lerpf(120, 400, d ** 0.9)
        anchors = road_anchors(rng, target, curvy=lerpf(7, 16, d), hilly=lerpf(0.6, 1.8, d))
        path = Path(anchors)
        groups = make_layout(index, rng, path)
        layout = {"name": "Obstacles%02d" % (index + 1), "children": [g for g, _ in groups]}
        rows.append((index + 1, path.length, len(groups)))
        if not check:
            write_json("Roads/Road%02d.json" % (index + 1), road_file(index, anchors))
            write_json("Obstacles/Road%02d.json" % (index + 1), layout)

    scenery = []
    for theme in SET_ORDER:
        rng = random.Random(sum(map(ord, theme)))
        world = []
        for group, (weight, pairs) in SETS[theme].items():
            items = []
            for a, b in pairs:
                pair = scenery_pair(rng, theme, a, b)
                rel = "Scenery/%s/%s.json" % (theme, pair["name"])
                if not check:
                    write_json(rel, pair)
                items.append("@Scenery/%s/%s" % (theme, pair["name"]))
            world.append({"weight": weight, "items": items})
        scenery.append(world)

    for n, L, g in rows:
        print("road %2d  length %6.1f  groups %2d" % (n, L, g))
    print()
    print('"roadsTemplates": %s,' % json.dumps(["@Roads/Road%02d" % n for n, _, _ in rows]))
    print('"obstacleTemplates": %s,' % json.dumps(["@Obstacles/Road%02d" % n for n, _, _ in rows]))
    print('"worlds": %s' % json.dumps(scenery))


if __name__ == "__main__":
    main()
