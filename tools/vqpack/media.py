"""Media files: copied from the description's folder to where the player looks for them.

A model's media are named by the model id ("data/images/VqModelSprite_ID17.png"); other
files (fixed media such as "data/fx/lightMap.png", "icon.ico", font page images) are
given with their destination below the output folder.
"""

import shutil
from pathlib import Path, PurePosixPath

from records import DescriptionError

# media kind -> (prefix under the data folder, extension); the id goes between them.
MEDIA_KINDS = {
    "image": ("images/VqModelSprite_ID", ".png"),
    "effect": ("effects/VqModelSprite_ID", ".png"),
    "sound": ("sounds/VqModelSound_ID", ".mp3"),
    "font": ("fonts/VqModelFont_ID", ".fnt"),
    "atlasImage": ("atlases/atlas_ID", ".png"),
    "atlasPlist": ("atlases/atlas_ID", ".plist"),
}


def media_destinations(description):
    """(destination relative to the output folder, source) for every media file."""
    for model in description.models:
        for kind, source in model.media.items():
            prefix, extension = MEDIA_KINDS[kind]
            yield f"data/{prefix}{model.id}{extension}", source
    yield from description.files.items()


def _inside(out_dir, destination):
    relative = PurePosixPath(destination)
    if relative.is_absolute() or not relative.parts or ".." in relative.parts:
        raise DescriptionError(f"files: {destination!r} must be a path inside the output folder")
    return out_dir / relative


def copy_media(description, source_dir, out_dir):
    for destination, source in media_destinations(description):
        target = _inside(out_dir, destination)
        source_path = source_dir / Path(source)
        if not source_path.is_file():
            raise DescriptionError(f"media {source!r} for {destination!r} is not a file")
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source_path, target)
