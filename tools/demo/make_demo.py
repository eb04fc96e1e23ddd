#!/usr/bin/python3
"""Writes demo.json, the demo game's description for the package writer (tools/vqpack),
from the small tables below. demo.json is committed; run this again after a change:

    /usr/bin/python3 tools/demo/make_demo.py

Ids are fixed by hand per block so tests can name them: settings 1, font 10, atlas 15,
sprites 20-29 (pictures.py), their sprite containers +10, object images +20 and
animations +30; sounds 60-62, collision shapes 63-69, assets 70-79, components 80-89,
screens and their objects 100-119 and 124-129, the world 120 with its sections 121-123,
their ground and coins from 130 and their power-ups and enemy from 160 (each in section
order), screen-graph nodes 200-209.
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
SHAPES = {"character": (63, 20, 30), "ground": (64, 128, 16), "coin": (65, 12, 12), "enemy": (66, 24, 20),
          "checkpoint": (67, 16, 32), "magnet": (68, 20, 20)}

# level sections: id -> (name, init section, placed objects as (kind, x, y))
GROUND_Y = 100
SECTIONS = {
    121: ("Meadow", True, [("hero", 200, 200)] + [("ground", x, GROUND_Y) for x in (128, 384, 640, 896)]
          + [("coin", x, 180) for x in (420, 480, 540)]),
    122: ("Hills", False, [("ground", x, GROUND_Y) for x in (128, 384, 896)] + [("coin", x, 180) for x in (120, 180)]),
    123: ("Valley", False, [("ground", x, GROUND_Y) for x in (128, 640, 896)] + [("coin", x, 180) for x in (600, 660)]),
}
# placed later, from id 160, so the ids above stay: section id -> (kind, x, y)
HAZARDS_AND_POWERUPS = {
    121: [("magnet", 760, 180)],
    122: [("checkpoint", 300, 148), ("enemy", 896, 136)],
    123: [],
}

# the second character costs fewer coins than the run holds (7)
RUNNER_PRICE = 5
MAGNET_SECONDS = 5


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


def character(d, asset_id, name, picture, purchase, components):
    settings_id, health_id = components
    d.add("VqModelAssetCharacter", asset_id, {"Name": name, **purchase},
          references={"Default Animation": animation(picture), "Collision Shape": SHAPES["character"][0],
                      "Jump Sound": SOUNDS["jump"][0]},
          children=[settings_id, health_id])
    # a walking pace, no bounce on landing, a stop on the ground, a held jump over the gaps
    # and the enemy, and one jump more in the air
    d.add("VqModelComponentCharacterGameplaySettings", settings_id,
          {"Max Speed": point(12, 0), "Bounce Force": point(0, 0), "Platform Friction": value("float", 1),
           "Jump Force": point(0, 18), "Jump Counter": value("float", 2)})
    d.add("VqModelComponentHealth", health_id, {"Lives": value("float", 3)})


def powerup(d, asset_id, name, picture, kind, sound=None, **attributes):
    references = {"Idle Animation": animation(picture), "Collision Shape": SHAPES[picture][0]}
    if sound:
        references["Start Sound"] = SOUNDS[sound][0]
    # "Appearance Chance" is a percentage: at its default 0 a power-up shows once in a hundred
    d.add("VqModelAssetPowerup", asset_id, {"Name": name, "Powerup Type": choice(kind),
                                            "Appearance Chance": value("float", 100), **attributes},
          references=references)


def assets(d):
    character(d, 70, "Hero", "hero", {"Purchase Method": choice("kFree")}, (80, 81))
    character(d, 71, "Runner", "runner", {"Purchase Method": choice("kInGameCurrency"),
                                          "Price": value("float", RUNNER_PRICE)}, (82, 83))
    d.add("VqModelAssetObstacle", 72, {"Name": "Ground"},
          references={"Idle Animation": animation("ground"), "Collision Shape": SHAPES["ground"][0]})
    powerup(d, 73, "Coin", "coin", "kPowerupCoin", sound="coin", **{"Reward Coins": value("int", 1)})
    d.add("VqModelAssetObstacle", 74, {"Name": "Enemy"},
          references={"Idle Animation": animation("enemy"), "Collision Shape": SHAPES["enemy"][0]})
    powerup(d, 75, "Checkpoint", "checkpoint", "kPowerupCheckpoint")
    powerup(d, 76, "Magnet", "magnet", "kPowerupMagnet", **{"Duration": value("float", MAGNET_SECONDS)})


def label(d, label_id, name, text, position, file=1, score=None):
    """A label showing `text`, or with `score` as (world, amount) a coin count."""
    attributes = {"Name": name, "Font": choice(str(FONT_ID)), "Position": point(*position)}
    if score:
        world, amount = score
        attributes.update({"Action": choice("kScoreVector"), "World": choice(world),
                           "Score Type": value("string", "kScoreCoins"), "Amount": choice(amount)})
    else:
        attributes.update({"Action": choice("kCustomVector"), "Text": value("string", text)})
    return d.add("VqModelObjectLabel", label_id, attributes, file=file)


def button(d, button_id, name, position, picture="button", action=None, class_name="VqModelObjectButton",
           **attributes):
    attributes = {"Name": name, "Position": point(*position), **attributes}
    if action:
        attributes["Action"] = choice(action)
    selected = "button selected" if picture == "button" else picture
    return d.add(class_name, button_id, attributes,
                 references={"Image": container(picture), "Image Selected": container(selected),
                             "Click Sound": SOUNDS["click"][0]})


def menu(d, screen_id, key, children):
    d.add("VqModelScreen", screen_id, {"Name": key, "Key": value("string", key)}, file=1, children=children)


def start_screens(d):
    centre = DESIGN_WIDTH / 2
    d.add("VqModelScreen", 100, {"Name": "Loading", "Key": value("string", "VqPScreenStart")}, children=[101, 102])
    label(d, 101, "Loading", "LOADING", (centre, 360), file=0)
    d.add("VqModelObjectLoadingBar", 102, {"Name": "Loading Bar", "Position": point(centre, 280)})
    menu(d, 110, "Menu", [112, 111, 113, 114, 115, 108, 109])
    label(d, 112, "Title", "VQ DEMO", (centre, 460))
    button(d, 111, "Play", (centre, 250))
    # "Continue" is the start node's link to the world that keeps the checkpoint
    button(d, 113, "Continue", (centre, 150), action="kStartCheckpointButton")
    button(d, 114, "Runner", (centre + 300, 250), picture="round button",
           class_name="VqModelObjectButtonCharacterUnlock", Character=choice("71"))
    label(d, 115, "Coins", "", (centre + 300, 360), score=("kGlobal", "kScoreTotal"))
    label(d, 108, "Checkpoint", "FROM CHECKPOINT", (centre - 300, 150))
    label(d, 109, "Runner Price", f"RUNNER {RUNNER_PRICE}", (centre + 300, 160))


def field_screens(d):
    centre = DESIGN_WIDTH / 2
    menu(d, 103, "UI", [104, 105, 106, 107])
    # the pause button's "Name" is the heads-up node's link to the pause menu
    button(d, 104, "Pause", (DESIGN_WIDTH - 60, DESIGN_HEIGHT - 60), picture="round button", action="kPauseButton")
    label(d, 105, "Coins", "", (80, DESIGN_HEIGHT - 60), score=("kCurrentWorld", "kScoreSession"))
    button(d, 106, "Magnet", (DESIGN_WIDTH - 60, 80), picture="magnet", class_name="VqModelObjectButtonPowerup",
           **{"Powerup Selection": choice("76"), "Refill At Start": True, "Max Refill": value("float", 3),
              "Refill Timeout": value("float", 60)})
    # its "Name" is the heads-up node's link to the game-over menu
    d.add("VqModelObjectEventObserver", 107, {"Name": "GameOver", "Event Type": choice("kGameOver")})
    menu(d, 116, "Pause", [119, 117, 118])
    label(d, 119, "Paused", "PAUSED", (centre, 460))
    button(d, 117, "Resume", (centre, 300), action="kBackButton")
    button(d, 118, "Restart", (centre, 180), action="kRestartButton")
    menu(d, 124, "GameOver", [125, 126])
    label(d, 125, "Game Over", "GAME OVER", (centre, 460))
    button(d, 126, "Menu", (centre, 250), action="kBackToButton", **{"Back To": choice("Menu")})


PLACEMENTS = {
    # kind -> (class, asset, extra attributes)
    "hero": ("VqModelObjectAssetCharacter", 70, {}),
    "ground": ("VqModelObjectAssetUnit", 72, {"Object Type": choice("kPlatformObjectType"),
                                             "Movement Type": choice("kMovementLinear"),
                                             "Collision Type": choice("kCharacterCollision"),
                                             "Destroy Type": choice("kDestroyNo")}),
    "coin": ("VqModelObjectAssetPowerup", 73, {}),
    # unpacking runs no presets: an enemy names all four of its kinds
    "enemy": ("VqModelObjectAssetUnit", 74, {"Object Type": choice("kEnemyObjectType"),
                                            "Movement Type": choice("kMovementLinear"),
                                            "Collision Type": choice("kCharacterCollision"),
                                            "Destroy Type": choice("kDestroyCollision")}),
    "checkpoint": ("VqModelObjectAssetPowerup", 75, {}),
    "magnet": ("VqModelObjectAssetPowerup", 76, {}),
}

# "Object Frame State 3" is the bottom edge of the camera's frame; 2 kills whoever falls past it
DEADLY_EDGE = 2


def place(d, object_id, kind, x, y):
    class_name, asset, extra = PLACEMENTS[kind]
    d.add(class_name, object_id, {"Name": kind.capitalize(), "Position": point(x, y), **extra},
          references={"Asset": asset})


def placed_ids(tables):
    """Each section's placed objects (kind, x, y) with their ids, per table from its first id."""
    placed = {section_id: [] for section_id in SECTIONS}
    for first_id, objects_of in tables:
        next_id = first_id
        for section_id in SECTIONS:
            for entry in objects_of(section_id):
                placed[section_id].append((next_id, *entry))
                next_id += 1
        assert next_id <= 200, "placed objects stay below the node ids"
    return placed


