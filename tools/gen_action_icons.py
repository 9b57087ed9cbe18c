#!/usr/bin/env python3
"""Generates the action bar's flat icons (white on transparent, tinted by the HUD), the three team
badges, the auto-attack range circle and the drag magnifier's lens. Pure standard library, deterministic.
Writes under assets/Resources/UI/ActionBar/."""
import math
import os

from png_file import render as render_pixels, write_png

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources", "UI", "ActionBar")
SIZE = 96
SS = 3  # supersampling per axis
WHITE = (255, 255, 255, 255)
OUTLINE = (40, 36, 48, 255)


# ---- shapes: signed distances in unit coordinates (0..1, y down), negative inside ----------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2


def box(x0, y0, x1, y1, r=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - r
    return d


def line(x0, y0, x1, y1, w):
    def d(x, y):
        vx, vy, px, py = x1 - x0, y1 - y0, x - x0, y - y0
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - w / 2
    return d


def polygon(*points):
    """Convex polygon, either winding."""
    area = sum(points[i][0] * points[(i + 1) % len(points)][1] - points[(i + 1) % len(points)][0] * points[i][1]
               for i in range(len(points)))
    pts = points if area > 0 else points[::-1]

    def d(x, y):
        worst = -1e9
        for i in range(len(pts)):
            (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
            ex, ey = bx - ax, by - ay
            worst = max(worst, ((x - ax) * ey - (y - ay) * ex) / math.hypot(ex, ey))
        return worst
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, *holes):
    return lambda x, y: max(shape(x, y), *(-h(x, y) for h in holes))


def polyline(points, w):
    return union(*(line(*points[i], *points[i + 1], w) for i in range(len(points) - 1)))


def arrow(x0, y0, x1, y1, w=0.1, head=0.16):
    """A stroke ending in a solid head at (x1, y1)."""
    ang = math.atan2(y1 - y0, x1 - x0)
    bx, by = x1 - math.cos(ang) * head, y1 - math.sin(ang) * head
    nx, ny = -math.sin(ang) * head * 0.85, math.cos(ang) * head * 0.85
    return union(line(x0, y0, bx, by, w), polygon((x1, y1), (bx + nx, by + ny), (bx - nx, by - ny)))


# ---- the figure used by the pose icons --------------------------------------------------------------

def figure(limbs):
    return union(circle(0.5, 0.18, 0.1), polyline(limbs[0], 0.11), *(polyline(l, 0.09) for l in limbs[1:]))


STROKE = 0.1

ICONS = {
    "Activate": union(cut(ring(0.5, 0.55, 0.3, STROKE), polygon((0.36, 0.1), (0.64, 0.1), (0.5, 0.5))),
                      line(0.5, 0.12, 0.5, 0.48, STROKE)),
    "Pick": union(arrow(0.5, 0.86, 0.5, 0.16), box(0.18, 0.78, 0.82, 0.9, 0.04)),
    "Drop": union(arrow(0.5, 0.12, 0.5, 0.72), box(0.18, 0.78, 0.82, 0.9, 0.04)),
    "AutoAttack": union(ring(0.5, 0.5, 0.3, 0.08), circle(0.5, 0.5, 0.08), line(0.5, 0.06, 0.5, 0.28, 0.08),
                        line(0.5, 0.72, 0.5, 0.94, 0.08), line(0.06, 0.5, 0.28, 0.5, 0.08),
                        line(0.72, 0.5, 0.94, 0.5, 0.08)),
    "AutoAim": union(box(0.12, 0.36, 0.72, 0.52, 0.04), box(0.2, 0.44, 0.36, 0.76, 0.04),
                     ring(0.78, 0.26, 0.12, 0.06), circle(0.78, 0.26, 0.035)),
    "Lock": union(box(0.2, 0.44, 0.8, 0.9, 0.08), cut(ring(0.5, 0.42, 0.2, STROKE), box(0, 0.42, 1, 1))),
    "Gravity": union(circle(0.5, 0.22, 0.14), arrow(0.5, 0.4, 0.5, 0.9), line(0.24, 0.56, 0.24, 0.8, 0.07),
                     line(0.76, 0.56, 0.76, 0.8, 0.07)),
    "Flip": union(polygon((0.44, 0.2), (0.44, 0.8), (0.12, 0.8)), cut(polygon((0.56, 0.2), (0.88, 0.8), (0.56, 0.8)),
                  polygon((0.63, 0.42), (0.77, 0.7), (0.63, 0.7))), line(0.5, 0.08, 0.5, 0.92, 0.04)),
    "Resize": union(cut(box(0.12, 0.36, 0.64, 0.88, 0.04), box(0.21, 0.45, 0.55, 0.79)),
                    arrow(0.46, 0.54, 0.88, 0.12)),
    "Walk": figure([[(0.5, 0.28), (0.46, 0.58)], [(0.46, 0.58), (0.3, 0.9)], [(0.46, 0.58), (0.62, 0.74), (0.64, 0.92)],
                    [(0.49, 0.36), (0.28, 0.5)], [(0.49, 0.36), (0.68, 0.5)]]),
    "Sit": union(figure([[(0.42, 0.28), (0.42, 0.6)], [(0.42, 0.6), (0.7, 0.6), (0.7, 0.9)],
                         [(0.42, 0.36), (0.62, 0.46)]]), box(0.2, 0.64, 0.56, 0.72, 0.02),
                 line(0.24, 0.68, 0.24, 0.92, 0.07)),
    "Stand": figure([[(0.5, 0.28), (0.5, 0.6)], [(0.5, 0.6), (0.4, 0.92)], [(0.5, 0.6), (0.6, 0.92)],
                     [(0.5, 0.36), (0.32, 0.58)], [(0.5, 0.36), (0.68, 0.58)]]),
    "Left": polygon((0.7, 0.18), (0.7, 0.82), (0.24, 0.5)),
    "Right": polygon((0.3, 0.18), (0.76, 0.5), (0.3, 0.82)),
    "Duplicate": union(cut(box(0.12, 0.12, 0.62, 0.62, 0.06), box(0.22, 0.22, 0.52, 0.52)),
                       box(0.38, 0.38, 0.88, 0.88, 0.06)),
    "Team": union(circle(0.32, 0.32, 0.12), circle(0.68, 0.32, 0.12), cut(circle(0.32, 0.78, 0.24), box(0, 0.78, 1, 1)),
                  cut(circle(0.68, 0.78, 0.24), box(0, 0.78, 1, 1)), box(0.1, 0.78, 0.9, 0.86, 0.02)),
    "SitInVehicle": union(cut(box(0.08, 0.4, 0.72, 0.78, 0.1), box(0.2, 0.5, 0.6, 0.62)), circle(0.22, 0.84, 0.09),
                          circle(0.58, 0.84, 0.09), arrow(0.92, 0.1, 0.46, 0.42, 0.09)),
    "ExitVehicle": union(cut(box(0.08, 0.4, 0.72, 0.78, 0.1), box(0.2, 0.5, 0.6, 0.62)), circle(0.22, 0.84, 0.09),
                         circle(0.58, 0.84, 0.09), arrow(0.46, 0.42, 0.92, 0.1, 0.09)),
    "CharacterPad": cut(box(0.06, 0.28, 0.94, 0.76, 0.2), box(0.18, 0.48, 0.38, 0.56), box(0.24, 0.42, 0.32, 0.62),
                        circle(0.66, 0.46, 0.05), circle(0.78, 0.58, 0.05)),
    "BuildPad": union(box(0.1, 0.62, 0.9, 0.9, 0.04), box(0.24, 0.36, 0.76, 0.58, 0.04), box(0.38, 0.1, 0.62, 0.32, 0.04)),
    "VehiclePad": union(ring(0.5, 0.5, 0.34, STROKE), circle(0.5, 0.5, 0.08), line(0.5, 0.5, 0.5, 0.2, 0.08),
                        line(0.5, 0.5, 0.24, 0.66, 0.08), line(0.5, 0.5, 0.76, 0.66, 0.08)),
    "Demount": union(box(0.1, 0.14, 0.42, 0.46, 0.04), box(0.58, 0.54, 0.9, 0.86, 0.04), line(0.54, 0.22, 0.86, 0.22, 0.07),
                     line(0.14, 0.78, 0.46, 0.78, 0.07)),
    "Ungroup": union(cut(ring(0.34, 0.5, 0.2, 0.09), box(0.4, 0.38, 0.6, 0.62)),
                     cut(ring(0.66, 0.5, 0.2, 0.09), box(0.4, 0.38, 0.6, 0.62))),
    "CloseArrow": polyline([(0.18, 0.38), (0.5, 0.68), (0.82, 0.38)], 0.14),
    "DragIn": union(arrow(0.88, 0.5, 0.42, 0.5), box(0.1, 0.18, 0.2, 0.82, 0.03)),
    "DragOut": union(arrow(0.34, 0.5, 0.9, 0.5), box(0.1, 0.18, 0.2, 0.82, 0.03)),
    "LengthAdd": union(box(0.1, 0.42, 0.56, 0.58, 0.04), line(0.74, 0.3, 0.74, 0.7, 0.1), line(0.54, 0.5, 0.94, 0.5, 0.1)),
    "LengthRemove": union(box(0.1, 0.42, 0.56, 0.58, 0.04), line(0.66, 0.5, 0.94, 0.5, 0.1)),
    "Undo": union(cut(ring(0.54, 0.6, 0.28, STROKE), box(0, 0.6, 1, 1)), line(0.82, 0.6, 0.82, 0.84, STROKE),
                  polygon((0.1, 0.5), (0.42, 0.5), (0.26, 0.76))),
    "Redo": union(cut(ring(0.46, 0.6, 0.28, STROKE), box(0, 0.6, 1, 1)), line(0.18, 0.6, 0.18, 0.84, STROKE),
                  polygon((0.58, 0.5), (0.9, 0.5), (0.74, 0.76))),
    "Delete": union(cut(box(0.14, 0.14, 0.86, 0.86, 0.08), box(0.24, 0.24, 0.76, 0.76)),
                    line(0.34, 0.34, 0.66, 0.66, 0.1), line(0.66, 0.34, 0.34, 0.66, 0.1)),
    "Motor": union(cut(box(0.14, 0.3, 0.74, 0.78, 0.06), box(0.26, 0.42, 0.62, 0.66)), box(0.74, 0.44, 0.9, 0.64, 0.03),
                   box(0.34, 0.16, 0.54, 0.3), line(0.38, 0.6, 0.5, 0.48, 0.06)),
}

TEAMS = {"TeamRed": (226, 72, 64, 255), "TeamGreen": (84, 186, 92, 255), "TeamYellow": (250, 204, 52, 255)}


def render(size, shade):
    """shade(u, v) -> RGBA or None over unit coordinates (v down), averaged over SS×SS samples."""
    return render_pixels(size, size, lambda x, y: shade(x / size, y / size), SS)


def icon(shape):
    return lambda u, v: WHITE if shape(u, v) <= 0 else None


def badge(colour):
    def shade(u, v):
        d = math.hypot(u - 0.5, v - 0.5) - 0.44
        if d > 0:
            return None
        if d > -0.07:
            return OUTLINE
        if math.hypot(u - 0.38, v - 0.36) < 0.09:
            return (255, 255, 255, 200)
        return colour
    return shade


def range_circle(u, v):
    d = math.hypot(u - 0.5, v - 0.5) - 0.49
    if d > 0:
        return None
    return WHITE if d > -0.02 else (255, 255, 255, 46)


def magnifier(u, v):
    """The lens shown under a held finger: a dark rim, a white ring and a faint glass."""
    d = math.hypot(u - 0.5, v - 0.5) - 0.47
    if d > 0:
        return None
    if d > -0.035:
        return OUTLINE
    if d > -0.07:
        return WHITE
    if math.hypot(u - 0.36, v - 0.34) < 0.07:
        return (255, 255, 255, 150)
    return (220, 240, 255, 56)


def main():
    for name, shape in ICONS.items():
        write_png(os.path.join(ROOT, name + ".png"), SIZE, SIZE, render(SIZE, icon(shape)))
    for name, colour in TEAMS.items():
        write_png(os.path.join(ROOT, name + ".png"), SIZE, SIZE, render(SIZE, badge(colour)))
    # 200 pixels at 100 per unit: radius 1, scaled by the range.
    write_png(os.path.join(ROOT, "RangeCircle.png"), 200, 200, render(200, range_circle))
    # 200 pixels at 100 per unit: two units across before the setting's scale.
    write_png(os.path.join(ROOT, "Magnifier.png"), 200, 200, render(200, magnifier))


if __name__ == "__main__":
    main()
