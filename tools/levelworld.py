#!/usr/bin/env python3
"""levelworld: the world a level holds besides its story: the things a player finds and uses.

A level script calls `furnish(lv)` just before `lv.write()`. From the tables below it places, for
the level by its scene name:
- items of every kind, loose, in containers (lockers, crates) and in vases; money enough for one
  power and both power chips before the basement's store; battery bugs for the gadget; ammunition
  whose shots cannot break the story (marbles' siblings: BBs, bouncy balls, pencils; no cherry
  bombs, whose blast hurts every character, a waiting student among them: they lie only by the
  large worm that a blast alone kills, tools/levelworms.py);
- a light switch in a room, lighting that room's area light, and flickering lamps;
- drawers; door openers on the doors that the freed kids pass; the school's soda machine; the
  library's heavy books where Odysseus's bombs fall;
- audio triggers that play the placeholder clips on swings, hits, pickups, doors and the loading
  screen.
It also finishes what the level scripts made: `Prop` on the decorations, the house's Zeus, the gym
kids' damage volumes, the swing trails of the coach's bat and the scepter, the hero's thunder, the
force field's trigger in the gym and the auditorium's stage decoration.

Nothing new stands within CLEARANCE of a waypoint of the story's route (tests/story/levels) or of a
doorway, and every new name is unique in its level: `furnish` checks both and stops the script
otherwise.
"""
import math
import re
from pathlib import Path

from levelgen import obj, ref, vec

ROOT = Path(__file__).resolve().parent.parent
CLEARANCE = 1.5

# ---- the story's route --------------------------------------------------------------------------


def route_points():
    """Every world point the story's bot walks to or stands at, from its level files."""
    points = []
    for f in sorted((ROOT / "tests" / "story" / "levels").glob("*.cpp")):
        for m in re.finditer(r"Vec3\(([-\d.f]+),\s*([-\d.f]+),\s*([-\d.f]+)\)", f.read_text()):
            x, y, z = (float(v.rstrip("f")) for v in m.groups())
            if y in (0.0, -20.0):  # positions on a floor; the rest are directions and offsets
                points.append((x, y, z))
    return points


