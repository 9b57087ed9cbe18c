#!/usr/bin/env python3
"""Generates the effects row of the top-right panel: the button icons under
assets/Resources/Sprites/Effects/ (blast, black hole, flame thrower, digger, atomic bomb, water, lava,
ruberoid), the pictures of the tools (black-hole swirl, digger ring, bomb, landing marker), the tool
templates under assets/Resources/Effects/Tools/ and the row's table assets/Resources/HUD/Effects.json.
Pure standard library, deterministic."""
import json
import math
import os

from gen_firearms import burst, comp, node, particles, r, rt, stream, write_json
from png_file import render, write_png

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "assets", "Resources")
SPRITES = os.path.join(RES, "Sprites", "Effects")
TOOLS = os.path.join(RES, "Effects", "Tools")
SS = 3
OUTLINE = (40, 36, 48, 255)
ICON = 128


# ---- shapes: signed distances in unit coordinates (0..1, y down), negative inside --------------------

def circle(cx, cy, rad):
    return lambda x, y: math.hypot(x - cx, y - cy) - rad


def ring(cx, cy, rad, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - rad) - w / 2


def box(x0, y0, x1, y1):
    return lambda x, y: max(x0 - x, x - x1, y0 - y, y - y1)


def drop(cx, cy, rad):
    """A liquid drop: a circle with a point on top."""
    def d(x, y):
        body = math.hypot(x - cx, y - cy) - rad
        top = cy - 2.1 * rad
        if top < y < cy:
            t = (y - top) / (cy - top)
            half = rad * math.sqrt(t) * 0.98
            return min(body, abs(x - cx) - half)
        return body
    return d


def flame(cx, cy, rad):
    def d(x, y):
        body = math.hypot(x - cx, y - cy) - rad
        top = cy - 2.4 * rad
        if top < y < cy:
            t = (y - top) / (cy - top)
            half = rad * (t ** 0.7)
            return min(body, abs(x - cx - 0.12 * rad * math.sin(t * 6)) - half)
        return body
    return d


def star(cx, cy, r0, r1, points):
    def d(x, y):
        a = math.atan2(y - cy, x - cx)
        k = (math.cos(a * points) + 1) / 2
        return math.hypot(x - cx, y - cy) - (r0 + (r1 - r0) * k)
    return d


# Each layer: (distance, fill colour); drawn in order, each outlined.
def layered(layers, outline_width=0.035):
    def shade(px, py):
        x, y = px / ICON, py / ICON
        out = None
        for d, fill in layers:
            v = d(x, y)
            if v < 0:
                out = OUTLINE if v > -outline_width else fill
        return out
    return shade


ICONS = {
    "Blast": [(star(0.5, 0.5, 0.26, 0.44, 8), (250, 150, 40, 255)),
              (star(0.5, 0.5, 0.14, 0.26, 8), (255, 226, 90, 255))],
    "BlackHole": [(circle(0.5, 0.5, 0.42), (92, 64, 160, 255)), (ring(0.5, 0.5, 0.28, 0.07), (168, 132, 236, 255)),
                  (circle(0.5, 0.5, 0.17), (24, 18, 36, 255))],
    "FlameThrower": [(box(0.1, 0.56, 0.46, 0.74), (130, 130, 140, 255)), (flame(0.66, 0.58, 0.2), (246, 120, 36, 255)),
                     (flame(0.66, 0.64, 0.11), (255, 214, 80, 255))],
    "Digger": [(box(0.44, 0.12, 0.56, 0.62), (150, 104, 62, 255)), (box(0.22, 0.56, 0.78, 0.9), (170, 176, 188, 255)),
               (box(0.1, 0.84, 0.9, 0.94), (196, 150, 90, 255))],
    "AtomicBomb": [(circle(0.5, 0.56, 0.3), (88, 112, 72, 255)), (box(0.36, 0.1, 0.64, 0.3), (70, 88, 56, 255)),
                   (circle(0.5, 0.56, 0.12), (250, 214, 40, 255)), (circle(0.5, 0.56, 0.04), OUTLINE)],
    "Water": [(drop(0.5, 0.62, 0.26), (64, 150, 236, 255)), (circle(0.42, 0.64, 0.07), (190, 226, 255, 255))],
    "Lava": [(drop(0.5, 0.62, 0.26), (236, 84, 28, 255)), (circle(0.5, 0.68, 0.11), (255, 196, 60, 255))],
    "Ruberoid": [(box(0.12, 0.62, 0.88, 0.86), (52, 52, 60, 255)), (drop(0.5, 0.44, 0.16), (72, 72, 82, 255))],
}


def picture(name, size, shade):
    write_png(os.path.join(SPRITES, name + ".png"), size, size, render(size, size, shade, SS))


