#!/usr/bin/python3
"""vqpack: turns a JSON game description into the data folder of a VqPlayer game.

    vqpack.py DESCRIPTION.json OUT_DIR [--directory|--package]
              [--plain | --ae1 | --ae2 | --mixed] [--key-bits 128|192|256] [--stored]
              [--lower-case-names]

OUT_DIR/data gets the model files and Keys.pack (or data.pkg holding them) and the
media files the description names. Run it with /usr/bin/python3 (python3-msgpack,
python3-cryptography). Exit status 2 and one line on standard error for a description
that cannot be written.
"""

import argparse
import sys
from pathlib import Path

from description import load_description
from media import copy_media
from output import model_files, write_directory, write_package
from records import DescriptionError
from winzip import AES_KEY_SIZES, EntryForm, ZipLimitError

PACKAGE_OPTIONS = ("plain", "ae1", "ae2", "mixed", "key_bits", "stored", "lower_case_names")


def parse_arguments(argv):
    parser = argparse.ArgumentParser(prog="vqpack.py", description=__doc__.splitlines()[0])
    parser.add_argument("description", type=Path)
    parser.add_argument("out_dir", type=Path)
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--directory", dest="package", action="store_false",
                      help="loose model files in OUT_DIR/data (the default)")
    mode.add_argument("--package", dest="package", action="store_true",
                      help="the model files in OUT_DIR/data/data.pkg")
    parser.set_defaults(package=False)
    form = parser.add_mutually_exclusive_group()
    form.add_argument("--plain", action="store_true", help="package entries without encryption")
    form.add_argument("--ae1", action="store_true", help="WinZip AES AE-1 entries (CRC kept)")
    form.add_argument("--ae2", action="store_true", help="WinZip AES AE-2 entries (CRC field 0; the default)")
    form.add_argument("--mixed", action="store_true",
                      help="entries take every form in turn: plain, AE-1 and AE-2 at each key size, stored and deflated")
    parser.add_argument("--key-bits", type=int, choices=sorted(AES_KEY_SIZES), help="AES key size (default 256)")
    parser.add_argument("--stored", action="store_true", help="entries stored, not deflated")
    parser.add_argument("--lower-case-names", action="store_true", help="entry names in lower case")
    arguments = parser.parse_args(argv)
    if not arguments.package and any(getattr(arguments, option) for option in PACKAGE_OPTIONS):
        parser.error("the entry options apply to --package only")
    if arguments.mixed and (arguments.key_bits or arguments.stored):
        parser.error("--mixed chooses key sizes and compression itself")
    return arguments


def entry_forms(arguments):
    """The forms the package's entries take in turn."""
    if arguments.mixed:
        return [EntryForm(version, bits, deflated) for deflated in (True, False)
                for version in (0, 1, 2) for bits in sorted(AES_KEY_SIZES) if version or bits == 256]
    version = 0 if arguments.plain else 1 if arguments.ae1 else 2
    return [EntryForm(version, arguments.key_bits or 256, not arguments.stored)]


def main(argv):
    arguments = parse_arguments(argv)
    try:
        description = load_description(arguments.description)
        files = model_files(description)
        data_dir = arguments.out_dir / "data"
        data_dir.mkdir(parents=True, exist_ok=True)
        if arguments.package:
            write_package(files, data_dir, entry_forms(arguments), arguments.lower_case_names)
        else:
            write_directory(files, data_dir)
        copy_media(description, arguments.description.parent, arguments.out_dir)
    except (DescriptionError, ZipLimitError, OSError) as error:
        print(f"vqpack.py: error: {error}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