def _flat(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


# ---- the pieces ---------------------------------------------------------------------------------

ITEM_COLOURS = {
    "SynthadeDrink": (0.3, 0.6, 1), "Banana": (0.95, 0.85, 0.2), "Apple": (0.85, 0.15, 0.15),
    "Pear": (0.6, 0.8, 0.2), "Orange": (1, 0.55, 0.1), "DaredevStimpack": (0.9, 0.9, 1),
    "Cupcakes": (0.95, 0.6, 0.75), "ChocolateBar": (0.4, 0.25, 0.15), "PortugueseBreadLoaf": (0.85, 0.65, 0.35),
    "Chips": (1, 0.8, 0.3), "GreenBatteryBug": (0.2, 0.9, 0.3), "RedBatteryBug": (0.9, 0.2, 0.2),
    "YellowBatteryBug": (0.95, 0.9, 0.2), "Bandage": (1, 1, 1), "Money": (0.3, 0.75, 0.35),
    "Ammo": (0.6, 0.6, 0.65), "DuveruMindControl": (0.8, 0.4, 1), "DuveruPushPull": (0.4, 0.5, 1),
}

# The names furnish gave new objects, checked unique once the scene is built.
NEW_NAMES = []


def item(name, kind, position, money=None, ammo=None, count=None):
    """One item lying on the floor at position (its foot), tapped to pick it up."""
    x, y, z = position
    fields = {"type": "ConsumableItem", "Type": kind}
    if money is not None:
        fields.update({"MoneyAmount": money, "ItemName": "Money"})
    if ammo is not None:
        fields.update({"RangedAmmo": ref(f"Ranged Ammo Instances/{ammo}", "RangedAmmo"),
                       "RangedAmmoCount": count or 10, "ItemName": ammo})
    if kind.startswith("Duveru"):
        fields["ItemName"] = {"DuveruMindControl": "Mind Control Chip", "DuveruPushPull": "Push Pull Chip"}[kind]
    return obj(name, (x, y + 0.3, z), [
        {"type": "SphereCollider", "Radius": 0.6},
        {"type": "MeshRenderer", "Mesh": "Sphere", "Material": {"Color": list(ITEM_COLOURS[kind]) + [1]}},
        fields], layer="Props", scale=(0.5, 0.5, 0.5))


def container(name, position, size=(1, 2, 0.8), color=(0.35, 0.4, 0.45)):
    """A locker or crate standing on the floor at position; the item placed inside it hides there."""
    x, y, z = position
    return obj(name, (x, y + size[1] / 2, z), [
        {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": list(color) + [1]}},
        {"type": "BoxCollider"},
        {"type": "ConsumableItemContainer"}], layer="Props", scale=size)


# A vase stands 1.5 tall: the hero's sword sweeps level at about 1.4 over the floor, so a lower pot
# would pass under the blade.
VASE_HEIGHT = 1.5


def vase(name, position, color=(0.3, 0.4, 0.8)):
    """A vase standing on the floor at position, which shatters under a strike or a shot.

    Its object stands at half its height, squeezed to it: the cylinder mesh spans -1 to 1."""
    half = VASE_HEIGHT / 2
    shards = [obj(f"Shard {i + 1}", (dx, 0, dz), scale=(0.25, 0.4, 0.25), layer="Props", components=[
        {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": list(color) + [1]}},
        {"type": "BoxCollider"}, {"type": "Rigidbody", "Mass": 0.2}, {"type": "VasePiece"}])
        for i, (dx, dz) in enumerate(((0.15, 0), (-0.15, 0), (0, 0.15)))]
    x, y, z = position
    return obj(name, (x, y + half, z), [
        {"type": "BoxCollider", "Size": [0.6, 2, 0.6]},
        {"type": "MeshRenderer", "Mesh": "Cylinder", "Material": {"Color": list(color) + [1]}},
        {"type": "NavObstacle", "Shape": "Cylinder", "Radius": 0.35, "Height": 2},
        {"type": "Vase"}], shards, layer="Props", scale=(1, half, 1))


def drawer(name, position, yaw=0):
    """A drawer in a small cabinet, placed open: it shuts itself as the level starts."""
    x, y, z = position
    return obj(f"{name} Cabinet", (x, y + 0.45, z), [
        {"type": "BoxCollider", "Size": [0.8, 0.9, 0.6]}], [
        obj("Mesh", scale=(0.8, 0.9, 0.6), layer="Props", components=[
            {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.5, 0.4, 0.3, 1]}}]),
        obj(name, (0, 0.25, 0.3), [
            {"type": "BoxCollider", "Size": [0.7, 0.25, 0.5]},
            {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.6, 0.5, 0.35, 1]}},
            {"type": "Drawer"}], layer="Props", rotation=(-90, 0, 0))],
        layer="Props", rotation=(0, yaw, 0))


def light_switch(name, position, lights, layer, facing):
    """A switch box on a wall at position (the wall's face, at floor height), toggling lights; facing
    is the way it faces, "N", "S", "E" or "W". It stands out 0.6 from the wall, so that a tap's cast
    meets it before the wall around it."""
    x, y, z = position
    dx, dz = {"N": (0, 1), "S": (0, -1), "E": (1, 0), "W": (-1, 0)}[facing]
    yaw = {"N": 0, "S": 180, "E": 90, "W": 270}[facing]
    return obj(name, (x + dx * 0.3, y + 1.3, z + dz * 0.3), [
        {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.95, 0.95, 0.9, 1]}},
        {"type": "BoxCollider"},
        {"type": "LightSwitch", "lights": [ref(path, "Light") for path in lights]}],
        layer=layer, rotation=(0, yaw, 0), scale=(0.4, 0.5, 0.6))


def flicker_light(name, position, layer):
    return obj(name, position, [{"type": "Light", "Type": "Point", "Intensity": 0.8, "Range": 8,
                                 "Color": [0.7, 0.8, 1, 1]}, {"type": "FlickerLight"}], layer=layer)


