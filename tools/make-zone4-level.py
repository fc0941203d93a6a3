#!/usr/bin/env python3
"""Writes scenes/HighSchool_Zone4.scene.json: the library and the science rooms.

The hero arrives from zone 3 at the south hall's foot. The south hall leads north into the library
(where Anselm waits) and west along the west hall to zone 5. From the library a short hall runs west
to the science lab, Room_16 (Benedikt), with Room_17 to its north and Room_18 to its south, where the
beakers stand amid the crystals that hold ten kids; thirty more kids wait in cages along the walls of
the lab, its side rooms, the library and the west hall. The library's south doorway is the only way
into these rooms, so the fights' temporary gate stands there: each cut scene raises it and each
turn-back breaks it. The shield boss walks between the lab (144, 180) and the library (215, 180)
through the hall, on one straight line through open doorways. Zone 4 holds every vent of the school.
Then run `vovo --wire HighSchool_Zone4`.
"""
import levelkids
from levelgen import (Level, boss, camera_path, character, cherry_bombs, conversation, door, gate,
                      line, obj, ref, scene_trigger, solid, student, volume)
from levelparts import place_parts
from levelworld import furnish

Y = -20.0
SCRIPT = "Zone 4 Level"
CAST = "Zone 4 Characters"
FROM_ZONE3 = ((200, Y, 144), 0)
FROM_ZONE5 = ((134, Y, 146), 90)
LAB_POINT = (144, Y, 180)      # the shield boss walks between these two
LIBRARY_POINT = (215, Y, 180)
ANSELM_AT = (211, Y, 200)
BENEDIKT_AT = (140, Y, 186)


def audio(name, **fields):
    return obj(name, components=[dict({"type": "AudioTrigger", "TriggerType": "OnCollision"}, **fields)])


def effect(name, position, color):
    return obj(name, position, [{"type": "ParticleEffect", "PlayOnStart": False, "Loop": False,
                                 "StartColor": list(color) + [1]}])


def beaker(name, position, color):
    return obj(name, position, [
        {"type": "MeshRenderer", "Mesh": "Cylinder", "Material": {"Color": [0.7, 0.9, 1, 0.6]}},
        {"type": "BoxCollider"}, {"type": "Beaker", "Color": color}], layer="Props", scale=(0.3, 0.5, 0.3))


def crystal_with_kid(name, position, color, kid_name):
    x, y, z = position
    crystal = obj(name, position, [
        {"type": "BoxCollider", "Center": [0, 1.2, 0], "Size": [1.6, 2.4, 1.6]},
        {"type": "NavObstacle", "Center": [0, 1.2, 0], "Size": [1.6, 2.4, 1.6]},
        {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.8, 0.3, 0.9, 0.5]}},
        {"type": "Crystal", "Color": color}], layer="Props")
    kid = character("kid", kid_name, (x, y, z + 0.6), 180, color=(0.95, 0.8, 0.3))
    return crystal, kid


def furniture(name, centre, size, color):
    """A prop that walkers go around: its box cuts the navigation mesh."""
    return solid(name, centre, size, color, layer="Props", extra=[{"type": "NavObstacle", "Size": list(size)}])