def world(d):
    d.add("VqModelScreenScene", 120, {"Name": "World", "Key": value("string", "World"),
                                      "Object Frame State 3": value("enum", DEADLY_EDGE)}, children=list(SECTIONS))
    placed = placed_ids([(130, lambda section_id: SECTIONS[section_id][2]),
                         (160, lambda section_id: HAZARDS_AND_POWERUPS[section_id])])
    for section_id, (name, init, _) in SECTIONS.items():
        attributes = {"Name": name, "Width": value("float", SECTION_WIDTH)}
        if init:
            attributes["Init Section"] = True
        d.add("VqModelLevelSection", section_id, attributes, children=[entry[0] for entry in placed[section_id]])
        for object_id, kind, x, y in placed[section_id]:
            place(d, object_id, kind, x, y)


# screen-graph nodes: id -> (class, name, screen, links as link name -> node whose "Load" it follows)
NODES = {
    200: ("VqNodeUIStart", "Start", 100, {"Load": 201}),
    201: ("VqNodeUI", "Menu", 110, {"Play": 202, "Continue": 202}),
    202: ("VqNodeScene", "World", 120, {"UI": 203}),
    203: ("VqNodeUI", "UI", 103, {"Pause": 204, "GameOver": 205}),
    204: ("VqNodeUI", "Pause", 116, {}),
    205: ("VqNodeUI", "GameOver", 124, {}),
}
# the attributes a node class has before its links ("Load" and "UI" are their own)
NODE_ATTRIBUTES = {"VqNodeUIStart": 3, "VqNodeUI": 3, "VqNodeScene": 4}
OWN_LINKS = {"Load", "UI"}


def nodes(d):
    for node_id, (class_name, name, screen, links) in NODES.items():
        added = [link for link in links if link not in OWN_LINKS]
        d.add(class_name, node_id, {"Name": name}, children=[screen],
              attributesCount=NODE_ATTRIBUTES[class_name] + len(added) if added else None,
              follows={link: {"model": target, "attribute": "Load"} for link, target in links.items()})


def describe():
    d = Description()
    d.add("VqModelGeneralSettings", 1, {
        "User ID": "vq-demo", "Application Name": "VQ Demo", "Version Number": "1.0",
        "Orientation": value("enum", 1), "Screen Adjustment": value("enum", 3),
        "Design Size": value("size", [DESIGN_WIDTH, DESIGN_HEIGHT]), "Last ID": value("uint", 300)})
    media(d)
    assets(d)
    start_screens(d)
    field_screens(d)
    world(d)
    nodes(d)
    return {"models": d.models,
            "files": {"data/fonts/demo_0.png": "media/font/demo_0.png", "icon.ico": "media/icon.ico",
                      "Default.png": "media/Default.png"}}


if __name__ == "__main__":
    (HERE / "demo.json").write_text(json.dumps(describe(), indent=1) + "\n", encoding="utf-8")
