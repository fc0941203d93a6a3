#!/usr/bin/env python3
"""levelgen: builds greybox level scenes from a compact layout.

A level script (tools/make-<level>.py) describes rooms, doors, characters, triggers, camera paths and
conversations with the helpers below and calls Level.write(); then `vovo --wire <Scene>` fills in each
door's areas, the area neighbours and the surface lists. The scene file is the truth the game loads:
commit it. Every run gives the same file.

Shared by the level scripts:
- the scene's standing parts (managers, the camera with the backpack screen, notebook, quick slot
  and vent prompt, the canvas with the whole HUD, dialog box, quest page and tutorial, the ammunition
  templates) come from the level template, tools/level-template.json (`part`), so every level has the
  same controls and no developer scene's change reaches them;
- character bodies (hero, kid, aliens, coach) come from the same scenes by name (`template`);
- SCHOOL_VENTS lists the school's air vents at their world positions: every zone scene places all
  of them (`Level.add_school_vents`), each naming the zone it lies in.
"""
import copy
import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCENES = ROOT / "scenes"

WALL_HEIGHT = 3.0  # a room's height: where its ceiling marker and lid hang
WALL_THICKNESS = 0.2
DOOR_WIDTH = 1.2
# Walls, doors and fences are built cut away at this height, so that the game camera, which looks
# down at 45 degrees from any of its four quarter turns, sees over them to the middle of a hero who
# stands against them (his middle is 1 up, at least 0.5 from a wall's centre line).
CUTAWAY_HEIGHT = 1.2
DOOR_HEIGHT = CUTAWAY_HEIGHT
# The sight line to that middle rises 0.9 a unit away from him, so it crosses a ceiling 3 up about
# 2.3 from him: a ceiling or lid that keeps 2 clear of its walls stays above it.
COVER_INSET = 2.0

# The school's vents: name, world position, zone. Zone 8 is the basement. A vent is known across
# scenes by its distance from the origin rounded to a whole number, so no two may round alike.
SCHOOL_VENTS = [
    ("vent: Gym", (130.0, -20.0, -32.0), "zone1"),
    ("vent: Zone1 Hall", (160.0, -20.0, -60.0), "zone1"),
    ("vent: Auditorium", (200.0, -20.0, -40.0), "zone2"),
    ("vent: Zone3 Hall", (200.0, -20.0, 50.0), "zone3"),
    ("vent: Library", (215.0, -20.0, 180.0), "zone4"),
    ("vent: Zone5 Hall", (100.0, -20.0, 125.0), "zone5"),
    ("vent: Auto Shop", (40.0, -20.0, 210.0), "zone6"),
    ("vent: Basement", (59.0, -20.0, 9.0), "zone8"),  # 63 from the origin: "Vent Marker(Clone)63"
]


def r(v):
    v = round(float(v), 3)
    return 0 if v == 0 else (int(v) if v == int(v) else v)


def vec(v):
    return [r(x) for x in v]


def colour(c):
    return [r(x) for x in (list(c) + [1])[:4]]


