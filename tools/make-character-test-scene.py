#!/usr/bin/env python3
"""Writes scenes/CharacterTestScene.scene.json: the developer test scene for characters, the hero,
the game camera and the audio triggers. Run from the repository root; the output is committed."""
import json


def box(name, pos, size, color, layer=None, collider=True):
    o = {"name": name, "position": pos, "scale": size,
         "components": [{"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": color}}]}
    if collider:
        o["components"].append({"type": "BoxCollider"})
    if layer:
        o["layer"] = layer
    return o


def character(name, pos, color, base, extra=None, children=None, params=None):
    params = params or ["Speed", "SpeedX", "SpeedZ", "CombatStance", "IsJumping"]
    comps = [
        {"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.4, "Height": 2},
        {"type": "NavAgent", "Speed": 3.5, "Acceleration": 20, "StoppingDistance": 0.3},
        {"type": "Animator", "Parameters": [{"Name": p, "Type": "Float"} for p in params]
         + [{"Name": "Death", "Type": "Bool"}, {"Name": "SwordSwing", "Type": "Bool"}],
         "Poses": [{"Parameter": "SwordSwing", "Bone": "RightArm", "Rotation": [-100, 0, 0], "Layer": 2}]},
        dict({"type": "BaseCharacter"}, **base),
    ] + (extra or [])
    kids = [
        {"name": "Body", "position": [0, 1, 0], "scale": [0.8, 1, 0.8],
         "components": [{"type": "MeshRenderer", "Mesh": "Capsule", "Material": {"Color": color}}]},
        {"name": "Head", "position": [0, 1.75, 0]},
        {"name": "RightArm", "position": [0.45, 1.3, 0]},
    ] + (children or [])
    return {"name": name, "layer": "Characters", "position": pos, "components": comps, "children": kids}


def trigger(name, **fields):
    return {"name": name, "components": [dict({"type": "AudioTrigger", "TriggerType": "OnEvent"}, **fields)]}


objects = [
    {"name": "Game Manager", "components": [{"type": "GameManager"}]},
    {"name": "Gestures", "components": [{"type": "MiniGestureRecognizer"}]},
    {"name": "Targeting", "components": [{"type": "TargetableObjectManager"}]},
    {"name": "Main Camera", "position": [0, 10, -10], "rotation": [35, 0, 0],
     "components": [{"type": "Camera", "Main": True, "FieldOfView": 60, "ClearColor": [0.45, 0.6, 0.8, 1]},
                    {"type": "GameCam", "targetCharacter": {"ref": "Vovo", "component": "BaseCharacter"}},
                    {"type": "AudioSource"}]},
    {"name": "Sun", "rotation": [50, -30, 0],
     "components": [{"type": "Light", "Type": "Directional", "Color": [1, 0.96, 0.88, 1], "Intensity": 1,
                     "Shadows": True}]},
    {"name": "Level", "children": [
        box("Floor", [0, -0.5, 0], [40, 1, 40], [0.55, 0.55, 0.5, 1]),
        box("Wall North", [0, 1, 20], [40, 2, 1], [0.7, 0.65, 0.6, 1]),
        box("Wall South", [0, 1, -20], [40, 2, 1], [0.7, 0.65, 0.6, 1]),
        box("Wall East", [20, 1, 0], [1, 2, 40], [0.7, 0.65, 0.6, 1]),
        box("Wall West", [-20, 1, 0], [1, 2, 40], [0.7, 0.65, 0.6, 1]),
        box("Divider", [6, 1, 4], [1, 2, 12], [0.65, 0.6, 0.55, 1]),
        box("Crate", [-6, 0.5, 6], [1, 1, 1], [0.7, 0.5, 0.3, 1], layer="Props"),
    ]},
    {"name": "Markers", "children": [
        {"name": "BasicSelectMarker", "position": [0, -50, 0], "scale": [0.8, 0.05, 0.8],
         "components": [{"type": "MeshRenderer", "Mesh": "Cylinder", "ShadowMode": "Off",
                         "Material": {"Color": [0.2, 0.9, 0.3, 0.8]}}]},
        {"name": "CombatSelectMarker", "position": [0, -50, 0], "scale": [1.2, 0.05, 1.2],
         "components": [{"type": "MeshRenderer", "Mesh": "Cylinder", "ShadowMode": "Off",
                         "Material": {"Color": [0.95, 0.2, 0.2, 0.8]}}]},
    ]},
    {"name": "CrazyEyesTemplate", "position": [0, -20, 0],
     "components": [{"type": "ParticleEffect", "PlayOnStart": False, "StartColor": [0.9, 0.2, 0.9, 1],
                     "Size": 0.08}]},
    character("Vovo", [0, 0, 0], [0.95, 0.75, 0.2, 1], {"IsPlayerControlled": True, "Health": 90},
              extra=[{"type": "Vovo"}],
              children=[{"name": "Sword", "position": [0.55, 1.3, 0.4], "scale": [0.08, 0.08, 0.9],
                         "components": [{"type": "MeshRenderer", "Mesh": "Box",
                                         "Material": {"Color": [0.8, 0.8, 0.9, 1]}},
                                        {"type": "Sword"}]}]),
    character("Patroller", [-10, 0, 10], [0.4, 0.8, 0.3, 1], {"IsEnemy": True, "Health": 20, "MaxPatrolDelay": 3},
              children=[{"name": "Post A", "position": [0, 0, -8], "components": [{"type": "PatrolPoint"}]},
                        {"name": "Post B", "position": [8, 0, -8], "components": [{"type": "PatrolPoint"}]},
                        {"name": "Post C", "position": [8, 0, 0], "components": [{"type": "PatrolPoint"}]}]),
    character("Follower", [3, 0, -6], [0.3, 0.5, 0.95, 1],
              {"FollowTarget": {"ref": "Vovo"}, "FollowDistance": 3, "Health": 30}),
    {"name": "Audio Manager",
     "components": [{"type": "AudioManager", "SoundEffects": [
         {"SoundEffectName": "Swing", "AudioClips": ["sounds/swing"]},
         {"SoundEffectName": "Pickup", "AudioClips": ["sounds/pickup"]},
         {"SoundEffectName": "Chime", "VolumeMultiplier": 0.8, "AudioClips": ["sounds/chime"]},
         {"SoundEffectName": "Hit", "AudioClips": ["sounds/hit", "sounds/click"]}]}],
     "children": [{"name": "Explore Music", "components": [{"type": "MusicPlayer", "Theme": "music/adventure"}]}]},
    {"name": "Audio Triggers", "children": [
        trigger("Level Start Music", Event="Game | Level Start", SetMusicTheme=True, MusicThemeIndex=0),
        trigger("Katana", Event="Weapon | Katana Slice", PlaySoundEffect=True, SoundEffectName="Swing"),
        trigger("Sprint", Event="Player | Sprinting", PlaySoundEffect=True, SoundEffectName="Chime"),
        trigger("Out Of Sprint", Event="Player | Out of Sprint", PlayMusicStinger=True, StingerId=1),
        trigger("Target Acquired", Event="Player | Target Acquired", SetMusicLevel=True, MusicLevel=2),
        trigger("Target Disengaged", Event="Player | Target Disengaged", SetMusicLevel=True, MusicLevel=1),
        {"name": "Music Zone", "position": [-10, 1, -10], "scale": [4, 2, 4],
         "components": [{"type": "BoxCollider", "IsTrigger": True},
                        {"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.3, 0.3, 1, 0.3]}},
                        {"type": "AudioTrigger", "TriggerType": "OnCollision", "PlaySoundEffect": True,
                         "SoundEffectName": "Chime", "SetMusicLevel": True, "MusicLevel": 3,
                         "PlayMusicStinger": True, "StingerId": 2}]},
    ]},
]

scene = {
    "settings": {"navigation": {"agentRadius": 0.4, "agentHeight": 2, "agentClimb": 0.4, "agentSlope": 45,
                                "walkableLayers": ["Default"]},
                 "shadowDistance": 40},
    "objects": objects,
}

with open("scenes/CharacterTestScene.scene.json", "w") as f:
    json.dump(scene, f, indent=2)
    f.write("\n")
