#!/usr/bin/env python3
"""Generates the firearms of the catalogue: their pixel-art sprites (gun, selection highlight, catalogue
icon; bullet, pellet, muzzle flash, laser beam) and their templates under assets/Resources/Items/Firearms/
(each gun, its catalogue preview, the bullet, pellet and tracer).

Each gun is drawn on a grid of 4-pixel cells from the ASCII art below; its barrel points along +x and
its muzzle sits at the right end of the art. Pure standard library, deterministic."""
import json
import os

from gen_catalogue_sprites import highlight_of, icon_of
from png_file import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "assets", "Resources")
SPRITES = os.path.join(RES, "Sprites", "Firearms")
ITEMS = os.path.join(RES, "Items", "Firearms")
CELL = 4   # pixels per art cell
PPU = 100  # pixels per world unit

PALETTE = {
    "#": (40, 36, 48, 255),     # outline
    "m": (150, 156, 168, 255),  # steel
    "l": (196, 202, 212, 255),  # steel highlight
    "d": (92, 96, 108, 255),    # dark steel
    "w": (150, 96, 52, 255),    # wood
    "g": (62, 58, 66, 255),     # grip
    "r": (206, 58, 48, 255),    # red
    "y": (250, 208, 64, 255),   # yellow
    "b": (88, 210, 250, 255),   # glow
    "o": (240, 140, 40, 255),   # orange
}

ART = {
    "Pistol": [
        "..................",
        ".################.",
        ".#llllllllllllll#.",
        ".#mmmmmmmmmmmmmm##",
        ".#dddddddddddddd#.",
        ".####gggg#########",
        "....#gggg#m#......",
        "....#gggg###......",
        "...#gggg#.........",
        "...#gggg#.........",
        "...######.........",
    ],
    "AutomaticRifle": [
        "......................................",
        "..........##########..................",
        "..........#dddddddd#..................",
        "#######...############################",
        "#wwwww#####lllllllllllllllllllll#######",
        "#wwwwwwwwww#mmmmmmmmmmmmmmmmmmmmmmmmmm#",
        "#wwwwwwwwww#dddddddddddddddddddd#######",
        "#wwwww#####################ddd##......",
        "#######.....#gg#.##dd#.....####.......",
        "............#gg#.#dd#.................",
        "...........#gg#..#dd#.................",
        "...........####..####.................",
    ],
    "Shotgun": [
        "....................................",
        "#######.............................",
        "#wwwww####################..........",
        "#wwwwwwwww#lllllllllllllll##########",
        "#wwwwwwwww#mmmmmmmmmmmmmmmmmmmmmmmm#",
        "#wwwwwwwww#dddd#wwwwwwwwww#########.",
        "#wwwww######gg##wwwwwwwwww#.........",
        "#######....#gg#.##########..........",
        "..........####......................",
    ],
    "LaserRifle": [
        "....................................",
        "...........############.............",
        "...........#bbbbbbbbbb#.............",
        "########...###############..........",
        "#dddddd#####llllllllllllll######....",
        "#dddddddddd#mmmmmmmmmmmmmmmmmmm#####",
        "#dddddddddd#bbbbbbbbbbbbbbbbbbbbbbb#",
        "#dddddddddd#mmmmmmmmmmmmmmmmmmm#####",
        "#dddddd######################...#...",
        "########....#gg#....................",
        "...........#gg#.....................",
        "...........####.....................",
    ],
    "FlameThrower": [
        "..................................",
        "........########..................",
        "........#rrrrrr#..................",
        "........#rllllr#..................",
        "........#rrrrrr#..................",
        "#####...#rrrrrr###################",
        "#ddd#####rrrrrr#mmmmmmmmmmmmmmmm#o",
        "#ddddddd#rrrrrr#llllllllllllllll#y",
        "#ddddddd#rrrrrr#mmmmmmmmmmmmmmmm#o",
        "#ddd#####rrrrrr###################",
        "#####...#rrrrrr#..#gg#............",
        "........########.#gg#.............",
        "................####..............",
    ],
    "MachineGun": [
        "..........................................",
        "........##############....................",
        "........#dddddddddddd#....................",
        "#####################################.....",
        "#ddddddd#llllllllllll#ddddddddddddddd######",
        "#ddddddd#mmmmmmmmmmmm#mmmmmmmmmmmmmmmmmmmm#",
        "#ddddddd#dddddddddddd#ddddddddddddddd######",
        "#ddddddd##############################.....",
        "#########.#yyyy#.#gg#....#d#..............",
        "..........#yyyy#.#gg#...#d#.#d#...........",
        "..........######.####..#d#...#d#..........",
        "......................###.....###.........",
    ],
}

