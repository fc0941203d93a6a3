#!/usr/bin/env python3
"""Draws the placeholder interface art into assets/sprites/: small PNG icons for the HUD.

    tools/make-interface-art.py

Buttons are a white disc with a dark picture on it, so an Image's Color tints the disc and leaves
the picture dark; hearts, key pieces and the battery are white shapes with a dark outline, tinted
the same way; the compass needle keeps its own red and white. Standard library only (PNG written
with zlib); every run writes the same files.
"""
import math
import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "assets" / "sprites"
SIZE = 64
SAMPLES = 4  # per pixel side, for smooth edges

WHITE = (1.0, 1.0, 1.0)
DARK = (0.12, 0.12, 0.14)
EDGE = (0.55, 0.55, 0.58)
RED = (0.85, 0.1, 0.1)
LIGHT = (0.92, 0.92, 0.92)


# ---- shapes: predicates on a point in [-1, 1] x [-1, 1], y up -----------------------------------

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, a, b):
    return lambda x, y: ((x - cx) / a) ** 2 + ((y - cy) / b) ** 2 <= 1


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def segment(x0, y0, x1, y1, w):
    """A stroke of half-width w with round ends."""
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy

    def inside(x, y):
        t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= w * w
    return inside


def polygon(*points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def arc(cx, cy, r, w, a0, a1):
    """A ring's stroke from angle a0 to a1 (degrees, counter-clockwise from +x)."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > w:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        lo, hi = a0 % 360, a1 % 360
        return lo <= a <= hi if lo <= hi else a >= lo or a <= hi
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def mirrored(shape):
    return lambda x, y: shape(-x, y)


def rotated(shape, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return lambda x, y: shape(c * x + s * y, -s * x + c * y)


def heart_shape(scale=1.0):
    def inside(x, y):
        x, y = x / scale, y / scale + 0.1
        # The classic implicit heart: (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, fitted to the icon.
        x, y = x * 1.25, y * 1.25
        return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0
    return inside


def arrow_head(tip_x, tip_y, dx, dy, length, half_width):
    bx, by = tip_x - dx * length, tip_y - dy * length
    return polygon((tip_x, tip_y), (bx - dy * half_width, by + dx * half_width),
                   (bx + dy * half_width, by - dx * half_width))


# ---- drawing --------------------------------------------------------------------------------------

def render(layers):
    """layers: (shape, colour) from the bottom up; returns RGBA rows."""
    rows = []
    step = 2.0 / (SIZE * SAMPLES)
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                y = 1 - (py * SAMPLES + sy + 0.5) * step
                for sx in range(SAMPLES):
                    x = -1 + (px * SAMPLES + sx + 0.5) * step
                    for shape, colour in reversed(layers):
                        if shape(x, y):
                            r += colour[0]
                            g += colour[1]
                            b += colour[2]
                            a += 1
                            break
            n = SAMPLES * SAMPLES
            if a == 0:
                row += bytes(4)
            else:
                row += bytes((round(r / a * 255), round(g / a * 255), round(b / a * 255), round(a / n * 255)))
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\x00" + row for row in rows)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    path.write_bytes(png)


def button(*picture):
    """A disc the Image's colour tints, a light rim, and a dark picture."""
    return [(circle(0, 0, 0.97), EDGE), (circle(0, 0, 0.88), WHITE)] + [(s, DARK) for s in picture]


def outlined(shape, inner):
    """A white shape with a dark outline (inner: the same shape drawn smaller)."""
    return [(shape, DARK), (inner, WHITE)]


# ---- the icons ------------------------------------------------------------------------------------

def chevron(x, w=0.11):
    return union(segment(x - 0.2, 0.38, x + 0.12, 0, w), segment(x + 0.12, 0, x - 0.2, -0.38, w))


def curved_arrow(leftward):
    """An arc over the top that ends in a head pointing down at its left end (or its right)."""
    body = arc(0, -0.1, 0.42, 0.09, 20, 160)
    head = polygon((-0.66, 0.05), (-0.14, 0.05), (-0.40, -0.3))
    shape = union(body, head)
    return shape if leftward else mirrored(shape)


def icons():
    yield "sprint", button(chevron(-0.2), chevron(0.22))
    yield "slingshot", button(segment(0, -0.6, 0, -0.05, 0.1), segment(0, -0.05, -0.35, 0.5, 0.09),
                              segment(0, -0.05, 0.35, 0.5, 0.09), segment(-0.35, 0.5, 0, 0.28, 0.045), segment(0, 0.28, 0.35, 0.5, 0.045))
    yield "sword", button(rotated(union(box(-0.07, -0.25, 0.07, 0.62), polygon((-0.07, 0.62), (0.07, 0.62), (0, 0.72)),
                                        box(-0.3, -0.33, 0.3, -0.22), box(-0.05, -0.62, 0.05, -0.33),
                                        circle(0, -0.66, 0.08)), -35))
    yield "scepter", button(segment(-0.38, -0.52, 0.18, 0.2, 0.07), circle(0.3, 0.36, 0.2),
                            minus(ring(0.3, 0.36, 0.26, 0.34), box(-1, -1, 0.3, 0.36)))
    yield "gadget", button(minus(box(-0.45, -0.3, 0.45, 0.3), union(ring(0.12, 0, 0.14, 0.22), circle(-0.28, -0.12, 0.06))),
                           box(-0.36, 0.3, -0.12, 0.42))
    yield "change-weapon", button(union(arc(0, 0, 0.45, 0.08, 30, 160), polygon((0.5, 0.48), (0.52, 0.05), (0.16, 0.22))),
                                  union(arc(0, 0, 0.45, 0.08, 210, 340), polygon((-0.5, -0.48), (-0.52, -0.05), (-0.16, -0.22))))
    yield "camera-left", button(curved_arrow(True))
    yield "camera-right", button(curved_arrow(False))
    yield "chat", button(minus(union(ellipse(0, 0.1, 0.55, 0.38), polygon((-0.35, -0.1), (-0.05, -0.1), (-0.45, -0.55))),
                               union(*[circle(x, 0.1, 0.08) for x in (-0.25, 0, 0.25)])))
    # The menu button (the notebook: a book with lines) and the backpack button.
    yield "menu", button(minus(box(-0.42, -0.5, 0.42, 0.5), union(*[box(-0.26, y - 0.035, 0.3, y + 0.035)
                                                                     for y in (0.22, 0.04, -0.14, -0.32)])),
                         box(-0.5, -0.5, -0.34, 0.5))
    yield "backpack", button(minus(union(box(-0.42, -0.5, 0.42, 0.3), ellipse(0, 0.3, 0.42, 0.22)),
                                   box(-0.26, -0.36, 0.26, -0.06)),
                             minus(arc(0, 0.52, 0.16, 0.06, 0, 180), box(-1, -1, 1, 0.52)))
    # A found air vent on the level map: a grate.
    yield "vent", button(minus(box(-0.5, -0.42, 0.5, 0.42), union(*[box(-0.36, y - 0.05, 0.36, y + 0.05)
                                                                     for y in (0.24, 0.08, -0.08, -0.24)])))
    # The gadget's modes and the ammunition kinds, on the wheels.
    yield "duveru-lock", button(minus(box(-0.35, -0.5, 0.35, 0.08), union(circle(0, -0.15, 0.09), box(-0.03, -0.38, 0.03, -0.15))),
                                minus(arc(0, 0.1, 0.26, 0.07, 0, 180), box(-1, -1, 1, 0.08)))
    yield "duveru-pushpull", button(segment(-0.55, 0, 0.55, 0, 0.07), arrow_head(-0.62, 0, -1, 0, 0.28, 0.22),
                                    arrow_head(0.62, 0, 1, 0, 0.28, 0.22), box(-0.04, -0.35, 0.04, 0.35))
    yield "duveru-mindcontrol", button(circle(0, 0, 0.12), ring(0, 0, 0.25, 0.33), ring(0, 0, 0.46, 0.54))
    yield "duveru-empty", button(*[rotated(box(-0.06, 0.42, 0.06, 0.56), a) for a in range(0, 360, 45)])
    yield "ammo-bbs", button(*[circle(x, y, 0.13) for x, y in ((-0.22, -0.2), (0.22, -0.2), (0, 0.18), (-0.4, 0.2), (0.4, 0.2))])
    yield "ammo-marbles", button(minus(circle(0, 0, 0.45), arc(0, 0, 0.22, 0.06, 20, 200)))
    yield "ammo-pencils", button(rotated(union(box(-0.09, -0.35, 0.09, 0.45), polygon((-0.09, -0.35), (0.09, -0.35), (0, -0.6))), 40))
    yield "ammo-bouncyballs", button(minus(circle(0, 0, 0.45), union(segment(-0.5, 0.1, 0.5, -0.1, 0.05), segment(-0.1, -0.5, 0.1, 0.5, 0.05))))
    yield "ammo-cherrybombs", button(circle(-0.05, -0.12, 0.4), box(-0.1, 0.22, 0.1, 0.36),
                                     arc(0.25, 0.36, 0.2, 0.04, 90, 180), circle(0.28, 0.58, 0.08))
    yield "ammo-empty", button(minus(ring(0, 0, 0.32, 0.42), segment(-0.5, -0.5, 0.5, 0.5, 0.1)), segment(-0.35, -0.35, 0.35, 0.35, 0.05))
    # Tinted shapes.
    yield "heart", outlined(heart_shape(0.95), heart_shape(0.8))
    key = union(ring(-0.4, 0, 0.14, 0.34), box(-0.1, -0.09, 0.72, 0.09), box(0.4, -0.35, 0.52, -0.09),
                box(0.6, -0.28, 0.72, -0.09))
    yield "key-piece", outlined(lambda x, y: any(key(x + dx, y + dy) for dx, dy in ((0.06, 0), (-0.06, 0), (0, 0.06), (0, -0.06))), key)
    yield "battery", [(box(-0.8, -0.45, 0.72, 0.45), DARK), (box(0.72, -0.18, 0.88, 0.18), DARK),
                      (box(-0.7, -0.35, 0.62, 0.35), WHITE)]
    yield "compass-needle", [(polygon((0, 0.92), (0.2, 0), (-0.2, 0)), RED), (polygon((0, -0.92), (0.2, 0), (-0.2, 0)), LIGHT),
                             (circle(0, 0, 0.08), DARK)]
    yield "reticle", [(ring(0, 0, 0.5, 0.6), WHITE), (box(-0.05, 0.62, 0.05, 0.95), WHITE), (box(-0.05, -0.95, 0.05, -0.62), WHITE),
                      (box(0.62, -0.05, 0.95, 0.05), WHITE), (box(-0.95, -0.05, -0.62, 0.05), WHITE)]
    yield "stick-ring", [(ring(0, 0, 0.78, 0.97), WHITE), (circle(0, 0, 0.78), (0.6, 0.6, 0.6))]
    yield "stick-knob", [(circle(0, 0, 0.95), EDGE), (circle(0, 0, 0.85), WHITE)]
    # A panel frame: a light border round a white field the Image's colour tints.
    yield "panel-frame", [(box(-1, -1, 1, 1), DARK), (box(-0.9, -0.9, 0.9, 0.9), WHITE)]


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, layers in icons():
        path = OUT / f"{name}.png"
        write_png(path, render(layers))
        print("wrote", path.relative_to(OUT.parent.parent))


if __name__ == "__main__":
    main()
