#!/usr/bin/env python3
"""Rewrites the standing parts of the developer scenes from the level template.

The levels take their standing parts (managers, camera, canvas, screens, templates) from
tools/level-template.json through levelgen.part(); the developer scenes take the ones listed in
PARTS the same way, so a part changed in the template reaches both. A part the level generator
fills per level is filled from the scene's own copy in the same places:
- the part's root keeps the scene's position (the level sets its camera's from the hero);
- a component field the template leaves an empty list (the conversation manager's talks and
  speakers) keeps the scene's list;
- the scene's own children the template's part lacks (the audio manager's music, the developer
  buttons on the canvas) stay, after the template's.
When the template's part holds what the scene keeps on its own at its root (TAKES: the notebook
and its quest page inside the camera, the black-out screen inside its canvas, the money notice on
the canvas), the scene's copy goes, the template's part takes its place when the scene had no
object of the part's name, and the scene's references to it follow it into the part.

    tools/sync-developer-scenes.py

names the scenes it wrote; then `build/dev/vovo --wire <Scene>` for each of them (it loads the
scene through the strict loader and, as a developer scene has no area manager, writes nothing) and
`build/dev/vovo --describe`. A scene it would write the same is left alone, so a second run changes
nothing. Run it after changing the template (and tools/lay-out-hud.py before it, on the template).
"""
import json

from levelgen import SCENES, _rewrite_refs, part

# The (scene, part) pairs made from the template. A part not listed keeps the scene's own copy,
# because a test of that scene reads something in it that the template's part has differently.
PARTS = [
    ("CharacterTestScene", "Game Manager"),
    ("CharacterTestScene", "Gestures"),
    ("CharacterTestScene", "Targeting"),
    ("CharacterTestScene", "UI Manager"),
    ("CharacterTestScene", "Main Camera"),
    ("CharacterTestScene", "Sun"),
    ("CharacterTestScene", "Markers"),
    ("CharacterTestScene", "CrazyEyesTemplate"),
    ("CharacterTestScene", "Consumable Templates"),
    ("CharacterTestScene", "Audio Manager"),
    ("CharacterTestScene", "Canvas"),
    ("CharacterTestScene", "Conversation Manager"),
    ("CharacterTestScene", "Ranged Ammo Instances"),
    ("CharacterTestScene", "Bomb Explosion"),
    ("CharacterTestScene", "Stamina Canvas"),
    ("SchoolTestScene", "Game Manager"),
    ("SchoolTestScene", "Gestures"),
    ("SchoolTestScene", "Targeting"),
    ("SchoolTestScene", "UI Manager"),
    ("SchoolTestScene", "Black Out Canvas"),
    ("SchoolTestScene", "Main Camera"),
    ("SchoolTestScene", "Sun"),
    ("SchoolTestScene", "Markers"),
    ("SchoolTestScene", "CrazyEyesTemplate"),
    ("SchoolTestScene", "Audio Manager"),
    ("SchoolTestScene", "Canvas"),
    ("SchoolTestScene", "Conversation Manager"),
    ("DaredevCombat", "Game Manager"),
    ("DaredevCombat", "Gestures"),
    ("DaredevCombat", "Targeting"),
    ("DaredevCombat", "UI Manager"),
    ("DaredevCombat", "Black Out Canvas"),
    ("DaredevCombat", "Main Camera"),
    ("DaredevCombat", "Sun"),
    ("DaredevCombat", "Markers"),
    ("DaredevCombat", "CrazyEyesTemplate"),
    ("DaredevCombat", "Consumable Templates"),
    ("DaredevCombat", "Audio Manager"),
    ("DaredevCombat", "Canvas"),
    ("DaredevCombat", "Conversation Manager"),
    ("DaredevCombat", "Ranged Ammo Instances"),
    ("DaredevCombat", "Bomb Explosion"),
    ("DaredevCombat", "Thunder"),
    ("ConversationTestScene", "Game Manager"),
    ("ConversationTestScene", "Gestures"),
    ("ConversationTestScene", "Targeting"),
    ("ConversationTestScene", "Black Out Canvas"),
    ("ConversationTestScene", "Main Camera"),
    ("ConversationTestScene", "Sun"),
    ("ConversationTestScene", "Markers"),
    ("ConversationTestScene", "CrazyEyesTemplate"),
    ("ConversationTestScene", "Audio Manager"),
    ("ConversationTestScene", "Conversation Manager"),
    ("ConversationTestScene", "Canvas"),
]


