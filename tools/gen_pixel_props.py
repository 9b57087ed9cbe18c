#!/usr/bin/env python3
"""Generates the props that bullets hole pixel by pixel: their sprites (item, selection highlight,
catalogue icon) under assets/Resources/Sprites/Props/ and their templates (item and catalogue preview)
under assets/Resources/Items/Props/. Pure standard library, deterministic."""
import math
import os

from gen_catalogue_sprites import highlight_of, icon_of
from gen_firearms import Ids, comp, node, pixels_of, preview_template, r, write_json
from png_file import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "assets", "Resources")
SPRITES = os.path.join(RES, "Sprites", "Props")
ITEMS = os.path.join(RES, "Items", "Props")
PPU = 100

OUTLINE = (40, 36, 48, 255)
PAPER = (244, 240, 226, 255)
RED = (206, 48, 44, 255)
BLACK = (36, 34, 40, 255)


def paper_target(x, y, w, h):
    """A sheet of paper with a ring target, outlined."""
    if x < 2 or y < 2 or x > w - 2 or y > h - 2:
        return OUTLINE
    d = math.hypot(x - w / 2, y - h * 0.55) / (w * 0.42)
    if d < 1:
        band = int(d * 5)
        if abs(d * 5 - round(d * 5)) < 0.06:
            return BLACK
        return RED if band % 2 == 0 else PAPER
    return PAPER


def sand_wall(x, y, w, h):
    """A wall of packed sand: speckled, with darker courses."""
    n = (int(x) * 73856093 ^ int(y) * 19349663) & 0xFF
    course = int(y) // 20 % 2
    base = (214, 182, 120) if course == 0 else (204, 170, 108)
    k = 0.88 + 0.24 * n / 255
    return tuple(min(255, int(c * k)) for c in base) + (255,)


def tin_sign(x, y, w, h):
    """A painted tin sign: a rim, a yellow field and a black stripe, a rivet in each corner."""
    if x < 4 or y < 4 or x > w - 4 or y > h - 4:
        return (150, 156, 168, 255)
    for cx, cy in ((10, 10), (w - 10, 10), (10, h - 10), (w - 10, h - 10)):
        if math.hypot(x - cx, y - cy) < 3:
            return (92, 96, 108, 255)
    if abs((x - y * w / h)) < 12:
        return (36, 34, 40, 255)
    return (246, 200, 40, 255)


def dirt_mound(x, y, w, h):
    """A clod of earth with a rolling grassy top (empty sky above it) and stones in the soil."""
    up = h - y  # rows are written top first
    top = h * 0.78 + h * 0.12 * math.sin(x / w * math.pi * 2.3 + 0.6)
    if up > top:
        return None
    if up > top - 3 or x < 2 or x > w - 3 or up < 2:
        return OUTLINE
    if up > top - 12:
        return (92, 156, 60, 255)
    for cx, cy, rad in ((0.25, 0.3, 7), (0.62, 0.5, 9), (0.8, 0.2, 6), (0.42, 0.62, 5)):
        if math.hypot(x - cx * w, up - cy * h) < rad:
            return (128, 118, 110, 255)
    n = (int(x) * 73856093 ^ int(y) * 19349663) & 0xFF
    k = 0.9 + 0.2 * n / 255
    return tuple(min(255, int(c * k)) for c in (126, 88, 56)) + (255,)


PROPS = {
    # name: (shape, width, height px, mass, surface, component and its fields)
    "PaperTarget": (paper_target, 120, 160, 0.3, "Wood", "SpriteDamage", {"spriteRenderer": r(4)}),
    # Shows its sand through a mask of its own pixels that whatever enters it holes.
    "SandWall": (sand_wall, 160, 200, 0, "Ground", "TestDestruction", {"spriteMask": r(8)}),
    # Bullets cut its tin; the mask follows what is left.
    "TinSign": (tin_sign, 140, 100, 1.5, "Metal", "SurfaceDamageManager", {"spriteMask": r(8)}),
    # A standing clod of earth that bullets hole; its outline follows the holes.
    "DirtMound": (dirt_mound, 180, 130, 0, "Ground", "GroundScript", {"sr": r(4)}),
}


