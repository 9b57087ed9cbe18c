#!/usr/bin/env python3
"""Generates the melee tab of the catalogue: knives, the four syringes and the chainsaw, their pixel-art
sprites (item, selection highlight, catalogue icon, syringe liquid) under assets/Resources/Sprites/Melee/
and their templates (item and catalogue preview) under assets/Resources/Items/Melee/.

Every blade points along +x with its tip at the right end of the art. Pure standard library,
deterministic."""
import os

from gen_catalogue_sprites import highlight_of, icon_of
from gen_firearms import (HAND_ANCHOR, HELD_ROTATION, WEAPON_LAYER, Ids, art_shape, art_size, comp, node,
                          pixels_of, preview_template, r, write_json)
from png_file import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "assets", "Resources")
SPRITES = os.path.join(RES, "Sprites", "Melee")
ITEMS = os.path.join(RES, "Items", "Melee")
CELL = 4   # pixels per art cell
PPU = 100  # pixels per world unit

PALETTE = {
    "#": (40, 36, 48, 255),     # outline
    "m": (170, 176, 188, 255),  # steel
    "l": (220, 226, 234, 255),  # steel edge
    "d": (96, 100, 112, 255),   # dark steel
    "w": (120, 76, 44, 255),    # wooden handle
    "g": (58, 54, 62, 255),     # rubber grip
    "o": (240, 130, 30, 255),   # chainsaw body
    "c": (205, 225, 235, 150),  # syringe glass
    "p": (235, 235, 240, 255),  # plunger
}

ART = {
    "CombatKnife": [
        "..........................",
        "............############..",
        "#########.#llllllllllll##.",
        "#ggggggg###mmmmmmmmmmmmmm#",
        "#ggggggg###dddddddddddd##.",
        "#########.############....",
    ],
    "Machete": [
        "........................................",
        "..............######################....",
        "#########....#llllllllllllllllllllll###.",
        "#wwwwwww######mmmmmmmmmmmmmmmmmmmmmmmmm#",
        "#wwwwwww######mmmmmmmmmmmmmmmmmmmmmmmm#.",
        "#########....#dddddddddddddddddddddd##..",
        "..............######################....",
    ],
    "Syringe": [
        "#.......................",
        "##.##############.......",
        "#p##cccccccccccc##......",
        "#pppcccccccccccc########",
        "#p##cccccccccccc##......",
        "##.##############.......",
        "#.......................",
    ],
    "Chainsaw": [
        "..........................................",
        "....######................................",
        "...#gggg#################################.",
        "#####gg##oooooo#lllllllllllllllllllllllll#",
        "#oooooooooooooo#mmmmmmmmmmmmmmmmmmmmmmmmmm#",
        "#oooooooooooooo#mmmmmmmmmmmmmmmmmmmmmmmmmm#",
        "#oooooooooooooo#llllllllllllllllllllllll#.",
        "################################.........",
    ],
}

# The liquid inside the syringe's glass: its cells in the art, left and right columns of "c".
LIQUID_COLUMNS = (4, 16)
LIQUID_ROWS = (2, 5)

KNIVES = {
    # name, mass, damage, attack rate, blade length, grip x from the art's left (units)
    "CombatKnife": (0.4, 30, 0.5, 0.55, 0.16),
    "Machete": (0.8, 45, 0.8, 1.0, 0.2),
}

SYRINGES = {
    # name: effect field, liquid colour
    "SyringeRegenerate": ("regeneratelEffect", (70, 220, 90, 230)),
    "SyringeDie": ("dieEffect", (60, 20, 80, 230)),
    "SyringeImmortal": ("immortalEffect", (250, 200, 40, 230)),
    "SyringeHealth": ("addHealthEffect", (225, 40, 50, 230)),
}

CHAINSAW_DAMAGE = 12


def sharp(length):
    """A blade that stabs along its +x, lodging up to half its length."""
    return {"Sharp": True, "Softness": 0, "SharpAxes": [
        {"Axis": [1, 0], "LowerLimit": round(-length / 2, 3), "UpperLimit": round(length / 2, 3),
         "LooseUpperLimit": True, "LooseLowerLimit": False}]}


