#!/usr/bin/env python3
"""Writes scenes/PetesHouse.scene.json: Vovo's two-storey house with its garden.

Ground floor: the Great Room (front door to the front yard), the kitchen (hall door out), the dining
room (door to the back yard), the wine area, the piano room, the cabin with its stairwell and the ramp
up, the laundry room and the garage (door to the street). Upper storey: the Great Room Second Floor
with the backpack. Front yard with the neighbour, back yard with the tree, the squirrels, the dog's
cage and the two pressure suits; the tall fences lead to the street, whose end is the walk-in
trigger to the school. The six outer doors stay locked until the hero holds the gadget and the
backpack. Then run `vovo --wire PetesHouse`.
"""
import math

from levelgen import (Level, camera_path, character, conversation, door, line, obj, ref, solid, template,
                      outline_mesh, vec, volume, wall_cap_mesh, with_component)
from levelparts import place_parts
from levelworld import furnish

HOUSE = "Petes House Level"
UP = 3.2  # the upper storey's floor
# The stair ramp climbs northward from z = -8 on the stairwell floor to the upper storey's edge at z = 0.
RAMP_RUN = 8
RAMP_DEGREES = round(math.degrees(math.atan2(UP, RAMP_RUN)), 1)
RAMP_LENGTH = round(math.hypot(UP, RAMP_RUN), 2)


