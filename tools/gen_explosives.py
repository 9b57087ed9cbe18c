#!/usr/bin/env python3
"""Generates the explosives of the catalogue: their pixel-art sprites (item, selection highlight,
catalogue icon) under assets/Resources/Sprites/Explosives/ and their templates under
assets/Resources/Items/Explosives/ (dynamite, grenade, explosive barrel, acid barrel, mine, each with its catalogue
preview). Fuse and blast clips are the ones tools/gen_sounds.py writes. Deterministic."""
import os

from gen_catalogue_sprites import highlight_of, icon_of
from gen_firearms import (BULLET_LAYER, PALETTE, WEAPON_LAYER, art_size, burst, comp, node, particles, pixels_of,
                          preview_template, r, snake, stream, write_json)
from png_file import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "assets", "Resources")
SPRITES = os.path.join(RES, "Sprites", "Explosives")
ITEMS = os.path.join(RES, "Items", "Explosives")
CELL = 4
PPU = 100

COLOURS = dict(PALETTE, **{
    "R": (176, 40, 36, 255),    # barrel red
    "K": (128, 24, 24, 255),    # barrel shade
    "G": (84, 104, 52, 255),    # grenade green
    "H": (120, 140, 72, 255),   # grenade highlight
    "t": (226, 202, 150, 255),  # fuse cord
    "s": (250, 240, 200, 255),  # spark
})

ART = {
    "Dynamite": [
        "..........s.",
        ".........st.",
        "........t...",
        ".#######t#..",
        ".#rrrrrrrr#.",
        ".#rllllllr#.",
        ".#rrrrrrrr#.",
        ".#rrrrrrrr#.",
        ".#yyyyyyyy#.",
        ".#rrrrrrrr#.",
        ".#rrrrrrrr#.",
        ".#rrrrrrrr#.",
        ".#yyyyyyyy#.",
        ".#rrrrrrrr#.",
        ".#rrrrrrrr#.",
        ".##########.",
    ],
    "Grenade": [
        "....####....",
        "...#dddd##..",
        "...#mmmm#m#.",
        "..########m#",
        ".#GGGGGGGG#.",
        "#GHHGGGGGGG#",
        "#GHGGGGGGGG#",
        "#GGGGGGGGGG#",
        "#GGGGGGGGGG#",
        "#GGGGGGGGGG#",
        ".#GGGGGGGG#.",
        "..########..",
    ],
    "ExplosiveBarrel": [
        ".################.",
        "#dddddddddddddddd#",
        "#RRRRRRRRRRRRRRRK#",
        "#RllRRRRRRRRRRRRK#",
        "#RlRRRRRyyRRRRRRK#",
        "#RlRRRRyyyyRRRRRK#",
        "#RlRRRyy##yyRRRRK#",
        "#RlRRyyy##yyyRRRK#",
        "#RlRyyyyyyyyyyRRK#",
        "#dddddddddddddddd#",
        "#RlRRRRRRRRRRRRRK#",
        "#RlRRRRRRRRRRRRRK#",
        "#RlRRRRRRRRRRRRRK#",
        "#RRRRRRRRRRRRRRRK#",
        "#dddddddddddddddd#",
        ".################.",
    ],
    "AcidBarrel": [
        ".################.",
        "#dddddddddddddddd#",
        "#GGGGGGGGGGGGGGGd#",
        "#GllGGGGGGGGGGGGd#",
        "#GlGGGGGbbGGGGGGd#",
        "#GlGGGGbbbbGGGGGd#",
        "#GlGGGbb##bbGGGGd#",
        "#GlGGbbb##bbbGGGd#",
        "#GlGbbbbbbbbbbGGd#",
        "#dddddddddddddddd#",
        "#GlGGGGGGGGGGGGGd#",
        "#GlGGGGGGGGGGGGGd#",
        "#GlGGGGGGGGGGGGGd#",
        "#GGGGGGGGGGGGGGGd#",
        "#dddddddddddddddd#",
        ".################.",
    ],
    "Mine": [
        "......####......",
        ".....#rrrr#.....",
        "..############..",
        ".#llllllllllll#.",
        "#mmmmmmmmmmmmmm#",
        "#dddddddddddddd#",
        "################",
    ],
}
BARRELS = ("ExplosiveBarrel", "AcidBarrel")
PIECES = {f"{barrel}Piece{part}": rows for barrel in BARRELS
          for part, rows in (("Top", ART[barrel][:8]), ("Bottom", ART[barrel][8:]))}

