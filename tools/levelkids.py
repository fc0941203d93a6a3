#!/usr/bin/env python3
"""levelkids: the school's kids that the kids-saved tally counts, placed by the zone scripts.

Each of zones 1 to 5 holds KIDS_PER_ZONE counted kids (gym kids, auditorium kids, caged kids and kids
in crystals) and hands out its task "Save all kids in Zone N (0/40)" from a quest-item trigger where
the hero first comes into the zone. A zone script keeps its story's own kids and asks this module for
the rest, room by room:

- `spots` lays places along the inside of a room's walls (or in rows across a room nobody walks
  through), never in a doorway, never within ROUTE_CLEARANCE of a point the story's bot walks to
  (tests/story/levels/*.cpp), and clear of what the level already stands in the room;
- `cages`, `crystals` and `seated_kids` put a kid at each spot;
- `zone_task` is the zone's quest-item trigger; `counted_kids` counts a written scene's kids as the
  tally does, and `check_zone` refuses a zone whose count is not KIDS_PER_ZONE.
"""
import json
import math
import re

from levelgen import ROOT, cage, character, obj, volume

KIDS_PER_ZONE = 40
KID_COLOUR = (0.95, 0.8, 0.3)
ROUTE_CLEARANCE = 1.5  # from a story waypoint to a kid's container's nearest side
DOORWAY_CLEARANCE = 1.5  # from a doorway's edge, along its wall
CAGE_HALF = 1.0
CRYSTAL_HALF = 0.8
# A crystal takes the last character its start sweep (radius 3) finds: a kid of another container
# must lie beyond it, its own capsule included.
CRYSTAL_SPACING = 5.0
CRYSTAL_SWEEP = 3.0


def zone_task_text(zone):
    return f"Save all kids in Zone {zone} (0/40)"


def _route_points():
    """Every point the story's bot walks or stands to, as (x, z); the levels share one list, since a
    point's scene is not written beside it."""
    points = []
    pattern = re.compile(r"Vec3\(\s*(-?[\d.]+)f?\s*,\s*(-?[\d.]+)f?\s*,\s*(-?[\d.]+)f?\s*\)")
    for source in sorted((ROOT / "tests" / "story" / "levels").glob("*.cpp")):
        for m in pattern.finditer(source.read_text()):
            points.append((float(m.group(1)), float(m.group(3))))
    return points


ROUTE = _route_points()


def _footprint(o):
    """Half the extents (x, z) of an object's box in the ground plane, or 0.5 for a marker. A
    crystal's reaches as far as its start sweep, so that no other kid stands where it would be taken."""
    types = {c["type"] for c in o.get("components", [])}
    if "Crystal" in types:
        return CRYSTAL_SWEEP, CRYSTAL_SWEEP
    for c in o.get("components", []):
        if c["type"] in ("BoxCollider", "NavObstacle") and "Size" in c:
            sx, _, sz = c["Size"]
            return sx / 2, sz / 2
        if c["type"] in ("SphereCollider", "CapsuleCollider"):
            return c.get("Radius", 0.5), c.get("Radius", 0.5)
    return 0.5, 0.5


def _standing(objects, y, origin=(0, 0, 0)):
    """(x, z, half x, half z) of every object placed near the floor height y, children included."""
    out = []
    for o in objects:
        p = o.get("position", [0, 0, 0])
        at = (origin[0] + p[0], origin[1] + p[1], origin[2] + p[2])
        if "position" in o and abs(at[1] - y) < 5:
            out.append((at[0], at[2]) + _footprint(o))
        out += _standing(o.get("children", []), y, at)
    return out


def _characters(lv, y, objects=None, origin=(0, 0, 0)):
    """(x, z, half x, half z) of every character standing near the floor height y."""
    out = []
    for o in lv.objects if objects is None else objects:
        p = o.get("position", [0, 0, 0])
        at = (origin[0] + p[0], origin[1] + p[1], origin[2] + p[2])
        if any(c["type"] == "BaseCharacter" for c in o.get("components", [])) and abs(at[1] - y) < 5:
            out.append((at[0], at[2], 0.4, 0.4))
        out += _characters(lv, y, o.get("children", []), at)
    return out


