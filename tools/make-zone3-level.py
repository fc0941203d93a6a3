#!/usr/bin/env python3
"""Writes scenes/HighSchool_Zone3.scene.json: the classrooms north of the auditorium.

A long hall runs north from the way in from zone 2 (its south end) to the red gate (its north end),
beyond which the stairs lead on to zone 4. Four classrooms open off it, two to each side; five kids
wait in cages in three of them, and the three red key pieces that break the gate lie in the other
rooms. Forty kids wait in cages along the classrooms' walls, the story's five among them; freed kids
gather in the hall by the vent.
Then run `vovo --wire HighSchool_Zone3`.
"""
import levelkids
from levelgen import (Level, cage, door, exit_doorway, gate, key_piece, obj, ref, slingshot_item, solid)
from levelparts import place_parts
from levelworld import furnish

Y = -20.0
MEETING_SPREAD = 10  # how far either way of the meeting point a freed kid's place is drawn


def main():
    lv = Level("HighSchool_Zone3", ((200, Y, 2), 0))
    hall = lv.room("Zone3_Hall", "Area 1", 194, -3, 206, 80, Y, zone="zone3")
    r31 = lv.room("Room_31", "Area 2", 168, 5, 194, 35, Y, zone="zone3")
    r32 = lv.room("Room_32", "Area 3", 168, 40, 194, 75, Y, zone="zone3")
    r33 = lv.room("Room_33", "Area 4", 206, 5, 232, 35, Y, zone="zone3")
    r34 = lv.room("Room_34", "Area 5", 206, 40, 232, 70, Y, zone="zone3")
    lv.add(obj("Doors", children=[
        door("door: Hall_31", hall, "W", 20, room_b=r31, width=2),
        door("door: Hall_32", hall, "W", 57, room_b=r32, width=2),
        door("door: Hall_33", hall, "E", 20, room_b=r33, width=2),
        door("door: Hall_34", hall, "E", 55, room_b=r34, width=2),
    ]))
    exit_doorway(lv, hall, "S", 200, "Scene Trigger To Zone 2", "HighSchool_Zone2", (200, Y, -9), 180, "Area 6")
    # The red gate closes the hall's north doorway; the stairs to zone 4 are beyond it.
    exit_doorway(lv, hall, "N", 200, "Scene Trigger To Zone 4", "HighSchool_Zone4", (200, Y, 144), 0, "Area 7",
                 width=3, depth=3)
    lv.add(obj("Gates", children=[gate("gate: Red", (200, Y, 80), "Red", across="x", width=3)]))
    lv.add_school_vents()

    for room, n in ((r31, 31), (r32, 32), (r33, 33), (r34, 34)):
        cx, _, cz = room.centre()
        room.add(solid(f"prop: teacher desk {n}", (cx, Y + 0.45, room.z1 - 3), (3, 0.9, 1.2), (0.5, 0.35, 0.2),
                       layer="Props"))
        for i in range(3):
            room.add(solid(f"prop: desk {n}.{i + 1}", (cx - 6 + 6 * i, Y + 0.4, cz - 2), (1.2, 0.8, 0.8),
                           (0.6, 0.5, 0.35), layer="Props"))

    cages = [cage("Cage 31.1", (174, Y, 10), "Zone3 Kid 1"), cage("Cage 31.2", (174, Y, 30), "Zone3 Kid 2"),
             cage("Cage 32.1", (174, Y, 70), "Zone3 Kid 3"), cage("Cage 33.1", (226, Y, 10), "Zone3 Kid 4"),
             cage("Cage 33.2", (226, Y, 30), "Zone3 Kid 5")]
    prisoners = lv.add(obj("Prisoners", children=cages))
    lv.add(obj("Key Pieces", children=[
        key_piece("Red Key Piece 1", (186, Y, 48), "Red"),
        key_piece("Red Key Piece 2", (214, Y, 28), "Red"),
        key_piece("Red Key Piece 3", (226, Y, 64), "Red"),
    ]))
    # The slingshot lies on the teacher's desk in room 31, by the first cages on the way.
    lv.add(obj("Items", children=[slingshot_item("Slingshot Item", (181, Y + 1.15, 32))]))
    lv.add(obj("Meeting Point", (200, Y, 40)))
    # The rest of the zone's kids, along the classrooms' walls, out of the beam aimed at the first
    # five.
    beamed = [(c["position"][0], c["position"][2], 6) for c in cages]
    # A freed kid's place is drawn up to 10 either way of the meeting point, so it may lie in the
    # classrooms' corners by the hall: no cage stands there, nor in the lane a kid walks to reach it.
    gathering = [(200, 40, MEETING_SPREAD + 2, MEETING_SPREAD + 2)]
    for room, n, more in ((r31, 31, 5), (r32, 32, 8), (r33, 33, 5), (r34, 34, 17)):
        first = 1 + sum(1 for c in cages if c["name"].startswith(f"Cage {n}."))
        prisoners["children"] += levelkids.cages(lv, room, more, f"Cage {n}.", first, keep_clear=beamed,
                                                 taken=gathering)
    lv.add(obj("Quest Triggers", children=[levelkids.zone_task(3, (200, Y + 1, 2), (10, 2, 6))]))
    lv.add(obj("Zone3 Level", components=[{"type": "HighSchoolZone3Level", "ReleasedKidTarget": ref("Meeting Point")}]))
    lv.audio_triggers += [
        obj("Level Start Music", components=[{"type": "AudioTrigger", "TriggerType": "OnEvent",
                                              "Event": "Game | Level Start", "SetMusicTheme": True,
                                              "MusicThemeIndex": 0}]),
    ]
    furnish(lv)
    place_parts(lv)
    print(levelkids.write_zone(lv))


if __name__ == "__main__":
    main()