def door_opener(name, centre, size=(4, 2.5, 4)):
    """An invisible box over doors that opens them for the people walking through (never the hero)."""
    return obj(name, centre, [{"type": "BoxCollider", "Size": vec(size), "IsTrigger": True},
                              {"type": "DoorOpener"}], layer="Triggers")


def soda_machine(name, position, yaw, layer):
    """The school's soda machine, on its room's area layer: a tap sells a soda for a dollar."""
    x, y, z = position
    return obj(name, (x, y + 1.2, z), [
        {"type": "BoxCollider", "Center": [0, 0, 0], "Size": [1, 1.2, 0.8]},
        {"type": "VendingMachine"}], [
        obj("Body", scale=(1, 1.2, 0.8), layer=layer, components=[
            {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.8, 0.1, 0.1, 1]}}])],
        layer=layer, rotation=(0, yaw, 0), scale=(2, 2, 2))


def sound(name, event, effect):
    return obj(name, components=[{"type": "AudioTrigger", "TriggerType": "OnEvent", "Event": event,
                                  "PlaySoundEffect": True, "SoundEffectName": effect}])


# The placeholder clips each kind of event plays, in every level.
SOUNDS = [
    ("Swing", ["Weapon | Katana Slice", "Weapon | Bat Swing", "Weapon | Scepter Slam", "Daredev | Daredev Sword",
               "Daredev | Daredev Spear Attack", "Weapon | Slingshot Basic Shot"]),
    ("Hit", ["Daredev | Daredev Takes Damage", "Daredev | Daredev Death", "Player | Death",
             "Squirrels | Squirrel Death", "Environment | Pot Break"]),
    ("Pickup", ["Inventory | Pick up Item", "Consumables | Pickup Health", "Consumables | Pickup Money",
                "Consumables | Pickup Key", "Consumables | Pickup Duveru Stuff", "Weapon | BBs Pick Up",
                "Weapon | Pencils Pick Up", "Weapon | Bounce Ball Pick Up", "Consumables | Vending Machine Soda"]),
    ("Click", ["Environment | Door Open", "Environment | Door Close", "Environment | HS Door Open",
               "Environment | HS Door Close", "Environment | HS Door Locked", "Environment | Gate Opening",
               "Game | Loading Screen Show", "Environment | Lights Off", "Environment | Lights On"]),
]


# ---- what each level holds ----------------------------------------------------------------------
# Positions are feet on the floor. Items: (name, kind, position[, money or (ammo, count)]); a "crate"
# or "vase" entry hides its item.

def _money(name, position, amount):
    return (name, "Money", position, amount)