# What a template part holds that a developer scene keeps as an object of its own at its root: the
# root object's name and the name of the template's object that stands for it.
TAKES = {
    "Black Out Canvas": {"Black Out": "Black Out"},
    "Main Camera": {"Notebook": "Notebook", "Quest Log": "Quest Page"},
    "Canvas": {"Money Text": "Money Text"},
}


# Objects the level generator makes itself and the template's parts point at, and where a developer
# scene keeps its own: the notebook's map button opens the level's map, which a developer scene
# keeps at its root.
ELSEWHERE = {"Canvas/Level Map": "Level Map"}


def _paths(objects, prefix=""):
    """Every object's path in objects and below."""
    out = set()
    for o in objects:
        out.add(prefix + o["name"])
        out |= _paths(o.get("children", []), prefix + o["name"] + "/")
    return out


def _path_of(o, name, prefix=""):
    """The path of the first object called name below o, depth first, from o's parent."""
    here = prefix + o["name"]
    for c in o.get("children", []):
        if c["name"] == name:
            return here + "/" + name
        found = _path_of(c, name, here + "/")
        if found:
            return found
    return None


def _holder_of(objects, name):
    """The children list that holds the first object called name below the scene's root objects,
    depth first; None when there is none."""
    for o in objects:
        children = o.get("children", [])
        if any(c["name"] == name for c in children):
            return children
        found = _holder_of(children, name)
        if found is not None:
            return found
    return None


def _keep_scene_fill(new, old):
    if "position" in old:
        new["position"] = old["position"]
    for nc, oc in zip(new.get("components", []), old.get("components", [])):
        if nc["type"] != oc["type"]:
            continue
        for key, value in nc.items():
            if value == [] and oc.get(key):
                nc[key] = oc[key]
    own = {c["name"] for c in new.get("children", [])}
    extra = [c for c in old.get("children", []) if c["name"] not in own]
    if extra:
        new.setdefault("children", []).extend(extra)


def sync_part(scene, name):
    """Puts the template's part called name into scene (a scene file's JSON, changed in place)."""
    objects = scene["objects"]
    new = part(name)
    at = next((i for i, o in enumerate(objects) if o["name"] == name), None)
    if at is not None:
        _keep_scene_fill(new, objects[at])
        objects[at] = new
    else:
        # A part that rides on another object (the stamina bar above the hero's head).
        holder = _holder_of(objects, name)
        if holder is not None:
            i = next(i for i, c in enumerate(holder) if c["name"] == name)
            _keep_scene_fill(new, holder[i])
            holder[i] = new
            return
    for own, inner in TAKES.get(name, {}).items():
        i = next((i for i, o in enumerate(objects) if o["name"] == own), None)
        if i is None:
            continue
        if at is None:
            objects[i] = new
            at = i
        else:
            del objects[i]
            at -= i < at
        _rewrite_refs(scene, own, _path_of(new, inner))
    if at is None:
        # A part the scene lacks and another part of the template needs (the dialog box's portrait
        # camera rides on the conversation manager) joins the scene's root.
        objects.append(new)


def main():
    changed = []
    for scene_name in dict.fromkeys(s for s, _ in PARTS):
        path = SCENES / f"{scene_name}.scene.json"
        text = path.read_text()
        scene = json.loads(text)
        before = json.loads(text)
        for s, name in PARTS:
            if s == scene_name:
                sync_part(scene, name)
        have = _paths(scene["objects"])
        for level_path, own in ELSEWHERE.items():
            if level_path not in have and own in have:
                _rewrite_refs(scene, level_path, own)
        if scene != before:
            path.write_text(json.dumps(scene, indent=2) + "\n")
            changed.append(scene_name)
    for name in changed:
        print(name)


if __name__ == "__main__":
    main()
