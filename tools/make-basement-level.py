#!/usr/bin/env python3
"""Writes scenes/HighSchool_Basement.scene.json: the hide-out under the school.

The hide-out room (floor at y = 0) is where the stairs from the auditorium's hatch come down; Mr.
Pemberton waits at its north end and Gil Varnum keeps his store on its west side. A ramp at its
north-east corner leads down to the long service tunnel (at the school's floor height, y = -20)
and the boiler room at its far end, which holds the basement's air vent. The stairs back up to the
auditorium are at the hide-out's south end.
Then run `vovo --wire HighSchool_Basement`.
"""
import math

from levelgen import (Level, call, character, conversation, exit_doorway, line, obj, ref, solid, _ui)
from levelparts import place_parts
from levelworld import furnish

TOP = 0.0  # the hide-out's floor
Y = -20.0  # the tunnel's and the boiler room's floor
LEVEL = "Basement Level"
RAMP_X0, RAMP_X1, RAMP_Z0, RAMP_Z1 = 50.0, 58.0, -285.0, -235.0


def ramp():
    """The ramp from the hide-out down to the tunnel: a sloped floor between two tall walls."""
    rise, run = TOP - Y, RAMP_Z1 - RAMP_Z0
    angle = math.degrees(math.atan2(rise, run))
    length = math.hypot(rise, run) + 0.6
    cx = (RAMP_X0 + RAMP_X1) / 2
    cz, cy = (RAMP_Z0 + RAMP_Z1) / 2, (TOP + Y) / 2
    a = math.radians(angle)
    floor = solid("floor: Basement Ramp", (cx, cy - 0.5 * math.cos(a), cz - 0.5 * math.sin(a)),
                  (RAMP_X1 - RAMP_X0, 1, length), (0.5, 0.5, 0.45), extra=[{"type": "FloorSurface"}])
    floor["rotation"] = [round(angle, 3), 0, 0]
    wall_h = TOP - Y + 3
    walls = [solid(f"surface-wall: Basement Ramp {side}", (x, Y + wall_h / 2, cz), (0.2, wall_h, run),
                   (0.6, 0.6, 0.58), extra=[{"type": "WallSurface"}])
             for side, x in (("W", RAMP_X0), ("E", RAMP_X1))]
    light = obj("Light Basement Ramp", (cx, cy + 3, cz), [{"type": "Light", "Type": "Point", "Range": 40,
                                                           "Intensity": 1.2}])
    # No zone key: the basement's level root names no zone (see Level.zone_key).
    return obj("area-room: Basement Ramp", components=[{"type": "Area", "IsOutside": False, "Zone": ""}],
               children=[floor] + walls + [light], layer="Area 2")


def trigger(name, centre, size, conversation_name, optional=False, active=True, wake=()):
    t = obj(name, centre, [{"type": "BoxCollider", "Size": list(size), "IsTrigger": True},
                           {"type": "ConversationTrigger", "ConversationName": conversation_name,
                            "Optional": optional,
                            "EnableOnTriggerEnd": [ref(w, "ConversationTrigger") for w in wake]}],
            layer="Triggers", active=active)
    return t


def store_panel():
    path = "Canvas/Store Panel"

    def button(name, y, label, method):
        return _ui(name, (0.5, 0.5), (0, y), (360, 70), [
            {"type": "Image", "Color": [0.85, 0.85, 0.8, 1]},
            {"type": "Button", "OnClick": [call(path, method, "StorePanel")]}],
            [_ui("Label", (0.5, 0.5), (0, 0), (360, 70), [
                {"type": "Text", "Color": [0, 0, 0, 1], "Text": label, "FontSize": 24,
                 "Alignment": "MiddleCenter"}])])

    return _ui("Store Panel", (0.5, 0.5), (0, 0), (480, 420), [
        {"type": "Image", "Color": [0.15, 0.15, 0.2, 0.9]},
        {"type": "StorePanel",
         "InstallMindControlButton": ref(path + "/Install Mind Control", "Button"),
         "InstallPushPullButton": ref(path + "/Install Push Pull", "Button"),
         "BuyStimpackButton": ref(path + "/Buy Stimpack", "Button"),
         "BalanceText": ref(path + "/Balance", "Text"),
         "StimpackTemplate": ref("Store Templates/Stimpack Template", "ConsumableItem")}],
        [_ui("Header", (0.5, 1), (0, -40), (440, 60), [
            {"type": "Text", "Text": "Gil's Gadget Repair", "FontSize": 30, "Alignment": "MiddleCenter"}]),
         _ui("Balance", (0.5, 1), (0, -95), (440, 40), [
             {"type": "Text", "Text": "$0.00", "FontSize": 24, "Alignment": "MiddleCenter"}]),
         button("Install Mind Control", 40, "Mind control: free", "EnableMindControlPower"),
         button("Install Push Pull", -50, "Push-pull: $20.00", "EnablePushPullPower"),
         button("Buy Stimpack", -140, "Stimpack: $5.00", "BuyStimpack")])


