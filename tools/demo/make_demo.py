#!/usr/bin/python3
"""Writes demo.json, the demo game's description for the package writer (tools/vqpack),
from the small tables below. demo.json is committed; run this again after a change:

    /usr/bin/python3 tools/demo/make_demo.py

Ids are fixed by hand per block so tests can name them: settings 1, font 10, atlas 15,
sprites 20-29 (pictures.py), their sprite containers +10, object images +20 and
animations +30; sounds 60-62, collision shapes 63-69, assets 70-79, components 80-89,
screens and their objects 100-119, the world 120 with its sections 121-123 and their
placed objects from 130, screen-graph nodes 200-209.
"""

import json
from pathlib import Path

from pictures import ATLAS_ID, SPRITES

HERE = Path(__file__).resolve().parent
DESIGN_WIDTH, DESIGN_HEIGHT = 1136, 640
SECTION_WIDTH = 1136
FONT_ID = 10

SOUNDS = {"click": (60, "media/click.mp3"), "jump": (61, "media/jump.mp3"), "coin": (62, "media/coin.mp3")}

# collision shapes: name -> (id, half width, half height)
SHAPES = {"character": (63, 20, 30), "ground": (64, 128, 16), "coin": (65, 12, 12)}

# level sections: id -> (name, init section, placed objects as (kind, x, y))
GROUND_Y = 100
SECTIONS = {
    121: ("Meadow", True, [("hero", 200, 200)] + [("ground", x, GROUND_Y) for x in (128, 384, 640, 896)]
          + [("coin", x, 180) for x in (420, 480, 540)]),
    122: ("Hills", False, [("ground", x, GROUND_Y) for x in (128, 384, 896)] + [("coin", x, 180) for x in (120, 180)]),
    123: ("Valley", False, [("ground", x, GROUND_Y) for x in (128, 640, 896)] + [("coin", x, 180) for x in (600, 660)]),
}


def value(kind, data):
    return {"type": kind, "value": data}


def point(x, y):
    return value("point", [x, y])


def choice(text):
    return value("stringList", text)


class Description:
    """Models by class, in the order they are added."""

    def __init__(self):
        self.models = {}

    def add(self, class_name, model_id, attributes=None, **parts):
        model = {"id": model_id}
        if "file" in parts:
            model["file"] = parts.pop("file")
        if attributes:
            model["attributes"] = attributes
        model.update({key: part for key, part in parts.items() if part})
        self.models.setdefault(class_name, []).append(model)
        return model_id


def media(d):
    d.add("VqModelFont", FONT_ID, {"Name": "Demo"}, media={"font": "media/font/demo.fnt"})
    sprite_ids = sorted(sprite_id for sprite_id, _ in SPRITES.values())
    d.add("VqModelAtlas", ATLAS_ID, {"Name": "Demo", "width": value("float", 512), "height": value("float", 256)},
          children=sprite_ids, media={"atlasImage": "media/atlas.png", "atlasPlist": "media/atlas.plist"})
    for name, (sprite_id, (width, height)) in SPRITES.items():
        d.add("VqModelSprite", sprite_id, {"Name": name, "Size": value("size", [width, height]),
                                           "SourceSize": value("size", [width, height]),
                                           "Source Rect": value("rect", [0, 0, width, height])})
    for name, (sprite_id, _) in SPRITES.items():
        d.add("VqModelSpriteContainer", container(name), {"Name": name}, children=[sprite_id])
    for name, (sprite_id, _) in SPRITES.items():
        d.add("VqModelObjectImage", sprite_id + 20, {"Name": name}, references={"Image": container(name)})
    for name, (sprite_id, _) in SPRITES.items():
        d.add("VqModelAnimation", animation(name), {"Name": name, "Duration": value("float", 1)},
              children=[sprite_id + 20])
    for name, (sound_id, path) in SOUNDS.items():
        d.add("VqModelSound", sound_id, {"Name": name}, media={"sound": path})
    for shape_id, half_width, half_height in SHAPES.values():
        corners = [[-half_width, -half_height], [half_width, -half_height], [half_width, half_height],
                   [-half_width, half_height]]
        d.add("VqModelPolygon", shape_id, {"points": value("pointList", [[float(x), float(y)] for x, y in corners])})


def container(picture):
    return SPRITES[picture][0] + 10


def animation(picture):
    return SPRITES[picture][0] + 30


