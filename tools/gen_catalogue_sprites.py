#!/usr/bin/env python3
"""Generates the catalogue's flat-style sprites: the props (crate, ball, plank, drum, torch, circular saw,
window) with their selection highlights and catalogue icons, the props' parts (flame, saw blade, window
glass), and the sandbox HUD pictures (panels, buttons, icons).
Pure standard library, deterministic. Writes under assets/Resources/Sprites/."""
import math
import os

from png_file import render as render_pixels, write_png

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources", "Sprites")
OUTLINE = (40, 36, 48, 255)
SS = 4  # supersampling per axis


def render(w, h, shade):
    """shade(x, y) -> RGBA or None, sampled SS×SS per pixel (y down, pixel units)."""
    return render_pixels(w, h, shade, SS)


def rounded_box(x, y, x0, y0, x1, y1, r):
    """Signed distance to a rounded rectangle (negative inside)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(dx, 0), max(dy, 0))
    return outside + min(max(dx, dy), 0) - r


def shaded(d, fill, width=4, outline=OUTLINE):
    if d > 0:
        return None
    return outline if d > -width else fill


# ---- props -------------------------------------------------------------------------------------------

def crate(x, y, w, h):
    d = rounded_box(x, y, 2, 2, w - 2, h - 2, 6)
    if d > 0:
        return None
    if d > -6:
        return OUTLINE
    inner = rounded_box(x, y, 16, 16, w - 16, h - 16, 3)
    if -3 < inner < 3:
        return OUTLINE
    if inner < 0 and abs((x - 16) - (y - 16)) < 6:
        return (128, 84, 44, 255)
    if inner < 0 and abs((x - 16) - (y - 16)) < 9:
        return OUTLINE
    return (196, 136, 72, 255) if inner < 0 else (176, 116, 58, 255)


def ball(x, y, w, h):
    r = w / 2 - 2
    d = math.hypot(x - w / 2, y - h / 2) - r
    if d > 0:
        return None
    if d > -5:
        return OUTLINE
    band = abs(y - h / 2) < r * 0.16
    hl = math.hypot(x - w * 0.36, y - h * 0.33) < r * 0.2
    if hl:
        return (255, 236, 230, 255)
    return (245, 245, 240, 255) if band else (222, 62, 58, 255)


def plank(x, y, w, h):
    d = rounded_box(x, y, 2, 2, w - 2, h - 2, 5)
    if d > 0:
        return None
    if d > -4:
        return OUTLINE
    grain = abs((y - h / 2) - 5 * math.sin(x / 22.0)) < 1.2 or abs((y - h * 0.3) - 3 * math.sin(x / 31.0 + 1)) < 1
    for nx in (14, w - 14):
        if math.hypot(x - nx, y - h / 2) < 3.5:
            return OUTLINE
    return (150, 104, 60, 255) if grain else (214, 168, 108, 255)


def drum(x, y, w, h):
    d = rounded_box(x, y, 2, 2, w - 2, h - 2, 14)
    if d > 0:
        return None
    if d > -5:
        return OUTLINE
    for ry in (h * 0.3, h * 0.7):
        if abs(y - ry) < 4:
            return OUTLINE
        if abs(y - ry) < 7:
            return (40, 98, 160, 255)
    shine = abs(x - w * 0.3) < w * 0.07
    return (120, 186, 240, 255) if shine else (58, 132, 206, 255)


def torch(x, y, w, h):
    cup = rounded_box(x, y, 2, 2, w - 2, 34, 6)
    if cup <= 0:
        if cup > -4:
            return OUTLINE
        return (150, 156, 168, 255) if abs(y - 18) > 4 else (104, 110, 122, 255)
    d = rounded_box(x, y, w * 0.28, 30, w * 0.72, h - 2, 5)
    if d > 0:
        return None
    if d > -4:
        return OUTLINE
    return (150, 104, 60, 255) if abs((x - w / 2) - 2 * math.sin(y / 9.0)) < 1.2 else (196, 136, 72, 255)


def saw_base(x, y, w, h):
    slope = (h - y) * 0.18
    d = rounded_box(x, y, 2 + slope, 2, w - 2 - slope, h - 2, 6)
    if d > 0:
        return None
    if d > -5:
        return OUTLINE
    if abs(y - h * 0.62) < 3:
        return OUTLINE
    return (238, 184, 42, 255) if y < h * 0.62 else (92, 98, 110, 255)


def window_frame(x, y, w, h):
    d = rounded_box(x, y, 2, 2, w - 2, h - 2, 4)
    if d > 0:
        return None
    inner = rounded_box(x, y, 10, 10, w - 10, h - 10, 1)
    if inner < -2:
        return None  # the glass child fills the opening
    if d > -4 or inner > -2 and inner < 2:
        return OUTLINE
    return (214, 168, 108, 255)


PROPS = {"Crate": (crate, 128, 128), "Ball": (ball, 128, 128), "Plank": (plank, 384, 48), "Drum": (drum, 104, 136),
         "Torch": (torch, 40, 160), "CircularSaw": (saw_base, 192, 64), "Window": (window_frame, 128, 176)}


def flame(x, y, w, h):
    """A teardrop of fire, point up."""
    cx, cy, r = w / 2, h * 0.66, w * 0.46
    t = (cy - y) / (cy - 2) if y < cy else 0
    d = math.hypot(x - cx, (y - cy) if y >= cy else 0) - r * (1 - t) ** 1.4 if t <= 1 else 1
    if d > 0:
        return None
    core = math.hypot(x - cx, (y - cy - 4) if y >= cy + 4 else 0) - r * 0.5 * max(0, 1 - (cy - y) / (cy - 18)) ** 1.4
    return (255, 226, 92, 235) if core < 0 and y > 18 else (246, 112, 32, 230)


def saw_blade(x, y, w, h):
    """A steel disc with twelve teeth around a dark hub."""
    cx, cy = w / 2, h / 2
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    a = (math.atan2(dy, dx) / (2 * math.pi) * 12) % 1
    rim = w / 2 - 2 - 10 * a
    if r > rim:
        return None
    if r > rim - 4:
        return OUTLINE
    if r < 12:
        return OUTLINE if r > 8 else (92, 98, 110, 255)
    return (226, 230, 236, 255) if 20 < r < 24 or abs(dx - dy) < 3 and r < 36 else (188, 194, 204, 255)


def glass(x, y, w, h):
    """The window pane, drawn at 40 pixels per unit so that a broken piece shows."""
    shine = abs((x - y * 0.5) - w * 0.2) < 2.5 or abs((x - y * 0.5) - w * 0.45) < 1.5
    return (236, 248, 255, 200) if shine else (160, 212, 240, 150)


def saw_assembly(x, y, w, h):
    """The circular saw as the catalogue shows it: the blade standing out of its stand."""
    base_h = 64
    if y >= h - base_h:
        c = saw_base(x, y - (h - base_h), w, base_h)
        if c:
            return c
    size = 128
    bx, by = x - (w - size) / 2, y - (h - base_h - size * 0.4)
    if 0 <= bx < size and 0 <= by < size:
        return saw_blade(bx, by, size, size)
    return None


def window_with_glass(x, y, w, h):
    """The window as the catalogue shows it: the frame around its pane."""
    c = window_frame(x, y, w, h)
    if c is None and 8 <= x < w - 8 and 8 <= y < h - 8:
        return glass(x * 44 / w, y * 64 / h, 44, 64)
    return c


ICONS = {"CircularSaw": (saw_assembly, 192, 140), "Window": (window_with_glass, 128, 176)}

PARTS = {"Flame": (flame, 48, 72, 100), "SawBlade": (saw_blade, 128, 128, 100), "WindowGlass": (glass, 44, 64, 40)}



def highlight_of(shape, w, h, pad=10):
    """A soft bright rim around the prop's silhouette, drawn behind it."""
    W, H = w + 2 * pad, h + 2 * pad
    def inside(x, y):
        return shape(x - pad, y - pad, w, h) is not None if 0 <= x - pad < w and 0 <= y - pad < h else False
    pts = [(ax, ay) for ay in range(0, H, 2) for ax in range(0, W, 2)]
    mask = {p: inside(p[0] + 1, p[1] + 1) for p in pts}
    def near(x, y):
        gx, gy = int(x) // 2 * 2, int(y) // 2 * 2
        best = 99.0
        for oy in range(-pad, pad + 1, 2):
            for ox in range(-pad, pad + 1, 2):
                if mask.get((gx + ox, gy + oy)):
                    best = min(best, math.hypot(ox, oy))
        return best
    pixels = []
    for py in range(H):
        for px in range(W):
            d = near(px, py)
            a = 0 if d > pad else int(255 * (1 - d / (pad + 1)))
            pixels.append((255, 214, 64, a))
    return W, H, pixels


