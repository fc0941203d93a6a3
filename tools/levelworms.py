#!/usr/bin/env python3
"""levelworms: the Vovede worms' lair, a dead-end room that a zone script opens off one of its halls.

`lair(lv, hall)` adds the scenery store south of zone 2's west hall: a room of its own area layer,
entered by an open doorway in the hall's south wall, which the story's route never passes. In it:
- an egg pod whose trigger (a child of the pod) breaks it when the hero walks in, holding a clutch of
  small worms that the pod parks out of sight as the level starts;
- the large worm, carrying a Daredev scout and a Daredev surveyor on its back, which only a cherry
  bomb's blast kills; its riders then jump down to the floor under its skull;
- cherry bombs lying by the doorway, in front of the large worm, and the sound their pickup plays.

The slingshot that shoots the bombs lies in zone 3: a player meets the worms on the way to the
basement and comes back for the large one.

What keeps the lair from the story: the riders stand on the room's own layer, so their sweeps take
the hero only inside it; the pod lies farther than the small worms' sweep (and a margin) from every
story waypoint and from every character of the hero's side; the large worm lies farther than a
bomb's blast (and a margin) from every character outside the lair. The script stops otherwise, and
when a name the lair gives is not unique in its level.
"""
import math

from levelgen import _rewrite_refs, character, obj, template, vec, volume
from levelworld import item, route_points, sound

ROOM = "Zone2_Scenery_Store"
LAYER = "Area 6"
X0, Z0, X1, Z1 = 162.0, -99.0, 186.0, -75.0  # the room's footprint; its north wall is the hall's south
DOORWAY_X, DOORWAY_WIDTH = 174.0, 3.0

POD_AT = (166.0, -93.0)
POD_TRIGGER = (8, 2, 8)
HATCHLINGS = 4
WORM_AT = (180.0, -91.0)  # the large worm's middle; it faces the doorway (north)
WORM_SIZE = (2.4, 3.0, 7.0)
RIDER_HEALTH = 30  # a blast takes 20: the riders live through the one that kills the worm
BOMBS = [("Cherry Bombs 1", (172.0, -80.0)), ("Cherry Bombs 2", (175.0, -80.5)), ("Cherry Bombs 3", (178.0, -80.0))]
BOMBS_EACH = 3

# The reaches of what lives here, from their own components: a small worm's prey sweep, and a
# cherry bomb's blast.
HATCHLING_SWEEP = 15.0
BLAST = 5.0
MARGIN = 5.0

NAMES = []


def _hatchling(i):
    name = f"Hatchling {i}"
    o = template("PropsTestScene", "Hatchling 0")
    _rewrite_refs(o, "Hatchling 0", name)
    o["name"] = name
    o["position"] = [0, 0, 0]
    NAMES.append(name)
    return o


def egg_pod(y):
    """The pod on the floor with its trigger, its break effect and its clutch inside."""
    x, z = POD_AT
    size = [1.5, 1.5, 1.5]
    NAMES.extend(["Egg Pod", "Egg Pod Trigger", "Egg Pod Goo"])
    return obj("Egg Pod", (x, y, z), [
        {"type": "BoxCollider", "Center": [0, 0.75, 0], "Size": size},
        {"type": "MeshRenderer", "Mesh": "Sphere", "Material": {"Color": [0.6, 0.7, 0.3, 1]}},
        {"type": "NavObstacle", "Center": [0, 0.75, 0], "Size": size},
        {"type": "VovedeEggPod"}], [
        volume("Egg Pod Trigger", (0, 1, 0), POD_TRIGGER, [{"type": "VovedeEggPodTrigger"}]),
        obj("Egg Pod Goo", components=[{"type": "ParticleEffect", "PlayOnStart": False, "Loop": False,
                                        "Burst": 60, "Speed": 4, "StartColor": [0.6, 0.8, 0.3, 1]}]),
    ] + [_hatchling(i + 1) for i in range(HATCHLINGS)], layer="Props")


def _rider(kind, name, local):
    """A Daredev on the worm's back: it stands there, its agent off until it jumps down, on the
    room's layer, which no floor under it gives it."""
    o = character(kind, name, local, 0, layer=LAYER, IsEnemy=True, Health=RIDER_HEALTH)
    for c in o["components"]:
        if c["type"] == "NavAgent":
            c["enabled"] = False
    NAMES.append(name)
    return o


