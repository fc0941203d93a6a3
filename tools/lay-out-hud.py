#!/usr/bin/env python3
"""Lays out the screen interface of scene files for any screen size and gives the HUD its pictures.

Every screen canvas is laid out for a 1280 x 720 reference and scaled to the screen (Expand: the
reference rectangle always fits whole). Each element placed from the bottom-left corner of a
full-screen parent is anchored instead to the nearest corner, edge or centre of that parent, keeping
its place at the reference size. The HUD's own pieces then go where sliding them away by the game
panel's distances takes them fully off the screen. The HUD's images get their icons from
assets/sprites/ (drawn by tools/make-interface-art.py), the wheels their option pictures and the
ammunition kinds their wheel picture.

    tools/lay-out-hud.py tools/level-template.json scenes/ConversationTestScene.scene.json ...

Run it on the level template and the developer scenes; the levels take their canvas and camera from
the template through tools/levelgen.py (regenerate them with their tools/make-*.py). A second run
changes nothing.
"""
import json
import sys

REFERENCE = (1280, 720)

# HUD pieces under the game panel: (anchor, anchored position) in reference units.
HUD = {
    "DPad": ((0, 0), (200, 200)),
    "CameraLeft": ((0, 0.5), (60, 40)),
    "CameraRight": ((1, 0.5), (-60, 40)),
    "ButtonPad": ((1, 0), (-180, 200)),
    "StatusPanel": ((0, 1), (200, -70)),
    "BatteryGauge": ((1, 1), (-140, -70)),
}
# Inside the button pad (anchored to its centre): the small buttons beside the big one.
PAD = {"ChangeWeapon": (-80, 140), "Chat": (40, 180)}


# Images named so anywhere on a screen canvas, and the icon each shows.
SPRITES = {
    "DPad": "stick-ring", "Knob": "stick-knob",
    "CameraLeft": "camera-left", "CameraRight": "camera-right",
    "Sprint": "sprint", "Slingshot": "slingshot", "Sword": "sword", "Scepter": "scepter",
    "Duveru": "gadget", "Chat": "chat", "ChangeWeapon": "change-weapon",
    "StatusPanel": "panel-frame", "Quest Page": "panel-frame", "Dialog Box": "panel-frame",
    "BatteryGauge": "battery", "AmmoRecticle": "reticle", "DuveruRecticle": "reticle",
    "Compass": "compass-needle", "Heart": "heart", "Key Piece": "key-piece",
    "Menu Button": "menu", "Backpack Button": "backpack",
}
# Picture fields of components, wherever they are in the scene.
FIELDS = {
    "Recticle": {"EmptySprite": "ammo-empty"},
    "DuveruRecticle": {"LockSprite": "duveru-lock", "PushPullSprite": "duveru-pushpull",
                       "MindControlSprite": "duveru-mindcontrol", "EmptySprite": "duveru-empty"},
}
AMMO = {"Marbles": "ammo-marbles", "BBs": "ammo-bbs", "BouncyBalls": "ammo-bouncyballs",
        "Pencils": "ammo-pencils", "CherryBombs": "ammo-cherrybombs"}


def sprite(name):
    return f"sprites/{name}.png"


def icon_for(name):
    if name in SPRITES:
        return SPRITES[name]
    base = name.rstrip("0123456789").rstrip()  # "Heart 3"
    return SPRITES.get(base) if base != name else None


def dress_images(obj):
    icon = icon_for(obj["name"])
    for c in obj.get("components", []):
        if c["type"] == "Image" and icon and not c.get("Sprite"):
            c["Sprite"] = sprite(icon)
    for child in obj.get("children", []):
        dress_images(child)


def dress_fields(obj):
    for c in obj.get("components", []):
        for field, icon in FIELDS.get(c["type"], {}).items():
            if not c.get(field):
                c[field] = sprite(icon)
        if c["type"] == "RangedAmmo" and not c.get("RecticleImage"):
            c["RecticleImage"] = sprite(AMMO[c.get("Type", "Marbles")])
    for child in obj.get("children", []):
        dress_fields(child)


def rect_of(obj):
    for c in obj.get("components", []):
        if c["type"] == "RectTransform":
            return c
    return None


def canvas_of(obj):
    for c in obj.get("components", []):
        if c["type"] == "Canvas":
            return c
    return None


def full_stretch(rect):
    return (rect is not None and rect.get("AnchorMin", [0.5, 0.5]) == [0, 0]
            and rect.get("AnchorMax", [0.5, 0.5]) == [1, 1]
            and rect.get("SizeDelta", [100, 100]) == [0, 0]
            and rect.get("AnchoredPosition", [0, 0]) == [0, 0])


def third(value, size):
    if value < size / 3:
        return 0
    if value > size * 2 / 3:
        return 1
    return 0.5


def place(rect, anchor, position):
    rect["AnchorMin"] = list(anchor)
    rect["AnchorMax"] = list(anchor)
    rect["AnchoredPosition"] = list(position)


def anchor_children(parent):
    for child in parent.get("children", []):
        rect = rect_of(child)
        if rect is None:
            continue
        if full_stretch(rect):
            anchor_children(child)
            continue
        if rect.get("AnchorMin") == [0, 0] and rect.get("AnchorMax") == [0, 0]:
            x, y = rect.get("AnchoredPosition", [0, 0])
            a = (third(x, REFERENCE[0]), third(y, REFERENCE[1]))
            place(rect, a, (num(x - a[0] * REFERENCE[0]), num(y - a[1] * REFERENCE[1])))


def num(v):
    return int(v) if float(v).is_integer() else v


def lay_out_hud(obj):
    if obj["name"] == "GamePanel":
        for child in obj.get("children", []):
            rect = rect_of(child)
            if rect is not None and child["name"] in HUD:
                place(rect, *HUD[child["name"]])
            if child["name"] == "ButtonPad":
                for button in child.get("children", []):
                    r = rect_of(button)
                    if r is not None and button["name"] in PAD:
                        r["AnchoredPosition"] = list(PAD[button["name"]])
    for child in obj.get("children", []):
        lay_out_hud(child)


def objects_of(scene):
    """A scene's root objects, or the parts of the level template (a map from name to object)."""
    return scene["objects"] if "objects" in scene else list(scene.values())


def lay_out(scene):
    for obj in objects_of(scene):
        canvas = canvas_of(obj)
        if canvas is None or canvas.get("RenderMode", "ScreenSpace") != "ScreenSpace":
            continue
        canvas["ScaleMode"] = "ScaleWithScreenSize"
        canvas["ReferenceResolution"] = list(REFERENCE)
        canvas["ScreenMatchMode"] = "Expand"
        anchor_children(obj)
        lay_out_hud(obj)
        dress_images(obj)
    for obj in objects_of(scene):
        dress_fields(obj)


def main(paths):
    for path in paths:
        with open(path) as f:
            text = f.read()
        scene = json.loads(text)
        lay_out(scene)
        out = json.dumps(scene, indent=2) + ("\n" if text.endswith("\n") else "")
        if out != text:
            with open(path, "w") as f:
                f.write(out)
            print("laid out", path)


if __name__ == "__main__":
    main(sys.argv[1:])
