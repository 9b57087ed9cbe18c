#!/usr/bin/env python3
"""Generates the built-vehicle parts' sprites: three frames, a wheel, a motor, a brake light and a
headlight with their selection highlights and catalogue icons, the lights' glows, the picture of a
built vehicle, and a wooden building block with the four pieces it breaks into.
Pure standard library, deterministic. Writes under assets/Resources/Sprites/Vehicles/ and Icons/."""
import math
import os

from gen_catalogue_sprites import OUTLINE, ROOT, highlight_of, icon_of, render, rounded_box
from png_file import write_png

STEEL = (120, 132, 150, 255)
STEEL_DARK = (84, 94, 110, 255)
STEEL_LIGHT = (172, 184, 200, 255)


def beam(x, y, w, h):
    """A steel beam with a shine along the top and a rivet near each end and every 60 px."""
    d = rounded_box(x, y, 2, 2, w - 2, h - 2, 6)
    if d > 0:
        return None
    if d > -4:
        return OUTLINE
    for rx in [14 + 60 * i for i in range(int((w - 28) // 60) + 1)] + [w - 14]:
        if math.hypot(x - rx, y - h / 2) < 4:
            return STEEL_DARK
    return STEEL_LIGHT if y < h * 0.36 else STEEL


def panel(x, y, w, h):
    """A box-shaped body panel: a frame around a cross brace."""
    d = rounded_box(x, y, 2, 2, w - 2, h - 2, 8)
    if d > 0:
        return None
    if d > -5:
        return OUTLINE
    inner = rounded_box(x, y, 12, 12, w - 12, h - 12, 3)
    if inner > 0:
        return STEEL
    k = (h - 24) / (w - 24)
    if abs((y - 12) - k * (x - 12)) < 4 or abs((y - 12) - k * (w - 12 - x)) < 4:
        return STEEL_DARK
    return (200, 92, 60, 255)


def wheel(x, y, w, h):
    """A black tyre with tread notches round a grey hub with five bolts."""
    cx, cy = w / 2, h / 2
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    R = w / 2 - 1
    if r > R:
        return None
    if r > R - 3:
        return OUTLINE
    a = (math.atan2(dy, dx) / (2 * math.pi) * 16) % 1
    if r > R * 0.62:
        return (30, 30, 34, 255) if r > R - 7 and a < 0.3 else (52, 52, 58, 255)
    if r > R * 0.58:
        return OUTLINE
    for i in range(5):
        t = 2 * math.pi * i / 5
        if math.hypot(dx - R * 0.34 * math.cos(t), dy - R * 0.34 * math.sin(t)) < 3.5:
            return STEEL_DARK
    return STEEL_LIGHT if r < R * 0.16 else (160, 168, 182, 255)


def motor(x, y, w, h):
    """An engine block with cooling fins on top and an exhaust pipe to the left."""
    if x < w * 0.2 and abs(y - h * 0.7) < 6:
        return OUTLINE if abs(y - h * 0.7) > 3 else (70, 70, 76, 255)
    d = rounded_box(x, y, w * 0.18, h * 0.28, w - 2, h - 2, 6)
    if d <= 0:
        if d > -4:
            return OUTLINE
        if abs(y - h * 0.62) < 2:
            return OUTLINE
        return (64, 70, 80, 255) if y > h * 0.62 else (206, 58, 52, 255)
    for i in range(4):
        fx = w * 0.3 + i * w * 0.17
        if abs(x - fx) < 4 and h * 0.06 < y < h * 0.3:
            return OUTLINE if abs(x - fx) > 2 else STEEL_LIGHT
    return None


def lamp(colour):
    def shape(x, y, w, h):
        d = rounded_box(x, y, 2, 2, w - 2, h - 2, 6)
        if d > 0:
            return None
        if d > -3:
            return OUTLINE
        if x < w * 0.35:
            return STEEL_DARK
        return (255, 255, 240, 255) if math.hypot(x - w * 0.7, y - h * 0.35) < 3 else colour
    return shape


def glow(colour, reach):
    """A light's glow fading from its left edge; reach shapes the cone (1 round, larger wider)."""
    def shape(x, y, w, h):
        t = x / w
        spread = (h / 2) * (0.3 + 0.7 * t * reach) / max(1.0, reach * 0.7)
        off = abs(y - h / 2)
        if off > spread:
            return None
        a = int(150 * (1 - t) * (1 - off / spread) ** 0.5)
        return colour + (a,) if a > 0 else None
    return shape


WOOD = (176, 120, 64, 255)
WOOD_DARK = (128, 84, 44, 255)
WOOD_LIGHT = (206, 156, 92, 255)


def wood_block(x, y, w, h):
    """A building block of three planks held by a cross brace."""
    d = rounded_box(x, y, 1, 1, w - 1, h - 1, 4)
    if d > 0:
        return None
    if d > -3:
        return OUTLINE
    if abs(y - x * h / w) < 3 or abs(y - (w - x) * h / w) < 3:
        return WOOD_DARK
    if int(y) % (h // 3) < 2:
        return WOOD_DARK
    return WOOD_LIGHT if int(y) % (h // 3) < 6 else WOOD


def debris(i, w, h):
    """Quarter i of the block (left to right, top to bottom) with a splintered inner edge."""
    qw, qh = w // 2, h // 2
    ox, oy = (i % 2) * qw, (i // 2) * qh

    def shape(x, y, _w, _h):
        # distance from the inner corner along each inner edge, notched like splinters
        inner_x = x if i % 2 else qw - x
        inner_y = y if i // 2 else qh - y
        if inner_x < 3 + 3 * ((int(y) // 4 + i) % 2) or inner_y < 3 + 3 * ((int(x) // 4 + i) % 2):
            return None
        return wood_block(x + ox, y + oy, w, h)
    return shape, qw, qh


PARTS = {
    "FrameLong": (beam, 240, 32),
    "FrameShort": (beam, 120, 32),
    "FrameBox": (panel, 120, 80),
    "Wheel": (wheel, 90, 90),
    "Motor": (motor, 90, 64),
    "BrakeLight": (lamp((226, 36, 40, 255)), 30, 24),
    "Headlight": (lamp((255, 214, 64, 255)), 30, 24),
    "WoodBlock": (wood_block, 60, 60),
}

def built_car(x, y, w, h):
    """The picture of a built vehicle: a motor on a long frame riding on two wheels."""
    layers = [  # (shape, its size, its top-left corner in the picture), front last
        (beam, 240, 32, 20, 58), (motor, 90, 64, 95, 2),
        (wheel, 90, 90, 20, 60), (wheel, 90, 90, 170, 60),
    ]
    colour = None
    for shape, sw, sh, ox, oy in layers:
        if 0 <= x - ox < sw and 0 <= y - oy < sh:
            colour = shape(x - ox, y - oy, sw, sh) or colour
    return colour


GLOWS = {"BrakeGlow": (glow((255, 40, 40), 1.0), 60, 40), "HeadlightBeam": (glow((255, 236, 150), 2.0), 200, 90)}


def main():
    folder = os.path.join(ROOT, "Vehicles")
    for name, (shape, w, h) in PARTS.items():
        write_png(os.path.join(folder, name + ".png"), w, h, render(w, h, lambda x, y: shape(x, y, w, h)))
        W, H, px = highlight_of(shape, w, h)
        write_png(os.path.join(folder, name + "Highlight.png"), W, H, px)
        write_png(os.path.join(ROOT, "Icons", name + ".png"), 128, 128, icon_of(shape, w, h))
    write_png(os.path.join(ROOT, "Icons", "BuiltVehicle.png"), 128, 128, icon_of(built_car, 280, 150))
    for i in range(4):
        shape, w, h = debris(i, *PARTS["WoodBlock"][1:])
        write_png(os.path.join(folder, f"WoodBlockDebris{i + 1}.png"), w, h,
                  render(w, h, lambda x, y, f=shape, a=w, b=h: f(x, y, a, b)))
    for name, (shape, w, h) in GLOWS.items():
        write_png(os.path.join(folder, name + ".png"), w, h, render(w, h, lambda x, y: shape(x, y, w, h)))


if __name__ == "__main__":
    main()
