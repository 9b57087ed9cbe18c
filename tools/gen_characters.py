#!/usr/bin/env python3
"""Generates the ragdoll character templates and their sprites.

Each look is one template under assets/Resources/Items/Characters/<Look>.json (an object tree: the
root with Player, its selection, sounds and 15 body segments) and one folder of flat, outlined part
sprites under assets/Resources/Sprites/Characters/<Look>/. Pure standard library, deterministic.

Segment frame: every segment stands at rotation 270 (its local x axis points down), which is the
balance target of an upright segment, so the authored pose is the standing pose. A segment's object
sits at the centre of its box of size (length, width) (the balance step turns it about that point);
its hinge anchor is its joint point: along local -x (up) for the lower limbs and arms, along +x for
the parts above their joint (belly, chest, neck, head).
"""
import hashlib
import json
import math
import os

from gen_firearms import preview_template
from png_file import render as render_pixels, write_png

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "assets", "Resources")
PPU = 300
SS = 3
OUTLINE = (38, 34, 46, 255)

# name, hips index, parent, joint point (x, y) standing and facing right, length, width, extends
# ("down", "up" or "mid"), mass kg, limits (lower, upper) degrees, break force N, paint, sorting order,
# important, segment field name on Player.
# Break forces: a joint comes off under a strong impact (a hard throw into the ground, a heavy crate
# from height take a leg), never while standing, walking, sitting, jumping or dragged by any part at an
# ordinary pace (reactions there stay below about 2,000 N on the legs and the trunk, 1,000 N on the arms
# and the head). The arms and the head swing free of most impacts; weapons take them.
SEGMENTS = [
    ("Head", 0, 14, (0.0, 0.78), 0.27, 0.25, "up", 0.06, (-30, 30), 3000, "head", 14, True, "head"),
    ("Chest", 1, 2, (0.0, 0.37), 0.36, 0.34, "up", 0.8, (-20, 20), 5000, "shirt", 10, True, "bodyHigh"),
    ("Belly", 2, 3, (0.0, 0.13), 0.26, 0.31, "up", 0.5, (-20, 20), 5500, "shirt", 9, True, "bodyMiddle"),
    ("Pelvis", 3, None, (0.0, 0.05), 0.2, 0.3, "mid", 0.6, None, None, "pants", 8, True, "bodyLow"),
    ("LeftUpperArm", 4, 1, (0.0, 0.66), 0.34, 0.11, "down", 0.2, (-150, 150), 2000, "sleeve", 4, False,
     "leftHandHigh"),
    ("LeftForearm", 5, 4, (0.0, 0.34), 0.32, 0.1, "down", 0.15, (-140, 0), 1300, "skin", 3, False, "leftHandLow"),
    ("LeftThigh", 6, 3, (0.0, 0.0), 0.43, 0.16, "down", 0.45, (-100, 30), 2700, "pants", 6, False, "leftHighLeg"),
    ("LeftShin", 7, 6, (0.0, -0.43), 0.42, 0.13, "down", 0.3, (-5, 140), 2300, "pants", 5, False,
     "leftMiddleLeg"),
    ("RightUpperArm", 8, 1, (0.0, 0.66), 0.34, 0.11, "down", 0.2, (-150, 150), 2000, "sleeve", 17, False,
     "rightHandHigh"),
    ("RightForearm", 9, 8, (0.0, 0.34), 0.32, 0.1, "down", 0.15, (-140, 0), 1300, "skin", 18, False,
     "rightHandLow"),
    ("RightThigh", 10, 3, (0.0, 0.0), 0.43, 0.16, "down", 0.45, (-100, 30), 2700, "pants", 12, False,
     "rightHighLeg"),
    ("RightShin", 11, 10, (0.0, -0.43), 0.42, 0.13, "down", 0.3, (-5, 140), 2300, "pants", 11, False,
     "rightMiddleLeg"),
    ("LeftFoot", 12, 7, (0.0, -0.85), 0.1, 0.27, "foot", 0.12, (-30, 30), 2000, "shoe", 5, False, "leftFoot"),
    ("RightFoot", 13, 11, (0.0, -0.85), 0.1, 0.27, "foot", 0.12, (-30, 30), 2000, "shoe", 12, False,
     "rightFoot"),
    ("Neck", 14, 1, (0.0, 0.7), 0.1, 0.1, "up", 0.05, (-20, 20), 3000, "skin", 9, True, None),
]
FOOT_FORWARD = 0.06  # the foot box reaches forward of the ankle
# Segment masses above are relative; the body is heavy enough that a limb torn off by a blow does not
# throw the rest off its feet.
MASS_SCALE = 3.5

