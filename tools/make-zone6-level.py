#!/usr/bin/env python3
"""Writes scenes/HighSchool_Zone6.scene.json: the auto shop, the last zone of the school.

The hero comes in from zone 5 at the east end of the shop hall (76, -20, 165), facing west. The hall
opens without a door into the main garage of the auto shop, where Tobias and Wren wait; the cut scene
at that doorway leads into their talk and the fight with Agamemnon and Meneleaus. The office door
and the shop's yard door are locked and stand behind temporary gates, and a third temporary gate
fills the garage opening: all three fall when both bosses are beaten, and the garage opens onto
the yard. There the force-field beam stands in front of the force field, with the alien leader,
his henchmen and the captive kids behind it, and the roads they run off by. The media wing's dark room lies off the hall, and the
zone's vent in the shop. The hall's east end leads back to zone 5.
Then run `vovo --wire HighSchool_Zone6`.
"""
from levelgen import (Level, boss_support, character, conversation, door, gate, line, obj, ref, scene_trigger,
                      solid, student, volume, with_component, camera_path)
from levelparts import place_parts
from levelworld import furnish

Y = -20.0
LEVEL = "Zone 6 Level"
CAST = "Auto Shop Characters"
ARRIVAL = ((76, Y, 165), 270)
ZONE5_ARRIVAL = ((86, Y, 146), 90)  # zone 5, inside its way to us


def effect(name, position):
    return obj(name, position, [{"type": "ParticleEffect", "PlayOnStart": False, "Loop": False}])


