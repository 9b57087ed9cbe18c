#!/usr/bin/env python3
"""Generates the sandbox maps: flat-style art for each world (sky, far hills, decorations, ground), the
main menu's world cards (a preview of each map composed from the same art) and size buttons, and the
map template assets/Resources/Maps/MapContainer.json (maps, boundary walls and their positions for each
map size). Pure standard library, deterministic. Usage: tools/gen_map_art.py"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_catalogue_sprites as shapes  # noqa: E402  (shape helpers; its write_png comes from png_file)
import gen_diggable_ground  # noqa: E402

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources")
SPRITES = os.path.join(RES, "Sprites")
OUTLINE = shapes.OUTLINE
PPU = 32            # map art pixels per world unit
GROUND_TOP = -2.0   # world y of the walkable surface
TAU = 2 * math.pi

# Boundary walls: local positions for the map sizes small, medium, large.
WALLS = {
    "LeftWall": [(-20, 10), (-35, 15), (-55, 20)],
    "RightWall": [(20, 10), (35, 15), (55, 20)],
    "Ceiling": [(0, 25), (0, 35), (0, 50)],
    "Floor": [(0, -6), (0, -6), (0, -6)],
}
WALL_SIZES = {"LeftWall": (2, 200), "RightWall": (2, 200), "Ceiling": (300, 2), "Floor": (300, 2)}
IGNORE_RAYCAST = 2  # layer: presses on the map pan the camera instead of grabbing it

MAPS = [
    {
        "name": "Forest", "key": "world_forest",
        "sky": ((120, 190, 240), (214, 238, 250)),
        "hills": ((150, 196, 150), (104, 164, 112)),
        "grass": (112, 190, 72), "dirt": (150, 104, 66), "pebble": (120, 82, 52),
        "sun": (255, 214, 92), "decor": "tree", "decor_x": [-30, -17, -9, 12, 21, 33, 47],
        "clouds": [(-9, 9), (6, 11), (30, 10)],
    },
    {
        "name": "Desert", "key": "world_desert",
        "sky": ((244, 168, 96), (252, 224, 160)),
        "hills": ((232, 178, 120), (206, 146, 92)),
        "grass": (240, 206, 132), "dirt": (214, 164, 98), "pebble": (186, 136, 78),
        "sun": (255, 240, 180), "decor": "cactus", "decor_x": [-27, -12, 7, 18, 38],
        "clouds": [(-4, 10), (24, 12)],
    },
    {
        "name": "Winter", "key": "world_winter",
        "sky": ((150, 184, 222), (228, 238, 248)),
        "hills": ((206, 220, 238), (170, 190, 218)),
        "grass": (246, 250, 255), "dirt": (120, 132, 156), "pebble": (96, 106, 130),
        "sun": (250, 250, 236), "decor": "pine", "decor_x": [-31, -21, -8, 10, 16, 29, 44],
        "clouds": [(-12, 9), (4, 11.5)],
    },
]


def rgba(c, a=255):
    return (c[0], c[1], c[2], a)


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t + 0.5) for i in range(3))


def save(rel, w, h, pixels, meta=None):
    path = os.path.join(SPRITES, rel + ".png")
    shapes.write_png(path, w, h, pixels)
    if meta:
        with open(os.path.join(SPRITES, rel + ".sprite.json"), "w") as f:
            json.dump(meta, f)
    return {"w": w, "h": h, "px": pixels}


# ---- map layers ------------------------------------------------------------------------------------------

def sky(m):
    top, bottom = m["sky"]
    px = []
    for y in range(256):
        c = rgba(mix(top, bottom, y / 255))
        px.extend([c] * 4)
    return 4, 256, px


def heightfield(w, h, heights, fill, outline=OUTLINE, width=4):
    """Columns filled below heights[x] (pixels from the top), with an outline along the top edge."""
    px = [(0, 0, 0, 0)] * (w * h)
    for x in range(w):
        top = heights[x]
        slope = abs(heights[(x + 1) % w] - heights[x - 1]) / 2
        edge = width * math.sqrt(1 + slope * slope)
        for y in range(max(0, int(top) - 1), h):
            d = y + 0.5 - top
            if d < -0.5:
                continue
            cov = min(1.0, d + 0.5)
            c = outline if d < edge else fill
            px[y * w + x] = rgba(c, int(255 * cov))
    return px


def over(dst, src):
    """src over dst, both lists of RGBA tuples of the same size."""
    out = []
    for d, s in zip(dst, src):
        a = s[3] / 255
        if a <= 0:
            out.append(d)
        elif a >= 1 or d[3] == 0:
            out.append(s if a >= 1 else (s[0], s[1], s[2], s[3]))
        else:
            da = d[3] / 255
            oa = a + da * (1 - a)
            out.append(tuple(int((s[i] * a + d[i] * da * (1 - a)) / oa + 0.5) for i in range(3)) + (int(oa * 255),))
    return out


def hills(m, seed):
    w, h = 1024, 256
    back, front = m["hills"]

    def wave(x, amps):
        return sum(a * math.sin(TAU * k * x / w + p) for k, a, p in amps)
    if m["decor"] == "cactus":  # flat-topped mesas
        far = [150 - min(60, max(0, 90 * math.sin(TAU * 2 * x / w + 1.0))) + wave(x, [(5, 6, 0.3)]) for x in range(w)]
        near = [200 + wave(x, [(3, 22, 0.5 + seed), (7, 8, 2.0)]) for x in range(w)]
    elif m["decor"] == "pine":  # peaks
        far = [70 + 70 * abs(math.sin(TAU * 1.5 * x / w * 2 + 0.4)) + wave(x, [(5, 8, 1.1)]) for x in range(w)]
        near = [170 + wave(x, [(2, 26, 0.9 + seed), (5, 10, 0.2)]) for x in range(w)]
    else:  # rolling hills
        far = [120 + wave(x, [(2, 36, 0.2 + seed), (5, 14, 1.3)]) for x in range(w)]
        near = [180 + wave(x, [(3, 26, 2.1), (7, 8, 0.7)]) for x in range(w)]
    px = heightfield(w, h, far, back)
    px = over(px, heightfield(w, h, near, front))
    return w, h, px


def ground(m):
    w, h = 512, 192
    grass, dirt, pebble = m["grass"], m["dirt"], m["pebble"]
    edge = [26 + 4 * math.sin(TAU * 4 * x / w) + 2 * math.sin(TAU * 9 * x / w + 1) for x in range(w)]
    stones = [((37 * i * 7) % w, 60 + (53 * i) % 120, 6 + (i * 5) % 7) for i in range(14)]
    px = []
    for y in range(h):
        for x in range(w):
            if y < 5:
                c = OUTLINE
            elif y < edge[x]:
                c = grass
            elif y < edge[x] + 4:
                c = OUTLINE
            else:
                c = dirt
                for sx, sy, r in stones:
                    dx = min(abs(x - sx), w - abs(x - sx))  # wraps so tiles join
                    d = math.hypot(dx, y - sy) - r
                    if d < 0:
                        c = OUTLINE if d > -2.5 else pebble
                        break
            px.append(rgba(c))
    return w, h, px


def sun(m):
    c = m["sun"]

    def shade(x, y):
        d = math.hypot(x - 128, y - 128) - 110
        return shapes.shaded(d, rgba(c), 6)
    return 256, 256, shapes.render(256, 256, shade)


def cloud(_m):
    blobs = [(100, 120, 56), (170, 96, 70), (250, 118, 58), (300, 138, 40), (60, 146, 34)]

    def shade(x, y):
        d = min(math.hypot(x - bx, y - by) - r for bx, by, r in blobs)
        d = max(d, y - 170)
        return shapes.shaded(d, (255, 255, 255, 255), 5)
    return 384, 192, shapes.render(384, 192, shade)


def tree(x, y, m):
    trunk = shapes.rounded_box(x, y, 110, 220, 146, 378, 8)
    canopy = min(math.hypot(x - cx, y - cy) - r for cx, cy, r in [(128, 110, 86), (72, 170, 62), (184, 170, 62)])
    if canopy < 0:
        return OUTLINE if canopy > -6 else rgba((78, 156, 70) if y > 150 else (96, 176, 80))
    return shapes.shaded(trunk, (132, 90, 56, 255), 6)


def cactus(x, y, m):
    parts = [shapes.rounded_box(x, y, 76, 40, 116, 318, 20), shapes.rounded_box(x, y, 20, 120, 56, 220, 18),
             shapes.rounded_box(x, y, 136, 80, 172, 190, 18), shapes.rounded_box(x, y, 30, 190, 96, 222, 14),
             shapes.rounded_box(x, y, 96, 160, 162, 192, 14)]
    return shapes.shaded(min(parts), (96, 164, 88, 255), 6)


def pine(x, y, m):
    trunk = shapes.rounded_box(x, y, 112, 300, 144, 380, 6)
    best = None
    for i, (top, bottom, half) in enumerate([(20, 150, 70), (90, 230, 96), (160, 310, 122)]):
        if top <= y <= bottom:
            t = (y - top) / (bottom - top)
            d = abs(x - 128) - half * t
            d = max(d, y - bottom)
            if best is None or d < best[0]:
                best = (d, t)
    if best and best[0] < 0:
        d, t = best
        if d > -6 or best[1] > 0.97:
            return OUTLINE
        return rgba((248, 250, 255) if t < 0.3 else (58, 120, 96))
    return shapes.shaded(trunk, (120, 84, 60, 255), 6)


DECOR = {"tree": (256, 384, tree), "cactus": (192, 320, cactus), "pine": (256, 384, pine)}


# ---- preview cards ---------------------------------------------------------------------------------------

def blit(canvas, cw, ch, view, img, rect):
    """Draws img over the world rectangle rect (x0, y0, x1, y1) of a canvas showing view (same form)."""
    vx0, vy0, vx1, vy1 = view
    x0, y0, x1, y1 = rect
    sx, sy = cw / (vx1 - vx0), ch / (vy1 - vy0)
    px0, px1 = max(0, int((x0 - vx0) * sx)), min(cw, int(math.ceil((x1 - vx0) * sx)))
    py0, py1 = max(0, int((vy1 - y1) * sy)), min(ch, int(math.ceil((vy1 - y0) * sy)))
    for py in range(py0, py1):
        wy = vy1 - (py + 0.5) / sy
        v = (y1 - wy) / (y1 - y0)
        iy = min(img["h"] - 1, max(0, int(v * img["h"])))
        for px in range(px0, px1):
            wx = vx0 + (px + 0.5) / sx
            u = (wx - x0) / (x1 - x0)
            ix = min(img["w"] - 1, max(0, int(u * img["w"])))
            s = img["px"][iy * img["w"] + ix]
            if s[3]:
                i = py * cw + px
                canvas[i] = over([canvas[i]], [s])[0]


def card(m, layers, objects):
    cw, ch = 480, 270
    view = (-16, -5, 16, 13)
    canvas = [(0, 0, 0, 255)] * (cw * ch)
    for name, rect in objects:
        blit(canvas, cw, ch, view, layers[name], rect)
    # a dark outline around the card
    for y in range(ch):
        for x in range(cw):
            if x < 6 or y < 6 or x >= cw - 6 or y >= ch - 6:
                canvas[y * cw + x] = OUTLINE
    return cw, ch, canvas


# ---- map template ----------------------------------------------------------------------------------------

class Doc:
    def __init__(self):
        self.next = 1

    def id(self):
        self.next += 1
        return self.next - 1

    def obj(self, name, pos=(0, 0), scale=(1, 1), components=(), children=(), active=True, layer=0):
        o = {"name": name, "id": self.id(), "transform": {"position": [pos[0], pos[1], 0], "rotation": 0,
                                                          "scale": [scale[0], scale[1], 1]},
             "components": [dict(c, id=self.id()) for c in components], "children": list(children)}
        if not active:
            o["active"] = False
        if layer:
            o["layer"] = layer
        return o


def sprite_renderer(path, order):
    return {"type": "SpriteRenderer", "fields": {"sprite": path, "sortingOrder": order}}


def box(size, offset=(0, 0)):
    return {"type": "BoxCollider2D", "fields": {"size": list(size), "offset": list(offset)}}


def layout(m):
    """World rectangles (x0, y0, x1, y1) of each layer of the map, by layer name."""
    placed = [("Sky", (-100, -8, 100, 78))]
    placed += [("Sun", (10, 5, 16, 11))]
    placed += [("Cloud", (cx - 6, cy - 3, cx + 6, cy + 3)) for cx, cy in m["clouds"]]
    placed += [("Hills", (x, GROUND_TOP - 1, x + 32, GROUND_TOP + 7)) for x in range(-96, 96, 32)]
    dw, dh, _ = DECOR[m["decor"]]
    w, h = dw / 48, dh / 48
    placed += [("Decor", (x - w / 2, GROUND_TOP - 0.3, x + w / 2, GROUND_TOP - 0.3 + h)) for x in m["decor_x"]]
    placed += [("Ground", (x, GROUND_TOP - 6, x + 16, GROUND_TOP)) for x in range(-96, 96, 16)]
    return placed


ORDER = {"Sky": -100, "Sun": -96, "Cloud": -95, "Hills": -90, "Decor": -80, "Ground": -10}


def map_object(doc, m, layers):
    kids = []
    for i, (name, (x0, y0, x1, y1)) in enumerate(layout(m)):
        img = layers[name]
        sw, sh = img["w"] / img["ppu"], img["h"] / img["ppu"]
        kids.append(doc.obj(f"{name}{i}", ((x0 + x1) / 2, (y0 + y1) / 2), ((x1 - x0) / sw, (y1 - y0) / sh),
                            [sprite_renderer(img["path"], ORDER[name])]))
    ground = doc.obj("GroundCollider", (0, GROUND_TOP - 5), components=[box((200, 10))], layer=IGNORE_RAYCAST)
    kids.append(ground)
    return doc.obj(m["name"], children=kids, active=False)


def main():
    doc = Doc()
    root_id = doc.id()
    container_id = doc.id()
    walls = {}
    wall_objs = []
    for name, positions in WALLS.items():
        o = doc.obj(name, positions[1], components=[box(WALL_SIZES[name])], layer=IGNORE_RAYCAST)
        walls[name] = o["id"]
        wall_objs.append(o)
    maps_field = []
    map_objs = []
    for n, m in enumerate(MAPS):
        folder = "Maps/" + m["name"] + "/"
        layers = {}
        for lname, fn in [("Sky", sky), ("Hills", lambda mm: hills(mm, n)), ("Ground", ground), ("Sun", sun),
                          ("Cloud", cloud)]:
            w, h, px = fn(m)
            img = save(folder + lname, w, h, px, {"pixelsPerUnit": PPU})
            img.update(path="Sprites/" + folder + lname, ppu=PPU)
            layers[lname] = img
        dw, dh, shade = DECOR[m["decor"]]
        shapes.SS = 2
        img = save(folder + "Decor", dw, dh, shapes.render(dw, dh, lambda x, y: shade(x, y, m)), {"pixelsPerUnit": 48})
        shapes.SS = 4
        img.update(path="Sprites/" + folder + "Decor", ppu=48)
        layers["Decor"] = img
        cw, ch, px = card(m, layers, layout(m))
        save("Menu/World" + m["name"], cw, ch, px)
        obj = map_object(doc, m, layers)
        art = layers["Ground"]
        gen_diggable_ground.make_diggable(doc, m, obj, (art["w"], art["h"], art["px"]), save, GROUND_TOP)
        map_objs.append(obj)
        maps_field.append({"MapObject": {"ref": obj["id"]},
                           "walls": [{"Wall": {"ref": walls[w]}, "Positions": [[p[0], p[1], 0] for p in pos]}
                                     for w, pos in WALLS.items()]})
    root = {"name": "MapContainer", "id": root_id,
            "transform": {"position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1]},
            "components": [{"type": "MapContainer", "id": container_id, "fields": {
                "wallsBound": [{"ref": walls[w]} for w in WALLS], "maps": maps_field}}],
            "children": [doc.obj("Walls", children=wall_objs), doc.obj("Maps", children=map_objs)]}
    gen_diggable_ground.add_loader(doc, root)
    os.makedirs(os.path.join(RES, "Maps"), exist_ok=True)
    with open(os.path.join(RES, "Maps", "MapContainer.json"), "w") as f:
        json.dump(root, f, indent=1)

    # Size buttons of the main menu: white and chosen (yellow), sliced.
    for name, fill in [("SizeButton", (255, 255, 255, 255)), ("SizeButtonSelected", (255, 210, 31, 255))]:
        save("Menu/" + name, 96, 96,
             shapes.render(96, 96, lambda x, y, f=fill: shapes.shaded(shapes.rounded_box(x, y, 2, 2, 94, 94, 22), f, 6)),
             {"border": [32, 32, 32, 32], "pixelsPerUnit": 100})
    names = ", ".join(m["name"] for m in MAPS)
    print(f"maps: {names}")


if __name__ == "__main__":
    main()