def _clear(x, z, half, taken):
    if any(math.hypot(x - px, z - pz) < ROUTE_CLEARANCE + half for px, pz in ROUTE):
        return False
    for tx, tz, hx, hz in taken:
        dx, dz = max(abs(x - tx) - hx, 0), max(abs(z - tz) - hz, 0)
        if math.hypot(dx, dz) < half * 1.42 + 0.6:
            return False
    return True


def _off_doorways(room, x, z, half):
    """Not in front of any doorway of the room's walls."""
    for side, gaps in room.gaps.items():
        fixed = {"N": room.z1, "S": room.z0, "E": room.x1, "W": room.x0}[side]
        along, across = (x, z) if side in "NS" else (z, x)
        for a, b in gaps:
            if abs(across - fixed) < 2 * half + 2.5 and a - DOORWAY_CLEARANCE - half < along < b + DOORWAY_CLEARANCE + half:
                return False
    return True


def spots(lv, room, count, half=CAGE_HALF, spacing=3.0, rows=False, sides="NSEW", keep_clear=(), within=None,
          around=None, taken=()):
    """count places for containers of half-width half in room, spacing apart: along the inside of
    the named walls, or with rows in a grid over the whole floor. keep_clear adds (x, z, radius)
    places to stay off, such as the points freed kids walk to; within (x0, z0, x1, z1) keeps to a
    part of the room; around (x, z, radius) lays them on a ring about a point instead."""
    taken = _standing(lv.objects, room.y) + _standing(room.children, room.y) + list(taken)
    taken += [(x, z, radius, radius) for x, z, radius in keep_clear]
    inset = half + 0.5
    x0, x1, z0, z1 = room.x0 + inset, room.x1 - inset, room.z0 + inset, room.z1 - inset
    if within:
        x0, z0, x1, z1 = max(x0, within[0]), max(z0, within[1]), min(x1, within[2]), min(z1, within[3])
    candidates = []
    if around:
        ax, az, radius = around
        n = int(2 * math.pi * radius // spacing)
        for k in range(n):
            a = 2 * math.pi * k / n
            x, z = ax + radius * math.cos(a), az + radius * math.sin(a)
            if x0 <= x <= x1 and z0 <= z <= z1:
                candidates.append((x, z))
    elif rows:
        nx, nz = int((x1 - x0) // spacing) + 1, int((z1 - z0) // spacing) + 1
        for i in range(nz):
            for j in range(nx):
                candidates.append((x0 + j * spacing, z0 + i * spacing))
    else:
        def run(a, b):
            n = int((b - a) // spacing) + 1
            return [a + k * spacing for k in range(n)]
        if "S" in sides:
            candidates += [(x, z0) for x in run(x0, x1)]
        if "E" in sides:
            candidates += [(x1, z) for z in run(z0, z1)]
        if "N" in sides:
            candidates += [(x, z1) for x in reversed(run(x0, x1))]
        if "W" in sides:
            candidates += [(x0, z) for z in reversed(run(z0, z1))]
    chosen = []
    for x, z in candidates:
        if not _off_doorways(room, x, z, half) or not _clear(x, z, half, taken):
            continue
        if any(math.hypot(x - cx, z - cz) < spacing - 0.01 for cx, cz in chosen):
            continue
        chosen.append((x, z))
    if len(chosen) < count:
        raise SystemExit(f"{room.name} has room for {len(chosen)} kids, not {count}")
    # Spread over the whole row rather than packed at its start.
    step = len(chosen) / count
    return [(round(chosen[int(i * step)][0], 2), round(chosen[int(i * step)][1], 2)) for i in range(count)]


def cages(lv, room, count, prefix, first=1, **kw):
    """count caged kids along room's walls, the cages named prefix + number from first on, their
    kids "<cage> Kid"."""
    out = []
    for i, (x, z) in enumerate(spots(lv, room, count, CAGE_HALF, **kw)):
        name = f"{prefix}{first + i}"
        out.append(cage(name, (x, room.y, z), f"{name} Kid", color=KID_COLOUR))
    return out


def crystal(name, position, color, kid_name):
    """A crystal with a kid standing inside, shattered by a breaking beaker's chain within 10."""
    x, y, z = position
    box = obj(name, position, [
        {"type": "BoxCollider", "Center": [0, 1.2, 0], "Size": [1.6, 2.4, 1.6]},
        {"type": "NavObstacle", "Center": [0, 1.2, 0], "Size": [1.6, 2.4, 1.6]},
        {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.8, 0.3, 0.9, 0.5]}},
        {"type": "Crystal", "Color": color}], layer="Props")
    kid = character("kid", kid_name, (x, y, z + 0.6), 180, color=KID_COLOUR)
    return box, kid


def crystals(lv, room, count, prefix, colours, first=1, **kw):
    """count crystals with their kids in room, spaced so that each crystal finds its own kid; laid
    about a bench of beakers (around=(x, z, radius), radius well inside a beaker's reach of 10) so
    that one broken beaker frees them. Returns (crystals, kids): the kids stand among the level's
    characters."""
    boxes, kids = [], []
    kw.setdefault("spacing", CRYSTAL_SPACING)
    # No other character within the sweep, its capsule included.
    characters = [(x, z, CRYSTAL_SWEEP + 0.5 - CRYSTAL_HALF * 1.42, CRYSTAL_SWEEP + 0.5 - CRYSTAL_HALF * 1.42)
                  for x, z, hx, _ in _characters(lv, room.y)]
    kw["taken"] = characters
    for i, (x, z) in enumerate(spots(lv, room, count, CRYSTAL_HALF, **kw)):
        name = f"{prefix}{first + i}"
        box, kid = crystal(name, (x, room.y, z), colours[i % len(colours)], f"{name} Kid")
        boxes.append(box)
        kids.append(kid)
    return boxes, kids


def zone_task(zone, centre, size):
    """The zone's quest-item trigger, which hands out its "save all kids" task."""
    return volume(f"Zone {zone} Kids Task", centre, size,
                  [{"type": "QuestItemTrigger", "ItemText": zone_task_text(zone)}])


# ---- counting a written scene as the tally does ---------------------------------------------------

def _walk(objects):
    for o in objects:
        yield o
        yield from _walk(o.get("children", []))


def _types(o):
    return {c["type"] for c in o.get("components", [])}


def counted_kids(scene):
    """The kids the tally counts in a scene: gym kids, auditorium kids, and every cage or crystal with
    a character inside (a crystal's kid stands beside it, within its sweep)."""
    count = 0
    characters = [o for o in _walk(scene["objects"]) if "BaseCharacter" in _types(o)]
    for o in _walk(scene["objects"]):
        t = _types(o)
        if "GymKid" in t or "AuditoriumKid" in t:
            count += 1
        elif "Cage" in t and any("BaseCharacter" in _types(c) for c in _walk(o.get("children", []))):
            count += 1
        elif "Crystal" in t:
            x, _, z = o["position"]
            if any(math.hypot(c["position"][0] - x, c["position"][2] - z) < 3 for c in characters):
                count += 1
    return count


def check_zone(lv, scene):
    """Refuses a zone scene whose tally is not KIDS_PER_ZONE, or which seats more kids than chairs."""
    n = counted_kids(scene)
    if n != KIDS_PER_ZONE:
        raise SystemExit(f"{lv.scene_name} counts {n} kids, not {KIDS_PER_ZONE}")
    chairs = sum(1 for o in _walk(scene["objects"]) if "Chair" in _types(o))
    if chairs and chairs < n:
        raise SystemExit(f"{lv.scene_name} seats {n} kids on {chairs} chairs")


def write_zone(lv):
    """Writes the zone's scene and checks its tally."""
    out = lv.write()
    check_zone(lv, json.loads(out.read_text()))
    return out