WORLD = {
    "PetesHouse": {
        "items": [
            ("Kitchen Apple", "Apple", (13, 0, -8)),
            ("Kitchen Banana", "Banana", (13, 0, -2)),
            ("Dining Room Cupcakes", "Cupcakes", (12, 0, 8)),
            ("Piano Room Chocolate Bar", "ChocolateBar", (-13, 0, 8)),
            ("Laundry Bandage", "Bandage", (23, 0, -8)),
            _money("Back Yard Money", (-10, 0, 27), 5),
            _money("Street Money", (42, 0, 25), 5),
        ],
        "crates": [("Garage Crate", (23, 0, 8), ("Garage Synthade", "SynthadeDrink"))],
        "vases": [("Great Room Vase", (-4, 0, 1), ("Great Room Red Bug", "RedBatteryBug"))],
        "drawers": [("Kitchen Drawer", (14, 0, -5), 270)],
        "switch": ("Kitchen Light Switch", "Kitchen", (5.1, 0, -8), "E"),
        "flicker": [("Garage Faulty Lamp", "Garage", (20, 2.7, 3))],
    },
    "HighSchool_Zone1": {
        "items": [
            _money("Gym Money", (116, -20, -34), 5),
            ("Gym Green Bug", "GreenBatteryBug", (152, -20, -33)),
            ("Gym Synthade", "SynthadeDrink", (116, -20, -59)),
            ("Locker Room Bandage", "Bandage", (104, -20, -48)),
            ("Room 8 Orange", "Orange", (116, -20, -71)),
            ("Hall Push Pull Chip", "DuveruPushPull", (164, -20, -30)),
            ("Hall BBs", "Ammo", (156, -20, -71), ("BBs", 20)),
        ],
        "crates": [("Room 9 Locker", (152.5, -20, -71.5), ("Room 9 Money", "Money", 5))],
        "vases": [("Girls Locker Room Vase", (104, -20, -33), ("Girls Locker Room Money", "Money", 5))],
        "drawers": [("Room 7 Desk Drawer", (150, -20, -21), 180)],
        "switch": ("Room 8 Light Switch", "Room_8", (131, -20, -61.1), "S"),
        "flicker": [("Boys Locker Room Faulty Lamp", "Boys_Locker_Room", (108, -17.3, -53))],
        "soda": ("Soda Machine", "Zone1_Hall", (164.5, -20, -60), 270),
    },
    "HighSchool_Zone2": {
        "items": [
            ("West Hall Mind Control Chip", "DuveruMindControl", (170, -20, -70)),
            _money("West Hall Money", (178, -20, -20), 5),
            ("North Hall Yellow Bug", "YellowBatteryBug", (230, -20, -7)),
            ("Auditorium Pear", "Pear", (230, -20, -68)),
            ("North Hall Pencils", "Ammo", (170, -20, -7), ("Pencils", 15)),
        ],
        "crates": [("North Hall Crate", (226, -20, -7), ("North Hall Chips", "Chips"))],
        "vases": [("West Hall Vase", (170, -20, -24), ("West Hall Red Bug", "RedBatteryBug"))],
        "drawers": [],
        "switch": ("West Hall Light Switch", "Zone2_West_Hall", (168.1, -20, -60), "E"),
        "flicker": [],
    },
    "HighSchool_Zone3": {
        "items": [
            ("Room 31 Stimpack", "DaredevStimpack", (170, -20, 7)),
            ("Room 32 Green Bug", "GreenBatteryBug", (170, -20, 73)),
            ("Room 33 Bouncy Balls", "Ammo", (230, -20, 7), ("BouncyBalls", 15)),
            _money("Room 34 Money", (230, -20, 68), 5),
        ],
        "crates": [("Room 31 Locker", (192.5, -20, 33.5), ("Room 31 Bread Loaf", "PortugueseBreadLoaf"))],
        "vases": [("Room 34 Vase", (208, -20, 68), ("Room 34 Yellow Bug", "YellowBatteryBug"))],
        "drawers": [("Room 33 Desk Drawer", (230, -20, 33), 180)],
        "switch": ("Room 32 Light Switch", "Room_32", (168.1, -20, 57), "E"),
        "flicker": [("Room 33 Faulty Lamp", "Room_33", (219, -17.3, 20))],
    },
    "HighSchool_Zone4": {
        "items": [
            ("Room 16 Apple", "Apple", (132, -20, 193)),
            ("Room 17 Red Bug", "RedBatteryBug", (158, -20, 220)),
            ("Room 18 BBs", "Ammo", (132, -20, 154), ("BBs", 20)),
            _money("West Hall Money", (132, -20, 150), 5),
        ],
        "crates": [("Room 17 Locker", (132, -20, 220), ("Room 17 Cupcakes", "Cupcakes"))],
        "vases": [("Room 16 Vase", (158, -20, 172), ("Room 16 Green Bug", "GreenBatteryBug"))],
        "drawers": [("Room 18 Desk Drawer", (158, -20, 168), 180)],
        "switch": ("Room 16 Light Switch", "Room_16", (130.1, -20, 182), "E"),
        "flicker": [],
    },
    "HighSchool_Zone5": {
        "items": [
            ("Room 20 Banana", "Banana", (82, -20, 112)),
            ("Room 21 Yellow Bug", "YellowBatteryBug", (128, -20, 112)),
            ("Room 22 Pencils", "Ammo", (82, -20, 92), ("Pencils", 15)),
            _money("Room 22 Money", (128, -20, 92), 5),
        ],
        "crates": [("Room 21 Locker", (128.5, -20, 138.5), ("Room 21 Stimpack", "DaredevStimpack"))],
        "vases": [("Room 20 Vase", (82, -20, 138), ("Room 20 Red Bug", "RedBatteryBug"))],
        "drawers": [("Room 22 Desk Drawer", (105, -20, 92), 0)],
        "switch": ("Room 21 Light Switch", "Room_21", (129.9, -20, 125), "W"),
        "flicker": [("Room 22 Faulty Lamp", "Room_22", (118, -17.3, 100))],
    },
    "HighSchool_Zone6": {
        "items": [
            ("Garage Chips", "Chips", (30, -20, 171)),
            ("Office Green Bug", "GreenBatteryBug", (78, -20, 188)),
            ("Yard Bouncy Balls", "Ammo", (22, -20, 236), ("BouncyBalls", 15)),
            _money("Dark Room Money", (32, -20, 162), 5),
        ],
        "crates": [("Garage Crate", (30, -20, 212), ("Garage Bandage", "Bandage"))],
        "vases": [("Office Vase", (66, -20, 188), ("Office Yellow Bug", "YellowBatteryBug"))],
        "drawers": [("Office Desk Drawer", (78, -20, 171), 0)],
        "switch": ("Office Light Switch", "Auto_Office_03", (79.9, -20, 180), "W"),
        "flicker": [],
    },
    "HighSchool_Basement": {
        "items": [
            ("Hideout Orange", "Orange", (58, 0, -287)),
            ("Boiler Room Red Bug", "RedBatteryBug", (68, -20, 13)),
        ],
        "crates": [("Hideout Crate", (58, 0, -318), ("Hideout Synthade", "SynthadeDrink"))],
        "vases": [],
        "drawers": [("Hideout Desk Drawer", (32, 0, -287), 180)],
        "switch": ("Boiler Room Light Switch", "Boiler Room", (69.9, -20, 0), "W"),
        "flicker": [("Tunnel Faulty Lamp", "Basement Tunnel", (54, -17.3, -120))],
    },
}


