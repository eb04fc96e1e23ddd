#!/usr/bin/python3
"""vqpack: turns a JSON game description into the data folder of a VqPlayer game.

    vqpack.py DESCRIPTION.json OUT_DIR [--directory|--package] [--plain] [--ae2]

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
from winzip import ZipLimitError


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
    parser.add_argument("--plain", action="store_true", help="package entries without encryption")
    parser.add_argument("--ae2", action="store_true", help="AE-2 entries (no CRC) instead of AE-1")
    arguments = parser.parse_args(argv)
    if (arguments.plain or arguments.ae2) and not arguments.package:
        parser.error("--plain and --ae2 apply to --package only")
    if arguments.plain and arguments.ae2:
        parser.error("--plain and --ae2 exclude each other")
    return arguments


def main(argv):
    arguments = parse_arguments(argv)
    try:
        description = load_description(arguments.description)
        files = model_files(description)
        data_dir = arguments.out_dir / "data"
        data_dir.mkdir(parents=True, exist_ok=True)
        if arguments.package:
            write_package(files, data_dir, encrypted=not arguments.plain, ae_version=2 if arguments.ae2 else 1)
        else:
            write_directory(files, data_dir)
        copy_media(description, arguments.description.parent, arguments.out_dir)
    except (DescriptionError, ZipLimitError, OSError) as error:
        print(f"vqpack.py: error: {error}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
