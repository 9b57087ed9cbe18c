#!/usr/bin/env python3
"""The diggable ground of a map: authoring commands that write the ground's data into the map template.

gen_map_art.py calls make_diggable for each map and add_loader for the template root; the desert (the
only map listed in DIGGABLE) gets, in place of its middle ground tiles, a MeshCreator ground with its
"Collider" child and its grid mask of hidden cells, a dark backdrop that shows through dug cells and the
solid ground below. The commands mirror the game's own (MeshCreator and MeshCreatorGenerateGridMask):
generate_mesh builds the vertices, texture coordinates and triangles in the order the game's
generateMesh does ("Get Mesh Data" then copies them into the component), add_missing_references makes
the "Collider" child, generate_grid the mask cells. Deterministic, standard library only."""
import json
import os

import gen_catalogue_sprites as shapes

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources")
DIGGABLE = {"Desert"}
X0, X1 = -64, 64          # world x of the diggable stretch (wider than the largest map size)
DEPTH = 3                 # rows of unit cells below the walkable surface
PPU = 32                  # texture pixels per world unit, as the map art
TILE = 16                 # world width of one ground tile of the map art
GROUND_LAYER = 16         # "DiggableGround": the digger's ray layer
IGNORE_RAYCAST = 2        # presses on the ground pan the camera
CELL_TEMPLATE = "Maps/GroundMaskCell"
RUBEROID = (46, 40, 52)


def generate_mesh(wx, wy):
    """generateMesh: (wx + 1) by (wy + 1) grid points, two triangles per cell, row by row."""
    vertices = [[j, i, 0] for i in range(wy + 1) for j in range(wx + 1)]
    uvs = [[j / wx, i / wy] for i in range(wy + 1) for j in range(wx + 1)]
    triangles = []
    for r in range(wy):
        for k in range(wx):
            a = r * (wx + 1) + k
            triangles += [a, a + wx + 1, a + 1, a + 1, a + wx + 1, a + wx + 2]
    return vertices, uvs, triangles


def transform(doc, pos, scale=(1, 1)):
    return {"id": doc.id(), "position": [pos[0], pos[1], pos[2] if len(pos) > 2 else 0], "rotation": 0,
            "scale": [scale[0], scale[1], 1]}


def add_missing_references(doc, ground):
    """"Add Missing References": the "Collider" child with the 2D polygon collider (traced when the ground
    wakes), placed with the ground."""
    collider_id = doc.id()
    child = {"name": "Collider", "id": doc.id(), "tag": "Ground", "layer": IGNORE_RAYCAST,
             "transform": transform(doc, (0, 0)),
             "components": [{"type": "PolygonCollider2D", "id": collider_id, "fields": {"paths": []}}],
             "children": []}
    ground["children"].append(child)
    return collider_id


def generate_grid(doc, ground, xcount, ycount, cell_size, space):
    """"Generate Grid": cells under "mask parent", row by row from the bottom, kept hidden until drawn."""
    parent_transform = transform(doc, (0, 0))
    cells = []
    for i in range(ycount):
        for j in range(xcount):
            t = transform(doc, (cell_size / 2 + j * space, cell_size / 2 + i * space, -5), (cell_size, cell_size))
            cells.append({"name": "cell(Clone)", "id": doc.id(), "active": False, "transform": t,
                          "components": [{"type": "SpriteRenderer", "id": doc.id(),
                                          "fields": {"sprite": "Sprites/Maps/GroundMaskCell", "sortingOrder": -9}}],
                          "children": []})
    parent = {"name": "mask parent", "id": doc.id(), "transform": parent_transform, "components": [],
              "children": cells}
    ground["children"].append(parent)
    return parent_transform["id"], [c["transform"]["id"] for c in cells]


def ground_object(doc, top):
    wx, wy = X1 - X0, DEPTH
    vertices, uvs, triangles = generate_mesh(wx, wy)
    ground = {"name": "DiggableGround", "id": doc.id(), "tag": "Ground", "layer": GROUND_LAYER,
              "transform": transform(doc, (X0, top - DEPTH)), "components": [], "children": []}
    collider_id = add_missing_references(doc, ground)
    parent_id, cell_ids = generate_grid(doc, ground, wx, wy, 1, 1)
    creator_id = doc.id()
    ground["components"] = [
        {"type": "MeshFilter", "id": doc.id(), "fields": {}},
        {"type": "MeshRenderer", "id": doc.id(),
         "fields": {"sharedMaterial": "Materials/DiggableGround", "sortingOrder": -10}},
        {"type": "MeshCollider", "id": doc.id(), "fields": {}},
        {"type": "MeshCreator", "id": creator_id, "fields": {
            "Worldx": wx, "Worldy": wy, "_collider": {"ref": collider_id},
            "vertices": vertices, "uvs": uvs, "triangles": triangles}},
        {"type": "MeshCreatorGenerateGridMask", "id": doc.id(), "fields": {
            "meshCreator": {"ref": creator_id}, "cellPrefab": {"template": CELL_TEMPLATE},
            "xCount": wx, "yCount": wy, "cellSize": 1, "space": 1,
            "Cells": [{"cellTransform": {"ref": i}} for i in cell_ids], "cellsParent": {"ref": parent_id}}},
    ]
    return ground


