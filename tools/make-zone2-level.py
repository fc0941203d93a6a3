#!/usr/bin/env python3
"""Writes scenes/HighSchool_Zone2.scene.json: the auditorium's zone.

The west hall (arrival from zone 1, and the way back west) leads north into the north hall, whose
far end goes on to zone 3, and east into the auditorium. The auditorium: rows of chairs with the
mind-controlled kids, two cages by the stage, the student Max Damage waiting in front of the stage,
the light table (the podium) by the entrance and twelve stage lights on the rig over the pit. The
stage's west face holds the hatch; behind it, under the stage, the stairs down to the basement,
opened once Patroclaus is beaten, with Mr. Pemberton waiting beside it. South of the west hall, the
scenery store is the Vovede worms' lair (tools/levelworms.py).
Then run `vovo --wire HighSchool_Zone2`.
"""
import levelkids
import levelworms
from levelgen import (Level, call, camera_path, chair, character, conversation, cage, exit_doorway, line,
                      obj, ref, scene_trigger, solid, stage_light, student, volume, with_component, _ui)
from levelparts import place_parts
from levelworld import furnish

Y = -20.0
LEVEL = "Auditorium Level"
STAGE_X = 218.0  # the stage's west face, where the hatch is
HATCH_Z = -40.0
BASEMENT_ARRIVAL = (44.5, 0, -307.4)  # the basement's landing at the foot of the hatch's stairs