def obj(name, position=None, components=None, children=None, layer=None, rotation=None, scale=None,
        active=True):
    o = {"name": name}
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = vec(position)
    if rotation is not None:
        o["rotation"] = vec(rotation)
    if scale is not None:
        o["scale"] = vec(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def ref(path, component=None):
    out = {"ref": path}
    if component:
        out["component"] = component
    return out


def call(target, method, component=None, arg=None):
    c = {"target": ref(target, component), "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def solid(name, centre, size, color=(0.7, 0.7, 0.7), layer=None, extra=(), render=True):
    """A box with a collider (and a mesh unless render is off), centred at centre."""
    comps = [{"type": "BoxCollider", "Size": vec(size)}]
    comps += list(extra)
    children = None
    if render:
        children = [obj("Mesh", scale=size, components=[
            {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": colour(color)}}])]
    return obj(name, centre, comps, children, layer=layer)


def volume(name, centre, size, components, layer="Triggers", active=True):
    return obj(name, centre, [{"type": "BoxCollider", "Size": vec(size), "IsTrigger": True}] + components,
               layer=layer, active=active)


# ---- templates from the developer scenes -------------------------------------------------------

_scene_cache = {}


def _scene(name):
    if name not in _scene_cache:
        _scene_cache[name] = json.loads((SCENES / f"{name}.scene.json").read_text())
    return _scene_cache[name]


def _first_named(objects, name):
    """A deep copy of the first object called name among objects and their children, depth first;
    None when there is none."""
    def find(o):
        if o["name"] == name:
            return o
        for c in o.get("children", []):
            f = find(c)
            if f:
                return f
        return None
    for o in objects:
        f = find(o)
        if f:
            return copy.deepcopy(f)
    return None


def template(scene, name):
    """A deep copy of the first object called name in a developer scene."""
    found = _first_named(_scene(scene)["objects"], name)
    if found is None:
        raise KeyError(f"{scene} has no object {name}")
    return found


# ---- the level template ------------------------------------------------------------------------

# The standing parts every level holds (managers, the camera with the backpack screen, notebook and
# quick slot, the canvas with the HUD, menus and screens, the black-out screen, the ammunition,
# blast and thunder templates), kept here so that no developer scene's change reaches the levels.
LEVEL_TEMPLATE = Path(__file__).resolve().parent / "level-template.json"
_level_template = None


def part(name):
    """A deep copy of the first object called name in the level template (searched depth first)."""
    global _level_template
    if _level_template is None:
        _level_template = json.loads(LEVEL_TEMPLATE.read_text())

    found = _first_named(_level_template.values(), name)
    if found is None:
        raise KeyError(f"the level template has no object {name}")
    return found


def _rewrite_refs(node, old, new):
    if isinstance(node, dict):
        for k, v in node.items():
            if k == "ref" and isinstance(v, str) and (v == old or v.startswith(old + "/")):
                node[k] = new + v[len(old):]
            else:
                _rewrite_refs(v, old, new)
    elif isinstance(node, list):
        for v in node:
            _rewrite_refs(v, old, new)


# The bodies that carry a kinematic rigid body: the aliens, the coach and the bosses that fight on
# foot. The hero, kids, students, squirrels and Odysseus (whose jump would make it non-kinematic)
# carry none.
KINEMATIC_KINDS = ("operator", "scout", "surveyor", "tunneler", "coach", "patroclaus", "agamemnon", "meneleaus")


def character(kind, name, position, yaw=0, layer="Characters", active=True, color=None, **base):
    """A character body from the developer scenes: "hero", "kid", "operator", "scout", "surveyor",
    "tunneler", "coach", "patroclaus", "person" (a plain talker), the bosses "agamemnon" and
    "meneleaus", the alien "leader" and his "henchman". base sets BaseCharacter fields."""
    sources = {
        "hero": ("SchoolTestScene", "Vovo"),
        "kid": ("SchoolTestScene", "Crystal Kid"),
        "operator": ("DaredevCombat", "Operator 1"),
        "scout": ("DaredevCombat", "Scout 1"),
        "surveyor": ("DaredevCombat", "Surveyor 1"),
        "tunneler": ("DaredevCombat", "Tunneler 1"),
        "coach": ("DaredevCombat", "Coach Brackett"),
        "person": ("ConversationTestScene", "Milo"),
        "patroclaus": ("DaredevCombat", "Patroclaus"),
        "agamemnon": ("DaredevCombat", "Agamemnon"),
        "meneleaus": ("DaredevCombat", "Meneleaus"),
        "leader": ("PropsTestScene", "Dr Zadara"),
        "henchman": ("PropsTestScene", "Henchman"),
    }
    scene, source = sources[kind]
    o = template(scene, source)
    _rewrite_refs(o, source, name)
    o["name"] = name
    o["layer"] = layer
    o["position"] = vec(position)
    o["rotation"] = [0, r(yaw), 0]
    if not active:
        o["active"] = False
    for c in o["components"]:
        if c["type"] == "BaseCharacter":
            c.update(base)
    if kind in KINEMATIC_KINDS and not any(c["type"] == "Rigidbody" for c in o["components"]):
        # The push beam's forced slide moves a character through its body.
        o["components"].insert(1, {"type": "Rigidbody", "IsKinematic": True})
    if kind == "hero":
        carry_inventory(o)
        arm_slingshot(o)
    if color is not None:
        for ch in o.get("children", []):
            if ch["name"] == "Body":
                ch["components"][0]["Material"]["Color"] = colour(color)
    return o


def with_component(o, component):
    o["components"].append(component)
    return o


# ---- rooms and doors ---------------------------------------------------------------------------

def _set_layer(o, layer):
    """Gives o and its descendants the layer, except where one names its own."""
    if "layer" not in o:
        o["layer"] = layer
        for c in o.get("children", []):
            _set_layer(c, layer)


# Every walkable floor: the plain one and the areas' own.
WALKABLE_LAYERS = ["Default"] + [f"Area {i}" for i in range(1, 14)]


class Room:
    """An area: a floor slab (FloorSurface), four walls (WallSurface) with gaps for doorways, a
    ceiling marker, on its own layer. x0..x1, z0..z1 is the footprint; y the floor's top."""

    def __init__(self, name, layer, x0, z0, x1, z1, y=0.0, height=WALL_HEIGHT, outside=False,
                 ceiling=True, color=(0.75, 0.75, 0.72), zone="", walls="NSEW", lid=False):
        self.name, self.layer = name, layer
        self.x0, self.z0, self.x1, self.z1, self.y = x0, z0, x1, z1, y
        self.height, self.outside, self.ceiling, self.color = height, outside, ceiling, color
        self.zone, self.walls, self.lid = zone, walls, lid
        self.gaps = {"N": [], "S": [], "E": [], "W": []}
        self.children = []

    @property
    def prefix(self):
        return "outside: " if self.outside else "area-room: "

    @property
    def path(self):
        return self.prefix + self.name

    def centre(self, dy=0.0):
        return ((self.x0 + self.x1) / 2, self.y + dy, (self.z0 + self.z1) / 2)

    def gap(self, side, at, width=DOOR_WIDTH):
        self.gaps[side].append((at - width / 2, at + width / 2))

    def add(self, o):
        self.children.append(o)
        return o

    def _wall(self, side):
        horizontal = side in "NS"
        lo, hi = (self.x0, self.x1) if horizontal else (self.z0, self.z1)
        fixed = {"N": self.z1, "S": self.z0, "E": self.x1, "W": self.x0}[side]
        pieces, start = [], lo
        for a, b in sorted(self.gaps[side]) + [(hi, hi)]:
            if a - start > 0.05:
                pieces.append((start, a))
            start = b
        out = []
        height = min(self.height, CUTAWAY_HEIGHT)
        for i, (a, b) in enumerate(pieces):
            mid, length = (a + b) / 2, b - a
            yc = self.y + height / 2
            if horizontal:
                centre, size = (mid, yc, fixed), (length, height, WALL_THICKNESS)
            else:
                centre, size = (fixed, yc, mid), (WALL_THICKNESS, height, length)
            out.append(solid(f"surface-wall: {self.name} {side}{i + 1}", centre, size, self.color,
                             extra=[{"type": "WallSurface"}]))
        return out

    def wall_pieces(self):
        """The centre and size of each wall piece, as build() makes them."""
        out = []
        for side in self.walls:
            for o in self._wall(side):
                size = next(c["Size"] for c in o["components"] if c["type"] == "BoxCollider")
                out.append((o["position"], size))
        return out

    def build(self):
        sx, sz = self.x1 - self.x0, self.z1 - self.z0
        cx, cz = (self.x0 + self.x1) / 2, (self.z0 + self.z1) / 2
        kids = [solid(f"floor: {self.name}", (cx, self.y - 0.5, cz), (sx, 1, sz),
                      (0.55, 0.55, 0.5) if not self.outside else (0.35, 0.6, 0.3),
                      extra=[{"type": "FloorSurface"}])]
        for side in self.walls:
            kids += self._wall(side)
        # Ceilings and lids keep COVER_INSET clear of the walls: the camera's sight line to a hero
        # beside a wall passes over the next room's edge below their height.
        csx, csz = sx - 2 * COVER_INSET, sz - 2 * COVER_INSET
        covered = csx > 0.5 and csz > 0.5
        if self.ceiling:
            kids.append(obj(f"surface-ceiling: {self.name}", (cx, self.y + self.height + 0.05, cz),
                            [{"type": "CeilingSurface"}],
                            [obj("Mesh", scale=(csx, 0.1, csz), components=[
                                {"type": "MeshRenderer", "Mesh": "Box", "ShadowMode": "Off",
                                 "Material": {"Color": [0.3, 0.3, 0.32, 1]}}])] if covered else None))
        if self.lid and covered:
            kids.append(obj(f"area-lid: {self.name} lid", (cx, self.y + self.height + 0.3, cz),
                            [{"type": "MeshRenderer", "Mesh": "Box", "ShadowMode": "Off",
                              "Material": {"Color": [0.05, 0.05, 0.05, 1]}}, {"type": "AreaLid"}],
                            scale=(csx, 0.1, csz)))
        kids.append(obj(f"Light {self.name}", (cx, self.y + self.height - 0.2, cz),
                        [{"type": "Light", "Type": "Point", "Range": max(sx, sz), "Intensity": 1.2}]))
        # The room's own floor, walls, ceiling and light carry the area's layer: its light lights
        # them, and a cage takes the layer of the floor it stands on, which must be the layer the
        # hero takes in this room for the gadget's beam to open it.
        for kid in kids:
            _set_layer(kid, self.layer)
        kids += self.children
        area = {"type": "Area", "IsOutside": self.outside, "Zone": self.zone}
        return obj(self.path, components=[area], children=kids, layer=self.layer)


def door(name, room_a, side, at, open_degrees=100, locked=False, width=DOOR_WIDTH, teleport=False,
         zone="", room_b=None, b_side=None):
    """A hinged door in the side wall of room_a at offset at (x for N/S, z for E/W); the gap is cut
    in room_a and, when given, in room_b's facing wall. The hinge sits at the door's left edge."""
    room_a.gap(side, at, width)
    if room_b is not None:
        room_b.gap(b_side or {"N": "S", "S": "N", "E": "W", "W": "E"}[side], at, width)
    fixed = {"N": room_a.z1, "S": room_a.z0, "E": room_a.x1, "W": room_a.x0}[side]
    if side in "NS":
        hinge, yaw = (at - width / 2, room_a.y, fixed), 0
    else:
        hinge, yaw = (fixed, room_a.y, at + width / 2), 90
    comps = [{"type": "BoxCollider", "Center": [r(width / 2), r(DOOR_HEIGHT / 2), 0],
              "Size": [r(width), r(DOOR_HEIGHT), 0.1]},
             {"type": "Door", "Locked": locked, "OpenDegrees": open_degrees}]
    if teleport:
        comps[1].update({"Teleport": True, "Zone": zone})
    leaf = obj("Leaf", (width / 2, DOOR_HEIGHT / 2, 0), scale=(width, DOOR_HEIGHT, 0.08), components=[
        {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.55, 0.35, 0.2, 1]}}])
    return obj(name, hinge, comps, [leaf], layer="Props", rotation=(0, yaw, 0))


def vent(name, position, zone):
    """An air vent: a small door flagged Teleport, flush with the floor it stands on."""
    comps = [{"type": "BoxCollider", "Center": [0.4, 0.4, 0], "Size": [0.8, 0.8, 0.1]},
             {"type": "Door", "Teleport": True, "Zone": zone, "OpenDegrees": 90}]
    grille = obj("Grille", (0.4, 0.4, 0), scale=(0.8, 0.8, 0.06), components=[
        {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.6, 0.62, 0.65, 1]}}])
    return obj(name, position, comps, [grille], layer="Props")


def scene_trigger(name, centre, size, scene, arrival, yaw=0.0, delay=0.5):
    """A walk-in volume that saves and loads scene, standing the hero at arrival facing yaw."""
    return volume(name, centre, size, [
        {"type": "SceneTrigger", "SceneName": scene, "StartDelaySeconds": r(delay),
         "ManuallySetCharacterPositionAfterLoad": True, "ManualPosition": vec(arrival),
         "ManualCameraAngle": r(yaw), "ManualRotation": [0, r(yaw), 0]}])


KEY_COLOURS = {"Red": (0.9, 0.2, 0.2), "Orange": (1.0, 0.55, 0.1), "Pink": (1.0, 0.5, 0.75),
               "Yellow": (0.95, 0.9, 0.2), "Green": (0.2, 0.9, 0.3), "Blue": (0.25, 0.4, 1.0),
               "Purple": (0.6, 0.3, 0.9)}


def gate(name, position, key_colour, across="x", width=3.0, temporary=False, break_on_start=False):
    """A coloured gate standing in a doorway: three key pieces of its colour break it. across is the
    axis its bars span ("x" for a doorway in a north or south wall, "z" for east or west)."""
    size = (width, 2, 0.4) if across == "x" else (0.4, 2, width)
    x, y, z = position
    comps = [{"type": "BoxCollider", "Size": vec(size)}, {"type": "NavObstacle", "Size": vec(size)},
             {"type": "DoorBarricade", "KeyColor": key_colour, "Temporary": temporary,
              "BreakOnStart": break_on_start}]
    bars = obj("Bars", scale=size, components=[{"type": "MeshRenderer", "Mesh": "Box", "Material": {
        "Color": colour(KEY_COLOURS[key_colour] if not temporary else (0.5, 0.5, 0.55))}}])
    return obj(name, (x, y + 1, z), comps, [bars], layer="Props")


def key_piece(name, position, key_colour):
    """One key piece lying loose, picked up by a tap (the hero needs his backpack). Its collider is
    solid, since taps pass through trigger volumes."""
    x, y, z = position
    return obj(name, (x, y + 0.5, z), [
        {"type": "SphereCollider", "Radius": 0.5},
        {"type": "ConsumableItem", "Type": "Key", "KeyColor": key_colour,
         "ItemName": f"{key_colour} key piece"},
        {"type": "MeshRenderer", "Mesh": "Sphere", "Material": {"Color": colour(KEY_COLOURS[key_colour])}}],
        layer="Props")


def _ui(name, anchor, position, size, extra=(), children=None, pivot=(0.5, 0.5)):
    comps = [{"type": "RectTransform", "AnchorMin": vec(anchor), "AnchorMax": vec(anchor),
              "Pivot": vec(pivot), "AnchoredPosition": vec(position), "SizeDelta": vec(size)}]
    return obj(name, components=comps + list(extra), children=children, layer="UI")


# The school map: MapPoint = (x, z) * MAP_SCALE + MAP_OFFSET, in the map panel's units (800 x 600),
# so the whole school (x 10 to 232, z -75 to 235) fits on the panel.
MAP_SCALE = 1.8
MAP_OFFSET = (-121 * MAP_SCALE, -80 * MAP_SCALE)


def level_map():
    """The map panel with vent travel: the marker template "Vent Marker", the highlight, the
    you-are-here marker, the enter button, the close button (back to the notebook when the map was
    opened from it) and the heading. It starts hidden off-screen."""
    path = "Canvas/Level Map"
    enter = _ui("Enter Vent", (0.5, 0), (0, 60), (200, 60), [
        {"type": "Image"},
        {"type": "Button", "OnClick": [call(path, "EnterVent", "LevelMap")]}],
        [_ui("Label", (0.5, 0.5), (0, 0), (200, 60), [
            {"type": "Text", "Color": [0, 0, 0, 1], "Text": "Enter", "FontSize": 24,
             "Alignment": "MiddleCenter"}])])
    return _ui("Level Map", (0.5, 0.5), (0, 0), (800, 600), [
        {"type": "Image", "Color": [0.9, 0.9, 0.8, 0.8]},
        {"type": "AnimatedUIElement"},
        {"type": "LevelMap",
         "YouAreHereRectTransform": ref(path + "/You Are Here", "RectTransform"),
         "VentMarker": ref(path + "/Vent Marker", "Image"),
         "HighlightMarker": ref(path + "/Highlight", "Image"),
         "EnterVentButton": ref(path + "/Enter Vent", "Button"),
         "EnterVentHeaderText": ref(path + "/Header", "Text"),
         "Offset": vec(MAP_OFFSET), "MultiplierX": MAP_SCALE, "MultiplierZ": MAP_SCALE}],
        [_ui("Vent Marker", (0.5, 0.5), (0, 0), (30, 30), [{"type": "Image", "Sprite": "sprites/vent.png",
                                                            "Color": [0.8, 0.8, 0.85, 1]},
                                                           {"type": "Button"}]),
         _ui("Highlight", (0.5, 0.5), (0, 0), (40, 40), [{"type": "Image", "Color": [1, 1, 0, 0.6]}]),
         _ui("You Are Here", (0.5, 0.5), (0, 0), (20, 20), [{"type": "Image", "Color": [1, 0, 0, 1]}]),
         enter,
         _ui("Close", (1, 1), (-40, -40), (60, 60), [
             {"type": "Image", "Color": [0.3, 0.3, 0.3, 1]},
             {"type": "Button", "OnClick": [call(path, "Close", "LevelMap")]}],
             [_ui("Label", (0.5, 0.5), (0, 0), (60, 60), [
                 {"type": "Text", "Color": [1, 1, 1, 1], "Text": "X", "FontSize": 30,
                  "Alignment": "MiddleCenter"}])]),
         _ui("Header", (0.5, 1), (0, -40), (400, 60), [
             {"type": "Text", "Text": "Air Vents", "FontSize": 30, "Alignment": "MiddleCenter"}])])


def ok_prompt():
    """The vent prompt: a panel in front of the camera (it hides 20 above its place along its own
    up) with the vent's grate, the news of the find, an OK button that opens the map's vent screen
    and a close button."""
    path = "Main Camera/Ok Prompt"

    def button(name, position, size, color, label, method):
        return _ui(name, (0.5, 0.5), position, size, [
            {"type": "Image", "Color": colour(color)},
            {"type": "Button", "OnClick": [call(path, method, "OkPrompt")]}],
            [obj("Label", scale=(0.002, 0.002, 0.002), layer="UI", components=[
                {"type": "RectTransform", "AnchorMin": [0.5, 0.5], "AnchorMax": [0.5, 0.5],
                 "Pivot": [0.5, 0.5], "AnchoredPosition": [0, 0],
                 "SizeDelta": [r(size[0] * 500), r(size[1] * 500)]},
                {"type": "Text", "Color": [1, 1, 1, 1], "Text": label, "FontSize": 36,
                 "Alignment": "MiddleCenter"}])])

    grate = obj("Grate", (0, 0.12, -0.05), rotation=(0, 0, 0), scale=(0.45, 0.45, 0.03), layer="UI",
                components=[{"type": "MeshRenderer", "Mesh": "Box", "ShadowMode": "Off",
                             "Material": {"Color": [0.6, 0.62, 0.65, 1]}}])
    news = obj("Text", scale=(0.002, 0.002, 0.002), layer="UI", components=[
        {"type": "RectTransform", "AnchorMin": [0.5, 0.5], "AnchorMax": [0.5, 0.5], "Pivot": [0.5, 0.5],
         "AnchoredPosition": [0, -0.22], "SizeDelta": [700, 60]},
        {"type": "Text", "Color": [1, 1, 1, 1], "Text": "You found an air vent!", "FontSize": 36,
         "Alignment": "MiddleCenter"}])
    return obj("Ok Prompt", (0, 0, 1.6), layer="UI", components=[
        {"type": "RectTransform", "AnchorMin": [0.5, 0.5], "AnchorMax": [0.5, 0.5], "Pivot": [0.5, 0.5],
         "AnchoredPosition": [0, 0], "SizeDelta": [1.6, 0.9]},
        {"type": "Canvas", "RenderMode": "WorldSpace"},
        {"type": "UIRaycaster"},
        {"type": "Image", "Color": [0.15, 0.15, 0.18, 0.92]},
        {"type": "OkPrompt", "ventMeshFilter": ref(path + "/Grate", "MeshRenderer")}],
        children=[grate, news,
                  button("OK", (0, -0.34), (0.3, 0.14), (0.25, 0.6, 0.25), "OK", "OkPress"),
                  button("Close", (0.72, 0.37), (0.14, 0.14), (0.8, 0.2, 0.15), "X", "HideAll")])


def death_panel():
    """The overlay that covers the screen with black tiles when the hero dies and then reloads the
    level (or the basement once it is unlocked): the hidden tile template, and after it, so that it
    draws over the tiles, the exit to the title, hidden until the tiles come."""
    path = "Canvas/Death Panel"
    tile = _ui("Tile", (0.5, 0.5), (0, 0), (100, 100), [
        {"type": "Image", "Color": [0, 0, 0, 1], "RaycastTarget": False}])
    tile["active"] = False
    exit_button = _ui("Exit", (0.5, 0.5), (0, -120), (320, 80), [
        {"type": "Image", "Color": [0.7, 0.25, 0.2, 1]},
        {"type": "Button", "OnClick": [call(path, "ExitToMenu", "DeathPanel")]}],
        [_ui("Label", (0.5, 0.5), (0, 0), (320, 80), [
            {"type": "Text", "Color": [1, 1, 1, 1], "Text": "Exit to Title", "FontSize": 32,
             "Alignment": "MiddleCenter"}])])
    exit_button["active"] = False
    return _ui("Death Panel", (0.5, 0.5), (0, 0), (0, 0), [{"type": "DeathPanel"}],
               [_ui("Tiles", (0.5, 0.5), (0, 0), (0, 0), children=[tile]), exit_button])


def _ui_manager():
    """The UI manager of the level template, pointed at the map and the vent prompt made here."""
    ui = part("UI Manager")
    fields = ui["components"][0]
    fields["LevelMap"] = ref("Canvas/Level Map", "LevelMap")
    fields["OkPrompt"] = ref("Main Camera/Ok Prompt", "OkPrompt")
    return ui


def _canvas(extra):
    """The HUD of the level template (the game panel whole, the money notice, the dialog box, the
    tutorial card), the level map, the level's own panels and the death panel."""
    canvas = part("Canvas")
    # The death panel comes last so that its tiles cover everything else.
    canvas["children"] += [level_map()] + list(extra) + [death_panel()]
    return canvas


# ---- story data --------------------------------------------------------------------------------

def line(speaker, text, duration=None, delay=0, look=True):
    return {"LineText": text, "Speaker": speaker, "LookAtListener": look,
            "DisplayDuration": r(duration if duration is not None else max(2.0, len(text) / 14)),
            "DelayBeforeNextLine": r(delay)}


def conversation(name, *lines):
    return {"ConversationName": name, "Lines": list(lines)}


def camera_path(name, points, duration, events, camera="Main Camera"):
    """points: (position, (pitch, yaw, 0)); events: (position 0..1, target path, method[, arg])."""
    evs = []
    for e in events:
        ev = {"Position": r(e[0]), "Target": ref(e[1]), "Method": e[2]}
        if len(e) > 3:
            ev["Arg"] = e[3]
        evs.append(ev)
    return obj(name, components=[{"type": "CameraPath", "Events": evs},
                                 {"type": "CameraPathAnimator", "Camera": ref(camera), "Duration": r(duration)}],
               children=[obj(f"Point {i}", p, rotation=rot) for i, (p, rot) in enumerate(points)])


def box_mesh(boxes, asset):
    """Writes assets/<asset>: an OBJ of boxes given as (centre, size), in the frame of the object whose
    renderer draws it; one mesh, so a single renderer shows and hides all of it."""
    lines, n = [f"# {len(boxes)} boxes, written by tools/levelgen.py"], 0
    faces = [(1, 2, 3, 4), (8, 7, 6, 5), (1, 5, 6, 2), (2, 6, 7, 3), (3, 7, 8, 4), (5, 1, 4, 8)]
    for (cx, cy, cz), (sx, sy, sz) in boxes:
        hx, hy, hz = sx / 2, sy / 2, sz / 2
        corners = [(-hx, -hy, -hz), (hx, -hy, -hz), (hx, -hy, hz), (-hx, -hy, hz),
                   (-hx, hy, -hz), (hx, hy, -hz), (hx, hy, hz), (-hx, hy, hz)]
        lines += [f"v {r(cx + x)} {r(cy + y)} {r(cz + z)}" for x, y, z in corners]
        lines += ["f " + " ".join(str(n + i) for i in f) for f in faces]
        n += 8
    (ROOT / "assets" / asset).parent.mkdir(parents=True, exist_ok=True)
    (ROOT / "assets" / asset).write_text("\n".join(lines) + "\n")
    return asset


def wall_cap_mesh(rooms, asset, overhang=0.05, thickness=0.06):
    """A storey's wall cap: thin dark strips lying on the tops of its rooms' walls, a little wider than
    the walls (see box_mesh)."""
    boxes = []
    for room in rooms:
        for (cx, cy, cz), (sx, sy, sz) in room.wall_pieces():
            boxes.append(((cx, cy + sy / 2 + thickness / 2, cz), (sx + 2 * overhang, thickness, sz + 2 * overhang)))
    return box_mesh(boxes, asset)


def outline_mesh(x0, z0, x1, z1, y, asset, width=0.4, height=0.5):
    """A band around the outside of a footprint at height y: a storey's exterior seen from above."""
    cx, cz, sx, sz = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
    boxes = [((cx, y, z0 - width / 2), (sx + 2 * width, height, width)),
             ((cx, y, z1 + width / 2), (sx + 2 * width, height, width)),
             ((x0 - width / 2, y, cz), (width, height, sz)),
             ((x1 + width / 2, y, cz), (width, height, sz))]
    return box_mesh(boxes, asset)


# ---- the level ---------------------------------------------------------------------------------

class Level:
    """One scene: the standing parts, the level root named for the zone, rooms, and whatever the level
    script adds. hero_pose is the default spawn (position, yaw)."""

    def __init__(self, scene_name, hero_pose, level_root_name=None):
        self.scene_name = scene_name
        self.hero_pose = hero_pose
        self.level_root_name = level_root_name or scene_name
        self.rooms = []
        self.objects = []
        self.conversations = []
        self.speakers = [("Vovo", "Vovo")]
        self.music = ["music/adventure"]
        self.audio_triggers = []
        self.canvas_extra = []
        self.marbles = True  # the hero carries the slingshot's marbles (see carry_marbles), in every level
        self.finishers = []  # passes over the whole scene once it is built (tools/levelworld.py)

    def zone_key(self):
        """The zone key the area manager takes from the level root's name: its last part after an
        underscore when that names a zone ("HighSchool_Zone3" gives "Zone3"), else none."""
        last = self.level_root_name.rsplit("_", 1)[-1]
        return last if "zone" in last.lower() else ""

    def room(self, *args, **kw):
        room = Room(*args, **kw)
        self.rooms.append(room)
        return room

    def add(self, o):
        self.objects.append(o)
        return o

    def speaker(self, name, path):
        self.speakers.append((name, path))

    def add_school_vents(self):
        self.add(obj("Vents", children=[vent(n, p, z) for n, p, z in SCHOOL_VENTS]))

    def _standing_parts(self):
        parts = [obj(self.level_root_name, components=[{"type": "LevelRoot"}])]
        for name in ("Game Manager", "Gestures", "Targeting"):
            parts.append(part(name))
        parts.append(_ui_manager())
        parts.append(part("Black Out Canvas"))
        # The camera carries the backpack screen, the notebook, the HUD's quick slot and the vent
        # prompt in front of it.
        cam = part("Main Camera")
        cam["children"].append(ok_prompt())
        x, y, z = self.hero_pose[0]
        cam["position"] = vec((x, y + 10, z - 10))
        parts.append(cam)
        for name in ("Sun", "Markers", "CrazyEyesTemplate"):
            parts.append(part(name))
        # What the hero's inventory makes its carried items from when a scene restores it (keys of
        # every colour, food, drinks, battery bugs, the store's chips).
        parts.append(part("Consumable Templates"))
        # The slingshot's five ammunition kinds and the cherry bombs' blast, parked out of sight: the
        # hero's marbles, the pickups and a continued game's ammunition are made from them.
        parts += [part("Ranged Ammo Instances"), part("Bomb Explosion")]
        parts += [obj("Area Manager", components=[{"type": "AreaManager",
                                                   "LidMaterial": {"Color": [0.05, 0.05, 0.05, 1]}}]),
                  obj("Characters")]
        audio = part("Audio Manager")
        audio["children"] = [obj(f"Theme {i}", components=[{"type": "MusicPlayer", "Theme": t}])
                             for i, t in enumerate(self.music)]
        parts.append(audio)
        conv = part("Conversation Manager")
        conv["components"][0]["Conversations"] = self.conversations
        conv["components"][0]["Characters"] = [
            {"Name": n, "BaseCharacter": ref(p, "BaseCharacter")} for n, p in self.speakers]
        parts.append(conv)
        parts.append(_canvas(self.canvas_extra))
        return parts

    def scene(self):
        pos, yaw = self.hero_pose
        hero = character("hero", "Vovo", pos, yaw)
        if self.marbles:
            carry_marbles(hero)
        # The stamina bar rides above the hero's head; his character finds it among his children.
        hero["children"].append(part("Stamina Canvas"))
        triggers = obj("Audio Triggers", children=self.audio_triggers) if self.audio_triggers else None
        objects = self._standing_parts() + [hero]
        # A school room's area carries the level's zone key, so its lid fades where the hero is.
        for room in self.rooms:
            if room.zone:
                room.zone = self.zone_key()
        objects += [room.build() for room in self.rooms]
        if triggers:
            objects.append(triggers)
        objects += self.objects
        out = {"settings": {"navigation": {"agentRadius": 0.4, "agentHeight": 2, "agentClimb": 0.4,
                                           "agentSlope": 45, "walkableLayers": WALKABLE_LAYERS},
                            "shadowDistance": 60},
               "objects": objects}
        for finish in self.finishers:
            finish(out)
        return out

    def write(self):
        out = SCENES / f"{self.scene_name}.scene.json"
        out.write_text(json.dumps(self.scene(), indent=2) + "\n")
        return out


# ---- the hero's inventory ------------------------------------------------------------------

def carry_inventory(hero):
    """Gives the hero what picking things up needs: the inventory (restored from its record at every
    level start, the backpack flag with it) and the backpack he shows once he wears it."""
    names = [ch["name"] for ch in hero.setdefault("children", [])]
    if "Inventory" not in names:
        hero["children"].append(obj("Inventory", components=[{"type": "Inventory"}]))
    if "Backpack" not in names:
        hero["children"].append(obj("Backpack", (0, 1.2, -0.35), scale=(0.5, 0.6, 0.25), components=[
            {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.6, 0.35, 0.15, 1]}},
            {"type": "Backpack"}]))


