#!/usr/bin/env python3
"""Writes scenes/HighSchool_Zone5.scene.json: the classrooms between the library and the auto shop.

The hero arrives from zone 4 at the east end of the north hall. The north hall runs west to the exit
lobby, closed by the blue gate (two blue pieces come from zone 4, the third lies in Room_21), beyond
which the scene trigger leads on to zone 6. The zone's hall runs south from the north hall past the
vent to Room_22; Room_20 and Room_21 open off it. Forty kids wait in cages: along the walls of
Room_20 and Room_21 (the story frees one in each) and in rows across Room_22. Zone 5 holds every vent of
the school. Then run `vovo --wire HighSchool_Zone5`.
"""
import levelkids
from levelgen import Level, character, door, gate, key_piece, obj, scene_trigger, solid
from levelparts import place_parts
from levelworld import furnish

Y = -20.0
FROM_ZONE4 = ((126, Y, 145), 270)
FROM_ZONE6 = ((84, Y, 145), 90)


def cage(name, position, kid_name):
    kid = character("kid", kid_name, (0, 0, 0), 180, color=(0.95, 0.8, 0.3))
    return obj(name, position, [{"type": "BoxCollider", "Center": [0, 1.1, 0], "Size": [2, 2.2, 2]},
                                {"type": "Cage"}],
               [obj("Bars", (0, 1.1, 0), scale=(2, 2.2, 2), components=[
                   {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.6, 0.6, 0.7, 0.5]}}]), kid],
               layer="Characters")


def furniture(name, centre, size, color):
    """A prop that walkers go around: its box cuts the navigation mesh."""
    return solid(name, centre, size, color, layer="Props", extra=[{"type": "NavObstacle", "Size": list(size)}])


def main():
    lv = Level("HighSchool_Zone5", FROM_ZONE4)
    north = lv.room("Zone5_North_Hall", "Area 1", 86, 140, 130, 150, Y, zone="zone5")
    lobby = lv.room("Zone5_Exit_Lobby", "Area 2", 80, 140, 86, 150, Y, zone="zone5")
    hall = lv.room("Zone5_Hall", "Area 3", 96, 96, 106, 140, Y, zone="zone5")
    r20 = lv.room("Room_20", "Area 4", 80, 110, 96, 140, Y, zone="zone5")
    r21 = lv.room("Room_21", "Area 5", 106, 110, 130, 140, Y, zone="zone5")
    r22 = lv.room("Room_22", "Area 6", 80, 90, 130, 110, Y, zone="zone5", walls="NSEW")
    # The hall's foot opens into Room_22 across its full width.
    hall.gap("S", 101, 9.6)
    r22.gap("N", 101, 9.6)
    hall.gap("N", 101, 9.6)
    north.gap("S", 101, 9.6)

    doors = [
        door("door: Zone5_Hall to Room_20", hall, "W", 125, room_b=r20),
        door("door: Zone5_Hall to Room_21", hall, "E", 125, room_b=r21),
        door("door: Room_20 to Room_22", r20, "S", 88, room_b=r22),
    ]
    lv.add(obj("Doors", children=doors))
    lv.add_school_vents()

    # The blue gate fills the doorway from the north hall into the exit lobby.
    north.gap("W", 145, 3)
    lobby.gap("E", 145, 3)
    lv.add(obj("Gates", children=[gate("gate: Blue", (86, Y, 145), "Blue", across="z", width=3)]))
    r21.add(key_piece("Blue Key Piece 3", (124, Y, 114), "Blue"))

    lv.add(obj("Scene Triggers", children=[
        scene_trigger("Scene Trigger To Zone 4", (129.3, Y + 1, 145), (1, 2, 6), "HighSchool_Zone4",
                      (134, Y, 146), 90),
        scene_trigger("Scene Trigger To Zone 6", (80.7, Y + 1, 145), (1, 2, 6), "HighSchool_Zone6",
                      (76, Y, 165), 270),
    ]))

    r20.add(furniture("prop: desk 20", (88, Y + 0.4, 130), (3, 0.8, 1.5), (0.5, 0.4, 0.3)))
    r21.add(furniture("prop: desk 21", (118, Y + 0.4, 130), (3, 0.8, 1.5), (0.5, 0.4, 0.3)))
    cages = lv.add(obj("Cages", children=[cage("Cage 20", (86, Y, 118), "Zone 5 Kid 1"),
                                          cage("Cage 21", (116, Y, 120), "Zone 5 Kid 2")]))
    # The rest, out of the beam aimed at the first two.
    beamed = [(c["position"][0], c["position"][2], 6) for c in cages["children"]]
    cages["children"] += levelkids.cages(lv, r20, 5, "Cage 20.", keep_clear=beamed)
    # Clear of the blue piece too: the hero taps it from beside the first cage.
    cages["children"] += levelkids.cages(lv, r21, 5, "Cage 21.", keep_clear=beamed + [(124, 114, 5)])
    cages["children"] += levelkids.cages(lv, r22, 28, "Cage 22.", rows=True, spacing=4)
    lv.add(obj("Quest Triggers", children=[levelkids.zone_task(5, (126, Y + 1, 145), (4, 2, 8))]))

    lv.audio_triggers += [obj("Level Music", components=[
        {"type": "AudioTrigger", "TriggerType": "OnEvent", "Event": "Game | Level Start", "SetMusicTheme": True,
         "MusicThemeIndex": 0}])]
    furnish(lv)
    place_parts(lv)
    print(levelkids.write_zone(lv))


if __name__ == "__main__":
    main()
