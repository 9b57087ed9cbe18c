#!/usr/bin/env python3
"""Writes the sprites of the liquid drops (water, lava, ruberoid) and of the steam puff of water on a flame
(RGBA PNG) under assets/Resources/Sprites/Liquids/.

Each drop is a soft disc about three times the size of its collider, so that neighbouring drops melt into
one body of liquid. Deterministic output.
Usage: tools/gen_liquid_sprites.py [output folder]
"""
import math
import os
import sys

from png_file import render, write_png


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def drop(size, edge, core, alpha, body):
    """A soft disc: flat core colour out to `body` of the radius, then fading to the edge colour and to
    nothing, so that overlapping drops blend into one surface."""
    c = size / 2.0

    def shade(x, y):
        r = math.hypot(x - c, y - c) / c
        if r >= 1:
            return None
        t = max(0.0, (r - body) / (1 - body))
        colour = mix(core, edge, t)
        return (colour[0], colour[1], colour[2], 255 * alpha * (1 - t * t) ** 1.5)

    return render(size, size, shade, 2)


def puff(size):
    """A soft white cloud, densest at its centre."""
    c = size / 2.0

    def shade(x, y):
        r = math.hypot(x - c, y - c) / c
        if r >= 1:
            return None
        return (255, 255, 255, 255 * (1 - r) ** 1.8)

    return render(size, size, shade, 2)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Resources", "Sprites", "Liquids")
    os.makedirs(out, exist_ok=True)
    sprites = {
        "Water": (128, drop(128, (30, 110, 215), (60, 150, 240), 0.75, 0.35)),
        "Lava": (96, drop(96, (215, 55, 10), (255, 150, 30), 1.0, 0.4)),
        "Ruberoid": (48, drop(48, (20, 18, 18), (42, 39, 38), 1.0, 0.5)),
        "Steam": (32, puff(32)),
    }
    for name, (size, pixels) in sprites.items():
        write_png(os.path.join(out, name + ".png"), size, size, [tuple(int(v + 0.5) for v in p) for p in pixels])


if __name__ == "__main__":
    main()