def arm_slingshot(hero):
    """Gives the hero's slingshot its band, where a drawn shot rides, and the muzzle it leaves from,
    ahead of the band; without them a shot would start from the copied template's place."""
    sling = next((ch for ch in hero.get("children", []) if ch["name"] == "Slingshot"), None)
    if sling is None:
        return
    names = [ch["name"] for ch in sling.setdefault("children", [])]
    if "Band" not in names:
        sling["children"].append(obj("Band", (0, 0, 0)))
    if "Muzzle" not in names:
        sling["children"].append(obj("Muzzle", (0, 0, 0.3)))
    if "Band Pull" not in names:
        sling["children"].append(obj("Band Pull", (0, 0, -0.35)))
    for c in sling["components"]:
        if c["type"] == "Slingshot":
            c.setdefault("BandBone", ref(f"{hero['name']}/Slingshot/Band"))
            c.setdefault("ShootingTransform", ref(f"{hero['name']}/Slingshot/Muzzle"))
            c.setdefault("BandTarget", ref(f"{hero['name']}/Slingshot/Band Pull"))


def carry_marbles(hero):
    """Gives the hero the slingshot's marbles: an entry of the infinite kind in his inventory (the
    wheel and the slingshot's press want a count of 1), from the ammunition templates at the scene's
    root, which the inventory also makes a continued game's ammunition from."""
    inventory = next(ch for ch in hero["children"] if ch["name"] == "Inventory")
    inventory.setdefault("children", []).append(obj("Marbles Entry", components=[
        {"type": "AmmoInventoryItem", "Count": 1,
         "RangedAmmo": ref("Ranged Ammo Instances/Marbles", "RangedAmmo")}]))


