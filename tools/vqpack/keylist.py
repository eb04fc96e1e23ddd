"""The key list "Keys.pack" and the package password.

Line n of the key list (counting non-empty lines from 0) names key index n. Four names
have fixed lines, because the player reads the general settings once before it has the
key list. The list is scrambled with a 64-byte table made from the "User ID"; the
package password is made from the player's stored password text.
"""

import base64
import hashlib

RESERVED_LINES = {10: "value", 33: "Class Name", 42: "id", 50: "User ID"}
STORED_PASSWORD_TEXT = "__QISZPOQ_UPLAIFAY__"
PASSWORD_TABLE = bytes([0x5A, 0x3C, 0x96, 0x11, 0xE7, 0x28, 0x4B, 0x7D])


def key_lines(names):
    """All names, the reserved ones on their lines; lines no name fills get a name of
    their own that no record uses."""
    others = iter(sorted(set(names) - set(RESERVED_LINES.values())))
    remaining = len(set(names) | set(RESERVED_LINES.values()))
    lines = []
    while len(lines) < max(remaining, max(RESERVED_LINES) + 1):
        index = len(lines)
        name = RESERVED_LINES.get(index) or next(others, None) or _filler(index, names)
        lines.append(name)
    return lines


def _filler(index, names):
    name = f"(unused key {index})"
    while name in names:
        name += "'"
    return name


def key_indices(lines):
    return {name: index for index, name in enumerate(lines)}


def scramble_table(user_id):
    user = user_id.encode("utf-8")
    return hashlib.sha256(b"Keys.pack/0" + user).digest() + hashlib.sha256(b"Keys.pack/1" + user).digest()


def scrambled_key_list(lines, user_id):
    plain = "".join(line + "\n" for line in lines).encode("utf-8")
    table = scramble_table(user_id)
    return bytes(byte ^ table[i % len(table)] for i, byte in enumerate(plain))


def package_password(stored_text=STORED_PASSWORD_TEXT):
    text = stored_text.replace("-", "+").replace("_", "/").rstrip("=")
    decoded = base64.b64decode(text + "=" * (-len(text) % 4), validate=True)
    return bytes(byte ^ PASSWORD_TABLE[i % len(PASSWORD_TABLE)] for i, byte in enumerate(decoded))
