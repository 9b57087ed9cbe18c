#!/usr/bin/env python3
"""Writes the built-vehicle part templates (tag "PartVehicle") and their catalogue previews under
assets/Resources/Items/Vehicles/ and Items/Previews/, and the vehicle container template ParentModel.
Each part: body, collider, sprite, highlight, lock icon, VehiclePart, VehiclePartControl, SelectableItem
and its connection points laid out part -> holder -> point; a building block adds its BlockEntity,
debris and break sounds. Deterministic."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources", "Items")
VEHICLE_LAYER = 12
PLACE_SOUNDS = ["Sounds/Place1", "Sounds/Place2", "Sounds/Place3", "Sounds/Place4"]


def transform(x=0.0, y=0.0, z=0.0, scale=1.0):
    return {"position": [x, y, z], "rotation": 0, "scale": [scale, scale, 1]}


def child(name, oid, components, x=0.0, y=0.0, active=True, children=None):
    node = {"name": name, "id": oid, "transform": transform(x, y), "components": components, "children": children or []}
    if not active:
        node["active"] = False
    return node


def sprite(oid, path, order):
    return {"type": "SpriteRenderer", "id": oid, "fields": {"sprite": path, "sortingOrder": order}}


def follow(oid, behaviour, offset=1):
    """Keeps a child drawn behind (0) or above (2) its part's sprite, whose order changes as parts are added."""
    return {"type": "SortingLayerChild", "id": oid, "fields": {"Behaviour": behaviour, "Offset": offset}}


def particles(oid, colour, loop, rate, burst, lifetime, speed, size, rise):
    main = {"duration": 1, "loop": loop, "startLifetime": {"min": lifetime * 0.6, "max": lifetime},
            "startSpeed": {"min": speed * 0.6, "max": speed}, "startSize": {"min": size * 0.6, "max": size},
            "startColor": {"min": colour, "max": colour}, "gravityModifier": -rise, "simulationSpace": 1,
            "playOnAwake": loop, "maxParticles": 80}
    emission = {"enabled": True, "rateOverTime": rate}
    if burst:
        emission["bursts"] = [{"time": 0, "count": burst, "cycles": 1, "repeatInterval": 0.1}]
    return [{"type": "ParticleSystem", "id": oid, "fields": {
                "main": main, "emission": emission,
                "shape": {"enabled": True, "shapeType": 0, "angle": 20, "radius": 0.05},
                "colorOverLifetime": {"enabled": True, "start": [1, 1, 1, 1], "end": colour[:3] + [0]},
                "sizeOverLifetime": {"enabled": True, "start": 1, "end": 1.8 if loop else 0.3}}},
            {"type": "ParticleSystemRenderer", "id": oid + 1, "fields": {"sortingOrder": 23, "sprite": "Sprites/Marks/Particle"}},
            follow(oid + 2, 2)]


# name: mass (heavy enough that a motor at full torque does not flip a small car), collider, connection
# points, role flags, extras
PARTS = {
    "FrameLong": {"mass": 8, "box": (2.4, 0.32), "points": [(-1.1, 0), (1.1, 0), (-0.8, -0.28), (0.8, -0.28), (0, 0.12)]},
    "FrameShort": {"mass": 3, "box": (1.2, 0.32), "points": [(-0.5, 0), (0.5, 0), (-0.4, -0.28), (0.4, -0.28), (0, 0.12)]},
    "FrameBox": {"mass": 4, "box": (1.2, 0.8), "points": [(-0.5, 0), (0.5, 0), (-0.45, -0.5), (0.45, -0.5), (0, 0.35)]},
    "Wheel": {"mass": 1.5, "circle": 0.45, "points": [(0, 0)], "flags": {"isWheel": True}},
    "Motor": {"mass": 3, "box": (0.72, 0.46), "offset": (0.09, -0.07), "points": [(0.1, -0.28)],
              "flags": {"isMotor": True, "motorForce": 250}, "motor": True},
    "BrakeLight": {"mass": 0.3, "box": (0.3, 0.24), "points": [(-0.13, 0)], "flags": {"isBrake": True},
                   "glow": ("BrakeGlow", 0.45, 0)},
    "Headlight": {"mass": 0.3, "box": (0.3, 0.24), "points": [(-0.13, 0)], "glow": ("HeadlightBeam", 1.1, 0)},
    "WoodBlock": {"mass": 2, "box": (0.6, 0.6), "points": [(-0.25, 0), (0.25, 0), (0, -0.25), (0, 0.25)],
                  "block": True},
}

DEBRIS_HOLDER = 90
# A break-up pushes each piece with 200 x the blast's damage for one step: pieces this heavy fly off at
# about 10 m/s from a grenade.
DEBRIS_MASS = 15
BREAK_SOUNDS = ["Sounds/BlockBreak1", "Sounds/BlockBreak2"]