def main():
    lv = Level("HighSchool_Zone4", FROM_ZONE3)
    lv.music = ["music/adventure", "music/adventure", "music/adventure"]  # explore, Odysseus, Aias
    south = lv.room("Zone4_South_Hall", "Area 1", 190, 140, 210, 165, Y, zone="zone4")
    west = lv.room("Zone4_West_Hall", "Area 2", 130, 140, 190, 152, Y, zone="zone4")
    library = lv.room("Library", "Area 3", 190, 165, 232, 222, Y, height=5, zone="zone4")
    hall = lv.room("Zone4_Hall", "Area 4", 160, 172, 190, 188, Y, zone="zone4")
    r16 = lv.room("Room_16", "Area 5", 130, 170, 160, 195, Y, zone="zone4")
    r17 = lv.room("Room_17", "Area 6", 130, 195, 160, 222, Y, zone="zone4")
    r18 = lv.room("Room_18", "Area 7", 130, 152, 160, 170, Y, zone="zone4")

    # The shield boss's line: open doorways lab - hall - library at z = 180.
    for room, side in ((r16, "E"), (hall, "W"), (hall, "E"), (library, "W")):
        room.gap(side, 180, 2.4)
    doors = [
        door("door: South_Hall to Library", south, "N", 200, room_b=library, width=3),
        door("door: South_Hall to West_Hall", south, "W", 146, room_b=west, width=2),
        door("door: Room_16 to Room_17", r16, "N", 145, room_b=r17, width=2),
        door("door: Room_16 to Room_18", r16, "S", 145, room_b=r18, width=2),
    ]
    lv.add(obj("Doors", children=doors))
    lv.add_school_vents()

    # Ways out: south back to zone 3, west on to zone 5.
    south.gap("S", 200, 3)
    west.gap("W", 146, 3)
    lv.add(obj("Scene Triggers", children=[
        scene_trigger("Scene Trigger To Zone 3", (200, Y + 1, 140.7), (3, 2, 1), "HighSchool_Zone3",
                      (200, Y, 75), 180),
        scene_trigger("Scene Trigger To Zone 5", (130.7, Y + 1, 146), (1, 2, 3), "HighSchool_Zone5",
                      (126, Y, 145), 270),
    ]))
    # Solid ends behind the two exits, so nobody walks out of the school.
    lv.add(solid("wall: Zone 3 end", (200, Y + 1.5, 139.4), (4, 3, 0.2), (0.4, 0.4, 0.45)))
    lv.add(solid("wall: Zone 5 end", (129.4, Y + 1.5, 146), (0.2, 3, 4), (0.4, 0.4, 0.45)))

    # The fights' gate, sunk until a cut scene raises it.
    lv.add(obj("Gates", children=[
        gate("gate: Library Fight", (200, Y, 165), "Blue", across="x", width=3.2, temporary=True,
             break_on_start=True)]))

    # Library furniture, the stack of paper and Odysseus's jump points.
    for i, z in enumerate((190, 200, 210)):
        library.add(furniture(f"prop: bookshelf {i + 1}", (196, Y + 1, z), (1, 2, 6), (0.45, 0.3, 0.2)))
        library.add(furniture(f"prop: bookshelf {i + 4}", (227, Y + 1, z), (1, 2, 6), (0.45, 0.3, 0.2)))
    library.add(solid("prop: stack_of_paper.433(Clone)", (214, Y + 0.3, 205), (0.6, 0.6, 0.4), (0.95, 0.95, 0.9),
                      layer="Props"))
    jumps = [obj(f"Jump {i}", p) for i, p in enumerate(
        [(204, Y, 175), (222, Y, 175), (222, Y, 212), (204, Y, 212)])]
    lv.add(obj("Odysseus Jump Points", children=jumps))

    # The science rooms: beakers on the benches, each beside a crystal that holds a kid.
    r17.add(furniture("prop: lab bench 17", (145, Y + 0.45, 208), (6, 0.9, 1.2), (0.3, 0.3, 0.35)))
    r18.add(furniture("prop: lab bench 18", (145, Y + 0.45, 161), (6, 0.9, 1.2), (0.3, 0.3, 0.35)))
    beakers = [beaker(f"Beaker 17.{i + 1}", (143 + i * 2, Y + 1.15, 208), c)
               for i, c in enumerate(("Green", "Blue", "Purple"))]
    beakers += [beaker(f"Beaker 18.{i + 1}", (143 + i * 2, Y + 1.15, 161), c)
                for i, c in enumerate(("Yellow", "Red", "Green"))]
    c1, k1 = crystal_with_kid("Crystal 17", (152, Y, 214), "Purple", "Lab Kid 1")
    c2, k2 = crystal_with_kid("Crystal 18", (152, Y, 156), "Green", "Lab Kid 2")
    lab = lv.add(obj("Lab", children=beakers + [c1, c2]))
    crystal_kids = [k1, k2]
    for room, n, bench in ((r17, 17, (145, 208, 6.5)), (r18, 18, (145, 161, 7))):
        boxes, kids = levelkids.crystals(lv, room, 4, f"Crystal {n}.", ("Yellow", "Blue", "Green", "Red"), 2,
                                         around=bench)
        lab["children"] += boxes
        crystal_kids += kids

    # The cast: the students where they stand, the bosses parked by the script.
    anselm = student("Anselm Rutherby", ANSELM_AT, 180, "AnselmRutherby", color=(0.3, 0.5, 0.9))
    benedikt = student("Benedikt Quenby Corwin", BENEDIKT_AT, 90, "BenediktQuenbyCorwin", color=(0.3, 0.8, 0.6))
    odysseus = boss("operator", "Odysseus", (ANSELM_AT[0], Y, ANSELM_AT[2] + 3), {
        "type": "Odysseus", "JumpTargets": [ref(f"Odysseus Jump Points/Jump {i}") for i in range(4)],
        "CherryBomb": ref("Odysseus Bombs", "RangedAmmo")}, 180, health=60, color=(0.7, 0.6, 0.2),
        parameters=("IsJumping",))
    # His spear strikes as hard as Patroclaus's sword: at 10 a blow, every 1.5 s from 5 units away,
    # the hero's sword could never outlast him.
    for arm in odysseus["children"]:
        for held in arm.get("children", []):
            for c in held["components"]:
                if c["type"] == "Spear":
                    c["Damage"] = 5
    ajax = boss("operator", "Telemonian Aias", (BENEDIKT_AT[0], Y, BENEDIKT_AT[2] + 3),
                {"type": "TelemonianAias"}, 90, health=60, color=(0.6, 0.3, 0.3), parameters=("ShieldUp",))
    lv.add(obj(CAST, children=[anselm, benedikt, odysseus, ajax] + crystal_kids))
    cages = []
    for room, count, kw in ((r16, 8, {"sides": "NSW", "within": (130, 170, 140, 195)}),
                            (library, 12, {"sides": "NE"}),
                            (r17, 4, {"sides": "NEW"}), (r18, 3, {"sides": "SEW"}),
                            (west, 3, {"sides": "S"})):
        cages += levelkids.cages(lv, room, count, f"Cage {room.name} ", **kw)
    lv.add(obj("Cages", children=cages))
    lv.add(obj("Quest Triggers", children=[levelkids.zone_task(4, (200, Y + 1, 144), (6, 2, 4))]))
    for o in cherry_bombs("Odysseus Bombs", (210, Y - 40, 190)):
        lv.add(o)
    lv.add(obj("Aias Patrol Points", children=[
        obj("Aias Patrol 0", LAB_POINT, [{"type": "PatrolPoint"}]),
        obj("Aias Patrol 1", LIBRARY_POINT, [{"type": "PatrolPoint"}])]))
    lv.speaker("Odysseus", f"{CAST}/Odysseus")
    lv.speaker("Telemonian Aias", f"{CAST}/Telemonian Aias")

    lv.add(obj("Effects", children=[
        effect("Beaker Burst", (145, Y + 1, 190), (0.6, 0.9, 1)),
        effect("Odysseus Transformation", ANSELM_AT, (0.9, 0.8, 0.3)),
        effect("Aias Transformation", BENEDIKT_AT, (0.9, 0.3, 0.3)),
    ]))

    lv.conversations += [
        conversation("Odysseus Fight",
                     line("Odysseus", "The library is mine now, little hero. Every page, every shelf."),
                     line("Vovo", "Anselm? What did they do to you?"),
                     line("Odysseus", "Anselm is gone. Try to catch me, if you can keep up!")),
        conversation("Telemonian Ajax Fight",
                     line("Telemonian Aias", "Nothing gets past my shield. Nothing!"),
                     line("Vovo", "Benedikt, it's me. Put that thing down."),
                     line("Telemonian Aias", "Stand aside, or be flattened.")),
    ]
    lv.add(obj("Conversation Triggers", children=[
        volume("Odysseus Fight Trigger", (211, Y - 30, 200), (1, 1, 1),
               [{"type": "ConversationTrigger", "ConversationName": "Odysseus Fight", "StartDelaySeconds": 0.5,
                 "QuestItemsAdd": ["Stop Odysseus in Library"]}]),
        volume("Telemonian Ajax Fight Trigger", (140, Y - 30, 186), (1, 1, 1),
               [{"type": "ConversationTrigger", "ConversationName": "Telemonian Ajax Fight",
                 "StartDelaySeconds": 0.5, "QuestItemsAdd": ["Stop Telemonian Aias in Science Lab"]}]),
    ]))

    gate_up = (0.05, "Gates/gate: Library Fight", "SetUp")
    lv.add(camera_path("Odysseus Path", [
        ((200, Y + 6, 172), (25, 30, 0)), ((206, Y + 4, 190), (20, 20, 0)), ((211, Y + 3, 193), (10, 0, 0))], 6, [
        (0, SCRIPT, "OdysseusCameraPathStart"), gate_up,
        (0.3, "Audio Triggers/Odysseus Transition", "Play"),
        (0.6, SCRIPT, "SwapAnselmForOdysseus"),
        (1.0, SCRIPT, "OdysseusCameraPathEnd"),
        (1.0, "Conversation Triggers/Odysseus Fight Trigger", "StartConversation")]))
    lv.add(camera_path("Telemonian Path", [
        ((170, Y + 6, 180), (25, 270, 0)), ((152, Y + 4, 184), (20, 270, 0)), ((146, Y + 3, 186), (10, 270, 0))], 6, [
        (0, SCRIPT, "TelemonianCameraPathStart"), gate_up,
        (0.3, "Audio Triggers/Ajax Transition", "Play"),
        (0.6, SCRIPT, "SwapBenediktForTelemonianAias"),
        (1.0, SCRIPT, "TelemonianCameraPathEnd"),
        (1.0, "Conversation Triggers/Telemonian Ajax Fight Trigger", "StartConversation")]))
    lv.add(obj("Camera Path Triggers", children=[
        # Across the library's whole width just inside its doorway, past the gate.
        volume("Odysseus Opening Trigger", (211, Y + 1, 168.5), (42, 2, 2),
               [{"type": "CameraPathTrigger", "CameraPath": ref("Odysseus Path")}]),
        # Across the hall just before the lab.
        volume("Telemonian Opening Trigger", (164, Y + 1, 180), (2, 2, 16),
               [{"type": "CameraPathTrigger", "CameraPath": ref("Telemonian Path")}]),
    ]))

    lv.audio_triggers += [
        audio("Level Music", TriggerType="OnEvent", Event="Game | Level Start", SetMusicTheme=True,
              MusicThemeIndex=0),
        audio("Odysseus Music", SetMusicTheme=True, MusicThemeIndex=1),
        audio("Ajax Music", SetMusicTheme=True, MusicThemeIndex=2),
        audio("Odysseus Transition", PlayMusicStinger=True, StingerId=1),
        audio("Ajax Transition", PlayMusicStinger=True, StingerId=1),
    ]

    lv.add(obj(SCRIPT, components=[{
        "type": "HighSchoolZone4Level",
        "AjaxPatrolPoints": [ref("Aias Patrol Points/Aias Patrol 0", "PatrolPoint"),
                             ref("Aias Patrol Points/Aias Patrol 1", "PatrolPoint")],
        "Effect": ref("Effects/Beaker Burst", "ParticleEffect"),
        "TransformationEffectT": ref("Effects/Aias Transformation", "ParticleEffect"),
        "TransformationEffectO": ref("Effects/Odysseus Transformation", "ParticleEffect"),
        "OdysseusMusic": ref("Audio Triggers/Odysseus Music", "AudioTrigger"),
        "AjaxMusic": ref("Audio Triggers/Ajax Music", "AudioTrigger"),
        "LevelMusic": ref("Audio Triggers/Level Music", "AudioTrigger"),
        "OdysseusTransition": ref("Audio Triggers/Odysseus Transition", "AudioTrigger"),
        "AjaxTransition": ref("Audio Triggers/Ajax Transition", "AudioTrigger"),
        "OpeningTriggerT": ref("Camera Path Triggers/Telemonian Opening Trigger", "CameraPathTrigger"),
        "OpeningTriggerO": ref("Camera Path Triggers/Odysseus Opening Trigger", "CameraPathTrigger")}]))
    furnish(lv)
    place_parts(lv)
    print(levelkids.write_zone(lv))


if __name__ == "__main__":
    main()