# ---- placing it ---------------------------------------------------------------------------------

def _room(lv, name):
    for room in lv.rooms:
        if room.name == name:
            return room
    raise KeyError(f"{lv.scene_name} has no room {name}")


def _room_at(lv, position):
    x, y, z = position
    for room in lv.rooms:
        if room.x0 < x < room.x1 and room.z0 < z < room.z1 and abs(room.y - y) < 1:
            return room
    return None


def _item_from(name, kind, position, extra=None):
    """An item of a table entry: extra is a Money item's dollars or an Ammo item's (kind, count)."""
    if kind == "Money":
        return item(name, kind, position, money=extra)
    if kind == "Ammo":
        return item(name, kind, position, ammo=extra[0], count=extra[1])
    return item(name, kind, position)


def _doorways(lv):
    """The centres of every doorway cut in the level's rooms."""
    out = []
    for room in lv.rooms:
        for side, gaps in room.gaps.items():
            for a, b in gaps:
                at = (a + b) / 2
                if side in "NS":
                    out.append((at, room.y, room.z1 if side == "N" else room.z0))
                else:
                    out.append((room.x1 if side == "E" else room.x0, room.y, at))
    return out


class _Placer:
    def __init__(self, lv):
        self.lv = lv
        self.route = route_points()
        self.doorways = _doorways(lv)

    def check(self, name, position):
        for p in self.route:
            if abs(p[1] - position[1]) < 3 and _flat(p, position) < CLEARANCE:
                raise SystemExit(f"{self.lv.scene_name}: {name} stands within {CLEARANCE} of the route at {p}")
        for d in self.doorways:
            if abs(d[1] - position[1]) < 3 and _flat(d, position) < CLEARANCE:
                raise SystemExit(f"{self.lv.scene_name}: {name} stands in the doorway at {d}")

    def put(self, o, position, room=None):
        self.check(o["name"], position)
        room = room or _room_at(self.lv, position)
        (room.add if room else self.lv.add)(o)
        NEW_NAMES.append(o["name"])
        return o