def icon_of(shape, w, h, size=128, margin=12):
    k = min((size - 2 * margin) / w, (size - 2 * margin) / h)
    ox, oy = (size - w * k) / 2, (size - h * k) / 2
    def f(x, y):
        u, v = (x - ox) / k, (y - oy) / k
        if 0 <= u < w and 0 <= v < h:
            return shape(u, v, w, h)
        return None
    return render(size, size, f)


# ---- HUD --------------------------------------------------------------------------------------------

def panel(x, y):  # 64×64, sliced with a 20 px border
    return shaded(rounded_box(x, y, 1, 1, 63, 63, 18), (250, 250, 252, 255), 3)


def button(x, y):
    return shaded(rounded_box(x, y, 1, 1, 63, 63, 16), (255, 255, 255, 255), 4)


def round_button(x, y):  # plain (not sliced), so it can turn
    return shaded(math.hypot(x - 64, y - 64) - 62, (255, 255, 255, 255), 6)


def tab_highlight(x, y):
    d = rounded_box(x, y, 1, 1, 63, 63, 16)
    return (255, 196, 40, 255) if -6 < d <= 0 else None


def circle_icon(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def pause_icon(x, y):
    return OUTLINE if (30 <= x <= 50 or 78 <= x <= 98) and 24 <= y <= 104 else None


def slow_icon(x, y):  # a snail-paced double chevron turned into a clock face
    d = math.hypot(x - 64, y - 64)
    if 40 <= d <= 50:
        return OUTLINE
    if abs(x - 64) <= 5 and 30 <= y <= 66:
        return OUTLINE
    if abs(y - 64) <= 5 and 62 <= x <= 88:
        return OUTLINE
    return None


def trash_icon(x, y):
    if 30 <= x <= 98 and 28 <= y <= 38:
        return OUTLINE
    if 52 <= x <= 76 and 18 <= y <= 30:
        return OUTLINE
    if rounded_box(x, y, 38, 42, 90, 108, 6) <= 0:
        if any(abs(x - cx) < 3.5 for cx in (52, 64, 76)) and 52 <= y <= 98:
            return (250, 250, 252, 255)
        return OUTLINE
    return None


def coin_icon(x, y):
    d = math.hypot(x - 64, y - 64)
    if d > 50:
        return None
    if d > 44:
        return OUTLINE
    if abs(x - 64) < 6 and 40 < y < 88:
        return (214, 150, 20, 255)
    return (255, 204, 52, 255)


def arrow_icon(x, y):  # a left-pointing chevron
    t = abs(y - 64)
    return OUTLINE if 0 <= (x - 44) - t <= 18 and t <= 34 else None


def reverse_icon(x, y):  # two arrows facing away from each other
    t = abs(y - 64)
    left = 0 <= (x - 18) - t <= 14 and t <= 26
    right = 0 <= (110 - x) - t <= 14 and t <= 26
    bar = 30 <= x <= 98 and t <= 5
    return OUTLINE if left or right or bar else None


def lock_icon(x, y):
    body = rounded_box(x, y, 30, 56, 98, 108, 8)
    if body <= 0:
        if body > -6:
            return OUTLINE
        if math.hypot(x - 64, y - 76) < 7 or (abs(x - 64) < 3.5 and 76 <= y <= 94):
            return OUTLINE
        return (255, 204, 52, 255)
    d = math.hypot(x - 64, y - 56)
    if y <= 58 and 20 <= d <= 30:
        return OUTLINE
    return None


def hammer(x, y):
    """A hammer: a rounded head over a handle, outlined."""
    head = rounded_box(x, y, 26, 24, 102, 52, 8)
    handle = rounded_box(x, y, 55, 48, 73, 108, 6)
    return min(head, handle)


def build_mode_icon(x, y):  # off: the hammer drawn in ink
    return OUTLINE if hammer(x, y) <= 0 else None


def build_mode_on_icon(x, y):  # on: the hammer on the yellow of an active state
    if hammer(x, y) <= 0:
        return OUTLINE
    d = math.hypot(x - 64, y - 64)
    return (255, 235, 4, 255) if d <= 62 else None


def snap_point(x, y):  # the connection-point marker: a white ring with a dark rim and a green dot
    d = math.hypot(x - 16, y - 16)
    if d <= 5:
        return (60, 200, 90, 255)
    if d <= 11:
        return (255, 255, 255, 255)
    if d <= 15:
        return OUTLINE
    return None


def selected_frame(x, y):
    d = rounded_box(x, y, 1, 1, 127, 127, 22)
    return (255, 196, 40, 255) if -8 < d <= 0 else None


def sliced_meta(name, border):
    with open(os.path.join(ROOT, "HUD", name + ".sprite.json"), "w") as f:
        f.write('{"border": [%d, %d, %d, %d], "pixelsPerUnit": 100}\n' % (border, border, border, border))


def main():
    for name, (shape, w, h) in PROPS.items():
        write_png(os.path.join(ROOT, "Items", name + ".png"), w, h, render(w, h, lambda x, y: shape(x, y, w, h)))
        W, H, px = highlight_of(shape, w, h)
        write_png(os.path.join(ROOT, "Items", name + "Highlight.png"), W, H, px)
        icon_shape, iw, ih = ICONS.get(name, (shape, w, h))
        write_png(os.path.join(ROOT, "Icons", name + ".png"), 128, 128, icon_of(icon_shape, iw, ih))
    for name, (shape, w, h, ppu) in PARTS.items():
        write_png(os.path.join(ROOT, "Items", name + ".png"), w, h, render(w, h, lambda x, y: shape(x, y, w, h)))
        if ppu != 100:
            with open(os.path.join(ROOT, "Items", name + ".sprite.json"), "w") as f:
                f.write('{"pixelsPerUnit": %d}\n' % ppu)
    hud = {"Panel": (panel, 64), "Button": (button, 64), "Round": (round_button, 128), "TabHighlight": (tab_highlight, 64),
           "Pause": (pause_icon, 128), "SlowMotion": (slow_icon, 128), "Trash": (trash_icon, 128),
           "Coin": (coin_icon, 128), "Arrow": (arrow_icon, 128), "Reverse": (reverse_icon, 128),
           "Lock": (lock_icon, 128), "SelectedFrame": (selected_frame, 128),
           "BuildMode": (build_mode_icon, 128), "BuildModeOn": (build_mode_on_icon, 128)}
    for name, (shape, size) in hud.items():
        write_png(os.path.join(ROOT, "HUD", name + ".png"), size, size, render(size, size, shape))
    write_png(os.path.join(ROOT, "Items", "SnapPoint.png"), 32, 32, render(32, 32, snap_point))
    for name in ("Panel", "Button", "TabHighlight"):
        sliced_meta(name, 20)
    sliced_meta("SelectedFrame", 30)


if __name__ == "__main__":
    main()