LOOKS = {
    "Character": {"skin": (246, 200, 160), "shirt": (66, 133, 214), "sleeve": (66, 133, 214),
                  "pants": (58, 62, 84), "shoe": (120, 72, 40), "hair": (92, 58, 36), "name": "item_character"},
    "CharacterWorker": {"skin": (198, 140, 100), "shirt": (240, 140, 40), "sleeve": (240, 140, 40),
                        "pants": (70, 96, 60), "shoe": (50, 46, 44), "hair": (30, 26, 24),
                        "name": "item_character_worker"},
    # The special character: its ultrasound wave knocks others down.
    "CharacterMonster": {"skin": (150, 200, 140), "shirt": (70, 50, 100), "sleeve": (70, 50, 100),
                         "pants": (40, 36, 56), "shoe": (30, 28, 36), "hair": (20, 60, 30),
                         "name": "item_character_monster", "monster": True},
}
ULTRASOUND_MAX_RADIUS = 4

# The action bar's character buttons and what they do.
BINDINGS = [("OnPressActive", "ActivateWeapon"), ("OnPressPick", "Take"), ("OnPressDrop", "DropWeapon"),
            ("OnPressAutoAttack", "AutoAttack")]

# Arm aiming, in the chest's frame (x down, y forward) from the shoulder: where the hand target rests
# while an item is held, and where it goes for a target above or below.
IK_REST = (0.4, 0.2)
IK_REST_LEFT = (0.3, 0.55)  # the front hand rests ahead of the rear one, about a rifle's grips apart
IK_HIGH = (-0.05, 0.6)
IK_LOW = (0.5, 0.35)
IK_RADIUS = 0.6

LIMITS = {"headLimits": "Head", "highLegLimits": "LeftThigh", "middleLegLimits": "LeftShin",
          "highHandLimits": "LeftUpperArm", "lowHandLimits1": "LeftForearm", "highBodyLimits": "Chest",
          "middleBodyLimits": "Belly"}


# ---- sprites ----

def render(w, h, shade):
    return render_pixels(w, h, shade, SS)