SMALL = {
    # name: (art, pixels per cell)
    "Bullet": (["####", "#yy#", "####"], 2),
    "Pellet": (["###", "#o#", "###"], 2),
    "MuzzleFlash": ([
        "....y...",
        "..y.yy.y",
        ".yyyooyy",
        "yyoooooy",
        ".yyyooyy",
        "..y.yy.y",
        "....y...",
    ], 3),
}


def art_shape(art, cell, palette=PALETTE):
    """shape(x, y, w, h) -> RGBA or None for the art drawn at `cell` pixels per character."""
    def shape(x, y, w, h):
        row, col = int(y // cell), int(x // cell)
        if 0 <= row < len(art) and 0 <= col < len(art[row]):
            return palette.get(art[row][col])
        return None
    return shape


def art_size(art, cell):
    return max(len(r) for r in art) * cell, len(art) * cell


def barrel_row(art):
    """The middle of the rows that reach furthest right: where the muzzle is."""
    reach = [len(row.rstrip(".")) for row in art]
    rows = [i for i, n in enumerate(reach) if n == max(reach)]
    return sum(rows) / len(rows)


def pixels_of(shape, w, h):
    return [shape(x + 0.5, y + 0.5, w, h) or (0, 0, 0, 0) for y in range(h) for x in range(w)]


def write_sprites():
    for name, art in ART.items():
        w, h = art_size(art, CELL)
        shape = art_shape(art, CELL)
        write_png(os.path.join(SPRITES, name + ".png"), w, h, pixels_of(shape, w, h))
        W, H, px = highlight_of(shape, w, h, pad=6)
        write_png(os.path.join(SPRITES, name + "Highlight.png"), W, H, px)
        write_png(os.path.join(SPRITES, name + "Icon.png"), 128, 128, icon_of(shape, w, h))
    for name, (art, cell) in SMALL.items():
        w, h = art_size(art, cell)
        write_png(os.path.join(SPRITES, name + ".png"), w, h, pixels_of(art_shape(art, cell), w, h))
    # The beam: one unit long from its left end, drawn stretched along x by the laser rifle.
    rows = [(255, 120, 110, 90), (255, 70, 60, 200), (255, 230, 220, 255), (255, 70, 60, 200), (255, 120, 110, 90)]
    write_png(os.path.join(SPRITES, "LaserBeam.png"), 4, 5, [c for c in rows for _ in range(4)])
    with open(os.path.join(SPRITES, "LaserBeam.sprite.json"), "w") as f:
        f.write('{"pixelsPerUnit": 4, "pivot": [0, 0.5]}\n')


# ---- templates --------------------------------------------------------------------------------------

class Ids:
    """Automatic ids, above the fixed ones (below 1000) that references use."""
    def __init__(self):
        self.n = 1000

    def __call__(self):
        self.n += 1
        return self.n


def node(ids, name, position=(0, 0), components=(), children=(), scale=(1, 1), rotation=0, active=True,
         tag=None, layer=None, node_id=None):
    node_id = node_id or ids()
    n = {"name": name, "id": node_id,
         "transform": {"id": node_id + TRANSFORM_IDS, "position": [position[0], position[1], 0], "rotation": rotation,
                       "scale": [scale[0], scale[1], 1]},
         "components": list(components), "children": list(children)}
    if not active:
        n["active"] = False
    if tag:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    return n


def comp(ids, kind, fields, comp_id=None):
    return {"type": kind, "id": comp_id or ids(), "fields": fields}


def r(i):
    return {"ref": i}


TRANSFORM_IDS = 10000  # a node's transform has its node's id plus this


def rt(i):
    """A reference to the transform of node i."""
    return r(i + TRANSFORM_IDS)


WEAPON_LAYER, BULLET_LAYER = 9, 10


def particles(ids, name, position, fields, sprite="Sprites/Marks/Particle", order=14, extra=(), active=True,
              node_id=None, comp_id=None):
    return node(ids, name, position, [comp(ids, "ParticleSystem", fields, comp_id),
                                      comp(ids, "ParticleSystemRenderer", {"sortingOrder": order, "sprite": sprite}),
                                      *extra], active=active, node_id=node_id)


def burst(lifetime, speed, size, colour, count, angle=25, loop=False, gravity=0.0):
    return {"main": {"duration": 0.1, "loop": loop, "startLifetime": {"min": lifetime * 0.6, "max": lifetime},
                     "startSpeed": {"min": speed * 0.5, "max": speed}, "startSize": {"min": size * 0.6, "max": size},
                     "startColor": {"min": colour, "max": colour}, "gravityModifier": gravity, "simulationSpace": 1,
                     "playOnAwake": False, "maxParticles": 60},
            "emission": {"enabled": True, "rateOverTime": 0, "bursts": [{"time": 0, "count": count}]},
            "shape": {"enabled": True, "shapeType": 0, "angle": angle, "radius": 0.02},
            "colorOverLifetime": {"enabled": True, "start": [1, 1, 1, 1], "end": [1, 1, 1, 0]},
            "sizeOverLifetime": {"enabled": True, "start": 1, "end": 0.3}}


def stream(lifetime, speed, size, colour, rate, angle=12, collide=0):
    fields = burst(lifetime, speed, size, colour, 0, angle, loop=True, gravity=-0.1)
    fields["main"]["maxParticles"] = 300
    fields["emission"] = {"enabled": True, "rateOverTime": rate}
    if collide:
        fields["collision"] = {"enabled": True, "bounce": 0, "minKillSpeed": 1000, "sendCollisionMessages": True,
                               "collidesWith": collide}
    return fields


GUNS = {
    # class, mass, grip x (from the art's left), two-handed, gun fields, shot clip, bullet template
    "Pistol": ("Pistol", 0.6, 0.22, False,
               {"FireRate": 0.25, "AutoAttackFireRate": 0.5, "Damage": 19, "RecoilForce": 120, "WeaponRecoil": 250,
                "BulletSpeed": 500, "BulletDistance": 50}, "Sounds/Gunshot", "Bullet"),
    "AutomaticRifle": ("AutomaticWeapon", 1.4, 0.5, True,
                       {"FireRate": 0.1, "AutoAttackFireRate": 0.15, "Damage": 14, "RecoilForce": 100,
                        "WeaponRecoil": 200, "BulletSpeed": 600, "BulletDistance": 60}, "Sounds/Gunshot", "Bullet"),
    "Shotgun": ("Shotgun", 1.3, 0.48, True,
                {"FireRate": 0.8, "AutoAttackFireRate": 0.9, "Damage": 12, "RecoilForce": 150, "WeaponRecoil": 400,
                 "BulletSpeed": 400, "BulletDistance": 18, "bulletCount": 5, "bulletsOffset": [-8, -4, 0, 4, 8]},
                "Sounds/GunshotHeavy", "Pellet"),
    "LaserRifle": ("LaserRifleWeapon", 1.2, 0.5, True,
                   {"FireRate": 0.5, "AutoAttackFireRate": 0.2, "Damage": 1, "RecoilForce": 40, "WeaponRecoil": 0,
                    "laserDistance": 25}, "Sounds/Laser", None),
    "FlameThrower": ("FlameThrowerGun", 1.5, 0.76, True,
                     {"FireRate": 0.5, "AutoAttackFireRate": 0.2, "Damage": 1, "WeaponRecoil": 0,
                      "isFireWeapon": True}, "Sounds/BurnLoop", None),
    "MachineGun": ("AutomaticWeapon", 3.0, 0.78, True,
                   {"FireRate": 0.08, "AutoAttackFireRate": 0.1, "Damage": 16, "RecoilForce": 150,
                    "WeaponRecoil": 150, "BulletSpeed": 650, "BulletDistance": 70, "autoAimRadius": 12},
                   "Sounds/GunshotHeavy", "Bullet"),
}


def gun_template(name):
    kind, mass, grip_x, two_handed, fields, clip, bullet = GUNS[name]
    ids = Ids()
    w, h = art_size(ART[name], CELL)
    half_w, half_h = w / PPU / 2, h / PPU / 2
    muzzle = (round(half_w, 3), round(half_h - (barrel_row(ART[name]) + 0.5) * CELL / PPU, 3))
    grip = (round(grip_x - half_w, 3), round(-half_h + 0.1, 3))
    holding = [[grip[0], grip[1], 0]]
    if two_handed:
        holding.append([round(grip[0] + 0.35, 3), round(muzzle[1] - 0.06, 3), 0])
    H, L, MUZ, BEH, END, FLASH, PART, AUDIO, TRIG, POINT = 10, 20, 30, 31, 32, 40, 50, 60, 70, 900
    children = [
        node(ids, "Highlight", components=[
            comp(ids, "SpriteRenderer", {"sprite": f"Sprites/Firearms/{name}Highlight", "sortingOrder": 9}),
            comp(ids, "SortingLayerChild", {"Behaviour": 0, "Offset": 1})], active=False, node_id=H),
        node(ids, "LockIcon", (0, half_h + 0.3), [comp(ids, "SpriteRenderer", {"sprite": "Sprites/HUD/Lock",
                                                                              "sortingOrder": 30})],
             scale=(0.3, 0.3), active=False, node_id=L),
        node(ids, "Muzzle", muzzle, node_id=MUZ),
        node(ids, "Behind", (round(muzzle[0] - 0.1, 3), muzzle[1]), node_id=BEH),
        node(ids, "End", (round(-half_w, 3), 0), node_id=END),
        node(ids, "GripRight", grip),
        node(ids, "AudioSource", components=[comp(ids, "AudioSource", {"playOnAwake": False, "spatialBlend": 1,
                                                                       "minDistance": 6}, AUDIO + 1)],
             node_id=AUDIO),
        node(ids, "TriggerZone", components=[comp(ids, "BoxCollider2D", {"size": [round(w / PPU + 0.3, 3),
                                                                                  round(h / PPU + 0.3, 3)],
                                                                         "isTrigger": True}, TRIG + 1)],
             node_id=TRIG, layer=WEAPON_LAYER),
    ]
    if two_handed:
        children.append(node(ids, "GripLeft", (holding[1][0], holding[1][1])))
    gun = {**fields, "HoldingPositions": holding, "bulletPosition": rt(MUZ), "bulletDirectionPosition": rt(BEH),
           "weaponEndPosition": rt(END), "audioSource": r(AUDIO + 1), "shootClip": clip,
           "triggerZone": r(TRIG + 1), "weaponSprite": f"Sprites/Firearms/{name}"}
    if bullet:
        gun["bulletPrefab"] = {"template": f"Items/Firearms/{bullet}"}
    flash_sprite = "Sprites/Firearms/MuzzleFlash"
    if kind in ("Pistol", "AutomaticWeapon", "Shotgun"):
        children.append(particles(ids, "MuzzleSmoke", muzzle, burst(0.35, 2.5, 0.12, [0.9, 0.9, 0.85, 0.8], 8),
                                  node_id=PART, comp_id=PART + 1))
        children.append(node(ids, "MuzzleFlash", (muzzle[0] + 0.1, muzzle[1]), [
            comp(ids, "SpriteRenderer", {"sprite": flash_sprite, "sortingOrder": 15}),
            comp(ids, "Animator", {"states": [{"name": "Flash", "tracks": [{"path": "", "scaleX": key_scale(),
                                                                             "scaleY": key_scale()}]}]},
                 FLASH + 1)], scale=(0, 0), active=False, node_id=FLASH))
        gun.update({"shootParticle": r(PART + 1), "shootMuzzleAnim": r(FLASH + 1), "nimHash": "Flash"})
    if kind == "LaserRifleWeapon":
        children += laser_parts(ids, muzzle, gun)
    if kind == "FlameThrowerGun":
        # Just beyond the muzzle: flames that start inside the gun's own collider would strike it at once.
        children.append(particles(ids, "Flames", (round(muzzle[0] + 0.08, 3), muzzle[1]), stream(0.7, 7, 0.55, [1, 0.6, 0.15, 1], 90,
                                                               collide=0xFFFFFFFF & ~(1 << BULLET_LAYER)),
                                  sprite="Sprites/Marks/Particle", order=16,
                                  extra=[comp(ids, "Flame", {"weapon": r(5)})], node_id=PART, comp_id=PART + 1))
        children[-1]["tag"] = "Flame"
        gun["flameParticles"] = r(PART + 1)
    components = [
        comp(ids, "Rigidbody2D", {"mass": mass, "angularDrag": 0.05, "collisionDetectionMode": 1}, 2),
        comp(ids, "BoxCollider2D", {"size": [round(w / PPU, 3), round(h / PPU * 0.7, 3)], "density": 1}, 3),
        comp(ids, "SpriteRenderer", {"sprite": f"Sprites/Firearms/{name}", "sortingOrder": 10,
                                     "sharedMaterial": "Materials/Entity"}, 4),
        comp(ids, kind, gun, 5),
        comp(ids, "SelectableItem", {"selectedImage": r(H), "lockedImage": r(L), "bindings": [
            {"event": "OnPressActive", "action": "Fire"}, {"event": "OnPressAutoAttack", "action": "AutoAim"}]}, 6),
        comp(ids, "SelectableItemPress", {"previewSprite": f"Sprites/Firearms/{name}Icon"}, 7),
        comp(ids, "Surface", {"Tag": "Metal"}, 9),
        comp(ids, "MaterialType", {"TypeOfMaterial": 1}, 11),
        comp(ids, "VelocityPlayAudio", {"audioEffectVelocity": "Surfaces/Audio/Metal"}, 12),
    ]
    if name not in MOUNTED:
        components.append(grip_component(ids, holding, two_handed))
    else:
        # A built vehicle's part: one connection point under the foot of its stand.
        children.append(node(ids, "Holder0", children=[node(ids, "Point", (0, round(-half_h, 3)), node_id=POINT)]))
        components += [comp(ids, "VehiclePart", {"sprite": r(4), "prefabLineRender": {"template": "Vehicles/SnapLine"},
                                                 "points": [rt(POINT)]}, 13),
                       comp(ids, "VehiclePartControl", {}, 14)]
    return node(ids, name, components=components, children=children, tag="GunWeapon", layer=WEAPON_LAYER, node_id=1)


# Guns that stand on a vehicle and are never taken in hand.
MOUNTED = {"MachineGun"}
# Where a character's hand hinge sits on its forearm (the end of the forearm segment), and the turn a
# gun takes in a hand whose forearm hangs down (it then points forward).
HAND_ANCHOR = [0.16, 0, 0]
HELD_ROTATION = [0, 0, 90]


def grip_component(ids, holding, two_handed):
    """The gun's grips for a character's hands: the right hand at the first holding point, the left
    hand at the second for a two-handed gun."""
    fields = {"Rotation": HELD_ROTATION, "RightHandHoldConnectedAnchor": holding[0], "RightHandAnchor": HAND_ANCHOR}
    if two_handed:
        fields.update({"SecondJointHoldPosition": holding[1], "SecondJointAnchoredPosition": HAND_ANCHOR})
    return comp(ids, "PikableItemTwoHanded" if two_handed else "GunsPikable", fields, 8)


def key_scale():
    return {"keys": [{"time": 0, "value": 0.6}, {"time": 0.03, "value": 1.2}, {"time": 0.07, "value": 0}]}


def laser_parts(ids, muzzle, gun):
    effects = []
    for field, colour in (("playerHitParticles", [0.8, 0.1, 0.1, 1]), ("stoneHitParticles", [0.75, 0.72, 0.68, 1]),
                          ("metalHitParticles", [1, 0.9, 0.5, 1]), ("woodHitParticles", [0.55, 0.35, 0.2, 1]),
                          ("alienHitParticles", [0.3, 0.9, 0.3, 1]), ("plasticHitParticles", [0.95, 0.9, 0.75, 1])):
        i = 80 + len(effects) * 2
        effects.append(particles(ids, field, (0, 0), stream(0.3, 3, 0.1, colour, 40, angle=60), active=False,
                                 node_id=i))
        gun[field] = r(i)
    hit = node(ids, "HitEffect", (muzzle[0] + 1, muzzle[1]), [
        comp(ids, "ParticleSystem", stream(0.25, 1.5, 0.25, [1, 0.3, 0.25, 1], 30, 90), 101),
        comp(ids, "ParticleSystemRenderer", {"sortingOrder": 16, "sprite": "Sprites/Marks/Particle"})],
        children=effects, node_id=100)
    charge = particles(ids, "Charge", muzzle, stream(0.3, 0.4, 0.12, [1, 0.35, 0.3, 1], 25, 180),
                       node_id=110, comp_id=111)
    beam = node(ids, "Beam", muzzle, [comp(ids, "SpriteRenderer", {"sprite": "Sprites/Firearms/LaserBeam",
                                                                   "sortingOrder": 15})],
                scale=(1, 0.1), node_id=120)
    shoot = node(ids, "ShootCollider", components=[comp(ids, "BoxCollider2D", {"size": [0.2, 0.2], "isTrigger": True},
                                                        131)], node_id=130, layer=WEAPON_LAYER)
    gun.update({"hitEffect": r(101), "shootParticle": r(111), "laserLineImage": rt(120), "shootCollider": r(131)})
    return [hit, charge, beam, shoot]


def bullet_template(name, radius, sprite):
    ids = Ids()
    return node(ids, name, components=[
        comp(ids, "Rigidbody2D", {"mass": 0.02, "gravityScale": 0, "collisionDetectionMode": 1}),
        comp(ids, "CircleCollider2D", {"radius": radius}),
        comp(ids, "SpriteRenderer", {"sprite": f"Sprites/Firearms/{sprite}", "sortingOrder": 14}),
        comp(ids, "Bullet", {"damage": 5, "TracerWidth": 0.07}),
    ], tag="Bullet", layer=BULLET_LAYER, node_id=1)


def tracer_template():
    ids = Ids()
    # Drawn back from the bullet: the flight runs along the tracer's -x.
    return node(ids, "Tracer", components=[
        comp(ids, "LineRenderer", {"positions": [[0, 0, 0], [0, 0, 0]], "startWidth": 1, "endWidth": 0.3,
                                   "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 0], "useWorldSpace": False,
                                   "sortingOrder": 13}),
    ], scale=(-1, 1), tag="Bullet", layer=BULLET_LAYER, node_id=1)


def preview_template(name, folder="Firearms"):
    ids = Ids()
    return node(ids, name + "Preview", components=[
        comp(ids, "DragNDropObject", {"prefabPath": f"Assets/Resources/Items/{folder}/{name}.prefab",
                                      "LocalizedString": {"key": "item_" + snake(name)}, "additionalString": "",
                                      "previewTransparency": 0.7,
                                      "placementSound": ["Sounds/Place1", "Sounds/Place2", "Sounds/Place3",
                                                         "Sounds/Place4"],
                                      "audioSource": r(20)})],
        children=[node(ids, "Sprite", components=[comp(ids, "SpriteRenderer",
                                                       {"sprite": f"Sprites/{folder}/{name}", "sortingOrder": 40})]),
                  node(ids, "Audio", components=[comp(ids, "AudioSource", {"playOnAwake": False}, 21)], node_id=20)],
        node_id=1)


def snake(name):
    return "".join("_" + c.lower() if c.isupper() and i else c.lower() for i, c in enumerate(name))


def write_json(path, tree):
    with open(path, "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(SPRITES, exist_ok=True)
    os.makedirs(os.path.join(ITEMS, "Previews"), exist_ok=True)
    write_sprites()
    for name in GUNS:
        write_json(os.path.join(ITEMS, name + ".json"), gun_template(name))
        write_json(os.path.join(ITEMS, "Previews", name + ".json"), preview_template(name))
    write_json(os.path.join(ITEMS, "Bullet.json"), bullet_template("Bullet", 0.04, "Bullet"))
    write_json(os.path.join(ITEMS, "Pellet.json"), bullet_template("Pellet", 0.03, "Pellet"))
    write_json(os.path.join(ITEMS, "Tracer.json"), tracer_template())


if __name__ == "__main__":
    main()