def write_sprites():
    for name, art in ART.items():
        w, h = art_size(art, CELL)
        shape = art_shape(art, CELL, PALETTE)
        write_png(os.path.join(SPRITES, name + ".png"), w, h, pixels_of(shape, w, h))
        W, H, px = highlight_of(shape, w, h, pad=6)
        write_png(os.path.join(SPRITES, name + "Highlight.png"), W, H, px)
        write_png(os.path.join(SPRITES, name + "Icon.png"), 128, 128, icon_of(shape, w, h))
    # A syringe's liquid fills the glass; its pivot is at the needle end, so it shrinks toward the needle.
    lw = (LIQUID_COLUMNS[1] - LIQUID_COLUMNS[0]) * CELL
    lh = (LIQUID_ROWS[1] - LIQUID_ROWS[0]) * CELL
    for name, (_, colour) in SYRINGES.items():
        write_png(os.path.join(SPRITES, name + "Liquid.png"), lw, lh, [colour] * (lw * lh))
        with open(os.path.join(SPRITES, name + "Liquid.sprite.json"), "w") as f:
            f.write('{"pixelsPerUnit": 100, "pivot": [1, 0.5]}\n')
        # The preview: the syringe's icon with its liquid.
        art = ART["Syringe"]
        w, h = art_size(art, CELL)
        base = art_shape(art, CELL, PALETTE)

        def filled(x, y, w_, h_, base=base, colour=colour):
            col, row = int(x // CELL), int(y // CELL)
            if LIQUID_COLUMNS[0] <= col < LIQUID_COLUMNS[1] and LIQUID_ROWS[0] <= row < LIQUID_ROWS[1]:
                return colour
            return base(x, y, w_, h_)
        write_png(os.path.join(SPRITES, name + "Icon.png"), 128, 128, icon_of(filled, w, h))


def held_parts(ids, name, half_w, half_h, grip_x):
    """Selection highlight, lock icon, sound source and the hand's joint of a melee item."""
    H, L, AUDIO, JOINT = 10, 20, 60, 8
    grip = [round(grip_x - half_w, 3), 0, 0]
    children = [
        node(ids, "Highlight", components=[
            comp(ids, "SpriteRenderer", {"sprite": f"Sprites/Melee/{name}Highlight", "sortingOrder": 9}),
            comp(ids, "SortingLayerChild", {"Behaviour": 0, "Offset": 1})], active=False, node_id=H),
        node(ids, "LockIcon", (0, half_h + 0.3), [comp(ids, "SpriteRenderer", {"sprite": "Sprites/HUD/Lock",
                                                                              "sortingOrder": 30})],
             scale=(0.3, 0.3), active=False, node_id=L),
        node(ids, "AudioSource", components=[comp(ids, "AudioSource", {"playOnAwake": False, "spatialBlend": 1,
                                                                       "minDistance": 6}, AUDIO + 1)],
             node_id=AUDIO),
    ]
    components = [
        {**comp(ids, "FixedJoint2D", {"anchor": grip, "connectedAnchor": HAND_ANCHOR}, JOINT), "enabled": False},
        comp(ids, "PikableItem", {"FixedJoint": r(JOINT), "Rotation": HELD_ROTATION}),
        comp(ids, "SelectableItem", {"selectedImage": r(H), "lockedImage": r(L),
                                     "bindings": [{"event": "OnPressActive", "action": "ActiveKnife"}]}, 6),
        comp(ids, "SelectableItemPress", {"previewSprite": f"Sprites/Melee/{name}Icon"}, 7),
        comp(ids, "Surface", {"Tag": "Metal"}),
        comp(ids, "MaterialType", {"TypeOfMaterial": 1}),
        comp(ids, "VelocityPlayAudio", {"audioEffectVelocity": "Surfaces/Audio/Metal"}),
    ]
    return children, components, grip, AUDIO + 1


def body(ids, art_name, mass, w, h):
    return [
        comp(ids, "Rigidbody2D", {"mass": mass, "angularDrag": 0.05, "collisionDetectionMode": 1}, 2),
        comp(ids, "BoxCollider2D", {"size": [round(w / PPU, 3), round(h / PPU * 0.6, 3)], "density": 1}, 3),
        comp(ids, "SpriteRenderer", {"sprite": f"Sprites/Melee/{art_name}", "sortingOrder": 10,
                                     "sharedMaterial": "Materials/Entity"}, 4),
    ]


def knife_template(name):
    mass, damage, rate, length, grip_x = KNIVES[name]
    ids = Ids()
    w, h = art_size(ART[name], CELL)
    children, extra, grip, audio = held_parts(ids, name, w / PPU / 2, h / PPU / 2, grip_x)
    knife = {"damage": damage, "attackRate": rate, "bladeLength": length, "HoldingPositions": [grip],
             "audioSource": r(audio), "weaponSprite": f"Sprites/Melee/{name}"}
    components = body(ids, name, mass, w, h) + [
        comp(ids, "Knife", knife, 5), comp(ids, "PhysicalItem", sharp(w / PPU))] + extra
    return node(ids, name, components=components, children=children, tag="MeleeWeapon", layer=WEAPON_LAYER,
                node_id=1)


def syringe_template(name):
    effect, _ = SYRINGES[name]
    ids = Ids()
    w, h = art_size(ART["Syringe"], CELL)
    children, extra, grip, audio = held_parts(ids, "Syringe", w / PPU / 2, h / PPU / 2, 0.04)
    extra[3]["fields"]["previewSprite"] = f"Sprites/Melee/{name}Icon"
    LIQ = 30
    right = round(LIQUID_COLUMNS[1] * CELL / PPU - w / PPU / 2, 3)
    mid = round(h / PPU / 2 - (LIQUID_ROWS[0] + LIQUID_ROWS[1]) / 2 * CELL / PPU, 3)
    children.append(node(ids, "Liquid", (right, mid), [comp(ids, "SpriteRenderer", {
        "sprite": f"Sprites/Melee/{name}Liquid", "sortingOrder": 11})], node_id=LIQ))
    syringe = {effect: True, "damage": 20, "bladeLength": 0.3, "attackRate": 0.5, "HoldingPositions": [grip],
               "audioSource": r(audio), "weaponSprite": f"Sprites/Melee/{name}Icon", "liquid": r(LIQ),
               "liquidSound": "Sounds/SyringeLiquid", "syringeClip": "Sounds/SyringeEmpty",
               "previewSprite": f"Sprites/Melee/{name}Icon"}
    components = body(ids, "Syringe", 0.15, w, h) + [
        comp(ids, "Syringe", syringe, 5), comp(ids, "PhysicalItem", sharp(0.3))] + extra
    return node(ids, name, components=components, children=children, tag="Injection", layer=WEAPON_LAYER,
                node_id=1)


def chainsaw_template():
    name = "Chainsaw"
    ids = Ids()
    w, h = art_size(ART[name], CELL)
    children, extra, grip, _ = held_parts(ids, name, w / PPU / 2, h / PPU / 2, 0.2)
    bar_w = round((len(ART[name][4]) - 16) * CELL / PPU, 3)
    children.append(node(ids, "Blade", (round(w / PPU / 2 - bar_w / 2, 3), -0.02), [
        comp(ids, "BoxCollider2D", {"size": [bar_w, round(h / PPU * 0.7, 3)], "isTrigger": True}),
        comp(ids, "ChainSawBlade", {"damage": CHAINSAW_DAMAGE})], layer=WEAPON_LAYER))
    extra[2]["fields"]["bindings"] = []
    components = body(ids, name, 2.5, w, h) + extra
    return node(ids, name, components=components, children=children, tag="MeleeWeapon", layer=WEAPON_LAYER,
                node_id=1)


ITEM_NAMES = list(KNIVES) + list(SYRINGES) + ["Chainsaw"]


def main():
    os.makedirs(SPRITES, exist_ok=True)
    os.makedirs(os.path.join(ITEMS, "Previews"), exist_ok=True)
    write_sprites()
    for name in KNIVES:
        write_json(os.path.join(ITEMS, name + ".json"), knife_template(name))
    for name in SYRINGES:
        write_json(os.path.join(ITEMS, name + ".json"), syringe_template(name))
    write_json(os.path.join(ITEMS, "Chainsaw.json"), chainsaw_template())
    for name in ITEM_NAMES:
        preview = preview_template(name, "Melee")
        if name in SYRINGES:  # the preview shows the syringe's picture
            preview["children"][0]["components"][0]["fields"]["sprite"] = "Sprites/Melee/Syringe"
        write_json(os.path.join(ITEMS, "Previews", name + ".json"), preview)


if __name__ == "__main__":
    main()
