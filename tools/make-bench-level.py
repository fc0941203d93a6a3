#!/usr/bin/env python3
"""Writes scenes/BenchLevel.scene.json: a level-sized greybox for load benchmarks.

200 x 160 m of ground, 63 walled rooms on a 9 x 7 grid with doorways, 315 props (five a room), an
upper storey over four rooms with a ramp up to it, a camera and a light. Run it again after changing
the layout; the output is the same on every run.
"""
import json
import random
from pathlib import Path


def box(name, x, y, z, sx, sy, sz, rotation=None):
    o = {"name": name, "position": [round(x, 3), round(y, 3), round(z, 3)]}
    if rotation:
        o["rotation"] = rotation
    o["components"] = [{"type": "BoxCollider", "Size": [round(sx, 3), round(sy, 3), round(sz, 3)]}]
    return o


def main():
    rng = random.Random(11)
    rooms = []
    props = []
    for gx in range(9):
        for gz in range(7):
            x, z = -88 + gx * 22, -66 + gz * 22
            n = f"{gx}_{gz}"
            walls = [
                box(f"Wall N {n}", x - 6, 1.5, z + 11, 10, 3, 0.3),
                box(f"Wall N2 {n}", x + 8, 1.5, z + 11, 6, 3, 0.3),
                box(f"Wall E {n}", x + 11, 1.5, z + 4, 0.3, 3, 14),
                box(f"Wall E2 {n}", x + 11, 1.5, z - 9, 0.3, 3, 4),
            ]
            rooms.append({"name": f"Room {n}", "children": walls})
            for p in range(5):
                sx, sz = rng.uniform(0.6, 2.5), rng.uniform(0.6, 2.5)
                props.append(box(f"Prop {n} {p}", x + rng.uniform(-7, 7), 0.5, z + rng.uniform(-7, 7), sx, 1, sz,
                                 [0, round(rng.uniform(0, 90), 1), 0]))
    storey = [
        box("Upper Floor", 33, 3.9, 33, 44, 0.2, 44),
        box("Ramp", 33, 1.95, 2, 4, 0.2, 18.5, [-12.5, 0, 0]),
    ]
    scene = {
        "settings": {"navigation": {"walkableLayers": ["Default"]}},
        "objects": [
            {"name": "Main Camera", "position": [0, 30, -90], "rotation": [20, 0, 0],
             "components": [{"type": "Camera"}]},
            {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "Type": "Directional"}]},
            box("Ground", 0, -0.5, 0, 200, 1, 160),
            {"name": "Rooms", "children": rooms},
            {"name": "Props", "children": props},
            {"name": "Storey", "children": storey},
        ],
    }
    out = Path(__file__).resolve().parent.parent / "scenes" / "BenchLevel.scene.json"
    out.write_text(json.dumps(scene, indent=2) + "\n")


if __name__ == "__main__":
    main()