def block(name, size):
    """A building block's damage and break-up: BlockEntity and its hidden holder of four debris pieces
    (the block's quarters), which a break-up lets loose."""
    q = size / 4
    pieces = []
    for i in range(4):
        x, y = (q if i % 2 else -q), (-q if i // 2 else q)
        cid = 200 + 10 * i
        pieces.append(child(f"Piece{i + 1}", DEBRIS_HOLDER + 1 + i, [
            {"type": "Rigidbody2D", "id": cid + 1, "fields": {"mass": DEBRIS_MASS, "angularDrag": 0.05}},
            {"type": "BoxCollider2D", "id": cid + 2, "fields": {"size": [round(size / 2 - 0.04, 3)] * 2}},
            sprite(cid + 3, f"Sprites/Vehicles/{name}Debris{i + 1}", 20)], x, y))
    holder = child("Debris", DEBRIS_HOLDER, [], active=False, children=pieces)
    holder["transform"]["id"] = DEBRIS_HOLDER + 90
    entity = {"type": "BlockEntity", "id": 8, "fields": {
        "health": 30, "bulletResistence": 50, "onBreakSounds": BREAK_SOUNDS, "destroyedObjects": {"ref": DEBRIS_HOLDER + 90},
        "materialObject": {"ref": 4}}}
    return [entity, {"type": "PhysicalItem", "id": 9, "fields": {}}], holder


def part(name, desc):
    components = [{"type": "Rigidbody2D", "id": 2, "fields": {"mass": desc["mass"], "angularDrag": 0.05}}]
    if "circle" in desc:
        components.append({"type": "CircleCollider2D", "id": 3, "fields": {"radius": desc["circle"], "density": 1}})
    else:
        box = {"size": list(desc["box"]), "density": 1}
        if "offset" in desc:
            box["offset"] = list(desc["offset"])
        components.append({"type": "BoxCollider2D", "id": 3, "fields": box})
    order = 21 if "circle" in desc else 20
    components.append(sprite(4, f"Sprites/Vehicles/{name}", order))
    components.append({"type": "SelectableItem", "id": 5, "fields": {"selectedImage": {"ref": 10}, "lockedImage": {"ref": 20}}})
    fields = {"sprite": {"ref": 4}, "prefabLineRender": {"template": "Vehicles/SnapLine"}}
    fields.update(desc.get("flags", {}))
    children = [
        child("Highlight", 10, [sprite(11, f"Sprites/Vehicles/{name}Highlight", order - 1), follow(12, 0)], active=False),
        child("LockIcon", 20, [sprite(21, "Sprites/HUD/Lock", 30)], y=0.5, active=False),
    ]
    # Each point under a holder of its own; the points are referenced through their transforms.
    for i, (x, y) in enumerate(desc["points"]):
        point = child("Point", 101 + 10 * i, [], x, y)
        point["transform"]["id"] = 102 + 10 * i
        children.append(child(f"Holder{i}", 100 + 10 * i, [], children=[point]))
    fields["points"] = [{"ref": 102 + 10 * i} for i in range(len(desc["points"]))]
    if desc.get("motor"):
        fields.update({"audioSource": {"ref": 51}, "startMotorClip": "Sounds/Vehicles/EngineStart",
                       "motorIdleClip": "Sounds/Vehicles/EngineIdle", "smokeParticle": {"ref": 60},
                       "flameList": [{"ref": 70}, {"ref": 72}]})
        children += [
            child("EngineSound", 50, [{"type": "AudioSource", "id": 51, "fields": {
                "playOnAwake": False, "spatialBlend": 1, "minDistance": 5}}]),
            child("Smoke", 60, particles(61, [0.42, 0.42, 0.45, 0.85], True, 18, 0, 1.4, 0.8, 0.45, 0.25),
                  x=-0.42, y=-0.1, active=False),
            child("Flame", 70, particles(71, [1, 0.6, 0.15, 1], False, 0, 14, 0.35, 2.0, 0.18, 0), x=-0.45, y=-0.1),
            child("FlameSpark", 72, particles(73, [1, 0.85, 0.3, 1], False, 0, 6, 0.25, 3.0, 0.1, 0), x=-0.45, y=-0.1),
        ]
    if "glow" in desc:
        glow, gx, gy = desc["glow"]
        fields["lights"] = {"ref": 80}
        children.append(child("Lights", 80, [sprite(81, f"Sprites/Vehicles/{glow}", 22), follow(82, 2)], x=gx, y=gy,
                              active=False))
    components.append({"type": "VehiclePart", "id": 6, "fields": fields})
    components.append({"type": "VehiclePartControl", "id": 7})
    if desc.get("block"):
        entity, holder = block(name, desc["box"][0])
        components += entity
        children.append(holder)
    return {"name": name, "id": 1, "tag": "PartVehicle", "layer": VEHICLE_LAYER, "transform": transform(),
            "components": components, "children": children}


def preview(name):
    drop = {"prefabPath": f"Assets/Resources/Items/Vehicles/{name}.prefab",
            "LocalizedString": {"key": "item_" + "".join("_" + c.lower() if c.isupper() else c for c in name)[1:]},
            "additionalString": "", "previewTransparency": 0.7, "placementSound": PLACE_SOUNDS,
            "audioSource": {"ref": 21}}
    return {"name": name + "Preview", "id": 1, "transform": transform(z=4),
            "components": [{"type": "DragNDropObject", "id": 2, "fields": drop}],
            "children": [child("Sprite", 10, [sprite(11, f"Sprites/Vehicles/{name}", 40)]),
                         child("Audio", 20, [{"type": "AudioSource", "id": 21, "fields": {"playOnAwake": False}}])]}


def parent_model():
    """The container of a built vehicle's parts: a light body turning on a hinge with one of them."""
    return {"name": "ParentModel", "id": 1, "transform": transform(),
            "components": [{"type": "Rigidbody2D", "id": 2, "fields": {"mass": 0.01, "gravityScale": 0}},
                           {"type": "HingeJoint2D", "id": 3, "fields": {}},
                           {"type": "VehicleParent", "id": 4, "fields": {"joint": {"ref": 3}}}],
            "children": []}


def write(path, tree):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    for name, desc in PARTS.items():
        write(os.path.join(ROOT, "Vehicles", name + ".json"), part(name, desc))
        write(os.path.join(ROOT, "Previews", name + ".json"), preview(name))
    write(os.path.join(ROOT, "Vehicles", "ParentModel.json"), parent_model())


if __name__ == "__main__":
    main()