def main():
    lv = Level("HighSchool_Zone6", ARRIVAL)
    lv.music = ["music/adventure", "music/adventure"]  # 0: explore and success, 1: the boss fight
    hall = lv.room("Auto_Shop_Hall", "Area 1", 50, 160, 80, 169, Y, zone="zone6", walls="SEW")
    shop = lv.room("Auto_Shop_Main_Garage", "Area 2", 28, 169, 64, 214, Y, height=6, zone="zone6")
    office = lv.room("Auto_Office_03", "Area 3", 64, 169, 80, 190, Y, zone="zone6", walls="NSE")
    dark = lv.room("Dark_Room_MediaWing", "Area 4", 30, 160, 50, 169, Y, zone="zone6", walls="SW")
    yard = lv.room("Auto_Shop_Yard", "Area 5", 20, 214, 70, 238, Y, outside=True, ceiling=False, zone="zone6",
                   walls="NEW")
    # Behind the force field the yard opens east onto the road the freed kids run down, and north onto
    # the way to the hills that the alien leader and his henchmen take.
    yard.gap("E", 234, 8)
    yard.gap("N", 44, 16)
    lv.room("Kids_Road", "Area 6", 70, 230, 266, 240, Y, outside=True, ceiling=False, zone="zone6", walls="")
    lv.room("Hills_Road", "Area 7", 36, 238, 52, 312, Y, outside=True, ceiling=False, zone="zone6", walls="")

    # The hall opens into the shop through a wide doorway with no door.
    shop.gap("S", 56, 3)
    # The garage opening in the shop's north wall, onto the yard.
    shop.gap("N", 44, 8)
    doors = [
        door("door: Auto_Office_03", shop, "E", 180),
        door("door: Auto_Shop_Main_Garage", shop, "N", 58),
        door("door: Dark_Room_MediaWing", hall, "W", 164.5),
    ]
    lv.add(obj("Doors", children=doors))
    lv.add_school_vents()

    # Temporary gates: they fall when both bosses are beaten.
    lv.add(obj("Gates", children=[
        gate("Temporary Gate: Garage", (44, Y, 214.4), "Blue", across="x", width=8, temporary=True),
        gate("Temporary Gate: Yard Door", (58.6, Y, 213.4), "Blue", across="x", width=2, temporary=True),
        gate("Temporary Gate: Office", (63.4, Y, 180.6), "Blue", across="z", width=2, temporary=True),
    ]))

    # The up-and-over garage door hangs from the top of the opening: closed at -90, overhead at -180.
    lv.add(obj("Garage Door", (44, Y + 4, 214), [{"type": "GarageDoor"}], [
        obj("Panel", (0, 0, -2), scale=(0.1, 8, 4), components=[
            {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.55, 0.58, 0.6, 1]}}])],
        layer="Props", rotation=(-90, 0, -90)))

    # The yard: the force field across it (it rests 10 below where it is placed), the beam in front.
    yard.add(obj("Force Field", (45, Y + 12, 229), [
        {"type": "MeshRenderer", "Mesh": "Box", "ShadowMode": "Off", "Material": {"Color": [0.3, 0.7, 1, 0.5]}},
        {"type": "NavObstacle", "Size": [1, 1, 1]},
        {"type": "ForceField"}], scale=(50, 4, 0.3)))
    yard.add(obj("Force Field Beam", (44, Y + 3, 226), [
        {"type": "BoxCollider", "Size": [1, 1, 1]},
        {"type": "NavObstacle", "Size": [1, 1, 1]},
        {"type": "MeshRenderer", "Mesh": "Box", "ShadowMode": "Off",
         "Material": {"Color": [0.4, 0.8, 1, 0.7]}},
        {"type": "ForceFieldBeam"}], scale=(1, 6, 0.6)))
    shop.add(solid("prop: car lift", (36, Y + 0.6, 200), (4, 1.2, 7), (0.4, 0.4, 0.45), layer="Props"))
    shop.add(solid("prop: tool bench", (62, Y + 0.5, 205), (2, 1, 6), (0.5, 0.35, 0.25), layer="Props"))
    office.add(solid("prop: office desk", (74, Y + 0.4, 184), (3, 0.8, 1.5), (0.5, 0.35, 0.25), layer="Props"))
    dark.add(solid("prop: media shelf", (34, Y + 1, 166), (1, 2, 5), (0.2, 0.2, 0.25), layer="Props"))

    # The cast. The bosses stand where the students wait; the script parks them until the change.
    tobias_at, wren_at = (42, Y, 192), (50, Y, 192)
    tobias = student("Tobias Ostrand", tobias_at, 180, "TobiasOstrand", color=(0.3, 0.5, 0.9), eyes=True)
    wren = student("Wren Holloway", wren_at, 180, "WrenHolloway", color=(0.85, 0.4, 0.7), eyes=True)
    agamemnon = character("agamemnon", "Agamemnon", tobias_at, 180, layer="Characters")
    for c in agamemnon["children"]:
        if c["name"] == "RightArm":
            scepter = c["children"][0]
            scepter["components"] = [
                {"type": "BoxCollider", "Size": [0.15, 2, 0.15]},
                {"type": "Rigidbody", "IsKinematic": True},
                {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.85, 0.75, 0.3, 1]}},
                {"type": "ConsumableItem", "Type": "AgamemnonScepter", "ItemName": "Agamemnon's Scepter"},
                {"type": "Scepter"}]
            scepter["scale"] = [1, 1, 1]
    meneleaus = character("meneleaus", "Meneleaus", wren_at, 180, layer="Characters")
    meneleaus["children"] += [obj(f"Patrol Point {i + 1}", p, [{"type": "PatrolPoint"}])
                              for i, p in enumerate([(-6, 0, -4), (6, 0, -4), (6, 0, 6), (-6, 0, 6)])]
    leader = character("leader", "Dr Zadara", (44, Y, 234), 180)
    henchmen = [character("henchman", f"Pressure Suit Guy {i + 1}", (x, Y, 233), 180)
                for i, x in enumerate((36, 40, 48, 52))]
    kids = [character("kid", f"Auto Shop Kid {i + 1}", (x, Y, 236), 180, color=(0.95, 0.8, 0.3))
            for i, x in enumerate((26, 30, 34, 56, 60))]
    lv.add(obj(CAST, children=[tobias, wren, agamemnon, meneleaus, leader] + henchmen + kids))
    lv.objects += boss_support()  # at the root, where the bosses point
    lv.speaker("Tobias", f"{CAST}/Tobias Ostrand")
    lv.speaker("Wren", f"{CAST}/Wren Holloway")
    lv.speaker("Kid", f"{CAST}/Auto Shop Kid 4")

    lv.add(obj("Effects", children=[
        effect("Transformation Effect A", tobias_at), effect("Transformation Effect M", wren_at),
        effect("Smoke Effect", (44, Y + 1, 226))]))

    lv.conversations += [
        conversation("Wren and Tobias",
                     line("Tobias", "Look, Wren. The little one made it all the way to the shop."),
                     line("Wren", "Our masters said he would. They said we may keep him."),
                     line("Vovo", "Tobias, Wren, those aliens are in your heads. Fight it!"),
                     line("Tobias", "We stopped fighting a long time ago. Now we change.", delay=0.5)),
        conversation("Kids Go Home",
                     line("Kid", "The wall is gone! We can go home!"),
                     line("Vovo", "Run, all of you. Don't stop until you reach the street."),
                     line("Kid", "Thank you, Vovo!")),
    ]
    lv.add(obj("Conversation Triggers", children=[
        # Both started by the story alone: the boss cut scene and the final one.
        volume("Wren and Tobias Trigger", (44, Y - 30, 192), (1, 1, 1),
               [{"type": "ConversationTrigger", "ConversationName": "Wren and Tobias",
                 "QuestItemsAdd": ["Stop Agamemnon in Auto Shop", "Stop Meneleaus in Auto Shop"]}]),
        volume("Final Conversation Trigger", (44, Y - 30, 234), (1, 1, 1),
               [{"type": "ConversationTrigger", "ConversationName": "Kids Go Home"}]),
    ]))

    lv.add(camera_path("Boss Path", [
        ((56, Y + 3, 170), (10, 0, 0)), ((50, Y + 7, 176), (30, -20, 0)), ((46, Y + 4, 182), (15, 0, 0))], 5, [
        (0.0, LEVEL, "BossCameraPathStart"),
        (1.0, LEVEL, "BossCameraPathEnd"),
        (1.0, "Conversation Triggers/Wren and Tobias Trigger", "StartConversation")]))
    lv.add(camera_path("Final Path", [
        ((44, Y + 3, 218), (10, 0, 0)), ((44, Y + 10, 212), (30, 0, 0)), ((60, Y + 8, 222), (25, -60, 0)),
        ((44, Y + 6, 220), (20, 0, 0))], 14, [
        (0.1, LEVEL, "LowerForceField"), (0.25, LEVEL, "ReleaseBeam"), (0.35, LEVEL, "ToggleGarageDoor"),
        (0.45, LEVEL, "HeadForTheHills"), (0.6, LEVEL, "RunKids"), (1.0, LEVEL, "EndGame")]))
    lv.add(obj("Camera Path Triggers", children=[
        volume("Boss Trigger", (56, Y + 1, 171.5), (6, 2, 2),
               [{"type": "CameraPathTrigger", "CameraPath": ref("Boss Path")}]),
        volume("Final Path Trigger", (44, Y - 30, 226), (1, 1, 1),
               [{"type": "CameraPathTrigger", "CameraPath": ref("Final Path")}]),
    ]))

    lv.add(obj("Scene Triggers", children=[
        scene_trigger("Scene Trigger To Zone 5", (79.4, Y + 1, 164.5), (1, 2, 8), "HighSchool_Zone5",
                      *ZONE5_ARRIVAL)]))

    lv.audio_triggers += [
        obj("Level Start Music", components=[{"type": "AudioTrigger", "TriggerType": "OnEvent",
                                              "Event": "Game | Level Start", "SetMusicTheme": True,
                                              "MusicThemeIndex": 0}]),
        # Played by the zone script alone.
        obj("Boss Music", components=[{"type": "AudioTrigger", "TriggerType": "OnCollision",
                                       "SetMusicTheme": True, "MusicThemeIndex": 1}]),
        obj("Credits Music", components=[{"type": "AudioTrigger", "TriggerType": "OnCollision",
                                          "SetMusicTheme": True, "MusicThemeIndex": 0}]),
    ]

    credits = {"name": "Credits Panel", "active": False, "components": [
        {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "Pivot": [0.5, 0.5],
         "AnchoredPosition": [0, 0], "SizeDelta": [0, 0]},
        {"type": "Image", "Color": [0, 0, 0, 1]}, {"type": "CreditsPanel"}], "children": [
        {"name": "Credits Text", "components": [
            {"type": "RectTransform", "AnchorMin": [0.5, 0.5], "AnchorMax": [0.5, 0.5], "Pivot": [0.5, 0.5],
             "AnchoredPosition": [0, 0], "SizeDelta": [900, 300]},
            {"type": "Text", "FontSize": 40, "Color": [1, 1, 1, 1], "Alignment": "MiddleCenter",
             "Text": "Vovo\n\nThe kids are free and the school is safe.\n\nThank you for playing."}]}]}
    lv.canvas_extra.append(credits)

    lv.add(obj(LEVEL, components=[{
        "type": "HighSchoolZone6Level",
        "TransformationEffectA": ref("Effects/Transformation Effect A", "ParticleEffect"),
        "TransformationEffectM": ref("Effects/Transformation Effect M", "ParticleEffect"),
        "SmokeEffect": ref("Effects/Smoke Effect", "ParticleEffect"),
        "FinalPathTrigger": ref("Camera Path Triggers/Final Path Trigger", "CameraPathTrigger"),
        "FinalConversationTrigger": ref("Conversation Triggers/Final Conversation Trigger", "ConversationTrigger"),
        "BossMusicTrigger": ref("Audio Triggers/Boss Music", "AudioTrigger"),
        "CreditsTrigger": ref("Audio Triggers/Credits Music", "AudioTrigger"),
        "BossConversationTrigger": ref("Conversation Triggers/Wren and Tobias Trigger", "ConversationTrigger"),
        "BossTrigger": ref("Camera Path Triggers/Boss Trigger", "CameraPathTrigger"),
        "DarkRoomLightColor": [0.25, 0.1, 0.4, 1],
        "CreditsPanel": ref("Canvas/Credits Panel", "CreditsPanel")}]))
    furnish(lv)
    place_parts(lv)
    print(lv.write())


if __name__ == "__main__":
    main()