# name: class, mass, Radius, Force, Delay, _damage, holdable. The grenade's and the barrel's force is
# the speed they give a body outright; the plain explosive's is a force over one physics step.
EXPLOSIVES = {
    "Dynamite": ("Explosive", 0.4, 8, 900, 3, 0, True),
    "Grenade": ("Grenade", 0.5, 7, 20, 3, 40, True),
    "ExplosiveBarrel": ("ExplosiveBarrel", 3.0, 10, 25, 3, 35, False),
    "AcidBarrel": ("AcidBarrel", 3.0, 8, 700, 3, 0, False),
    "Mine": ("Explosive", 1.0, 6, 900, 3, 0, False),
}
FUSE_CLIP, BLAST_CLIP = "Sounds/Ignite", "Sounds/Explosion"
HAND_ANCHOR, HELD_ROTATION = [0.16, 0, 0], [0, 0, 90]


def write_sprites():
    for name, art in list(ART.items()) + list(PIECES.items()):
        w, h = art_size(art, CELL)
        shape = art_shape_coloured(art)
        write_png(os.path.join(SPRITES, name + ".png"), w, h, pixels_of(shape, w, h))
        if name in ART:
            W, H, px = highlight_of(shape, w, h, pad=6)
            write_png(os.path.join(SPRITES, name + "Highlight.png"), W, H, px)
            write_png(os.path.join(SPRITES, name + "Icon.png"), 128, 128, icon_of(shape, w, h))