def _names(node, out):
    if isinstance(node, dict):
        if "name" in node:
            out.append(node["name"])
        for c in node.get("children", []):
            _names(c, out)


def furnish(lv):
    """Places the level's world (see the module's comment) and registers its finishing pass."""
    world = WORLD[lv.scene_name]
    placer = _Placer(lv)
    for entry in world["items"]:
        name, kind, position = entry[:3]
        placer.put(_item_from(name, kind, position, *entry[3:]), position)
    # A container's or a vase's item stands inside it, where its search finds it.
    for holders, make, lift in ((world["crates"], container, 0.7), (world["vases"], vase, 0.1)):
        for name, position, inside in holders:
            placer.put(make(name, position), position)
            x, y, z = position
            placer.put(_item_from(inside[0], inside[1], (x, y + lift, z), *inside[2:]), position)
    for name, position, yaw in world["drawers"]:
        placer.put(drawer(name, position, yaw), position)
    name, room_name, position, facing = world["switch"]
    room = _room(lv, room_name)
    placer.put(light_switch(name, position, [f"{room.path}/Light {room.name}"], room.layer, facing), position,
               room)
    for name, room_name, position in world["flicker"]:
        room = _room(lv, room_name)
        placer.check(name, position)
        room.add(flicker_light(name, position, room.layer))
        NEW_NAMES.append(name)
    if "soda" in world:
        name, room_name, position, yaw = world["soda"]
        room = _room(lv, room_name)
        placer.put(soda_machine(name, position, yaw, room.layer), position, room)
    lv.audio_triggers += [sound(f"{effect} Sound {i + 1}", event, effect)
                          for effect, events in SOUNDS for i, event in enumerate(events)]
    extra = LEVEL_EXTRAS.get(lv.scene_name)
    if extra:
        extra(lv, placer)
    lv.finishers.append(_finish)


# ---- the levels' own extras ---------------------------------------------------------------------

def _gym(lv, placer):
    # The freed kids and Milo walk from the gym into the rooms round it: an opener over each gym
    # door, set back from the gym so that the gym's vent is out of its reach.
    for x in (120, 128, 140, 148):
        for side, z, dz in (("North", -31, 1.5), ("South", -61, -1.5)):
            lv.add(door_opener(f"Gym {side} Door Opener {x}", (x, -19, z + dz), (3, 2.5, 4)))
            NEW_NAMES.append(f"Gym {side} Door Opener {x}")
    for z in (-56, -51, -41, -36):
        lv.add(door_opener(f"Gym West Door Opener {-z}", (112.5, -19, z), (4, 2.5, 3)))
        NEW_NAMES.append(f"Gym West Door Opener {-z}")
    # The force field's wall shows as the hero first walks up to it after the coach's death.
    for o in lv.objects:
        if o["name"] == "Camera Path Triggers":
            for t in o["children"]:
                if t["name"] == "Force Field Trigger":
                    size = t["components"][0]["Size"]
                    t.setdefault("children", []).append(obj("Force Field Raiser", layer="Triggers", components=[
                        {"type": "BoxCollider", "Size": size, "IsTrigger": True},
                        {"type": "ForceFieldTrigger", "Delay": 0}]))


def _auditorium(lv, placer):
    # What the stage lights light: a rug on the stage layer over the pit under the rig, which the
    # lights' spots fall on. It has no collider, so the floor under it stays the area's.
    room = _room(lv, "Auditorium")
    room.add(obj("prop: stage rug", (202, -19.97, -43.5), layer="Stage", scale=(16, 0.04, 12), components=[
        {"type": "MeshRenderer", "Mesh": "Box", "ShadowMode": "Off",
         "Material": {"Color": [0.5, 0.1, 0.15, 1]}}]))
    NEW_NAMES.append("prop: stage rug")