def write_sprites():
    for name, (shape, w, h, *_rest) in PROPS.items():
        write_png(os.path.join(SPRITES, name + ".png"), w, h, pixels_of(shape, w, h))
        W, H, px = highlight_of(shape, w, h, pad=6)
        write_png(os.path.join(SPRITES, name + "Highlight.png"), W, H, px)
        write_png(os.path.join(SPRITES, name + "Icon.png"), 128, 128, icon_of(shape, w, h))


def prop_template(name):
    _, w, h, mass, surface, kind, fields = PROPS[name]
    ids = Ids()
    H, L = 10, 20
    children = [
        node(ids, "Highlight", components=[
            comp(ids, "SpriteRenderer", {"sprite": f"Sprites/Props/{name}Highlight", "sortingOrder": 9}),
            comp(ids, "SortingLayerChild", {"Behaviour": 0, "Offset": 1})], active=False, node_id=H),
        node(ids, "LockIcon", (0, h / PPU / 2 + 0.3), [comp(ids, "SpriteRenderer", {"sprite": "Sprites/HUD/Lock",
                                                                                  "sortingOrder": 30})],
             scale=(0.35, 0.35), active=False, node_id=L),
    ]
    sprite = f"Sprites/Props/{name}"
    extra = []
    if kind in ("TestDestruction", "SurfaceDamageManager"):  # drawn inside a mask of its own pixels
        picture = comp(ids, "SpriteMask", {"sprite": sprite, "useSpriteAlpha": True}, 8)
        children.append(node(ids, "Picture", components=[comp(ids, "SpriteRenderer", {
            "sprite": sprite, "sortingOrder": 10, "maskInteraction": 1}, 4)]))
    if kind == "TestDestruction":  # a standing trigger
        body = comp(ids, "Rigidbody2D", {"bodyType": 1}, 2)
        shape = comp(ids, "BoxCollider2D", {"size": [w / PPU, h / PPU], "isTrigger": True}, 3)
    elif kind == "SurfaceDamageManager":
        body = comp(ids, "Rigidbody2D", {"mass": mass, "angularDrag": 0.05}, 2)
        shape = comp(ids, "BoxCollider2D", {"size": [w / PPU, h / PPU], "density": 1}, 3)
        extra = [comp(ids, "DestructibleSprite", {"sprite": sprite, "cutTag": "Bullet", "cutRadius": 0.12})]
    elif kind == "GroundScript":  # standing ground; the script adds the outline collider itself
        picture = comp(ids, "SpriteRenderer", {"sprite": sprite, "sortingOrder": 10}, 4)
        body = comp(ids, "Rigidbody2D", {"bodyType": 1}, 2)
        shape = comp(ids, "PolygonCollider2D", {"paths": []}, 3)
        extra = [comp(ids, "PlayerIgnoreCollision", {})]
    else:  # its outline follows the holes, so bullets pass through them
        picture = comp(ids, "SpriteRenderer", {"sprite": sprite, "sortingOrder": 10}, 4)
        body = comp(ids, "Rigidbody2D", {"mass": mass, "angularDrag": 0.05}, 2)
        hw, hh = w / PPU / 2, h / PPU / 2
        shape = comp(ids, "PolygonCollider2D", {"paths": [[[-hw, -hh], [hw, -hh], [hw, hh], [-hw, hh]]],
                                                "density": 1}, 3)
        extra = [comp(ids, "PixelCollider2D", {"alphaCutoff": 0.5})]
    components = [
        body,
        shape,
        picture,
        comp(ids, kind, fields, 5),
        *extra,
        comp(ids, "SelectableItem", {"selectedImage": r(H), "lockedImage": r(L)}, 6),
        comp(ids, "SelectableItemPress", {"previewSprite": f"Sprites/Props/{name}Icon"}, 7),
        comp(ids, "Surface", {"Tag": surface}),
        comp(ids, "VelocityPlayAudio", {"audioEffectVelocity": f"Surfaces/Audio/{surface}"}),
    ]
    return node(ids, name, components=components, children=children, node_id=1)


def main():
    os.makedirs(SPRITES, exist_ok=True)
    os.makedirs(os.path.join(ITEMS, "Previews"), exist_ok=True)
    write_sprites()
    for name in PROPS:
        write_json(os.path.join(ITEMS, name + ".json"), prop_template(name))
        write_json(os.path.join(ITEMS, "Previews", name + ".json"), preview_template(name, "Props"))


if __name__ == "__main__":
    main()