def rounded_box(x, y, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
    return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - r


def shade_of(rgb, k):
    return tuple(max(0, min(255, int(c * k))) for c in rgb) + (255,)


def part_shape(w, h, radius, fill, outline_px, extra=None):
    """A rounded bar of w×h pixels with an outline; extra(x, y) may paint details inside."""
    def shade(x, y):
        d = rounded_box(x, y, 0.5, 0.5, w - 0.5, h - 0.5, radius)
        if d > 0:
            return None
        if d > -outline_px:
            return OUTLINE
        if extra:
            c = extra(x, y)
            if c:
                return c
        # soft light from the upper left
        k = 1.08 if x < w * 0.35 else 1.0
        return shade_of(fill, k)
    return render(w, h, shade)


def sprite_size(seg):
    length, width = seg[4], seg[5]
    if seg[6] == "foot":
        return width + 0.02, length + 0.02
    return width + 0.02, length + width * 0.5


def make_part_sprite(look, seg, out_dir):
    name, paint = seg[0], seg[10]
    wu, hu = sprite_size(seg)
    w, h = max(8, int(round(wu * PPU))), max(8, int(round(hu * PPU)))
    col = look[paint] if paint != "head" else look["skin"]
    radius = min(w, h) * (0.5 if paint == "head" else 0.45 if seg[6] != "foot" else 0.35)
    extra = None
    if paint == "head":
        hair = look["hair"]
        def extra(x, y, w=w, h=h, hair=hair):
            # hair cap on the top and back, an eye and a brow toward the facing side (+x)
            if y < h * 0.3 or (x < w * 0.3 and y < h * 0.62):
                return hair + (255,)
            if math.hypot(x - w * 0.72, y - h * 0.46) < w * 0.075:
                return OUTLINE
            if abs(y - h * 0.72) < h * 0.03 and w * 0.58 < x < w * 0.84:
                return (150, 70, 60, 255)
            return None
    elif paint == "shoe":
        def extra(x, y, w=w, h=h):
            return shade_of(look["shoe"], 0.7) if y > h * 0.7 else None
    elif paint == "shirt" and name == "Chest":
        def extra(x, y, w=w, h=h):
            return shade_of(look["skin"], 1.0) if y < h * 0.12 and w * 0.3 < x < w * 0.7 else None
    write_png(os.path.join(out_dir, name + ".png"), w, h, part_shape(w, h, radius, col, 3, extra))
    # the selection highlight: a bright rim around the part
    pad = 6
    hw, hh = w + 2 * pad, h + 2 * pad

    def rim(x, y):
        d = rounded_box(x, y, 0.5, 0.5, hw - 0.5, hh - 0.5, radius + pad)
        return (255, 236, 90, 230) if -pad < d <= 0 else None
    write_png(os.path.join(out_dir, name + "Highlight.png"), hw, hh, render(hw, hh, rim))


def make_bone_sprite(out_dir):
    w, h = 40, 160

    def bone(x, y):
        knob = min(math.hypot(x - w * 0.3, y - 14), math.hypot(x - w * 0.7, y - 14),
                   math.hypot(x - w * 0.3, y - h + 14), math.hypot(x - w * 0.7, y - h + 14))
        shaft = rounded_box(x, y, w * 0.3, 10, w * 0.7, h - 10, 4)
        d = min(knob - 11, shaft)
        if d > 0:
            return None
        return OUTLINE if d > -3 else (236, 230, 210, 255)
    write_png(os.path.join(out_dir, "Bone.png"), w, h, render(w, h, bone))


def make_health_bar(out_dir):
    w, h = 100, 100
    write_png(os.path.join(out_dir, "HealthBar.png"), w, h, render(w, h, lambda x, y: (255, 255, 255, 255)))


def make_ultrasound_ring(out_dir):
    """A soft ring of radius 1 unit at 100 pixels per unit: the ultrasound wave, scaled to its radius."""
    n = 200
    def ring(x, y):
        d = abs(math.hypot(x - n / 2, y - n / 2) - n / 2 + 4)
        a = max(0.0, 1 - d / 4)
        return (170, 235, 255, int(200 * a)) if a > 0 else None
    write_png(os.path.join(out_dir, "UltraSoundRing.png"), n, n, render(n, n, ring))


def ultrasound(ids, player_id):
    """The special character's wave, switched off until its owner attacks; a kinematic body of its own
    keeps its trigger ring off the chest's body."""
    oid, circle, wave = ids(), ids(), ids()
    ring = obj("Wave", wave, (0, 0), 0, [{"type": "SpriteRenderer", "id": ids(), "fields": {
        "sprite": "Sprites/Characters/UltraSoundRing", "sortingOrder": 30}}], scale=[0.4, 0.4, 1])
    return obj("UltraSound", oid, (0, 0), 0, [
        {"type": "Rigidbody2D", "id": ids(), "fields": {"bodyType": 1}},
        {"type": "CircleCollider2D", "id": circle, "fields": {"radius": 0.05, "isTrigger": True}},
        {"type": "UltraSoundEffect", "id": ids(), "fields": {
            "player": ref(player_id), "circle": ref(circle), "wave": ref(wave),
            "maxRadius": ULTRASOUND_MAX_RADIUS}}], [ring], tag="UltraSound", active=False)


def write_sprite_meta(path, ppu):
    with open(path + ".sprite.json", "w") as f:
        json.dump({"pixelsPerUnit": ppu, "pivot": [0.5, 0.5]}, f)
        f.write("\n")


# ---- templates ----

BLOOD_SPLASH = "Items/Characters/Blood/BloodSplash"
BLOOD_BLEED = "Items/Characters/Blood/BloodBleed"
BLOOD_RED = [0.75, 0.04, 0.04, 1]


def blood_emitter(ps_id, renderer_id, rate, lifetime):
    """A looping drip of blood drops that fall under gravity (a bleeding wound)."""
    return [
        {"type": "ParticleSystem", "id": ps_id, "fields": {
            "main": {"duration": 1, "loop": True, "startLifetime": {"min": lifetime * 0.6, "max": lifetime},
                     "startSpeed": {"min": 0.3, "max": 1.0}, "startSize": {"min": 0.03, "max": 0.06},
                     "startColor": {"min": BLOOD_RED, "max": BLOOD_RED}, "gravityModifier": 1,
                     "simulationSpace": 1, "playOnAwake": True},
            "emission": {"enabled": True, "rateOverTime": rate},
            "shape": {"enabled": True, "shapeType": 0, "angle": 25, "radius": 0.02},
            "colorOverLifetime": {"enabled": True, "start": [1, 1, 1, 1], "end": [1, 1, 1, 0]}}},
        {"type": "ParticleSystemRenderer", "id": renderer_id, "fields": {
            "sortingLayerName": "Default", "sortingOrder": 45, "sprite": "Sprites/Marks/Particle"}},
    ]


def blood_templates():
    """The pooled splash of a hit (tinted through BloodImpactBehaviour) and the bleeding effect (a drip
    whose renderer the BloodBleed marker names, so the segment can tint it)."""
    splash = obj("BloodSplash", 1, (0, 0), 0, [
        {"type": "ParticleSystem", "id": 2, "fields": {
            "main": {"duration": 0.3, "loop": False, "startLifetime": {"min": 0.35, "max": 0.6},
                     "startSpeed": {"min": 1.0, "max": 2.6}, "startSize": {"min": 0.015, "max": 0.03},
                     "startColor": {"min": BLOOD_RED, "max": BLOOD_RED}, "gravityModifier": 2,
                     "simulationSpace": 1, "playOnAwake": True, "stopAction": 3},
            "emission": {"enabled": True, "rateOverTime": 0,
                         "bursts": [{"time": 0, "count": 14, "cycles": 1, "repeatInterval": 0.01}]},
            "shape": {"enabled": True, "shapeType": 0, "angle": 30, "radius": 0.03},
            "colorOverLifetime": {"enabled": True, "start": [1, 1, 1, 1], "end": [1, 1, 1, 0]},
            "sizeOverLifetime": {"enabled": True, "start": 1, "end": 0.3}}},
        {"type": "ParticleSystemRenderer", "id": 3, "fields": {
            "sortingLayerName": "Default", "sortingOrder": 50, "sprite": "Sprites/Marks/Particle"}},
        {"type": "PoolableParticleSystemHelper", "id": 4, "fields": {}},
        {"type": "BloodImpactBehaviour", "id": 5, "fields": {"MainSystem": ref(2), "ParticleSystemsToAdjust": [ref(2)]}},
    ])
    # the segment scales the copy to (2, s, s) with s from 2 to 11: the drip below keeps it small
    drip = obj("Drip", 2, (0, 0), 0, blood_emitter(3, 4, 14, 1.0) + [
        {"type": "BloodBleed", "id": 5, "fields": {"_renderer": ref(4)}}], scale=[0.1, 0.1, 1])
    bleed = obj("BloodBleed", 1, (0, 0), 0, [], [drip])
    return {BLOOD_SPLASH: splash, BLOOD_BLEED: bleed}

class Ids:
    def __init__(self):
        self.next = 1

    def __call__(self):
        self.next += 1
        return self.next - 1


def ref(i):
    return {"ref": i}


def uuid_of(text):
    h = hashlib.sha1(text.encode()).hexdigest()
    return f"{h[0:8]}-{h[8:12]}-5{h[13:16]}-a{h[17:20]}-{h[20:32]}"


def obj(name, oid, pos, rot=0.0, components=None, children=None, tag=None, layer=None, active=True, scale=None,
        tid=None):
    o = {"name": name, "id": oid,
         "transform": {"position": [round(pos[0], 4), round(pos[1], 4), 0], "rotation": rot,
                       "scale": scale or [1, 1, 1]},
         "components": components or [], "children": children or []}
    if tid is not None:
        o["transform"]["id"] = tid
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if not active:
        o["active"] = False
    return o


def box_offset(seg):
    """Box centre relative to the joint point, in the segment's frame (x down, y forward)."""
    length, extends = seg[4], seg[6]
    if extends == "down":
        return (length / 2, 0.0)
    if extends == "up":
        return (-length / 2, 0.0)
    if extends == "foot":
        return (length / 2, FOOT_FORWARD)
    return (0.0, 0.0)


def centre_of(seg):
    """World centre of the standing segment: x down in the frame is -y in the world, y is +x."""
    off = box_offset(seg)
    return (seg[3][0] + off[1], seg[3][1] - off[0])


def arm_ik_objects(ids, seg_ids, player_id, chest):
    """The two arm aiming objects under the chest (inactive until an item is held): a hand target, a
    shoulder-elbow-wrist bone chain with its two-bone solver and the copiers of the arm segments."""
    by_name = {s[0]: s for s in SEGMENTS}
    centre = centre_of(chest)
    ik = {}
    for side in ("Right", "Left"):
        upper, fore = by_name[side + "UpperArm"], by_name[side + "Forearm"]
        shoulder = upper[3]
        local = (centre[1] - shoulder[1], shoulder[0] - centre[0])  # world offset in the chest's frame
        ik[side] = {k: ids() for k in ("obj", "ctrl", "solver", "target", "shoulder", "elbow", "wrist",
                                        "copyUpper", "copyFore", "targetObj", "shoulderObj", "elbowObj",
                                        "wristObj")}
        ik[side]["pos"] = local
        ik[side]["upper"], ik[side]["fore"] = upper, fore
    seg_ids["ik"] = ik
    objects = []
    for side in ("Right", "Left"):
        i = ik[side]
        upper, fore = i["upper"], i["fore"]
        solver_refs = [ref(ik[x]["solver"]) for x in ("Left", "Right")]
        if side == "Right":
            controller = {"type": "AutoAimIKHandControllerRightHand", "id": i["ctrl"], "enabled": False, "fields": {
                "handIkTarget": ref(i["target"]), "handTargetRadius": IK_RADIUS, "player": ref(player_id),
                "onTargetHigh": [*IK_HIGH, 0], "onTargetLow": [*IK_LOW, 0], "startPosition": [*IK_REST, 0]}}
        else:
            controller = {"type": "AutoAimIKHandController", "id": i["ctrl"], "fields": {
                "handIkTarget": ref(i["target"]), "rightHand": ref(ik["Right"]["ctrl"]),
                "handTargetRadius": IK_RADIUS, "player": ref(player_id),
                "hands": [ref(ik[x][c]) for x in ("Right", "Left") for c in ("copyUpper", "copyFore")],
                "ikSolvers": solver_refs, "startPosition": [*IK_REST_LEFT, 0]}}
        comps = [
            controller,
            {"type": "TwoBoneIK2D", "id": i["solver"], "fields": {
                "target": ref(i["target"]), "upperBone": ref(i["shoulder"]), "lowerBone": ref(i["elbow"]),
                "effector": ref(i["wrist"]), "flip": True}},
            {"type": "CopyIKRotation", "id": i["copyUpper"], "fields": {
                "player": ref(player_id), "balanceHip": ref(seg_ids[upper[0]]["hip"]), "bone": ref(i["shoulder"]),
                "run": True}},
            {"type": "CopyIKRotation", "id": i["copyFore"], "fields": {
                "player": ref(player_id), "balanceHip": ref(seg_ids[fore[0]]["hip"]), "bone": ref(i["elbow"]),
                "run": True}},
        ]
        # Bones stand at world rotation 0 while the arm hangs (the copiers subtract 90): local 90 in
        # the chest's frame; each hangs the next one its segment's length below.
        wrist = obj("Wrist", i["wristObj"], (0, -fore[4]), 0, tid=i["wrist"])
        elbow = obj("Elbow", i["elbowObj"], (0, -upper[4]), 0, children=[wrist], tid=i["elbow"])
        bones = obj("Shoulder", i["shoulderObj"], (0, 0), 90, children=[elbow], tid=i["shoulder"])
        target = obj("Target", i["targetObj"], IK_REST if side == "Right" else IK_REST_LEFT, 0, tid=i["target"])
        objects.append(obj(side + "HandIk", i["obj"], i["pos"], 0, comps, [bones, target], active=False))
    return objects


def build(look_name, look):
    ids = Ids()
    root_id, player_id = ids(), ids()
    seg_ids = {}
    for s in SEGMENTS:
        seg_ids[s[0]] = {k: ids() for k in ("obj", "rb", "box", "hinge", "hip", "surf", "phys", "aim", "ident",
                                            "flesh", "fleshR", "hl", "hlR", "bone", "boneR", "flames", "burn",
                                            "acid", "bloodPoint", "bloodPointPs", "bloodPointR")}
    by_name = {s[0]: s for s in SEGMENTS}
    by_index = {s[1]: s for s in SEGMENTS}
    children_of = {}
    for s in SEGMENTS:
        if s[2] is not None:
            children_of.setdefault(s[2], []).append(s[1])

    def neighbours(s):
        n = [by_index[c][0] for c in children_of.get(s[1], [])]
        if s[2] is not None:
            n.append(by_index[s[2]][0])
        return [ref(seg_ids[x]["surf"]) for x in n]

    seg_objects = []
    foot_ids = {}
    hand_ids = {}
    grip_ids = {}
    for s in SEGMENTS:
        name, index, parent, joint, length, width = s[0], s[1], s[2], s[3], s[4], s[5]
        i = seg_ids[name]
        anchor = tuple(-v for v in box_offset(s))
        off = (0.0, 0.0)
        comps = [
            {"type": "Rigidbody2D", "id": i["rb"], "fields": {"mass": round(s[7] * MASS_SCALE, 4), "angularDrag": 0.05}},
            {"type": "BoxCollider2D", "id": i["box"], "fields": {"size": [length, width], "offset": list(off)}},
        ]
        if parent is not None:
            comps.append({"type": "HingeJoint2D", "id": i["hinge"], "fields": {
                "connectedBody": ref(seg_ids[by_index[parent][0]]["rb"]), "breakForce": s[9],
                "anchor": [round(anchor[0], 4), round(anchor[1], 4)], "useLimits": True, "limits": {"min": s[8][0], "max": s[8][1]}}})
        comps += [
            {"type": "BalanceHip", "id": i["hip"], "fields": {
                "player": ref(player_id), "isImportantHip": s[12], "hipCollider": ref(i["surf"]),
                "_collider": ref(i["box"]), "boneCrackAudioEffect": "Sounds/Characters/BoneCrack",
                "blood": {"template": BLOOD_SPLASH}, "bloodBleed": {"template": BLOOD_BLEED},
                "bloodPoints": [ref(i["bloodPoint"])] if parent is not None else []}},
            {"type": "HipCollider", "id": i["surf"], "fields": {
                "player": ref(player_id), "balanceHip": ref(i["hip"]), "selectedImage": ref(i["hl"]),
                "boneSprite": ref(i["bone"]), "flameContainer": ref(i["flames"]), "nextHipsTourn": neighbours(s),
                "burnAudioSource": ref(i["burn"]), "acidAudioSource": ref(i["acid"])}},
            {"type": "AudioSource", "id": i["burn"], "fields": {"clip": "Sounds/BurnLoop", "loop": True,
                                                               "playOnAwake": False, "spatialBlend": 1}},
            {"type": "AudioSource", "id": i["acid"], "fields": {"clip": "Sounds/AcidLoop", "loop": True,
                                                               "playOnAwake": False, "spatialBlend": 1}},
            {"type": "PhysicalItem", "id": i["phys"], "fields": {"Sharp": False, "Softness": 0.7}},
            {"type": "SerialisableIdentity", "id": i["ident"], "fields": {
                "UniqueIdentity": uuid_of(look_name + "/" + name),
                "IdentityForInspector": uuid_of(look_name + "/" + name)}},
            {"type": "WeaponAimTarget", "id": i["aim"], "fields": {"Player": ref(player_id)}},
            {"type": "KnifeHittable", "fields": {}},  # the chainsaw blade cuts it
        ]
        sprite_path = f"Sprites/Characters/{look_name}/{name}"
        # Sprites stand upright: the child turns back by 90 degrees from the segment's frame.
        kids = [
            obj("Flesh", i["flesh"], off, 90, [{"type": "SpriteRenderer", "id": i["fleshR"], "fields": {
                "sprite": sprite_path, "sortingOrder": s[11]}}]),
            obj("Highlight", i["hl"], off, 90, [{"type": "SpriteRenderer", "id": i["hlR"], "fields": {
                "sprite": sprite_path + "Highlight", "sortingOrder": s[11] - 1}}], active=False),
            obj("Bone", i["bone"], off, 90, [{"type": "SpriteRenderer", "id": i["boneR"], "fields": {
                "sprite": "Sprites/Characters/Bone", "sortingOrder": s[11] - 1}}], active=False,
                scale=[width / 0.133 * 0.6, length / 0.533, 1]),
            obj("Flames", i["flames"], off, 90),
        ]
        if parent is not None:
            # the wound left at the joint when the segment comes off
            kids.append(obj("BloodPoint", i["bloodPoint"], anchor, 0,
                            blood_emitter(i["bloodPointPs"], i["bloodPointR"], 18, 1.2), active=False))
        if s[6] == "foot":
            fid, fc, fs = ids(), ids(), ids()
            foot_ids[name] = fs
            kids.append(obj("FootSensor", fid, (0, 0), 0, [
                {"type": "BoxCollider2D", "id": fc, "fields": {
                    "isTrigger": True, "size": [length + 0.22, width + 0.06], "offset": [0.09, 0]}},
                {"type": "FootOnGround", "id": fs, "fields": {"player": ref(player_id)}}]))
        if name in ("LeftForearm", "RightForearm"):
            hid = ids()
            hand_ids[name] = hid
            kids.append(obj(name.replace("Forearm", "Hand"), hid, (length / 2, 0), 0))
            # the hinge that holds a gun, connected and enabled by the character's Grabbing
            grip_ids[name] = ids()
            comps.append({"type": "HingeJoint2D", "id": grip_ids[name], "enabled": False, "fields": {
                "anchor": [round(length / 2, 4), 0], "autoConfigureConnectedAnchor": False}})
        if name == "Belly":
            wj, wd = ids(), ids()
            comps += [
                {"type": "TargetJoint2D", "id": wj, "enabled": False, "fields": {
                    "autoConfigureTarget": True, "maxForce": 400, "frequency": 2, "dampingRatio": 1}},
                {"type": "WaterDetection", "id": wd, "fields": {"targetJoint": ref(wj), "player": ref(player_id)}},
            ]
            cid = ids()
            seg_ids["common"] = ids()
            # whole-body box used while the world is paused, in the belly's frame (x points down)
            kids.append(obj("CommonCollider", cid, (0, 0), 0, [
                {"type": "BoxCollider2D", "id": seg_ids["common"], "enabled": False, "fields": {
                    "size": [1.86, 0.4], "offset": [0.175, 0]}}]))
        if name == "Chest":
            kids += arm_ik_objects(ids, seg_ids, player_id, s)
        if name == "Head":
            # what rides above the head stays level however the head turns: the health bar, the team
            # badge of the team the character joins, and the lock icon while the character is locked
            bid, bc, br = ids(), ids(), ids()
            seg_ids["bar"] = bc
            overhead = [obj("HealthBar", bid, (0, 0), 0, [
                {"type": "HealthBar", "id": bc, "fields": {"spriteRenderer": ref(br)}},
                {"type": "SpriteRenderer", "id": br, "fields": {
                    "sprite": "Sprites/Characters/HealthBar", "color": [0, 1, 0, 1], "sortingOrder": 40}}],
                scale=[0.5, 0.15, 1])]
            for team in ("Red", "Green", "Yellow"):
                tid = ids()
                seg_ids["badge" + team] = tid
                overhead.append(obj("Team" + team, tid, (0, 0.3), 0, [
                    {"type": "SpriteRenderer", "id": ids(), "fields": {
                        "sprite": "UI/ActionBar/Team" + team, "sortingOrder": 41}}],
                    active=False, scale=[0.4, 0.4, 1]))
            lid = ids()
            seg_ids["lock"] = lid
            overhead.append(obj("LockIcon", lid, (0.3, 0.3), 0, [
                {"type": "SpriteRenderer", "id": ids(), "fields": {"sprite": "Sprites/HUD/Lock", "sortingOrder": 42}}],
                active=False, scale=[0.3, 0.3, 1]))
            kids.append(obj("Overhead", ids(), (-0.3, 0), 90, [
                {"type": "StayLevel", "id": ids(), "fields": {"height": 0.3}}], overhead))
        seg_objects.append(obj(name, i["obj"], centre_of(s), 270, comps, kids, tag="Hip", layer=8))

    # the feet know each other
    for s in seg_objects:
        for c in s["children"]:
            if c["name"] == "FootSensor":
                other = "RightFoot" if s["name"] == "LeftFoot" else "LeftFoot"
                c["components"][1]["fields"]["otherFoot"] = ref(foot_ids[other])

    vid, src, foot_src, sel = ids(), ids(), ids(), ids()
    hip_refs = [ref(seg_ids[by_index[k][0]]["hip"]) for k in range(len(SEGMENTS))]
    pfields = {
        "hips": hip_refs,
        "jointsToFlip": [ref(seg_ids[s[0]]["hinge"]) for s in SEGMENTS if s[2] is not None],
        "commonCollider": ref(seg_ids["common"]),
        "hand": ref(hand_ids["RightForearm"]),
        "sprite": f"Sprites/Characters/{look_name}/Head",
        "playerImage": f"Sprites/Characters/{look_name}/Head",
        "height": 2.0,
        "velocityPlayAudioPlayer": ref(vid),
        "redTeam": ref(seg_ids["badgeRed"]),
        "greenTeam": ref(seg_ids["badgeGreen"]),
        "yellowTeam": ref(seg_ids["badgeYellow"]),
        "rightHandIk": ref(seg_ids["ik"]["Right"]["obj"]),
        "leftHandIk": ref(seg_ids["ik"]["Left"]["obj"]),
    }
    for s in SEGMENTS:
        if s[13]:
            pfields[s[13]] = ref(seg_ids[s[0]]["hip"])
    for field, seg in LIMITS.items():
        lo, hi = by_name[seg][8]
        pfields[field] = [lo, hi]
    pfields["lowHandLimits2"] = [0, 0]
    root_comps = [
        {"type": "Player", "id": player_id, "fields": pfields},
        {"type": "SelectableItemPlayer", "id": sel, "fields": {
            "SetTeamEnabled": True, "AutoAttackEnabled": True, "lockedImage": ref(seg_ids["lock"]),
            "bindings": [{"event": e, "action": a} for e, a in BINDINGS]}},
        {"type": "Grabbing", "id": ids(), "fields": {
            "hand": ref(seg_ids["RightForearm"]["rb"]), "handLeft": ref(seg_ids["LeftForearm"]["rb"]),
            "handJoint": ref(grip_ids["RightForearm"]), "handLeftJoint": ref(grip_ids["LeftForearm"])}},
        {"type": "VelocityPlayAudioPlayer", "id": vid, "fields": {
            "hitSound": ["Sounds/Hit1", "Sounds/Hit2", "Sounds/Hit3"], "deadSound": "Sounds/Death",
            "stepSound": "Sounds/Step1", "stepScale": ["Sounds/StepMedium", "Sounds/StepLarge"],
            "audioSource": ref(src), "footAudioSource": ref(foot_src)}},
        {"type": "AudioSource", "id": src, "fields": {"playOnAwake": False, "spatialBlend": 1}},
        {"type": "AudioSource", "id": foot_src, "fields": {"playOnAwake": False, "spatialBlend": 1}},
    ]
    if look.get("monster"):
        chest = next(o for o in seg_objects if o["name"] == "Chest")
        chest["children"].append(ultrasound(ids, player_id))
        pfields.update({"isMonster": True, "monsterWeapon": ref(chest["children"][-1]["id"])})
    root = obj(look_name, root_id, (0, 0), 0, root_comps, seg_objects, tag="Character")
    return root


def main():
    for look_name, look in LOOKS.items():
        out_dir = os.path.join(RES, "Sprites", "Characters", look_name)
        for s in SEGMENTS:
            make_part_sprite(look, s, out_dir)
            write_sprite_meta(os.path.join(out_dir, s[0]), PPU)
            write_sprite_meta(os.path.join(out_dir, s[0] + "Highlight"), PPU)
        path = os.path.join(RES, "Items", "Characters", look_name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump(build(look_name, look), f, indent=1)
            f.write("\n")
        if look.get("monster"):  # the other looks' catalogue previews are written by hand
            preview = preview_template(look_name, "Characters")
            preview["children"][0]["components"][0]["fields"]["sprite"] = f"Sprites/Characters/{look_name}/Head"
            with open(os.path.join(RES, "Items", "Previews", look_name + ".json"), "w") as f:
                json.dump(preview, f, indent=1)
                f.write("\n")
    for path, tree in blood_templates().items():
        out = os.path.join(RES, path + ".json")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w") as f:
            json.dump(tree, f, indent=1)
            f.write("\n")
    common = os.path.join(RES, "Sprites", "Characters")
    make_bone_sprite(common)
    write_sprite_meta(os.path.join(common, "Bone"), PPU)
    make_health_bar(common)
    make_ultrasound_ring(common)
    write_sprite_meta(os.path.join(common, "HealthBar"), 100)
    crack = os.path.join(RES, "Sounds", "Characters", "BoneCrack.json")
    os.makedirs(os.path.dirname(crack), exist_ok=True)
    with open(crack, "w") as f:
        json.dump({"AudioClips": ["Sounds/Hit3", "Sounds/Hit2"]}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