def write_sprites():
    for name, layers in ICONS.items():
        picture(name + "Icon", ICON, layered(layers))
    unit = lambda f: (lambda px, py: f(px / ICON, py / ICON))
    swirl = lambda x, y: ((36, 20, 60, 235) if math.hypot(x - 0.5, y - 0.5) < 0.2 else
                          (130, 90, 220, 170) if abs(math.hypot(x - 0.5, y - 0.5) - 0.34) < 0.05 else None)
    picture("BlackHole", ICON, unit(swirl))
    picture("DiggerRing", ICON, unit(lambda x, y: (255, 235, 4, 255) if abs(math.hypot(x - 0.5, y - 0.5) - 0.42)
                                     < 0.05 else None))
    picture("Target", ICON, unit(lambda x, y: (230, 40, 36, 255) if (abs(math.hypot(x - 0.5, y - 0.5) - 0.36) < 0.05
                                                                      or (abs(x - 0.5) < 0.03 or abs(y - 0.5) < 0.03)
                                                                      and math.hypot(x - 0.5, y - 0.5) < 0.46)
                                else None))
    picture("AtomicBomb", ICON, layered(ICONS["AtomicBomb"]))


# ---- templates ----------------------------------------------------------------------------------------

class Ids:
    def __init__(self):
        self.n = 100

    def __call__(self):
        self.n += 1
        return self.n


def sprite(ids, name, path, order, scale=1.0, active=True, node_id=None, color=None):
    fields = {"sprite": path, "sortingOrder": order}
    if color:
        fields["color"] = color
    return node(ids, name, components=[comp(ids, "SpriteRenderer", fields)], scale=(scale, scale), active=active,
                node_id=node_id)


def template(name):
    """A reference to another tool template."""
    return {"template": f"Effects/Tools/{name}"}


def looping(fields):
    fields["main"]["playOnAwake"] = True
    return fields


def blast_effect():
    ids = Ids()
    fire = looping(burst(0.7, 10, 1.1, [1, 0.55, 0.15, 1], 50, angle=180))
    smoke = looping(burst(1.5, 3, 1.6, [0.25, 0.23, 0.22, 0.9], 30, angle=180))
    effect = node(ids, "BlastParticles", components=[
        comp(ids, "ParticleSystem", fire), comp(ids, "ParticleSystemRenderer",
                                               {"sortingOrder": 30, "sprite": "Sprites/Marks/Particle"})],
        children=[particles(ids, "Smoke", (0, 0), smoke, order=29)], active=False, node_id=10)
    return node(ids, "BlastEffect", components=[
        comp(ids, "BlastEffect", {"Radius": 6, "Force": 900, "particleEffect": r(10)})], children=[effect], node_id=1)


def black_hole_effect():
    ids = Ids()
    pull = looping(stream(0.6, -6, 0.35, [0.6, 0.45, 1, 1], 40, angle=180))
    return node(ids, "BlackHoleEffect", components=[comp(ids, "BlackHoleEffect", {"Radius": 8, "Force": 60})],
                children=[sprite(ids, "Look", "Sprites/Effects/BlackHole", 30, scale=2.5),
                          particles(ids, "Pull", (0, 0), pull, order=31)], node_id=1)


def flame_thrower_effect():
    ids = Ids()
    flames = stream(0.8, 9, 0.9, [1, 0.5, 0.12, 1], 90, angle=10, collide=0xFFFFFFFF)
    flames["main"]["playOnAwake"] = False
    return node(ids, "FlameThrowerEffect", components=[
        comp(ids, "ParticleSystem", flames, 11),
        comp(ids, "ParticleSystemRenderer", {"sortingOrder": 30, "sprite": "Sprites/Marks/Particle"}),
        comp(ids, "FlameThrowerWffect", {"particles": r(11)})], node_id=1)


DIGGABLE_GROUND_LAYER, RUBEROID_LAYER = 16, 14


def map_digger_effect():
    ids = Ids()
    ring = sprite(ids, "Progress", "Sprites/Effects/DiggerRing", 31, scale=0, node_id=11)
    circle = node(ids, "TimerCircle", children=[ring], active=False, node_id=10)
    return node(ids, "MapDiggerEffect", components=[
        comp(ids, "MapDiggerEffect", {"diggableGroundLayer": 1 << DIGGABLE_GROUND_LAYER,
                                      "ruberoidLayer": 1 << RUBEROID_LAYER, "timerCircleTransform": rt(11),
                                      "timerCircle": rt(10), "digClip": "Sounds/Impact/GroundLight",
                                      "blockBreakClip": "Sounds/Impact/GroundHeavy", "maxTimeToDestroy": 1})],
        children=[circle], node_id=1)