def slingshot_item(name, position):
    """The slingshot lying loose, picked up by a tap: it unlocks the slingshot button."""
    return obj(name, position, [{"type": "SphereCollider", "Radius": 0.6},
                                {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.6, 0.4, 0.2, 1]}},
                                {"type": "ConsumableItem", "Type": "Slingshot", "ItemName": "Slingshot"}],
               scale=(0.5, 0.5, 0.5), layer="Props")


# ---- walk-through exits, students, cages, chairs and stage lights (the school zones) -------------

def exit_doorway(lv, room, side, at, name, scene, arrival, yaw, layer, width=2.0, depth=2.0):
    """An open doorway in room's side wall at offset at, a short dead-end passage beyond it and, in
    the passage, the walk-in scene trigger name to scene, arriving at arrival facing yaw. The
    passage's far wall stops a hero still walking while the trigger's delay runs."""
    room.gap(side, at, width)
    half = width / 2 + 1
    if side == "E":
        box = (room.x1, at - half, room.x1 + depth, at + half)
    elif side == "W":
        box = (room.x0 - depth, at - half, room.x0, at + half)
    elif side == "N":
        box = (at - half, room.z1, at + half, room.z1 + depth)
    else:
        box = (at - half, room.z0 - depth, at + half, room.z0)
    walls = {"E": "NSE", "W": "NSW", "N": "NEW", "S": "SEW"}[side]
    passage = lv.room(f"{room.name}_{side}_Exit", layer, *box, y=room.y, zone=room.zone, walls=walls)
    cx, cz = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    size = (depth * 0.7, 2, width + 1.6) if side in "EW" else (width + 1.6, 2, depth * 0.7)
    trigger = scene_trigger(name, (cx, room.y + 1, cz), size, scene, arrival, yaw)
    holder = next((o for o in lv.objects if o["name"] == "Scene Triggers"), None)
    if holder is None:
        holder = lv.add(obj("Scene Triggers"))
    holder.setdefault("children", []).append(trigger)
    return passage