def large_worm(y):
    """The large worm, lying along its length toward the doorway, its skull at its head, its riders
    standing on its back. Walkers go round it by its obstacle, which sinks with it."""
    x, z = WORM_AT
    sx, sy, sz = WORM_SIZE
    NAMES.extend(["Large Worm", "Large Worm Skull", "Large Worm Body"])
    return obj("Large Worm", (x, y + sy / 2, z), [
        {"type": "BoxCollider", "Size": vec(WORM_SIZE)},
        {"type": "NavObstacle", "Size": vec(WORM_SIZE)},
        {"type": "VovedeLarge"}], [
        obj("Large Worm Body", rotation=(90, 0, 0), scale=(sx, sz / 2, sy), components=[
            {"type": "MeshRenderer", "Mesh": "Capsule", "Material": {"Color": [0.45, 0.6, 0.25, 1]}}]),
        obj("Large Worm Skull", (0, 0, sz / 2)),
        _rider("scout", "Worm Rider Scout", (0, sy / 2, -1.5)),
        _rider("surveyor", "Worm Rider Surveyor", (0, sy / 2, 1.0)),
    ], layer="Props")


def lair(lv, hall):
    """Opens the scenery store off the hall's south wall and fills it (see the module's comment)."""
    hall.gap("S", DOORWAY_X, DOORWAY_WIDTH)
    room = lv.room(ROOM, LAYER, X0, Z0, X1, Z1, hall.y, zone=hall.zone, walls="NSEW")
    room.gap("N", DOORWAY_X, DOORWAY_WIDTH)
    y = hall.y
    for name, (x, z) in BOMBS:
        room.add(item(name, "Ammo", (x, y, z), ammo="CherryBombs", count=BOMBS_EACH))
        NAMES.append(name)
    lv.add(obj("Scenery Store Worms", children=[egg_pod(y), large_worm(y)]))
    lv.audio_triggers.append(sound("Pickup Sound Bombs", "Weapon | Bombs Pick Up", "Pickup"))
    NAMES.append("Pickup Sound Bombs")
    _check_route(lv)
    lv.finishers.append(_check_scene)


def _flat(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def _check_route(lv):
    for p in route_points():
        if abs(p[1] - -20.0) > 3:
            continue
        at = (p[0], p[2])
        if X0 - 1 < at[0] < X1 + 1 and Z0 - 1 < at[1] < Z1 + 1:
            raise SystemExit(f"{lv.scene_name}: the story's route enters the worms' lair at {p}")
        if _flat(at, POD_AT) < HATCHLING_SWEEP + MARGIN:
            raise SystemExit(f"{lv.scene_name}: the egg pod's worms would sweep the route at {p}")


def _walk(node, fn, origin=(0.0, 0.0, 0.0), inside=False):
    """fn(node, its world position, whether it lies in the lair) on node and its descendants; the
    positions add up along the tree, as the levels' groups and rooms neither turn nor scale."""
    p = node.get("position", [0, 0, 0])
    at = (origin[0] + p[0], origin[1] + p[1], origin[2] + p[2])
    inside = inside or node["name"] in ("Scenery Store Worms", "area-room: " + ROOM)
    fn(node, at, inside)
    for c in node.get("children", []):
        _walk(c, fn, at, inside)


def _check_scene(scene):
    names = []
    layers = []

    def each(o, at, inside):
        names.append(o["name"])
        types = {c["type"] for c in o.get("components", [])}
        if "Area" in types:
            layers.append(o.get("layer"))
        base = next((c for c in o.get("components", []) if c["type"] == "BaseCharacter"), None)
        if base is None or inside:
            return
        flat = (at[0], at[2])
        sx, _, sz = WORM_SIZE
        wx, wz = WORM_AT
        gap = math.hypot(max(abs(flat[0] - wx) - sx / 2, 0), max(abs(flat[1] - wz) - sz / 2, 0))
        if gap < BLAST + MARGIN:
            raise SystemExit(f"a blast at the large worm would reach {o['name']}")
        if not base.get("IsEnemy") and "Kid" not in types and _flat(flat, POD_AT) < HATCHLING_SWEEP + MARGIN:
            raise SystemExit(f"the egg pod's worms would take {o['name']} for prey")

    for o in scene["objects"]:
        _walk(o, each)
    if layers.count(LAYER) != 1:
        raise SystemExit(f"the worms' lair shares its layer {LAYER} with another area")
    twice = sorted({n for n in NAMES if names.count(n) != 1})
    if twice:
        raise SystemExit("the lair's names are not unique: " + ", ".join(twice))
