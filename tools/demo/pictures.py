"""The demo's pictures: each is one sprite model, a frame of the atlas that make_media.py
packs ("VqModelSprite_ID<id>") and make_demo.py describes. Sizes are in pixels."""

ATLAS_ID = 15

# name -> (sprite model id, (width, height))
SPRITES = {
    "hero": (20, (48, 64)),
    "ground": (21, (256, 32)),
    "button": (22, (240, 80)),
    "button selected": (23, (240, 80)),
    "runner": (24, (48, 64)),
    "coin": (25, (24, 24)),
    "enemy": (26, (48, 40)),
    "checkpoint": (27, (32, 64)),
    "magnet": (28, (40, 40)),
    "round button": (29, (72, 72)),
}
