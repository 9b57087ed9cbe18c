#!/usr/bin/env python3
"""Generates the settings menu's sprites: one flat flag per language (in the order of the game's
Language enumeration), the gear of the settings button and the quick-slot icons. Pure standard library, deterministic.

    python3 tools/gen_settings_sprites.py [assets/Resources]
"""
import math
import os
import sys

from png_file import render as render_pixels, write_png

W, H = 96, 64
SS = 3  # supersampling per axis
INK = (40, 36, 48, 255)
OUTLINE = 2

RED = (206, 32, 41)
WHITE = (255, 255, 255)
BLUE = (0, 56, 147)
NAVY = (1, 33, 105)
YELLOW = (255, 205, 0)
GREEN = (0, 122, 61)
BLACK = (20, 20, 20)
SAFFRON = (255, 153, 51)


def render(width, height, shade):
    """shade(u, v) -> (r, g, b[, a]) at a point in 0..1 units; averaged over SS×SS samples per pixel."""
    def at(x, y):
        c = shade(x / width, y / height)
        return c if len(c) > 3 else tuple(c) + (255,)
    return render_pixels(width, height, at, SS)


# ---- shapes (u right, v down, in flag units) ----

def stripes_h(colors, weights=None):
    weights = weights or [1] * len(colors)
    total = sum(weights)

    def f(u, v):
        t = 0
        for c, w in zip(colors, weights):
            t += w / total
            if v < t:
                return c
        return colors[-1]
    return f


def stripes_v(colors):
    return lambda u, v: colors[min(int(u * len(colors)), len(colors) - 1)]


def in_circle(u, v, cx, cy, r):
    return ((u - cx) * W / H) ** 2 + (v - cy) ** 2 <= r * r


def in_star(u, v, cx, cy, r):
    x, y = (u - cx) * W / H, v - cy
    d = math.hypot(x, y)
    if d > r:
        return False
    a = math.atan2(x, -y) % (2 * math.pi / 5)
    a = abs(a - math.pi / 5)
    inner = r * 0.382
    # Distance to the edge of a five-pointed star along this angle (linear between tip and notch).
    edge = inner + (r - inner) * (a / (math.pi / 5))
    return d <= edge


def over(base, *layers):
    def f(u, v):
        for test, color in reversed(layers):
            if test(u, v):
                return color
        return base(u, v)
    return f


def flat(c):
    return lambda u, v: c


def english():
    def diag(u, v, half):
        return min(abs(v - u), abs(v - (1 - u))) < half
    return over(flat(BLUE),
                (lambda u, v: diag(u, v, 0.10), WHITE),
                (lambda u, v: diag(u, v, 0.035), RED),
                (lambda u, v: abs(u - 0.5) < 0.11 or abs(v - 0.5) < 0.17, WHITE),
                (lambda u, v: abs(u - 0.5) < 0.065 or abs(v - 0.5) < 0.10, RED))


def japanese():
    return over(flat(WHITE), (lambda u, v: in_circle(u, v, 0.5, 0.5, 0.3), (188, 0, 45)))


def china():
    return over(flat(RED), (lambda u, v: in_star(u, v, 0.2, 0.3, 0.2), YELLOW))


def taiwan():
    return over(flat(RED), (lambda u, v: u < 0.5 and v < 0.5, NAVY),
                (lambda u, v: in_circle(u, v, 0.25, 0.25, 0.13), WHITE))


def saudi():
    return over(flat(GREEN), (lambda u, v: abs(v - 0.62) < 0.04 and 0.25 < u < 0.75, WHITE),
                (lambda u, v: abs(v - 0.4) < 0.05 and 0.3 < u < 0.7, WHITE))


def vietnam():
    return over(flat(RED), (lambda u, v: in_star(u, v, 0.5, 0.52, 0.33), YELLOW))


def portugal():
    return over(lambda u, v: (0, 102, 0) if u < 0.4 else (255, 0, 0),
                (lambda u, v: in_circle(u, v, 0.4, 0.5, 0.22), YELLOW),
                (lambda u, v: in_circle(u, v, 0.4, 0.5, 0.14), RED),
                (lambda u, v: in_circle(u, v, 0.4, 0.5, 0.09), WHITE))


def turkey():
    red = (227, 10, 23)
    return over(flat(red), (lambda u, v: in_circle(u, v, 0.36, 0.5, 0.25), WHITE),
                (lambda u, v: in_circle(u, v, 0.40, 0.5, 0.2), red),
                (lambda u, v: in_star(u, v, 0.6, 0.5, 0.12), WHITE))


def philippines():
    def tri(u, v):
        return u * W / H < 0.866 * (1 - abs(v - 0.5) * 2) * 1.0
    return over(stripes_h([BLUE, RED]), (tri, WHITE),
                (lambda u, v: in_circle(u, v, 0.16, 0.5, 0.1), YELLOW))


def malaysia():
    stripes = stripes_h([RED, WHITE] * 7)
    return over(stripes, (lambda u, v: u < 0.5 and v < 0.57, NAVY),
                (lambda u, v: in_circle(u, v, 0.17, 0.28, 0.17), YELLOW),
                (lambda u, v: in_circle(u, v, 0.21, 0.28, 0.14), NAVY),
                (lambda u, v: in_star(u, v, 0.36, 0.28, 0.12), YELLOW))