def tiles(doc, name, sprite, top, height, order):
    """Ground tiles of the map art's width over the diggable stretch."""
    return [doc.obj(f"{name}{k}", (x + TILE / 2, top - height / 2),
                    components=[{"type": "SpriteRenderer", "fields": {"sprite": sprite, "sortingOrder": order}}])
            for k, x in enumerate(range(X0, X1, TILE))]


def box(doc, name, x0, x1, y0, y1):
    return doc.obj(name, ((x0 + x1) / 2, (y0 + y1) / 2), layer=IGNORE_RAYCAST, components=[
        {"type": "BoxCollider2D", "fields": {"size": [x1 - x0, y1 - y0], "offset": [0, 0]}}])


# ---- art ---------------------------------------------------------------------------------------------------

def split_ground(art):
    """The map's ground tile (16 by 6 units) cut at the ground's depth: the top for the mesh texture, a
    darker copy of it for the backdrop, and the bottom."""
    w, h, px = art
    cut = DEPTH * PPU
    top = [px[y * w + x] for y in range(cut) for x in range(w)]
    bottom = [px[y * w + x] for y in range(cut, h) for x in range(w)]
    dark = [(int(p[0] * 0.45), int(p[1] * 0.4), int(p[2] * 0.42), 255) for p in bottom[:w * cut]]
    # The mesh texture spans the whole stretch: the top tile repeated.
    repeat = (X1 - X0) // TILE
    strip = [top[y * w + x % w] for y in range(cut) for x in range(w * repeat)]
    return (w * repeat, cut, strip), (w, cut, dark), (w, h - cut, bottom)


def mask_cell():
    def shade(x, y):
        return shapes.shaded(shapes.rounded_box(x, y, 0, 0, 32, 32, 6), RUBEROID + (235,), 3, (28, 24, 32, 255))
    return 32, 32, shapes.render(32, 32, shade)


def write_assets(save, folder, art):
    strip, dark, bottom = split_ground(art)
    save(folder + "DiggableGround", *strip, {"pixelsPerUnit": PPU})
    save(folder + "GroundDug", *dark, {"pixelsPerUnit": PPU})
    save(folder + "GroundBottom", *bottom, {"pixelsPerUnit": PPU})
    save("Maps/GroundMaskCell", *mask_cell(), {"pixelsPerUnit": 32})
    with open(os.path.join(RES, "Materials", "DiggableGround.json"), "w") as f:
        json.dump({"texture": "Sprites/" + folder + "DiggableGround"}, f, indent=1)
    cell = {"name": "GroundMaskCell", "id": 1, "active": False,
            "transform": {"position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1]},
            "components": [{"type": "SpriteRenderer", "id": 2,
                            "fields": {"sprite": "Sprites/Maps/GroundMaskCell", "sortingOrder": -9}}],
            "children": []}
    with open(os.path.join(RES, CELL_TEMPLATE + ".json"), "w") as f:
        json.dump(cell, f, indent=1)


# ---- hooks of gen_map_art.py -------------------------------------------------------------------------------

def make_diggable(doc, m, map_obj, art, save, top):
    """Turns the middle of a listed map's ground into diggable ground. art is the map's ground tile
    (w, h, pixels) and save the map generator's PNG writer."""
    if m["name"] not in DIGGABLE:
        return
    folder = "Maps/" + m["name"] + "/"
    write_assets(save, folder, art)
    kids = map_obj["children"]
    # The map's own tiles and collider stay outside the stretch.
    def covered(o):
        x = o["transform"]["position"][0]
        return o["name"].startswith("Ground") and X0 < x < X1 and o["name"] != "GroundCollider"
    kids[:] = [o for o in kids if not covered(o) and o["name"] != "GroundCollider"]
    kids += tiles(doc, "GroundDug", "Sprites/" + folder + "GroundDug", top, DEPTH, -11)
    kids += tiles(doc, "GroundBottom", "Sprites/" + folder + "GroundBottom", top - DEPTH, 6 - DEPTH, -10)
    kids.append(ground_object(doc, top))
    kids += [box(doc, "GroundCollider", -100, 100, top - 10, top - DEPTH),
             box(doc, "GroundColliderLeft", -100, X0, top - DEPTH, top),
             box(doc, "GroundColliderRight", X1, 100, top - DEPTH, top)]


def add_loader(doc, root):
    """The store of dug ground, above every map's ground."""
    root["components"].append({"type": "MeshCreatorLoader", "id": doc.id(), "fields": {}})