def student(name, position, yaw, component, color=(0.4, 0.6, 0.9), eyes=False, **base):
    """A school student: a plain talker whose body is a skinned mesh (the students' scripts hide and
    show it), with the student's own component beside his BaseCharacter. With eyes, two glowing eyes
    under his head, which the mind-controlled students' scripts show and hide."""
    o = character("person", name, position, yaw, color=color, **base)
    for ch in o.get("children", []):
        if ch["name"] == "Body":
            ch["components"][0]["type"] = "SkinnedMeshRenderer"
        if eyes and ch["name"] == "Head":
            ch["children"] = [obj(f"Eye {side}", (dx, 0, 0.3), scale=(0.12, 0.12, 0.12), components=[
                {"type": "MeshRenderer", "Mesh": "Sphere", "ShadowMode": "Off",
                 "Material": {"Color": [0.2, 1, 0.3, 1]}}]) for side, dx in (("L", -0.15), ("R", 0.15))]
    o["components"].append({"type": component})
    return o


def cage(name, position, kid_name, yaw=0, color=(0.95, 0.8, 0.3)):
    """A cage with a kid inside, opened by the gadget's unlock beam or a shot."""
    o = template("SchoolTestScene", "Cage")
    _rewrite_refs(o, "Cage", name)
    o["name"] = name
    o["position"] = vec(position)
    o["rotation"] = [0, r(yaw), 0]
    o["children"] = [ch for ch in o["children"] if ch["name"] != "Caged Kid"]
    o["children"].append(character("kid", kid_name, (0, 0, 0), 0, color=color))
    return o