def main():
    lv = Level("HighSchool_Basement", ((38, TOP, -300), 90))
    # 0 to 3: the school's themes; 2 is the basement's own; 4 greets the hero coming down the stairs.
    lv.music = ["music/adventure"] * 5
    hideout = lv.room("Basement Hideout", "Area 1", 30, -320, 60, -285, TOP, zone="zone8")
    tunnel = lv.room("Basement Tunnel", "Area 3", RAMP_X0, RAMP_Z1, RAMP_X1, -5, Y, zone="zone8", walls="EW")
    boiler = lv.room("Boiler Room", "Area 4", 40, -5, 70, 15, Y, zone="zone8")
    hideout.gap("N", (RAMP_X0 + RAMP_X1) / 2, RAMP_X1 - RAMP_X0)
    boiler.gap("S", (RAMP_X0 + RAMP_X1) / 2, RAMP_X1 - RAMP_X0)
    lv.add(ramp())
    # The stairs up to the auditorium: the hero comes out beside the open hatch.
    exit_doorway(lv, hideout, "S", 44.5, "Scene Trigger To Zone 2", "HighSchool_Zone2", (213, -20, -44), 270,
                 "Area 5")
    lv.add_school_vents()
    hideout.add(solid("prop: workbench", (36, TOP + 0.5, -296), (1.5, 1, 3), (0.45, 0.3, 0.2), layer="Props"))
    hideout.add(solid("prop: teacher's desk", (44.5, TOP + 0.45, -287.5), (3, 0.9, 1.2), (0.5, 0.35, 0.2),
                      layer="Props"))
    boiler.add(solid("prop: boiler", (46, Y + 1.5, 8), (4, 3, 4), (0.4, 0.4, 0.42), layer="Props"))

    pemberton = character("person", "Mr. Pemberton", (44.5, TOP, -289.5), 180, color=(0.3, 0.5, 0.3))
    gil = character("person", "Gil Varnum", (33, TOP, -300), 90, color=(0.6, 0.45, 0.2))
    lv.add(obj("Basement Characters", children=[pemberton, gil]))
    lv.speaker("Mr. Pemberton", "Basement Characters/Mr. Pemberton")
    lv.speaker("Gil Varnum", "Basement Characters/Gil Varnum")

    lv.conversations += [
        conversation("Mr. Pemberton Part 1",
                     line("Mr. Pemberton", "Vovo, you made it down. Welcome to what is left of the faculty."),
                     line("Mr. Pemberton", "The invaders hold the whole school. This basement is the one place they don't watch."),
                     line("Vovo", "Then this is where we start."),
                     line("Mr. Pemberton", "Come back here whenever you are hurt. The air vents lead everywhere; "
                          "I've marked this one on your map.")),
        conversation("Mr. Pemberton Part 2",
                     line("Mr. Pemberton", "The kids they took are caged all over the school."),
                     line("Mr. Pemberton", "Gil can fix up that gadget of yours. Go and see him.")),
        conversation("Mr. Pemberton Part 3",
                     line("Mr. Pemberton", "North of the auditorium the red gate blocks the way."),
                     line("Mr. Pemberton", "Find the three red key pieces and it will give.")),
        conversation("Gil Varnum Intro",
                     line("Gil Varnum", "Name's Gil Varnum. I fix things."),
                     line("Gil Varnum", "Bring me money and I'll teach that gadget new tricks."),
                     line("Vovo", "I'll keep that in mind.")),
        conversation("Gil Varnum Store",
                     line("Gil Varnum", "What'll it be?", duration=6),
                     line("Gil Varnum", "Come back any time.")),
    ]
    part = [f"Pemberton Triggers/Mr. Pemberton Part {i}" for i in (1, 2, 3)]
    lv.add(obj("Pemberton Triggers", children=[
        # Each talk's end wakes the next, so the hero hears them one after another in one visit.
        trigger(p.split("/")[1], (44.5, TOP + 1, -292), (5, 2, 4), f"Mr. Pemberton Part {i}",
                wake=part[i:i + 1])
        for i, p in enumerate(part, 1)]))
    lv.add(obj("Gil Varnum Triggers", children=[
        trigger("Gil Varnum Intro", (35.5, TOP + 1, -300), (4, 2, 5), "Gil Varnum Intro",
                wake=["Gil Varnum Triggers/Gil Varnum Store"]),
        trigger("Gil Varnum Store", (35.5, TOP + 1, -300), (4, 2, 5), "Gil Varnum Store", optional=True,
                active=False),
    ]))
    lv.audio_triggers += [
        obj("Level Music", components=[{"type": "AudioTrigger", "TriggerType": "OnEvent",
                                        "Event": "Game | Level Start", "SetMusicTheme": True,
                                        "MusicThemeIndex": 2}]),
    ]
    lv.add(obj("Store Templates", active=False, children=[
        obj("Stimpack Template", (0, -50, 0), [
            {"type": "SphereCollider", "Radius": 0.1}, {"type": "MeshRenderer", "Mesh": "Sphere"},
            {"type": "ConsumableItem", "Type": "DaredevStimpack", "HealthBonus": 90, "ItemName": "Stimpack"}])]))
    lv.canvas_extra.append(store_panel())
    lv.add(obj(LEVEL, components=[{
        "type": "HighSchoolBasementLevel",
        "StorePanel": ref("Canvas/Store Panel", "StorePanel"),
        "PembertonTriggers": [ref(p, "ConversationTrigger") for p in part],
        "GilVarnumTrigger": ref("Gil Varnum Triggers/Gil Varnum Store", "ConversationTrigger"),
        "GilVarnumIntroTrigger": ref("Gil Varnum Triggers/Gil Varnum Intro", "ConversationTrigger"),
        "LevelMusicTrigger": ref("Audio Triggers/Level Music", "AudioTrigger")}]))
    furnish(lv)
    place_parts(lv)
    print(lv.write())


if __name__ == "__main__":
    main()
