#!/usr/bin/env python3
"""Writes the sprites of the liquid drops (water, lava, ruberoid) and of the steam puff of water on a flame
(RGBA PNG) under assets/Resources/Sprites/Liquids/.

Each drop is a soft disc a little larger than its collider, so that neighbouring drops melt into one body
of liquid; a light spot up and to the left gives the surface its shine. Deterministic output.
Usage: tools/gen_liquid_sprites.py [output folder]
"""
import math
import os
import sys

from png_file import render, write_png


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def drop(size, rim, core, shine, alpha, softness):
    """A disc shaded from core (centre) to rim (edge) with a shine spot; alpha fades over the outer rim."""
    c = size / 2.0

    def shade(x, y):
        r = math.hypot(x - c, y - c) / c
        if r >= 1:
            return None
        colour = mix(core, rim, r ** 1.6)
        spot = math.hypot(x - c * 0.7, y - c * 0.65) / c
        colour = mix(colour, shine, max(0.0, 1 - spot / 0.28) * 0.8)
        edge = max(0.0, min(1.0, (1 - r) / softness))
        return (colour[0], colour[1], colour[2], 255 * alpha * edge)

    return render(size, size, shade, 3)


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
        "Water": (64, drop(64, (22, 92, 196), (58, 150, 238), (200, 235, 255), 0.88, 0.35)),
        "Lava": (48, drop(48, (178, 30, 8), (255, 176, 40), (255, 238, 150), 1.0, 0.3)),
        "Ruberoid": (32, drop(32, (22, 20, 20), (58, 54, 52), (120, 118, 116), 1.0, 0.2)),
        "Steam": (32, puff(32)),
    }
    for name, (size, pixels) in sprites.items():
        write_png(os.path.join(out, name + ".png"), size, size, [tuple(int(v + 0.5) for v in p) for p in pixels])


if __name__ == "__main__":
    main()
