"""Reads and checks a JSON game description.

{
  "models": {
    "VqModelGeneralSettings": [{"id": 1, "attributes": {"User ID": "demo"}}],
    "VqModelScreen": [{"id": 2, "file": 0,
                       "attributes": {"Name": "Start", "Speed": {"type": "float", "value": 2.5}},
                       "children": [3], "references": {"Music": 7},
                       "follows": {"UI": {"model": 5, "attribute": "UI"}}}],
    "VqModelSprite": [{"id": 9, "media": {"image": "media/hero.png"}}]
  },
  "files": {"data/fx/lightMap.png": "media/light.png", "icon.ico": "media/icon.ico"}
}
"""

import json
import re
from dataclasses import dataclass, field

from media import MEDIA_KINDS
from records import DescriptionError, as_string, as_uint

GENERAL_SETTINGS = "VqModelGeneralSettings"
CLASS_NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")
MODEL_MAP_KEYS = {"id", "Class Name", "children"}
MODEL_FIELDS = {"id", "file", "attributes", "children", "references", "follows", "attributesCount", "media",
                "platformSpecificValues"}


@dataclass
class Model:
    class_name: str
    id: int
    file: int = 0
    attributes: dict = field(default_factory=dict)
    children: list = field(default_factory=list)
    references: dict = field(default_factory=dict)
    follows: dict = field(default_factory=dict)
    # A screen-graph node's attribute count; links beyond its class's are made from it.
    attributes_count: int | None = None
    media: dict = field(default_factory=dict)
    # General settings only: platform name -> key -> text.
    platform_values: dict = field(default_factory=dict)

    @property
    def where(self):
        return f"{self.class_name} id {self.id}"


@dataclass
class Description:
    models: list
    files: dict

    def user_id(self):
        """The general settings' "User ID", which the key list is scrambled with."""
        for model in self.models:
            if model.class_name == GENERAL_SETTINGS and "User ID" in model.attributes:
                value = model.attributes["User ID"]
                if isinstance(value, dict) and value.get("type") in ("string", "stringList"):
                    value = value.get("value")
                return as_string(value, f"{model.where} attribute 'User ID'")
        return ""


def _object(value, where):
    if not isinstance(value, dict):
        raise DescriptionError(f"{where}: expected an object")
    return value


def _list(value, where):
    if not isinstance(value, list):
        raise DescriptionError(f"{where}: expected a list")
    return value


def _key_name(name, where):
    if not name or "\n" in name:
        raise DescriptionError(f"{where}: {name!r} cannot be a key name (empty or with a line feed)")
    return name


def _attribute_name(name, where):
    _key_name(name, where)
    if name in MODEL_MAP_KEYS:
        raise DescriptionError(f"{where}: {name!r} is a key of the model map itself, not an attribute")
    return name


def _platform_values(raw, model):
    """{"Unknown": {"adNetworkOrder": "a,b"}}: the general settings' texts per platform."""
    where = model.where + " platformSpecificValues"
    if model.class_name != GENERAL_SETTINGS:
        raise DescriptionError(f"{where}: only {GENERAL_SETTINGS} has platform-specific values")
    return {_key_name(platform, where): {_key_name(key, f"{where} {platform!r}"): as_string(text, f"{where} {platform!r} {key!r}")
                                         for key, text in _object(values, f"{where} {platform!r}").items()}
            for platform, values in _object(raw, where).items()}


def _follow(source, where):
    source = _object(source, where)
    return {"model": as_uint(source.get("model"), where + " model"),
            "attribute": as_string(source.get("attribute"), where + " attribute")}


def _model(class_name, raw, index):
    raw = _object(raw, f"{class_name}[{index}]")
    model = Model(class_name, as_uint(raw.get("id"), f"{class_name}[{index}] id"))
    where = model.where
    unknown = set(raw) - MODEL_FIELDS
    if unknown:
        raise DescriptionError(f"{where}: unknown fields {sorted(unknown)}")
    model.file = as_uint(raw.get("file", 0), where + " file")
    model.attributes = {_attribute_name(name, where): value
                        for name, value in _object(raw.get("attributes", {}), where + " attributes").items()}
    model.children = [as_uint(child, where + " children") for child in _list(raw.get("children", []), where)]
    model.references = {_attribute_name(name, where): as_uint(target, f"{where} reference {name!r}")
                        for name, target in _object(raw.get("references", {}), where + " references").items()}
    model.follows = {_attribute_name(name, where): _follow(source, f"{where} follows {name!r}")
                     for name, source in _object(raw.get("follows", {}), where + " follows").items()}
    if "attributesCount" in raw:
        model.attributes_count = as_uint(raw["attributesCount"], where + " attributesCount")
    if "platformSpecificValues" in raw:
        model.platform_values = _platform_values(raw["platformSpecificValues"], model)
    model.media = _object(raw.get("media", {}), where + " media")
    for kind, source in model.media.items():
        if kind not in MEDIA_KINDS:
            raise DescriptionError(f"{where}: unknown media kind {kind!r}, known: {sorted(MEDIA_KINDS)}")
        as_string(source, f"{where} media {kind!r}")
    return model


def load_description(path):
    try:
        with open(path, encoding="utf-8") as stream:
            raw = json.load(stream)
    except (OSError, ValueError, RecursionError) as error:
        raise DescriptionError(f"{path}: {error}") from error
    raw = _object(raw, "description")
    unknown = set(raw) - {"models", "files"}
    if unknown:
        raise DescriptionError(f"description: unknown fields {sorted(unknown)}")
    models = []
    for class_name, entries in _object(raw.get("models", {}), "models").items():
        if not CLASS_NAME.match(class_name):
            raise DescriptionError(f"models: {class_name!r} is not a class name")
        models += [_model(class_name, entry, index) for index, entry in enumerate(_list(entries, class_name))]
    files = {as_string(target, "files"): as_string(source, f"files {target!r}")
             for target, source in _object(raw.get("files", {}), "files").items()}
    return Description(models, files)