def atomic_bomb_spawner():
    ids = Ids()
    marker = sprite(ids, "TargetHitPoint", "Sprites/Effects/Target", 30, scale=3, node_id=10)
    return node(ids, "AtomicBombSpawner", components=[
        comp(ids, "AtomicBombSpawner", {"bomb": template("AtomicBomb"), "targetHitPointSprite": rt(10)})],
        children=[sprite(ids, "Look", "Sprites/Effects/AtomicBomb", 30, scale=1.5), marker], node_id=1)


def atomic_bomb():
    ids = Ids()
    marker = sprite(ids, "FallPosition", "Sprites/Effects/Target", 30, scale=3, active=False, node_id=10)
    return node(ids, "AtomicBomb", components=[
        comp(ids, "Rigidbody2D", {"mass": 20, "gravityScale": 2}),
        comp(ids, "CircleCollider2D", {"radius": 0.55}),
        comp(ids, "AtomicBomb", {"explosionEffect": template("AtomicExplosion"), "_damage": 200, "radius": 50,
                                 "force": 200, "explodeClip": "Sounds/Explosion",
                                 "radiationSound": "Sounds/ExplosionSmall",
                                 "groundEffect": template("AtomicGroundMark"), "fallPositionSprite": r(10)})],
        children=[sprite(ids, "Look", "Sprites/Effects/AtomicBomb", 25, scale=1.2), marker], node_id=1)


def atomic_explosion():
    ids = Ids()
    fireball = looping(burst(2.5, 16, 4, [1, 0.6, 0.2, 1], 120, angle=180))
    fireball["main"]["maxParticles"] = 150
    smoke = looping(burst(6, 5, 7, [0.3, 0.26, 0.24, 0.85], 60, angle=180))
    smoke["main"]["maxParticles"] = 80
    flames = looping(burst(3, 22, 1.2, [1, 0.42, 0.1, 1], 90, angle=180, gravity=0.4))
    flames["main"]["maxParticles"] = 100
    flames["collision"] = {"enabled": True, "bounce": 0, "minKillSpeed": 1000, "sendCollisionMessages": True,
                           "collidesWith": 0xFFFFFFFF}
    flame_node = particles(ids, "Flames", (0, 0), flames, order=32, extra=[comp(ids, "AtomicBombFlames", {})])
    return node(ids, "AtomicExplosion", components=[
        comp(ids, "ParticleSystem", fireball),
        comp(ids, "ParticleSystemRenderer", {"sortingOrder": 33, "sprite": "Sprites/Marks/Particle"})],
        children=[particles(ids, "Smoke", (0, 0), smoke, order=31), flame_node], node_id=1)


def atomic_ground_mark():
    ids = Ids()
    return node(ids, "AtomicGroundMark", children=[sprite(ids, "Look", "Sprites/Marks/Scorch", 3, scale=6,
                                      color=[0.2, 0.14, 0.1, 0.9])],
                node_id=1)


# The effects row, in order: localisation key, icon, tool template.
ROW = [
    ("effect_blast", "Blast", "BlastEffect"),
    ("effect_black_hole", "BlackHole", "BlackHoleEffect"),
    ("effect_flamethrower", "FlameThrower", "FlameThrowerEffect"),
    ("effect_digger", "Digger", "MapDiggerEffect"),
    ("effect_atomic_bomb", "AtomicBomb", "AtomicBombSpawner"),
    ("effect_water", "Water", "WaterDropSpawner"),
    ("effect_lava", "Lava", "LavaDropSpawner"),
    ("effect_tar", "Ruberoid", "RuberoidDropSpawner"),
]


def row_table():
    return {"effects": [{"key": key, "icon": f"Sprites/Effects/{icon}Icon", "tool": f"Effects/Tools/{tool}"}
                        for key, icon, tool in ROW]}


TEMPLATES = {
    "BlastEffect": blast_effect,
    "BlackHoleEffect": black_hole_effect,
    "FlameThrowerEffect": flame_thrower_effect,
    "MapDiggerEffect": map_digger_effect,
    "AtomicBombSpawner": atomic_bomb_spawner,
    "AtomicBomb": atomic_bomb,
    "AtomicExplosion": atomic_explosion,
    "AtomicGroundMark": atomic_ground_mark,
}


def main():
    os.makedirs(SPRITES, exist_ok=True)
    os.makedirs(TOOLS, exist_ok=True)
    write_sprites()
    for name, build in TEMPLATES.items():
        write_json(os.path.join(TOOLS, name + ".json"), build())
    os.makedirs(os.path.join(RES, "HUD"), exist_ok=True)
    write_json(os.path.join(RES, "HUD", "Effects.json"), row_table())


if __name__ == "__main__":
    main()