def assets(d):
    d.add("VqModelAssetCharacter", 70, {"Name": "Hero", "Purchase Method": choice("kFree")},
          references={"Default Animation": animation("hero"), "Collision Shape": SHAPES["character"][0],
                      "Jump Sound": SOUNDS["jump"][0]},
          children=[80, 81])
    d.add("VqModelComponentCharacterGameplaySettings", 80)
    d.add("VqModelComponentHealth", 81, {"Lives": value("float", 3)})
    d.add("VqModelAssetObstacle", 72, {"Name": "Ground"},
          references={"Idle Animation": animation("ground"), "Collision Shape": SHAPES["ground"][0]})
    d.add("VqModelAssetPowerup", 73, {"Name": "Coin", "Powerup Type": choice("kPowerupCoin"),
                                      "Reward Coins": value("int", 1)},
          references={"Idle Animation": animation("coin"), "Collision Shape": SHAPES["coin"][0],
                      "Start Sound": SOUNDS["coin"][0]})


def label(d, label_id, name, text, position, file=0):
    return d.add("VqModelObjectLabel", label_id, {"Name": name, "Action": choice("kCustomVector"),
                                                 "Text": value("string", text), "Font": choice(str(FONT_ID)),
                                                 "Position": point(*position)}, file=file)


def button(d, button_id, name, position, picture="button", action=None):
    attributes = {"Name": name, "Position": point(*position)}
    if action:
        attributes["Action"] = choice(action)
    selected = "button selected" if picture == "button" else picture
    return d.add("VqModelObjectButton", button_id, attributes,
                 references={"Image": container(picture), "Image Selected": container(selected),
                             "Click Sound": SOUNDS["click"][0]})


def screens(d):
    centre = DESIGN_WIDTH / 2
    d.add("VqModelScreen", 100, {"Name": "Loading", "Key": value("string", "VqPScreenStart")}, children=[101, 102])
    label(d, 101, "Loading", "LOADING", (centre, 360))
    d.add("VqModelObjectLoadingBar", 102, {"Name": "Loading Bar", "Position": point(centre, 280)})
    d.add("VqModelScreen", 110, {"Name": "Menu", "Key": value("string", "Menu")}, file=1, children=[112, 111])
    label(d, 112, "Title", "VQ DEMO", (centre, 460), file=1)
    button(d, 111, "Play", (centre, 250))


PLACEMENTS = {
    # kind -> (class, asset, extra attributes)
    "hero": ("VqModelObjectAssetCharacter", 70, {}),
    "ground": ("VqModelObjectAssetUnit", 72, {"Object Type": choice("kPlatformObjectType"),
                                             "Movement Type": choice("kMovementLinear"),
                                             "Collision Type": choice("kCharacterCollision"),
                                             "Destroy Type": choice("kDestroyNo")}),
    "coin": ("VqModelObjectAssetPowerup", 73, {}),
}


def world(d):
    d.add("VqModelScreenScene", 120, {"Name": "World", "Key": value("string", "World")}, children=list(SECTIONS))
    next_id = 130
    for section_id, (name, init, objects) in SECTIONS.items():
        ids = list(range(next_id, next_id + len(objects)))
        next_id += len(objects)
        attributes = {"Name": name, "Width": value("float", SECTION_WIDTH)}
        if init:
            attributes["Init Section"] = True
        d.add("VqModelLevelSection", section_id, attributes, children=ids)
        for object_id, (kind, x, y) in zip(ids, objects):
            class_name, asset, extra = PLACEMENTS[kind]
            d.add(class_name, object_id, {"Name": kind.capitalize(), "Position": point(x, y), **extra},
                  references={"Asset": asset})
    assert next_id <= 200, "placed objects stay below the node ids"


def nodes(d):
    d.add("VqNodeUIStart", 200, {"Name": "Start"}, children=[100], follows={"Load": {"model": 201, "attribute": "Load"}})
    d.add("VqNodeUI", 201, {"Name": "Menu"}, children=[110], attributesCount=4,
          follows={"Play": {"model": 202, "attribute": "Load"}})
    d.add("VqNodeScene", 202, {"Name": "World"}, children=[120])


def describe():
    d = Description()
    d.add("VqModelGeneralSettings", 1, {
        "User ID": "vq-demo", "Application Name": "VQ Demo", "Version Number": "1.0",
        "Orientation": value("enum", 1), "Screen Adjustment": value("enum", 3),
        "Design Size": value("size", [DESIGN_WIDTH, DESIGN_HEIGHT]), "Last ID": value("uint", 300)})
    media(d)
    assets(d)
    screens(d)
    world(d)
    nodes(d)
    return {"models": d.models,
            "files": {"data/fonts/demo_0.png": "media/font/demo_0.png", "icon.ico": "media/icon.ico",
                      "Default.png": "media/Default.png"}}


if __name__ == "__main__":
    (HERE / "demo.json").write_text(json.dumps(describe(), indent=1) + "\n", encoding="utf-8")