def chair(name, position, yaw=0):
    """A seat for one character (the auditorium kids sit on them)."""
    return obj(name, position, [{"type": "BoxCollider", "Center": [0, 0.25, 0], "Size": [0.6, 0.5, 0.6]},
                                {"type": "Chair"}],
               [obj("Mesh", (0, 0.25, 0), scale=(0.6, 0.5, 0.6), components=[
                   {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.5, 0.15, 0.15, 1]}}])],
               layer="Props", rotation=(0, yaw, 0))


def stage_light(name, position, color=(1, 1, 0.9)):
    """A spotlight hanging from the rig, pointing down: tapped from the light-drop view it falls."""
    return obj(name, position, [{"type": "BoxCollider", "Size": [0.6, 0.6, 0.6]},
                                {"type": "Rigidbody", "IsKinematic": True, "Mass": 5},
                                {"type": "MeshRenderer", "Mesh": "Box",
                                 "Material": {"Color": [0.15, 0.15, 0.15, 1]}},
                                {"type": "StageLight"}],
               [obj("Spot", rotation=(90, 0, 0), components=[
                   {"type": "Light", "Type": "Spot", "Range": 12, "SpotAngle": 40, "Color": colour(color)}])],
               layer="Props", scale=(1, 1, 1))


# ---- the bosses' shared objects ---------------------------------------------------------------