def item(name, position, kind, color=(0.8, 0.4, 1), active=True):
    return obj(name, position, [{"type": "SphereCollider", "Radius": 0.6},
                                {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": list(color) + [1]}},
                                {"type": "ConsumableItem", "Type": kind, "ItemName": kind}],
               scale=(0.5, 0.5, 0.5), active=active)


def animal(name, position, component, color, scale, enemy, health, extra_params=(), hit_height=0.8):
    a = character("person", name, position, 180, color=color, IsEnemy=enemy, Health=health)
    for c in a["components"]:
        if c["type"] == "Animator":
            c["Parameters"] += [{"Name": p, "Type": "Bool"} for p in extra_params]
        if c["type"] == "CapsuleCollider":
            c.update({"Radius": 0.3, "Height": hit_height, "Center": [0, hit_height / 2, 0]})
    for ch in a["children"]:
        if ch["name"] == "Body":
            ch["position"], ch["scale"] = [0, 0.4 * scale, 0], vec((0.6 * scale, 0.4 * scale, 0.9 * scale))
        if ch["name"] == "Head":
            ch["position"] = [0, 0.8 * scale, 0.3]
    a["components"].append(component)
    return a


def main():
    lv = Level("PetesHouse", ((0, 0, -5), 0))
    lv.music = ["music/adventure", "music/adventure"]
    great = lv.room("Great Room", "Area 1", -5, -10, 5, 2)
    kitchen = lv.room("Kitchen", "Area 3", 5, -10, 15, 0)
    dining = lv.room("Dining Room", "Area 4", 5, 0, 15, 10)
    wine = lv.room("Wine Area", "Area 5", -5, 2, 5, 10)
    piano = lv.room("Piano Room", "Area 6", -15, 0, -5, 10)
    cabin = lv.room("Cabin", "Area 7", -11, -10, -5, 0)
    stairs = lv.room("Cabin Stairwell", "Area 8", -15, -10, -11, 0, ceiling=False)  # open to the ramp's top
    laundry = lv.room("Laundry room", "Area 9", 15, -10, 25, -4, lid=True)
    garage = lv.room("Garage", "Area 10", 15, -4, 25, 10)
    front = lv.room("Front Yard", "Area 11", -15, -25, 25, -10, outside=True, ceiling=False, height=2,
                    walls="SWE")
    back = lv.room("Back Yard", "Area 12", -15, 10, 25, 30, outside=True, ceiling=False, height=2, walls="NWE")
    street = lv.room("Street", "Area 13", 25, -25, 45, 30, outside=True, ceiling=False, height=2, walls="NSE")
    upper = lv.room("Great Room Second Floor", "Area 2", -15, 0, 5, 10, UP)
    upper.gap("S", -13, 3.6)  # where the ramp arrives

    outer = [
        door("door: front door", great, "S", 0, room_b=front, locked=True),
        door("door: kitchen hall door", kitchen, "S", 10, room_b=front, locked=True),
        door("door: dining to outside door", dining, "N", 10, room_b=back, locked=True),
        door("door: garage door", garage, "E", 3, room_b=street, width=3, locked=True),
        door("door: tall fence", front, "E", -17, room_b=street, width=2, locked=True),
        door("door: tall fence.001", back, "E", 20, room_b=street, width=2, locked=True),
    ]
    inner = [
        door("door: great room to kitchen", great, "E", -5, room_b=kitchen),
        door("door: great room to cabin", great, "W", -5, room_b=cabin),
        door("door: great room to wine area", great, "N", 0, room_b=wine),
        door("door: wine area to dining room", wine, "E", 6, room_b=dining),
        door("door: wine area to piano room", wine, "W", 6, room_b=piano),
        door("door: piano room to cabin", piano, "S", -8, room_b=cabin),
        door("door: cabin to stairwell", cabin, "W", -8.7, room_b=stairs),  # at the ramp's foot
        door("door: kitchen to dining room", kitchen, "N", 10, room_b=dining),
        door("door: kitchen to laundry", kitchen, "E", -7, room_b=laundry),
        door("door: dining room to garage", dining, "E", 6, room_b=garage),
    ]
    stairs.gap("N", -13, 3.6)
    piano.gap("S", -13, 3.6)
    lv.add(obj("Doors", children=outer + inner))

    # The stair ramp and the storey switch height.
    ramp = solid("floor: Cabin Stairs", (-13, UP / 2 - 0.1, -RAMP_RUN / 2), (3.4, 0.2, RAMP_LENGTH), (0.5, 0.4, 0.3),
                 extra=[{"type": "FloorSurface"}])
    ramp["rotation"] = [-RAMP_DEGREES, 0, 0]  # rising northward from the stairwell floor to the upper storey
    stairs.add(ramp)
    lv.add(obj("SwitchHeightMarker", (-13, 1.6, -5)))
    upper_area = upper  # built inside the BuildingFloor below
    lv.rooms.remove(upper)
    lv.add(obj("building-floor: Second Floor", components=[{"type": "BuildingFloor"}], children=[
        upper_area.build(),
        item("Backpack Item", (-3, UP + 0.35, 7), "Backpack"),
    ]))
    # The wall caps lie on the tops of a storey's walls only: the camera looks down into the rooms.
    ground = [room for room in lv.rooms if not room.outside]
    lv.add(obj("building-floor-wall-cap: First Floor Wall Cap", components=[
        {"type": "MeshRenderer", "MeshFile": wall_cap_mesh(ground, "meshes/house-ground-floor-wall-cap.obj"),
         "Material": {"Color": [0.2, 0.2, 0.2, 1]}},
        {"type": "BuildingFloorWallcap"}]))
    lv.add(obj("building-floor-wall-cap: Second Floor Wall Cap.001", components=[
        {"type": "MeshRenderer", "MeshFile": wall_cap_mesh([upper], "meshes/house-upper-floor-wall-cap.obj"),
         "Material": {"Color": [0.2, 0.2, 0.2, 1]}},
        {"type": "BuildingFloorWallcap"}]))
    # The upper storey's outside, seen from above: a band around its footprint at its floor.
    lv.add(obj("outside: Second Floor Exterior", components=[
        {"type": "MeshRenderer", "MeshFile": outline_mesh(upper.x0, upper.z0, upper.x1, upper.z1, UP,
                                                           "meshes/house-upper-floor-exterior.obj"),
         "Material": {"Color": [0.55, 0.2, 0.15, 1]}}]))
    lv.add(obj("ShadowPlane1", (0, 0.02, -4), [
        {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0, 0, 0, 0.3]}}, {"type": "ShadowPlane"}],
        scale=(9, 0.01, 10)))

    # Items: the gadget and the sword in the cabin, the backpack upstairs, the sword that the house hides, the
    # neighbour's sweet bread.
    lv.add(obj("Items", children=[
        item("Duveru Item", (-8, 0.35, -7), "Duveru", (0.2, 0.9, 0.9)),
        # The house script hides "prop: sword"; this one is the hero's, for the squirrels and the coach.
        item("Sword Item", (-8, 0.35, -3), "Sword", (0.8, 0.8, 0.9)),
        item("prop: sword", (10, 0.35, -8), "Sword", (0.8, 0.8, 0.9)),
        item("Sweet Bread", (-8, 0.35, -18), "SweetBread", (0.9, 0.7, 0.3)),
    ]))

    # People and animals.
    isolde = character("person", "Isolde Threlkeld", (-1.5, 0, -1), 180, color=(0.6, 0.3, 0.7),
                       SetPatrolPointsOnStart=False)
    saffi = character("person", "Saffi Threlkeld", (1.5, 0, -1), 180, color=(0.9, 0.6, 0.7),
                      SetPatrolPointsOnStart=False)
    lindqvist = character("person", "Mrs Lindqvist", (-10, 0, -20), 90, color=(0.5, 0.5, 0.8))
    suits = [with_component(character("person", f"Daredev Pressure Suit {i}", (x, 0, 22), 90,
                                      color=(0.85, 0.85, 0.9)), {"type": "PressureSuitGuy"})
             for i, x in ((1, -6), (2, -4))]
    squirrels = [animal(f"Squirrel {i}", (17 + i, 0, 27), {"type": "Squirrel", "SphereCheckOnStart": False},
                        (0.55, 0.35, 0.2), 0.6, True, 5, ("Attack", "TailAttack"),
                        # up to the swung sword's height, which passes above a squirrel's back
                        hit_height=1.5) for i in range(1, 5)]
    dog = animal("Rerevoro", (0, 0, 0), {"type": "Rerevoro"}, (0.7, 0.55, 0.35), 1.0, False, 30)
    cage = template("SchoolTestScene", "Cage")
    cage["name"] = "Rerevoro Cage"
    cage["position"] = [0, 0, 26]
    # The cage takes the layer of the floor below it, and the unlock beam opens a cage on the hero's
    # layer only: a pad of the back yard's layer under it (the walkable floor keeps "Default").
    back.add(solid("floor: Back Yard Cage Pad", (0, 0.005, 26), (2.2, 0.01, 2.2), layer="Area 12",
                   extra=[{"type": "FloorSurface"}], render=False))
    cage["children"] = [cage["children"][0], dog]
    lv.add(obj("House Characters", children=[isolde, saffi, lindqvist] + suits + squirrels + [cage]))
    lv.speaker("Isolde", "House Characters/Isolde Threlkeld")
    lv.speaker("Mrs Lindqvist", "House Characters/Mrs Lindqvist")
    lv.add(obj("IsoldeThrelkeldTarget", (10, 0, -6)))
    back.add(solid("prop: tree", (16, 3, 27), (1.2, 6, 1.2), (0.4, 0.25, 0.1), layer="Props"))
    lv.add(obj("TreeBase", (14, 0, 24)))
    lv.add(obj("Zeus", (30, 8, 0), [{"type": "MeshRenderer", "Mesh": "Box",
                                      "Material": {"Color": [0.9, 0.9, 0.3, 1]}}], scale=(0.5, 0.5, 0.5)))

    lv.conversations += [
        conversation("Isolde Conversation",
                     line("Isolde", "Vovo, you'll be late for school! And where is your backpack?"),
                     line("Vovo", "Upstairs, I think. I'm going, I'm going."),
                     line("Isolde", "Take the gadget from the cabin too, and mind the squirrels in the yard.")),
        conversation("Mrs Lindqvist Conersation",
                     line("Mrs Lindqvist", "Good morning, Vovo. You look hungry."),
                     line("Vovo", "Good morning, Mrs Lindqvist."),
                     line("Mrs Lindqvist", "Here, take some of my sweet bread for the road.")),
    ]
    lv.add(obj("Conversation Triggers", children=[
        volume("Isolde Conversation Trigger", (10, 1, -200), (1, 1, 1),
               [{"type": "ConversationTrigger", "ConversationName": "Isolde Conversation"}]),
        volume("Mrs Lindqvist Trigger", (-9, 1, -18), (4, 2, 4),
               [{"type": "ConversationTrigger", "ConversationName": "Mrs Lindqvist Conersation"}]),
    ]))

    intro = {"name": "Intro Text", "components": [
        {"type": "RectTransform", "AnchorMin": [0.5, 0.5], "AnchorMax": [0.5, 0.5], "Pivot": [0.5, 0.5],
         "AnchoredPosition": [0, 0], "SizeDelta": [900, 80]},
        {"type": "Text", "FontSize": 40, "Color": [1, 1, 1, 1], "Text": "Another school day at Vovo's house..."}]}
    lv.canvas_extra.append(intro)

    lv.add(camera_path("Opening Path", [((0, 6, -14), (20, 0, 0)), ((6, 4, -8), (20, -30, 0)),
                                        ((0, 3, -6), (15, 0, 0))], 10, [(0.6, HOUSE, "FadeInBlack")]))
    lv.add(camera_path("Opening Target Path", [((0, 1.5, -1), (0, 0, 0)), ((2, 1.5, 1), (0, 0, 0))], 10, [],
                       camera="Opening Camera Target"))
    lv.add(obj("Opening Camera Target", (0, 1.5, -1)))
    lv.add(camera_path("Opening Path 2", [((14, 10, 40), (30, 200, 0)), ((0, 8, -16), (30, 0, 0)),
                                          ((0, 10, -15), (35, 0, 0))], 9, [
        (0.05, HOUSE, "HideIntroText"), (0.3, HOUSE, "PlayZeusPath"), (1.0, HOUSE, "EndOpeningPath")]))
    lv.add(camera_path("Zeus Path", [((30, 8, 0), (0, 0, 0)), ((-30, 12, 40), (0, 0, 0))], 6, [], camera="Zeus"))
    # Long enough to hold the whole of Isolde's talk: the path's end hands the controls back.
    lv.add(camera_path("Isolde Path", [((10, 3, -9), (15, 0, 0)), ((10, 3, -8), (15, 0, 0))], 15, [
        (0.06, HOUSE, "PlayIsoldeConversation"), (1.0, "UI Manager", "EndCameraPath")]))
    lv.add(camera_path("Back Yard Path", [((10, 4, 12), (20, 0, 0)), ((0, 6, 16), (25, 20, 0)),
                                          ((14, 3, 18), (10, 30, 0)), ((10, 6, 12), (30, 0, 0))], 12, [
        (0.0, HOUSE, "BeginBackYardPath"), (0.1, HOUSE, "HideSecondFloor"), (0.9, HOUSE, "ShowSecondFloor"),
        (0.95, HOUSE, "EndBackYardPath"), (1.0, HOUSE, "SetSquirrelTargets")]))
    lv.add(obj("Camera Path Triggers", children=[
        volume("Opening Path Trigger", (0, -30, 0), (1, 1, 1),
               [{"type": "CameraPathTrigger", "CameraPath": ref("Opening Path")}]),
        volume("Opening Target Path Trigger", (2, -30, 0), (1, 1, 1),
               [{"type": "CameraPathTrigger", "CameraPath": ref("Opening Target Path")}]),
        volume("Opening Path Trigger 2", (4, -30, 0), (1, 1, 1),
               [{"type": "CameraPathTrigger", "CameraPath": ref("Opening Path 2")}]),
        volume("Isolde Path Trigger", (10, 1, -8), (4, 2, 3),
               [{"type": "CameraPathTrigger", "CameraPath": ref("Isolde Path")}]),
        volume("Squirrel Path Trigger", (10, 1, 12.5), (4, 2, 2),
               [{"type": "CameraPathTrigger", "CameraPath": ref("Back Yard Path")}]),
    ]))
    # The dog's task is handed out at both ways into the back yard, where his cage stands: before he
    # can be freed, so that freeing him completes it.
    lv.add(obj("Quest Triggers", children=[
        volume(f"Free Rerevoro Trigger {i}", centre, size,
               [{"type": "QuestItemTrigger", "ItemText": "Free Rerevoro"}])
        for i, (centre, size) in enumerate((((10, 1, 11), (2.4, 2, 1.6)), ((24, 1, 20), (1.6, 2, 2.4))), 1)]))
    lv.add(volume("Scene Trigger To School", (40, 1, 2), (6, 2, 4), [
        {"type": "SceneTrigger", "SceneName": "HighSchool_Zone1", "StartDelaySeconds": 0.5,
         "ManuallySetCharacterPositionAfterLoad": True, "ManualPosition": [134, -20, -56],
         "ManualCameraAngle": 0, "ManualRotation": [0, 0, 0]}]))

    lv.audio_triggers += [
        obj("Level Start Music", components=[{"type": "AudioTrigger", "TriggerType": "OnEvent",
                                              "Event": "Game | Level Start", "SetMusicTheme": True,
                                              "MusicThemeIndex": 0}]),
        obj("Level Music", components=[{"type": "AudioTrigger", "TriggerType": "OnCollision",
                                        "SetMusicTheme": True, "MusicThemeIndex": 0}]),
        obj("Squirrel Music", components=[{"type": "AudioTrigger", "TriggerType": "OnCollision",
                                           "SetMusicTheme": True, "MusicThemeIndex": 1}]),
    ]

    script = {"type": "PetesHouseLevel",
              "SwitchHeightMarker": ref("SwitchHeightMarker"), "ShadowPlane1": ref("ShadowPlane1"),
              "DaredevPressureSuit1": ref("House Characters/Daredev Pressure Suit 1", "BaseCharacter"),
              "DaredevPressureSuit2": ref("House Characters/Daredev Pressure Suit 2", "BaseCharacter"),
              "LevelMusicTrigger": ref("Audio Triggers/Level Music", "AudioTrigger"),
              "SquirrelMusicTrigger": ref("Audio Triggers/Squirrel Music", "AudioTrigger"),
              "SweetBread": ref("Items/Sweet Bread", "ConsumableItem"),
              "MrsLindqvistConversationTrigger": ref("Conversation Triggers/Mrs Lindqvist Trigger",
                                                     "ConversationTrigger"),
              "OpeningCameraPathTrigger": ref("Camera Path Triggers/Opening Path Trigger", "CameraPathTrigger"),
              "OpeningCameraPathTrigger2": ref("Camera Path Triggers/Opening Path Trigger 2", "CameraPathTrigger"),
              "OpeningTargetPathTrigger": ref("Camera Path Triggers/Opening Target Path Trigger",
                                              "CameraPathTrigger"),
              "IntroText": ref("Canvas/Intro Text"),
              "IsoldeConversationTrigger": ref("Conversation Triggers/Isolde Conversation Trigger",
                                               "ConversationTrigger"),
              "IsoldeThrelkeld": ref("House Characters/Isolde Threlkeld", "BaseCharacter"),
              "SaffiThrelkeld": ref("House Characters/Saffi Threlkeld", "BaseCharacter"),
              "IsoldeThrelkeldTarget": ref("IsoldeThrelkeldTarget"),
              "TutorialScreen": ref("Canvas/Tutorial", "TutorialScreen"),
              "SquirrelCameraPathTrigger": ref("Camera Path Triggers/Squirrel Path Trigger", "CameraPathTrigger"),
              "Squirrels": [ref(f"House Characters/Squirrel {i}", "Squirrel") for i in range(1, 5)],
              "TreeBase": ref("TreeBase"),
              "ZeusPathAnimator": ref("Zeus Path", "CameraPathAnimator")}
    lv.add(obj(HOUSE, components=[script]))
    furnish(lv)
    place_parts(lv)
    print(lv.write())


if __name__ == "__main__":
    main()