def boss_book(name, position):
    """A heavy book lying on the floor: it blocks walkers until a bomb's blast throws it aside."""
    x, y, z = position
    size = [0.9, 0.3, 0.7]
    return obj(name, (x, y + 0.15, z), [
        {"type": "BoxCollider", "Size": size},
        {"type": "Rigidbody", "IsKinematic": True, "Mass": 3},
        {"type": "NavObstacle", "Size": size},
        {"type": "BossBook"}], [
        obj("Mesh", scale=size, layer="Props", components=[
            {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.35, 0.15, 0.1, 1]}}])],
        layer="Props")


def _library(lv, placer):
    # Odysseus's bombs fall where the hero waits for him, by the corners he leaps to; the books lie
    # there, out toward the walls, never in the library's doorway or between the corners.
    for name, at in (("Library Book 1", (225, -20, 178)), ("Library Book 2", (225, -20, 215)),
                     ("Library Book 3", (201, -20, 215))):
        placer.put(boss_book(name, at), at)


LEVEL_EXTRAS = {"HighSchool_Zone1": _gym, "HighSchool_Zone2": _auditorium, "HighSchool_Zone4": _library}


# ---- the finishing pass over the written scene --------------------------------------------------

def _walk(node, fn, path="", parent=None):
    """Calls fn(node, its path, its parent) on node and every descendant, parents first."""
    path = f"{path}/{node['name']}" if path else node["name"]
    fn(node, path, parent)
    for c in node.get("children", []):
        _walk(c, fn, path, node)


def _finish(scene):
    objects = scene["objects"]

    def each(o, path, parent):
        comps = o.get("components", [])
        types = [c["type"] for c in comps]
        # Decorations change with the shadow setting: the prop's own mesh, or its box's.
        if o["name"].startswith("prop: "):
            target = o if "MeshRenderer" in types else next(
                (c for c in o.get("children", []) if c["name"] == "Mesh"), None)
            if target is not None and not any(c["type"] == "Prop" for c in target["components"]):
                target["components"].append({"type": "Prop", "CastShadow": True})
        if o["name"] == "Zeus" and "Zeus" not in types and parent is None:
            comps.append({"type": "Zeus"})
        if "GymKid" in types and not any(c["name"] == "Damage" for c in o.get("children", [])):
            o.setdefault("children", []).append(obj("Damage", (0, 1, 0), layer=o.get("layer"), components=[
                {"type": "BoxCollider", "Size": [0.9, 2, 0.9], "IsTrigger": True},
                {"type": "DamageInflicter", "DamageAmount": 5, "OnlyAffectsPlayer": True}]))
        # A swung bat or scepter leaves a trail: an effect of its own, under the weapon.
        for c in comps:
            if c["type"] in ("Bat", "Scepter") and "SwingEffect" not in c:
                trail = f"{o['name']} Swing Trail"
                o.setdefault("children", []).append(obj(trail, components=[{"type": "ParticleEffect"}]))
                c["SwingEffect"] = ref(f"{path}/{trail}", "ParticleEffect")

    for o in objects:
        _walk(o, each)
    # The hero's thunder (the scepter's strike) plays on an effect of its own.
    hero = next(o for o in objects if o["name"] == "Vovo")
    for c in hero["components"]:
        if c["type"] == "Vovo" and "ThunderEffect" not in c:
            objects.append(obj("Hero Thunder", (0, -1000, 0), components=[{"type": "ParticleEffect"}]))
            c["ThunderEffect"] = ref("Hero Thunder", "ParticleEffect")
    # The placeholder click has its own sound effect.
    for o in objects:
        if o["name"] == "Audio Manager":
            effects = o["components"][0].setdefault("SoundEffects", [])
            if not any(e["SoundEffectName"] == "Click" for e in effects):
                effects.append({"SoundEffectName": "Click", "AudioClips": ["sounds/click"]})
    names = []
    for o in objects:
        _names(o, names)
    twice = sorted({n for n in NEW_NAMES if names.count(n) != 1})
    if twice:
        raise SystemExit("new objects share a name: " + ", ".join(twice))
