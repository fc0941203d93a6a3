#!/usr/bin/env python3
"""levelparts: the small moving and switching parts a few levels hold besides story and furniture.

A level script calls `place_parts(lv)` right after `furnish(lv)` (tools/levelworld.py). By the
level's scene name it places:
- the house: a storey trigger at each end of the stair ramp, and the wind-up toy car that runs back
  and forth across the front yard;
- zone 6: the dark room's blue gate, sunk in the floor until the hero first walks into the room,
  when it rises behind him, locks the door and the game saves;
and in every level it makes the battery bugs lying loose turn on the spot, so that they catch the eye
(those hidden in vases and lockers stay still; the power chips spin by themselves already).

The storey triggers agree with the house script's own switch, which shows the upper storey once the
hero's feet are 0.25 above the switch marker and hides it once they are below it (and alone also
switches the storey's colliders): each trigger lies on level floor beyond the ramp's end, well past
the height at which the script has already switched, so a trigger only ever finds the storey already
as it sets it. The dark room's gate is a key gate, not a fight's temporary one: the hero stands in
zone 6 only after breaking zone 5's blue gate, the pieces are never used up, and so he can always
break this one again, in this visit or any later one.
"""
from levelgen import gate, obj, ref, volume
from levelworld import WORLD

# ---- the house's stairs -------------------------------------------------------------------------

# The house's stair ramp (tools/make-house-level.py): it climbs northward along x = -13 from the
# stairwell floor at z = -8 to the upper storey's floor, 3.2 up, at z = 0. The switch marker stands
# 1.6 up, so the script hides the storey below z = -4 on the ramp and shows it above z = -3.4.
STAIRS_X = -13
RAMP_FOOT_Z, RAMP_TOP_Z, UPPER_FLOOR = -8.0, 0.0, 3.2
TRIGGER_SIZE = (3.4, 2, 1.6)


def _storey_trigger(name, foot, show):
    x, y, z = foot
    return volume(name, (x, y + TRIGGER_SIZE[1] / 2, z), TRIGGER_SIZE,
                  [{"type": "BuildingFloorTrigger", "ShowOnCollision": show}])


def _house(lv):
    # Past the ramp's foot, on the stairwell floor, where the door from the cabin comes in; and past
    # its top, on the upper storey's floor. Neither lies under the storey's own tree, whose colliders
    # the house script switches off with it.
    lv.add(obj("Storey Triggers", children=[
        _storey_trigger("Stairs Foot Storey Trigger", (STAIRS_X, 0, RAMP_FOOT_Z - 1.0), False),
        _storey_trigger("Stairs Top Storey Trigger", (STAIRS_X, UPPER_FLOOR, RAMP_TOP_Z + 1.2), True),
    ]))
    # A wind-up car left running in the front yard, between the house and the neighbour's path: it
    # turns round 9 either side of the house's middle. It has no collider, so nothing bumps into it.
    front = next(room for room in lv.rooms if room.name == "Front Yard")
    front.add(obj("prop: toy car", (0, 0.15, -13), [
        {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.9, 0.2, 0.15, 1]}},
        {"type": "CharacterMovement", "Speed": 2.5}], layer="Props", scale=(0.6, 0.3, 0.35)))


# ---- the dark room's gate -----------------------------------------------------------------------

def _zone6(lv):
    # The media wing's dark room opens off the shop hall through one door, in the hall's west wall at
    # z = 164.5. The gate stands inside the room, in front of the door, so that a tap from inside
    # meets it; the trigger fills the room beyond it, clear of where the gate rises.
    dark = next(room for room in lv.rooms if room.name == "Dark_Room_MediaWing")
    name = "gate: Dark Room"
    dark.add(gate(name, (dark.x1 - 0.6, dark.y, 164.5), "Blue", across="z", width=2, break_on_start=True))
    dark.add(volume("Dark Room Gate Trigger", (44, dark.y + 1, 164.5), (6, 2, 8.6),
                    [{"type": "DoorBarricadeTrigger", "DoorBarricades": [ref(f"{dark.path}/{name}", "DoorBarricade")]}]))


# ---- turning pickups ----------------------------------------------------------------------------

TURNING_KINDS = ("GreenBatteryBug", "YellowBatteryBug", "RedBatteryBug")
TURN_SPEED = 90  # degrees per second: a quarter turn


def _turning(scene_name):
    """The names of the loose items of the turning kinds that tools/levelworld.py lays in the level."""
    return {entry[0] for entry in WORLD[scene_name]["items"] if entry[1] in TURNING_KINDS}


def _turn_pickups(names):
    def finish(scene):
        def each(o):
            if o.get("name") in names and any(c["type"] == "ConsumableItem" for c in o.get("components", [])):
                for c in o["components"]:
                    if c["type"] == "MeshRenderer":
                        c["Mesh"] = "Box"  # a ball's turn would not show
                if not any(c["type"] == "Rotater" for c in o["components"]):
                    o["components"].append({"type": "Rotater", "Speed": TURN_SPEED})
                names.discard(o["name"])
            for c in o.get("children", []):
                each(c)

        for o in scene["objects"]:
            each(o)
        if names:
            raise SystemExit("no loose item to turn: " + ", ".join(sorted(names)))

    return finish


LEVEL_PARTS = {"PetesHouse": _house, "HighSchool_Zone6": _zone6}


def place_parts(lv):
    """Places the level's parts (see the module's comment)."""
    place = LEVEL_PARTS.get(lv.scene_name)
    if place:
        place(lv)
    turning = _turning(lv.scene_name)
    if turning:
        lv.finishers.append(_turn_pickups(turning))