def art_shape_coloured(art):
    def shape(x, y, w, h):
        row, col = int(y // CELL), int(x // CELL)
        if 0 <= row < len(art) and 0 <= col < len(art[row]):
            return COLOURS.get(art[row][col])
        return None
    return shape


class Ids:
    def __init__(self):
        self.n = 1000

    def __call__(self):
        self.n += 1
        return self.n


def blast_effect(ids):
    fire = burst(0.6, 9, 0.9, [1, 0.55, 0.15, 1], 40, angle=180)
    fire["main"]["playOnAwake"] = True
    smoke = burst(1.4, 3, 1.4, [0.25, 0.23, 0.22, 0.9], 25, angle=180)
    smoke["main"]["playOnAwake"] = True
    return node(ids, "BlastEffect", components=[comp(ids, "ParticleSystem", fire, 301),
                                                comp(ids, "ParticleSystemRenderer",
                                                     {"sortingOrder": 20, "sprite": "Sprites/Marks/Particle"})],
                children=[particles(ids, "Smoke", (0, 0), smoke, order=19)], active=False, node_id=300)


def marks(ids):
    # The mark is scaled to the blast radius: its sprite is drawn at three tenths of its size.
    look = node(ids, "Look", components=[comp(ids, "SpriteRenderer", {"sprite": "Sprites/Marks/Scorch",
                                                                      "sortingOrder": 3})], scale=(0.3, 0.3))
    mark = node(ids, "BlastMark", children=[look], active=False, node_id=320)
    return node(ids, "BlastMarks", components=[comp(ids, "GrenadeHitControl", {"raycastCount": 32, "mark": r(320)},
                                                    311)], children=[mark], node_id=310)


def leak_stream(ids):
    """One leak: a stream of acid along +x that falls under gravity and dissolves what it strikes. The
    flow starts just outside the hole, so its drops never strike the barrel they leave."""
    fields = stream(1.0, 3.5, 0.16, [0.45, 0.95, 0.3, 1], 45, angle=6, collide=0xFFFFFFFF & ~(1 << BULLET_LAYER))
    fields["main"]["gravityModifier"] = 1.0
    fields["main"]["playOnAwake"] = True
    # No stains: a steady stream would lay one every frame.
    acid = comp(ids, "HitControllAcid", {})
    flow = particles(ids, "Flow", (0.08, 0), fields, order=16, extra=[acid])
    return node(ids, "LeakStream", children=[flow], active=False, node_id=340)


def pieces(ids, barrel, w, h):
    children = []
    for i, name in enumerate(n for n in PIECES if n.startswith(barrel + "Piece")):
        pw, ph = art_size(PIECES[name], CELL)
        y = h / PPU / 2 - ph / PPU / 2 if i == 0 else -h / PPU / 2 + ph / PPU / 2
        children.append(node(ids, name, (0, round(y, 3)), [
            comp(ids, "Rigidbody2D", {"mass": 0.8}),
            comp(ids, "BoxCollider2D", {"size": [round(pw / PPU, 3), round(ph / PPU, 3)]}),
            comp(ids, "SpriteRenderer", {"sprite": f"Sprites/Explosives/{name}", "sortingOrder": 10}),
            comp(ids, "DestroyEntity", {})]))
    return node(ids, "BrokenParts", components=[comp(ids, "ExplodedBarellPart", {})], children=children,
                active=False, node_id=330)


def explosive_template(name):
    kind, mass, radius, force, delay, damage, holdable = EXPLOSIVES[name]
    ids = Ids()
    w, h = art_size(ART[name], CELL)
    SPRITE, H, L, AUDIO = 10, 20, 30, 40
    children = [
        node(ids, "Sprite", components=[comp(ids, "SpriteRenderer", {"sprite": f"Sprites/Explosives/{name}",
                                                                     "sortingOrder": 10,
                                                                     "sharedMaterial": "Materials/Entity"}, 11)],
             node_id=SPRITE),
        node(ids, "Highlight", components=[
            comp(ids, "SpriteRenderer", {"sprite": f"Sprites/Explosives/{name}Highlight", "sortingOrder": 9}),
            comp(ids, "SortingLayerChild", {"Behaviour": 0, "Offset": 1})], active=False, node_id=H),
        node(ids, "LockIcon", (0, h / PPU / 2 + 0.3), [comp(ids, "SpriteRenderer", {"sprite": "Sprites/HUD/Lock",
                                                                                   "sortingOrder": 30})],
             scale=(0.3, 0.3), active=False, node_id=L),
        node(ids, "AudioSource", components=[comp(ids, "AudioSource", {"playOnAwake": False, "spatialBlend": 1,
                                                                       "minDistance": 6}, AUDIO + 1)],
             node_id=AUDIO),
    ]
    fields = {"Radius": radius, "Force": force, "Delay": delay, "activeClip": FUSE_CLIP, "explodeClip": BLAST_CLIP,
              "weaponSprite": f"Sprites/Explosives/{name}", "materialObject": r(11)}
    if kind in ("Grenade", "ExplosiveBarrel"):
        children += [blast_effect(ids), marks(ids)]
        fields.update({"_damage": damage, "particleEffect": r(300), "blackEffect": r(311), "sprite": r(SPRITE)})
    if kind in BARRELS:
        children.append(pieces(ids, name, w, h))
        fields["brokenParts"] = r(330)
    if kind == "AcidBarrel":
        children += [blast_effect(ids), leak_stream(ids)]
        fields.update({"particleEffect": r(300), "liquidEffect": r(340)})
    if name == "Mine":
        children.append(node(ids, "Trigger", (0, h / PPU / 2 + 0.15), [
            comp(ids, "BoxCollider2D", {"size": [round(w / PPU, 3), 0.3], "isTrigger": True}),
            comp(ids, "MineTrigger", {"_explosive": r(5)})]))
    components = [
        comp(ids, "Rigidbody2D", {"mass": mass, "angularDrag": 0.05, "collisionDetectionMode": 1}, 2),
        comp(ids, "BoxCollider2D", {"size": [round(w / PPU, 3), round(h / PPU, 3)], "density": 1}, 3),
        comp(ids, kind, fields, 5),
        comp(ids, "SelectableItem", {"selectedImage": r(H), "lockedImage": r(L),
                                     "bindings": [{"event": "OnPressActive", "action": "Fire"}]}, 6),
        comp(ids, "SelectableItemPress", {"previewSprite": f"Sprites/Explosives/{name}Icon"}, 7),
        comp(ids, "PhysicalItem", {}, 8),
        comp(ids, "Surface", {"Tag": "Metal"}, 9),
    ]
    if holdable:
        components.append(comp(ids, "GunsPikable", {"Rotation": HELD_ROTATION,
                                                    "RightHandHoldConnectedAnchor": [0, round(-h / PPU / 2 + 0.05, 3), 0],
                                                    "RightHandAnchor": HAND_ANCHOR}, 12))
    return node(ids, name, components=components, children=children, tag="Explosive",
                layer=WEAPON_LAYER if holdable else None, node_id=1)


def main():
    os.makedirs(SPRITES, exist_ok=True)
    os.makedirs(os.path.join(ITEMS, "Previews"), exist_ok=True)
    write_sprites()
    for name in EXPLOSIVES:
        write_json(os.path.join(ITEMS, name + ".json"), explosive_template(name))
        write_json(os.path.join(ITEMS, "Previews", name + ".json"), preview_template(name, "Explosives"))


if __name__ == "__main__":
    main()