def main():
    lv = Level("HighSchool_Zone2", ((172, Y, -45), 90))
    lv.music = ["music/adventure", "music/adventure"]  # 0: explore, 1: the boss fight
    west = lv.room("Zone2_West_Hall", "Area 1", 168, -75, 180, -17, Y, zone="zone2")
    north = lv.room("Zone2_North_Hall", "Area 2", 168, -17, 232, -5, Y, zone="zone2")
    hall = lv.room("Auditorium", "Area 3", 180, -70, 232, -17, Y, height=12, zone="zone2")
    for room, side in ((west, "N"), (north, "S")):
        room.gap(side, 174, 4)
    for room, side in ((west, "E"), (hall, "W")):
        room.gap(side, -45, 3)
    exit_doorway(lv, west, "W", -45, "Scene Trigger To Zone 1", "HighSchool_Zone1", (162, Y, -45), 270, "Area 4")
    exit_doorway(lv, north, "N", 200, "Scene Trigger To Zone 3", "HighSchool_Zone3", (200, Y, 2), 0, "Area 5")
    lv.add_school_vents()

    # The stage and its hatch. The hatch swings up about its top edge; the stairs behind it are the
    # basement scene trigger, reached by walking up to the open hatch.
    hall.add(solid("floor: Stage", (225, Y + 0.6, -43.5), (14, 1.2, 37), (0.45, 0.3, 0.2),
                   extra=[{"type": "FloorSurface"}]))
    hall.add(solid("prop: stage curtain", (231.5, Y + 4.5, -43.5), (0.3, 6, 37), (0.55, 0.1, 0.12),
                   layer="Props"))
    lv.add(obj("Hatch", (STAGE_X - 0.06, Y + 0.55, HATCH_Z), [
        {"type": "BoxCollider", "Size": [0.1, 1.1, 1.6]},
        {"type": "AuditoriumDoorHatch", "OpenDegrees": 100}],
        [obj("Leaf", scale=(0.08, 1.1, 1.6), components=[
            {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.3, 0.25, 0.2, 1]}}])],
        layer="Props"))
    lv.add(obj("Hatch Obstacle", (STAGE_X - 0.5, Y + 1, HATCH_Z), [{"type": "NavObstacle", "Size": [1, 2, 1.8]}],
               active=False))
    lv.add(obj("Basement Stairs", children=[
        scene_trigger("Basement Scene Trigger", (STAGE_X - 1.2, Y + 1, HATCH_Z), (2.4, 2, 2.4),
                      "HighSchool_Basement", BASEMENT_ARRIVAL, 0)]))

    # The light table, the rig and the pose from which the hero drops the lights.
    hall.add(solid("prop: light table", (184, Y + 0.6, -30), (1.2, 1.2, 0.8), (0.2, 0.2, 0.25), layer="Props"))
    # The rig hangs over the pit in front of the stage, where Patroclaus prowls between the lights'
    # spots; from the pose at the back of the hall every light is on screen.
    lights = [stage_light(f"Stage Light {i + 1}", (x, Y + 6, z))
              for i, (x, z) in enumerate((x, z) for z in (-47.5, -43.5, -39.5) for x in (196, 200, 204, 208))]
    lv.add(obj("Stage Lights", children=lights))
    lv.add(obj("Light Drop Cam", (182, Y + 11, -43.5), rotation=(17, 90, 0)))

    # The audience: four columns of seats either side of the aisle; the kids fill the middle two,
    # the outer two wait for the caged kids along the side walls.
    rows = (-64, -61, -58, -55, -52, -49, -38, -35, -32, -29, -26, -23)
    seats = [(x, z) for x in (187, 190) for z in rows]
    seats += [(x, z) for x in (184, 193) for z in rows if (x, z) not in ((184, -32), (184, -29))]  # the light table
    lv.add(obj("Chairs", children=[chair(f"Chair {i + 1}", (x, Y, z), 90) for i, (x, z) in enumerate(seats)]))
    kids = []
    for i, (x, z) in enumerate(seats[:24]):
        kid = character("kid", f"Auditorium Kid {i + 1}", (x + 0.7, Y, z), 90, color=levelkids.KID_COLOUR)
        kid["components"].append({"type": "AuditoriumKid"})
        kids.append(kid)
    cages = [cage("Cage 1", (214, Y, -66), "Caged Kid 1"), cage("Cage 2", (214, Y, -21), "Caged Kid 2")]

    pemberton = character("person", "Mr. Pemberton", (214, Y, -35.5), 270, color=(0.3, 0.5, 0.3))
    max_damage = student("Max Damage", (208, Y, -43.5), 270, "MaxDamage", color=(0.3, 0.35, 0.8))
    boss = character("patroclaus", "Patroclaus", (208, Y, -46), 270)
    cast = lv.add(obj("Auditorium Characters", children=[max_damage, boss, pemberton] + kids + cages))
    cast["children"] += levelkids.cages(lv, hall, 14, "Cage ", 3, sides="NS", within=(184, -70, 216, -17))
    lv.add(obj("Quest Triggers", children=[levelkids.zone_task(2, (172, Y + 1, -45), (4, 2, 6))]))
    lv.speaker("Max Damage", "Auditorium Characters/Max Damage")
    lv.speaker("Mr. Pemberton", "Auditorium Characters/Mr. Pemberton")

    lv.conversations += [
        conversation("Auditorium Doors",
                     line("Vovo", "The whole school is in the auditorium. Something is wrong in there."),
                     line("Vovo", "Max Damage is up front. He doesn't look like himself.")),
        conversation("Mr. Pemberton Hatch",
                     line("Mr. Pemberton", "Vovo! Over here, by the stage."),
                     line("Mr. Pemberton", "The hatch leads down to the old basement. We have been hiding there."),
                     line("Vovo", "I'm coming down."),
                     line("Mr. Pemberton", "Follow the stairs. I'll meet you below.")),
    ]
    lv.add(obj("Conversation Triggers", children=[
        # Across the whole approach to the auditorium's doors, so nobody walks in past it.
        volume("Auditorium Doors Trigger", (177.5, Y + 1, -45), (5, 2, 8),
               [{"type": "ConversationTrigger", "ConversationName": "Auditorium Doors",
                 "QuestItemsAdd": ["Stop Patroclaus in Auditorium"]}]),
        volume("Pemberton Trigger", (212.5, Y + 1, -35.5), (3, 2, 3),
               [{"type": "ConversationTrigger", "ConversationName": "Mr. Pemberton Hatch"}]),
    ]))

    # The opening: the camera goes in over the seats to the student, who changes; the cages lift.
    lv.add(camera_path("Opening Path", [
        ((183, Y + 5, -45), (15, 90, 0)), ((196, Y + 4, -45), (10, 90, 0)),
        ((202, Y + 3, -43.5), (8, 90, 0)), ((198, Y + 8, -58), (30, 40, 0))], 10, [
        (0.35, LEVEL, "SwapMaxDamageForPatroclaus"), (0.6, LEVEL, "ReleaseKids"),
        (0.95, LEVEL, "EndOpeningPath"), (1.0, "UI Manager", "EndCameraPath")]))
    lv.add(obj("Camera Path Triggers", children=[
        volume("Opening Path Trigger", (182.5, Y + 1, -45), (2, 2, 4),
               [{"type": "CameraPathTrigger", "CameraPath": ref("Opening Path")}])]))

    lv.add(obj("Effects", children=[
        obj("Transformation Effect", (208, Y + 1, -43.5),
            [{"type": "ParticleEffect", "PlayOnStart": False, "Loop": False,
              "StartColor": [0.6, 0.2, 0.7, 1]}]),
        obj("Sparks", active=False, components=[
            {"type": "ParticleEffect", "PlayOnStart": False, "Loop": False, "StartColor": [1, 0.9, 0.4, 1]}]),
        obj("Explosion", active=False, components=[
            {"type": "ParticleEffect", "PlayOnStart": False, "Loop": False, "StartColor": [1, 0.5, 0.1, 1]}]),
    ]))

    lv.audio_triggers += [
        obj("Level Start Music", components=[{"type": "AudioTrigger", "TriggerType": "OnEvent",
                                              "Event": "Game | Level Start", "SetMusicTheme": True,
                                              "MusicThemeIndex": 0}]),
        # Played by the level script at the end of the opening and, with success, at the turn-back.
        obj("Level Music", components=[{"type": "AudioTrigger", "TriggerType": "OnEvent",
                                        "SetMusicTheme": True, "MusicThemeIndex": 0}]),
        obj("Boss Music", components=[{"type": "AudioTrigger", "TriggerType": "OnEvent",
                                       "Event": "Bosses | Boss Transformation", "SetMusicTheme": True,
                                       "MusicThemeIndex": 1}]),
    ]

    lv.canvas_extra.append(_ui("Back Button", (0, 1), (110, -80), (180, 80), [
        {"type": "Image", "Color": [0.2, 0.2, 0.25, 0.9]},
        {"type": "AnimatedUIElement"},
        {"type": "CustomButton"},
        {"type": "Button", "OnClick": [call(LEVEL, "DisableLightDropCamera", "HighSchoolZone2Level")]}],
        [_ui("Label", (0.5, 0.5), (0, 0), (180, 80), [
            {"type": "Text", "Color": [1, 1, 1, 1], "Text": "Back", "FontSize": 28, "Alignment": "MiddleCenter"}])]))

    lv.add(obj(LEVEL, components=[{
        "type": "HighSchoolZone2Level",
        "LightDropCamTransform": ref("Light Drop Cam"),
        "TransformationEffect": ref("Effects/Transformation Effect", "ParticleEffect"),
        "Sparks": ref("Effects/Sparks", "ParticleEffect"),
        "Explosion": ref("Effects/Explosion", "ParticleEffect"),
        "SpotLightColors": [[1, 0.95, 0.8, 1], [0.7, 0.8, 1, 1], [1, 0.6, 0.8, 1]],
        "BackButton": ref("Canvas/Back Button", "CustomButton"),
        "Pemberton": ref("Auditorium Characters/Mr. Pemberton", "BaseCharacter"),
        "PembertonConversationTrigger": ref("Conversation Triggers/Pemberton Trigger", "ConversationTrigger"),
        "BasementSceneTrigger": ref("Basement Stairs/Basement Scene Trigger", "SceneTrigger"),
        "HatchObstacle": ref("Hatch Obstacle", "NavObstacle"),
        "OpeningTrigger": ref("Camera Path Triggers/Opening Path Trigger", "CameraPathTrigger"),
        "LevelMusicTrigger": ref("Audio Triggers/Level Music", "AudioTrigger"),
        "BossMusicTrigger": ref("Audio Triggers/Boss Music", "AudioTrigger")}]))
    levelworms.lair(lv, west)
    furnish(lv)
    place_parts(lv)
    print(levelkids.write_zone(lv))


if __name__ == "__main__":
    main()