def india():
    def ring(u, v):
        return in_circle(u, v, 0.5, 0.5, 0.14) and not in_circle(u, v, 0.5, 0.5, 0.105)
    return over(stripes_h([SAFFRON, WHITE, (19, 136, 8)]), (ring, NAVY),
                (lambda u, v: in_circle(u, v, 0.5, 0.5, 0.035), NAVY))


def korea():
    def bars(u, v):
        x, y = (u - 0.5) * W / H, v - 0.5
        for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
            # Rotate into the bar block's frame along the diagonal.
            cx, cy = sx * 0.5, sy * 0.3
            dx, dy = x - cx, y - cy
            along = (dx * sx * 0.6 + dy * sy * 0.8)
            across = (-dx * sy * 0.8 + dy * sx * 0.6)
            if abs(along) < 0.1 and abs(across) < 0.13:
                return True
        return False

    def red_half(u, v):
        if not in_circle(u, v, 0.5, 0.5, 0.25):
            return False
        return v < 0.5 + (u - 0.5) * 0.3 if not in_circle(u, v, 0.5 + 0.125 * H / W, 0.5, 0.125) else False
    return over(flat(WHITE), (bars, BLACK),
                (lambda u, v: in_circle(u, v, 0.5, 0.5, 0.25), (0, 71, 160)), (red_half, (205, 46, 58)))


FLAGS = [
    ("English", english()),
    ("Russian", stripes_h([WHITE, (0, 57, 166), (213, 43, 30)])),
    ("ChineseSimplified", china()),
    ("ChineseTraditional", taiwan()),
    ("Japanese", japanese()),
    ("Arabic", saudi()),
    ("Vietnam", vietnam()),
    ("German", stripes_h([BLACK, (221, 0, 0), (255, 206, 0)])),
    ("French", stripes_v([(0, 35, 149), WHITE, (237, 41, 57)])),
    ("Portuguese", portugal()),
    ("Spanish", stripes_h([(170, 21, 27), (241, 191, 0), (170, 21, 27)], [1, 2, 1])),
    ("Than", stripes_h([RED, WHITE, (45, 42, 74), WHITE, RED], [1, 1, 2, 1, 1])),
    ("Turkish", turkey()),
    ("Indonesian", stripes_h([RED, WHITE])),
    ("Filipino", philippines()),
    ("Malay", malaysia()),
    ("Italian", stripes_v([(0, 146, 70), WHITE, (206, 43, 55)])),
    ("Hindi", india()),
    ("Korean", korea()),
]


def with_outline(shade):
    ou, ov = OUTLINE / W, OUTLINE / H

    def f(u, v):
        if u < ou or v < ov or u > 1 - ou or v > 1 - ov:
            return INK
        c = shade(u, v)
        return tuple(c[:3]) + (255,)
    return f


def gear(u, v):
    x, y = u - 0.5, v - 0.5
    d = math.hypot(x, y)
    a = math.atan2(y, x)
    teeth = 0.36 + 0.08 * (1 if math.cos(a * 8) > 0.2 else 0)
    if d < 0.13:
        return (0, 0, 0, 0)
    if d < teeth:
        return INK
    return (0, 0, 0, 0)


def power(u, v):
    x, y = u - 0.5, v - 0.52
    d = math.hypot(x, y)
    bar = abs(x) < 0.05 and -0.4 < y < 0.0
    gap = abs(math.atan2(x, -y)) < 0.55
    ring = 0.24 < d < 0.34 and not gap
    return INK if bar or ring else (0, 0, 0, 0)


def gravity(u, v):
    x, y = u - 0.5, v
    shaft = abs(x) < 0.07 and 0.12 < y < 0.6
    head = 0.55 < y < 0.88 and abs(x) < (0.88 - y) * 0.95
    ground = abs(y - 0.93) < 0.03 and abs(x) < 0.36
    return INK if shaft or head or ground else (0, 0, 0, 0)


def engine(u, v):
    x, y = u - 0.5, v - 0.5
    d = math.hypot(x, y)
    a = math.atan2(y, x)
    rim = 0.3 < d < 0.4
    hub = d < 0.1
    spoke = d < 0.32 and min(abs(math.sin(a - k * math.pi / 3)) for k in range(3)) * d < 0.035
    return INK if rim or hub or spoke else (0, 0, 0, 0)


def pencil(u, v):
    # A pencil lying from the lower left to the upper right.
    x, y = u - 0.5, v - 0.5
    along = (x + y) / math.sqrt(2)
    across = (x - y) / math.sqrt(2)
    body = abs(across) < 0.09 and -0.22 < along < 0.36
    tip = -0.38 < along <= -0.22 and abs(across) < (along + 0.38) * 0.56
    return INK if body or tip else (0, 0, 0, 0)


ICONS = [("Gear", gear), ("Power", power), ("Gravity", gravity), ("Engine", engine), ("Edit", pencil)]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets",
                                                              "Resources")
    for name, shade in FLAGS:
        write_png(os.path.join(root, "Sprites", "Flags", name + ".png"), W, H, render(W, H, with_outline(shade)))
    for name, shade in ICONS:
        write_png(os.path.join(root, "Sprites", "Settings", name + ".png"), 96, 96, render(96, 96, shade))


if __name__ == "__main__":
    main()
