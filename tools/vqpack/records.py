"""Model records: the message-pack maps of the model files, built from a description.

Records are built with key names (KeyedMap); the key list assigns each name its index
afterwards. Attribute records come from ATTRIBUTE_TYPES, one encoder per attribute type;
add an entry there to teach the writer a new type.
"""

import math
import struct

FLOAT32_MAX = struct.unpack("<f", b"\xff\xff\x7f\x7f")[0]


class DescriptionError(Exception):
    """The description cannot be written; the text says where and why."""


class KeyedMap(dict):
    """A map whose keys are key names, written with their key indices."""


def _int_in(low, high, kind):
    def check(value, where):
        if isinstance(value, bool) or not isinstance(value, int) or not low <= value <= high:
            raise DescriptionError(f"{where}: expected {kind} from {low} to {high}, got {value!r}")
        return value
    return check


as_int = _int_in(-2**31, 2**31 - 1, "an integer")
as_uint = _int_in(0, 2**32 - 1, "an unsigned integer")


def as_float(value, where):
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise DescriptionError(f"{where}: expected a number, got {value!r}")
    if not math.isfinite(value) or abs(value) > FLOAT32_MAX:
        raise DescriptionError(f"{where}: {value!r} does not fit a 32-bit float")
    return float(value)


def as_bool(value, where):
    if not isinstance(value, bool):
        raise DescriptionError(f"{where}: expected true or false, got {value!r}")
    return value


def as_string(value, where):
    if not isinstance(value, str):
        raise DescriptionError(f"{where}: expected a text, got {value!r}")
    return value


def as_string_map(value, where):
    if not isinstance(value, dict) or not all(isinstance(v, str) for v in value.values()):
        raise DescriptionError(f"{where}: expected an object of texts, got {value!r}")
    return dict(value)


def as_floats(count):
    def check(value, where):
        if not isinstance(value, list) or len(value) != count:
            raise DescriptionError(f"{where}: expected a list of {count} numbers, got {value!r}")
        return [as_float(item, where) for item in value]
    return check


def _fundamental(check, plain_value):
    """Integers, unsigned integers, floats, booleans and key codes."""
    def encode(spec, where):
        return KeyedMap({
            "value": check(spec.get("value"), where),
            "variableValue": check(spec.get("variableValue", plain_value), where + " variableValue"),
            "isEmpty": as_bool(spec.get("isEmpty", False), where + " isEmpty"),
        })
    return encode


def _single(check, key="value"):
    def encode(spec, where):
        return KeyedMap({key: check(spec.get("value"), where)})
    return encode


def _point(spec, where):
    return KeyedMap({
        "value": as_floats(2)(spec.get("value"), where),
        "variableValue": as_floats(2)(spec.get("variableValue", [0, 0]), where + " variableValue"),
        "isXEmpty": as_bool(spec.get("isXEmpty", False), where + " isXEmpty"),
        "isYEmpty": as_bool(spec.get("isYEmpty", False), where + " isYEmpty"),
    })


def _bare(check):
    """A value the model writes beside its attributes, as it stands (no attribute record)."""
    def encode(entry, where):
        return check(entry.get("value"), where)
    return encode


def as_point_list(value, where):
    if not isinstance(value, list):
        raise DescriptionError(f"{where}: expected a list of [x, y] points, got {value!r}")
    return [as_floats(2)(point, f"{where} point {index}") for index, point in enumerate(value)]


def _gradient_stop(stop, where):
    if not isinstance(stop, dict):
        raise DescriptionError(f"{where}: each gradient stop is an object with \"pos\" and \"color\"")
    return KeyedMap({"pos": as_float(stop.get("pos"), where + " pos"),
                     "color": as_floats(4)(stop.get("color"), where + " color")})


def _gradient(spec, where):
    stops = spec.get("value")
    if not isinstance(stops, list):
        raise DescriptionError(f"{where}: expected a list of gradient stops")
    if not stops:
        return None  # a gradient without stops writes no record
    return KeyedMap({"gradients": [_gradient_stop(stop, where) for stop in stops]})


# Attribute type -> encoder(spec, where) giving the attribute record, or None for none.
ATTRIBUTE_TYPES = {
    "int": _fundamental(as_int, 0),
    "key": _fundamental(as_int, 0),
    "uint": _fundamental(as_uint, 0),
    "float": _fundamental(as_float, 0.0),
    "bool": _fundamental(as_bool, False),
    "enum": _single(as_int, key="enum"),
    "string": _single(as_string),
    "stringList": _single(as_string),
    "stringMap": _single(as_string_map),
    "size": _single(as_floats(2)),
    "rect": _single(as_floats(4)),
    "color": _single(as_floats(4)),
    "point": _point,
    "gradient": _gradient,
    # A collision outline's "points" ([[x, y], ...]) and "oneWayCollisionVector" ([x, y]).
    "pointList": _bare(as_point_list),
    "bareVector": _bare(as_floats(2)),
}


def attribute_record(value, where):
    """A bare text is a string attribute, a bare boolean a bool attribute; anything else
    names its type: {"type": "float", "value": 2.5}."""
    if isinstance(value, str):
        value = {"type": "string", "value": value}
    elif isinstance(value, bool):
        value = {"type": "bool", "value": value}
    if not isinstance(value, dict) or value.get("type") not in ATTRIBUTE_TYPES:
        raise DescriptionError(
            f"{where}: give a text, true/false or {{\"type\": one of {sorted(ATTRIBUTE_TYPES)}, \"value\": ...}}")
    return ATTRIBUTE_TYPES[value["type"]](value, where)


def attributes_record(model):
    record = KeyedMap({"id": model.id, "Class Name": model.class_name})
    for name, value in model.attributes.items():
        attribute = attribute_record(value, f"{model.where} attribute {name!r}")
        if attribute is not None:
            record[name] = attribute
    if model.platform_values:
        record["platformSpecificValues"] = KeyedMap(
            {platform: KeyedMap(values) for platform, values in model.platform_values.items()})
    return record


def connections_record(model):
    record = KeyedMap({"id": model.id})
    for name, source in model.follows.items():
        record.setdefault(name, KeyedMap()).update(
            {"connectedModelId": source["model"], "attributeName": source["attribute"]})
    for name, target in model.references.items():
        record.setdefault(name, KeyedMap())["value"] = target
    if model.children:
        record["children"] = list(model.children)
    if model.attributes_count is not None:
        record["attributesCount"] = model.attributes_count
    return record


def key_names(record, names=None):
    """Every key name used in a record, nested records included."""
    names = set() if names is None else names
    if isinstance(record, KeyedMap):
        names.update(record)
    values = record.values() if isinstance(record, dict) else record if isinstance(record, list) else ()
    for value in values:
        key_names(value, names)
    return names


def with_key_indices(record, indices):
    """The record as message-pack data: key names replaced by their indices."""
    if isinstance(record, KeyedMap):
        return {indices[name]: with_key_indices(value, indices) for name, value in record.items()}
    if isinstance(record, dict):
        return {name: with_key_indices(value, indices) for name, value in record.items()}
    if isinstance(record, list):
        return [with_key_indices(value, indices) for value in record]
    return record
