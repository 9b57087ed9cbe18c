#!/usr/bin/env python3
"""Writes the sprites of hit marks, bullet holes and impact particles (RGBA PNG) under assets/Resources/Sprites/Marks/.

Flat, soft-edged shapes in white, so the game tints them; deterministic output.
Usage: tools/gen_mark_sprites.py [output folder]
"""
import math
import os
import random
import sys

from png_file import write_png


def png(path, width, height, rows):
    """rows: lists of (r, g, b, a) tuples, top row first."""
    write_png(path, width, height, [px for row in rows for px in row])


def blob(size, seed, lobes, softness):
    """A splat: a disc whose radius wobbles with a few seeded lobes, with a soft rim."""
    rng = random.Random(seed)
    phases = [(rng.uniform(0, math.tau), rng.uniform(0.05, 0.18), rng.randint(2, 7)) for _ in range(lobes)]
    c = (size - 1) / 2.0
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = (x - c) / c, (y - c) / c
            r, a = math.hypot(dx, dy), math.atan2(dy, dx)
            edge = 0.72 + sum(amp * math.sin(k * a + p) for p, amp, k in phases)
            alpha = max(0.0, min(1.0, (edge - r) / softness))
            row.append((255, 255, 255, int(round(alpha * 255))))
        rows.append(row)
    return rows


def dot(size):
    c = (size - 1) / 2.0
    return [[(255, 255, 255, int(round(255 * max(0.0, 1 - math.hypot(x - c, y - c) / c) ** 1.5)))
             for x in range(size)] for y in range(size)]


def bullet_hole(size, seed, cracks):
    """A round hole with a few thin seeded cracks running out of it."""
    rng = random.Random(seed)
    rays = [rng.uniform(0, math.tau) for _ in range(cracks)]
    c = (size - 1) / 2.0
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - c, y - c
            r = math.hypot(dx, dy)
            alpha = max(0.0, min(1.0, c * 0.3 - r + 1))
            for a in rays:
                along = dx * math.cos(a) + dy * math.sin(a)
                across = abs(-dx * math.sin(a) + dy * math.cos(a))
                if 0 < along < c:
                    alpha = max(alpha, max(0.0, 1 - across) * (1 - along / c))
            row.append((255, 255, 255, int(round(alpha * 255))))
        rows.append(row)
    return rows


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Resources", "Sprites", "Marks")
    os.makedirs(out, exist_ok=True)
    png(os.path.join(out, "Blood.png"), 32, 32, blob(32, 11, 4, 0.12))
    png(os.path.join(out, "Acid.png"), 32, 32, blob(32, 23, 5, 0.2))
    png(os.path.join(out, "Scorch.png"), 32, 32, blob(32, 37, 6, 0.35))
    png(os.path.join(out, "Particle.png"), 8, 8, dot(8))
    png(os.path.join(out, "BulletHole.png"), 24, 24, bullet_hole(24, 41, 6))


if __name__ == "__main__":
    main()