def boss_support():
    """The object the bosses' templates point at besides the ranged ammunition and the bomb blast
    every level holds: the thunder effect, parked out of sight."""
    return [part("Thunder")]


# ---- bosses and their bombs (zone 4) ------------------------------------------------------------

def boss(kind, name, position, component, yaw=0, health=60, color=None, parameters=()):
    """A boss body from the enemy templates ("operator" holds a spear), its enemy brain swapped for the
    boss component; parameters adds animator flags the boss sets."""
    o = character(kind, name, position, yaw, color=color, IsEnemy=True, Health=health,
                  SetPatrolPointsOnStart=False)
    o["components"] = [c for c in o["components"] if not c["type"].startswith("Daredev")] + [component]
    if component["type"] == "Odysseus":
        o["components"] = [c for c in o["components"] if c["type"] != "Rigidbody"]
    for c in o["components"]:
        if c["type"] == "Animator":
            names = {p["Name"] for p in c["Parameters"]}
            c["Parameters"] += [{"Name": p, "Type": "Bool"} for p in parameters if p not in names]
    return o


def cherry_bombs(name, position):
    """A boss's bomb supply: a RangedAmmo of cherry bombs with its bomb template and the explosion."""
    o = part("CherryBombs")
    _rewrite_refs(o, "Ranged Ammo Instances/CherryBombs", name)
    o["name"] = name
    o["position"] = vec(position)
    blast = part("Bomb Explosion")
    blast["name"] = name + " Explosion"
    blast["position"] = vec(position)
    _rewrite_refs(o, "Bomb Explosion", name + " Explosion")
    return [o, blast]

