#!/usr/bin/env python3
"""Writes scenes/HighSchool_Zone1.scene.json: the school zone whose heart is the gym.

The gym (40 x 30, at floor height -20 like the whole school) with twelve doors into the rooms around
it: rooms 4 and 7 to the north, 8 and 9 to the south, the boys' and girls' locker rooms to the west.
Room 9 leads on east into the zone's hall, whose far end is closed by the force field. The hero, Milo
and the coach start in the gym with the mind-controlled kids running their formations; four alien
squads wait inactive in the side rooms. Thirty more kids wait in cages along the side rooms' walls and
the hall's, and four in crystals about the beakers of Room_8's bench. Zone 1 holds every vent of
the school.
Then run `vovo --wire HighSchool_Zone1`.
"""
import levelkids
from levelgen import (Level, call, camera_path, character, conversation, door, exit_doorway, line, obj,
                      ref, solid, volume, with_component)
from levelparts import place_parts
from levelworld import furnish

Y = -20.0
GYM = "Gym Level"
# The zone's doors are double width: after the coach's fall forty freed kids and the released aliens
# cross them both ways at once, and two walkers meeting in a single door block each other for good.
WIDE = 2.4


def main():
    lv = Level("HighSchool_Zone1", ((134, Y, -56), 0))
    lv.music = ["music/adventure", "music/adventure"]  # 0: explore, 1: the coach fight
    gym = lv.room("Gym", "Area 1", 114, -61, 154, -31, Y, height=8, zone="zone1")
    r4 = lv.room("Room_4", "Area 2", 114, -31, 134, -19, Y, zone="zone1")
    r7 = lv.room("Room_7", "Area 3", 134, -31, 154, -19, Y, zone="zone1")
    r8 = lv.room("Room_8", "Area 4", 114, -73, 134, -61, Y, zone="zone1")
    r9 = lv.room("Room_9", "Area 5", 134, -73, 154, -61, Y, zone="zone1")
    boys = lv.room("Boys_Locker_Room", "Area 6", 102, -61, 114, -46, Y, zone="zone1")
    girls = lv.room("Girls_Locker_Room", "Area 7", 102, -46, 114, -31, Y, zone="zone1")
    hall = lv.room("Zone1_Hall", "Area 8", 154, -73, 166, -19, Y, zone="zone1")
    # East into the auditorium's zone. The gym's doors, locked while the coach lives, already keep the
    # hero in until he is beaten.
    exit_doorway(lv, hall, "E", -45, "Scene Trigger To Zone 2", "HighSchool_Zone2", (172, Y, -45), 90, "Area 9")

    doors = [door(name, gym, side, at, room_b=room, width=WIDE) for name, side, at, room in (
        ("door: Gym_4.1", "N", 120, r4), ("door: Gym_4.2", "N", 128, r4),
        ("door: Gym_7.1", "N", 140, r7), ("door: Gym_7.2", "N", 148, r7),
        ("door: Gym_8.1", "S", 120, r8), ("door: Gym_8.2", "S", 128, r8),
        ("door: Gym_9.1", "S", 140, r9), ("door: Gym_9.2", "S", 148, r9),
        ("door: Boy_Gym_01", "W", -56, boys), ("door: Boy_Gym_02", "W", -51, boys),
        ("door: Girl_Gym_01", "W", -41, girls), ("door: Girl_Gym_02", "W", -36, girls))]
    # The way on into the school, never locked.
    doors += [door("door: Room_9 to Hall", r9, "E", -67, room_b=hall, width=WIDE),
              door("door: Room_7 to Hall", r7, "E", -25, room_b=hall, width=WIDE)]
    lv.add(obj("Doors", children=doors))
    lv.add_school_vents()
    # The force field closes the hall's north end; its trigger's cut scene shows it.
    hall.add(obj("surface-wall: Force_Field", (160, Y + 1.5, -22), [
        {"type": "MeshRenderer", "Mesh": "Box", "ShadowMode": "Off",
         "Material": {"Color": [0.3, 0.7, 1, 0.5]}}], scale=(12, 3, 0.1)))
    gym.add(solid("prop: bleachers", (134, Y + 0.5, -33.5), (24, 1, 3), (0.6, 0.45, 0.3), layer="Props"))
    gym.add(solid("prop: vaulting box", (120, Y + 0.6, -58), (2, 1.2, 1), (0.5, 0.3, 0.2), layer="Props"))

    # People.
    milo = with_component(character("person", "Milo Ferrant", (134, Y, -50), 180, color=(0.85, 0.25, 0.25)),
                          {"type": "MiloFerrant"})
    coach = character("coach", "Coach Brackett", (134, Y, -40), 180)
    coach["components"][-2]["Health"] = 40
    kids = []
    for i, (x, z) in enumerate([(121, -46), (127, -46), (124, -43), (144, -47), (144, -45), (147, -46)]):
        kid = character("kid", f"Gym Kid {i + 1}", (x, Y, z), 0, color=(0.95, 0.8, 0.3))
        kid["components"].append({"type": "GymKid"})
        # Within a stride of the point counts as there, so two kids sent to one point both arrive.
        for c in kid["components"]:
            if c["type"] == "NavAgent":
                c["StoppingDistance"] = 1.2
        kids.append(kid)
    squads = []
    places = {1: (124, -25), 2: (144, -25), 3: (108, -38), 4: (108, -53)}
    for s, (x, z) in places.items():
        for k, kind in enumerate(("tunneler", "operator", "scout", "surveyor")):
            squads.append(character(kind, f"{kind.title()} {s}", (x + (k % 2) * 2, Y, z + (k // 2) * 2), 180,
                                    active=False))
    # Room_8's bench: one broken beaker frees the kids in the crystals about it.
    r8.add(solid("prop: lab bench 8", (128, Y + 0.45, -67), (3, 0.9, 1.2), (0.3, 0.3, 0.35), layer="Props",
                 extra=[{"type": "NavObstacle", "Size": [3, 0.9, 1.2]}]))
    r8.add(obj("Lab 8", children=[
        obj(f"Beaker 8.{i + 1}", (127 + i, Y + 1.15, -67), [
            {"type": "MeshRenderer", "Mesh": "Cylinder", "Material": {"Color": [0.7, 0.9, 1, 0.6]}},
            {"type": "BoxCollider"}, {"type": "Beaker", "Color": c}], layer="Props", scale=(0.3, 0.5, 0.3))
        for i, c in enumerate(("Blue", "Yellow", "Green"))]))
    crystals, crystal_kids = levelkids.crystals(lv, r8, 4, "Crystal 8.", ("Blue", "Yellow", "Green", "Red"),
                                                around=(128, -67, 4.6))
    r8.children[-1]["children"] += crystals
    lv.add(obj("Gym Characters", children=[milo, coach] + kids + squads + crystal_kids))
    lv.speaker("Milo", "Gym Characters/Milo Ferrant")
    lv.speaker("Coach Brackett", "Gym Characters/Coach Brackett")
    lv.speaker("Kid", "Gym Characters/Gym Kid 1")

    lv.add(obj("Formations", children=[
        obj("Gym Circle", (124, Y, -46), [{"type": "GymKidSystem", "RotatingSystem": True, "RotationSpeed": 40}],
            [obj("Circle Slot 1", (3, 0, 0)), obj("Circle Slot 2", (-1.5, 0, 2.6)),
             obj("Circle Slot 3", (-1.5, 0, -2.6))]),
        obj("Gym Line", (146, Y, -46), [{"type": "GymKidSystem", "MovementPattern": "NS", "MovementAmount": 8}],
            [obj("Line Slot 1", (-2, 0, 0)), obj("Line Slot 2", (0, 0, 0)), obj("Line Slot 3", (2, 0, 0))]),
    ]))
    # Where the freed kids go, a few points to a room so that forty kids spread out; the last point
    # is Milo's.
    points = [("4", 119, -25), ("4", 124, -25), ("4", 129, -25), ("7", 139, -25), ("7", 144, -25),
              ("7", 149, -25), ("8", 118, -66), ("Boys", 108, -55), ("Boys", 108, -50), ("Girls", 108, -41),
              ("Girls", 108, -36)]
    lv.add(obj("Gym Kid Rooms", children=[
        obj(f"Room Point {room} {i + 1}", (x, Y, z)) for i, (room, x, z) in enumerate(points)] + [
        obj("Room Point Milo", (144, Y, -67))]))

    # Conversations.
    lv.conversations += [
        conversation("Milo Ferrant Conversation",
                     line("Milo", "Vovo! Don't go near the coach. Something is wrong with him."),
                     line("Vovo", "What happened here, Milo?"),
                     line("Milo", "Those aliens got into his head. Look at his eyes, and look at the kids."),
                     line("Milo", "He has locked every door of the gym. We can't get out.", delay=0.5)),
        conversation("Coach Brackett Fight",
                     line("Coach Brackett", "You! You are late for practice."),
                     line("Vovo", "Coach, let the kids go. This isn't you."),
                     line("Coach Brackett", "Nobody leaves my gym. Batter up!")),
        conversation("Coach Brackett Warning",
                     line("Coach Brackett", "Keep running, kids! Nobody stops until I say so.")),
        conversation("Coach Brackett Warning 2",
                     line("Coach Brackett", "Twenty more laps. The visitors are watching.")),
        conversation("Gym Kids",
                     line("Kid", "Can't... stop... running..."),
                     line("Vovo", "Hang on. I'll get you out of here.")),
        conversation("Milo Ferrant Hall",
                     line("Milo", "You did it, Vovo. The kids are safe in the rooms."),
                     line("Milo", "The aliens came from deeper in the school. Be careful out there.")),
    ]
    lv.add(obj("Conversation Triggers", children=[
        volume("Milo Trigger", (134, Y + 1, -53), (8, 2, 4),
               [{"type": "ConversationTrigger", "ConversationName": "Milo Ferrant Conversation",
                 "QuestItemsAdd": ["Stop Coach Brackett"]}]),
        volume("Coach Brackett Trigger", (134, Y + 1, -42), (8, 2, 3),
               [{"type": "ConversationTrigger", "ConversationName": "Coach Brackett Warning", "Optional": True}]),
        volume("Coach Brackett Trigger 2", (134, Y + 1, -36), (10, 2, 3),
               [{"type": "ConversationTrigger", "ConversationName": "Coach Brackett Warning 2", "Optional": True}]),
        volume("Kids Trigger", (124, Y + 1, -52), (6, 2, 3),
               [{"type": "ConversationTrigger", "ConversationName": "Gym Kids", "Optional": True}]),
        volume("Milo Hall Trigger", (144, Y + 1, -67), (5, 2, 5),
               [{"type": "ConversationTrigger", "ConversationName": "Milo Ferrant Hall"}]),
    ]))

    # Cut scenes: the opening (also the gym intro), the coach's death and the force field.
    lv.add(camera_path("Opening Path", [
        ((134, Y + 14, -80), (25, 0, 0)), ((100, Y + 10, -46), (25, 90, 0)),
        ((134, Y + 6, -70), (20, 0, 0)), ((134, Y + 9, -66), (35, 0, 0))], 12, [
        (0.15, GYM, "StartGymIntroPath"), (0.7, GYM, "EndGymIntroPath"),
        (0.95, GYM, "EndOpeningPath"), (1.0, GYM, "SetEnableGameplay")]))
    lv.add(camera_path("Brackett Dead Path", [
        ((134, Y + 8, -50), (40, 0, 0)), ((134, Y + 12, -64), (35, 0, 0))], 5, [
        (1.0, "UI Manager", "EndCameraPath")]))
    lv.add(camera_path("Force Field Path", [
        ((160, Y + 3, -34), (10, 0, 0)), ((160, Y + 2, -28), (5, 0, 0))], 4, [
        (1.0, "UI Manager", "EndCameraPath")]))
    lv.add(obj("Camera Path Triggers", children=[
        volume("Opening Path Trigger", (134, Y - 30, -46), (1, 1, 1),
               [{"type": "CameraPathTrigger", "CameraPath": ref("Opening Path")}]),
        volume("Brackett Dead Trigger", (134, Y - 30, -40), (1, 1, 1),
               [{"type": "CameraPathTrigger", "CameraPath": ref("Brackett Dead Path")}]),
        volume("Force Field Trigger", (160, Y + 1, -30), (12, 2, 2),
               [{"type": "CameraPathTrigger", "CameraPath": ref("Force Field Path")}]),
    ]))

    lv.audio_triggers += [
        obj("Level Start Music", components=[{"type": "AudioTrigger", "TriggerType": "OnEvent",
                                              "Event": "Game | Level Start", "SetMusicTheme": True,
                                              "MusicThemeIndex": 0}]),
        # Played and stopped by the gym script alone.
        obj("Boss Transition", components=[{"type": "AudioTrigger", "TriggerType": "OnCollision",
                                            "PlayMusicStinger": True, "StingerId": 1}]),
        obj("School Bell", components=[{"type": "AudioTrigger", "TriggerType": "OnEvent",
                                        "Event": "Environment | School Bell", "PlaySoundEffect": True,
                                        "SoundEffectName": "Chime"}]),
    ]

    script = {"type": "GymLevel", "GymKidRoomTransformRoot": ref("Gym Kid Rooms"),
              "GymCameraPath": ref("Opening Path"),
              "BrackettDeadCameraTrigger": ref("Camera Path Triggers/Brackett Dead Trigger", "CameraPathTrigger"),
              "ForceFieldCameraTrigger": ref("Camera Path Triggers/Force Field Trigger", "CameraPathTrigger"),
              "BossTransitionTrigger": ref("Audio Triggers/Boss Transition", "AudioTrigger"),
              "MiloTrigger": ref("Conversation Triggers/Milo Trigger", "ConversationTrigger"),
              "MiloHallConvoTrigger": ref("Conversation Triggers/Milo Hall Trigger", "ConversationTrigger"),
              "KidsConversationTrigger": ref("Conversation Triggers/Kids Trigger", "ConversationTrigger"),
              "CoachBrackettConversationTrigger": ref("Conversation Triggers/Coach Brackett Trigger",
                                                      "ConversationTrigger"),
              "CoachBrackettConversationTrigger2": ref("Conversation Triggers/Coach Brackett Trigger 2",
                                                       "ConversationTrigger"),
              "OpeningPathTrigger": ref("Camera Path Triggers/Opening Path Trigger", "CameraPathTrigger")}
    kinds = {"tunneler": "DaredevTunneler", "operator": "DaredevOperator", "scout": "DaredevScout",
             "surveyor": "DaredevSurveyor"}
    for s in range(1, 5):
        for kind, comp in kinds.items():
            script[f"{kind}{s}"] = ref(f"Gym Characters/{kind.title()} {s}", comp)
    lv.add(obj(GYM, components=[script]))
    furnish(lv)
    place_parts(lv)
    # The caged kids, clear of the points the freed kids walk to.
    rooms = [o for o in lv.objects if o["name"] == "Gym Kid Rooms"][0]["children"]
    clear = [(p["position"][0], p["position"][2], 2) for p in rooms]
    # 30 cages over the rooms, each room taking what its free wall allows of its share, the rest
    # passed on to the next.
    cages, owed = [], 0
    for room, share in ((r4, 8), (r7, 7), (boys, 4), (girls, 4), (hall, 5), (r8, 2), (r9, 0)):
        want = share + owed
        placed = []
        for count in range(want, 0, -1):
            try:
                placed = levelkids.cages(lv, room, count, f"Cage {room.name} ", keep_clear=clear)
                break
            except SystemExit:
                continue
        cages += placed
        owed = want - len(placed)
    if owed:
        raise SystemExit(f"the gym's rooms hold {30 - owed} cages, not 30")
    lv.add(obj("Cages", children=cages))
    lv.add(obj("Quest Triggers", children=[levelkids.zone_task(1, (134, Y + 1, -56), (6, 2, 4))]))
    print(levelkids.write_zone(lv))


if __name__ == "__main__":
    main()
