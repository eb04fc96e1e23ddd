"""Lays a description out as model files and writes them as a data folder or data.pkg.

Files are numbered per class from 0 without a gap ("VqModelFont.0.attributes.pack",
"VqModelFont.1..."); a model goes into the file its "file" field names (0 when absent),
records in description order. Every attributes file has its connections file. The
player's start-up load reads only file 0 of the general settings, fonts, screens, labels
and loading bars, so the loading screen's models belong there.
"""

from collections import defaultdict

import msgpack

from description import GENERAL_SETTINGS
from keylist import key_indices, key_lines, package_password, scrambled_key_list
from records import DescriptionError, attributes_record, connections_record, key_names, with_key_indices
from winzip import ZipWriter

KEYS_FILE = "Keys.pack"
PACKAGE_FILE = "data.pkg"
WRITTEN_SUFFIXES = (".attributes.pack", ".connections.pack")


def _files_by_class(models):
    """{class name: [[models of file 0], [models of file 1], ...]} with general settings first."""
    grouped = defaultdict(lambda: defaultdict(list))
    for model in models:
        grouped[model.class_name][model.file].append(model)
    files = {}
    for class_name in sorted(grouped, key=lambda name: name != GENERAL_SETTINGS):
        numbers = sorted(grouped[class_name])
        if numbers != list(range(len(numbers))):
            raise DescriptionError(f"{class_name}: file numbers {numbers} must run from 0 without a gap")
        files[class_name] = [grouped[class_name][number] for number in numbers]
    return files


def _pack(records, indices):
    return b"".join(msgpack.packb(with_key_indices(record, indices), use_single_float=True)
                    for record in records)


def model_files(description):
    """[(file name, bytes)] with Keys.pack first, then attributes files, then connections files."""
    layout = _files_by_class(description.models)
    entries = []
    for suffix, make_record in ((".attributes.pack", attributes_record), (".connections.pack", connections_record)):
        for class_name, files in layout.items():
            for number, models in enumerate(files):
                entries.append((f"{class_name}.{number}{suffix}", [make_record(model) for model in models]))
    names = set()
    for _, records in entries:
        for record in records:
            key_names(record, names)
    lines = key_lines(names)
    indices = key_indices(lines)
    keys = (KEYS_FILE, scrambled_key_list(lines, description.user_id()))
    return [keys] + [(name, _pack(records, indices)) for name, records in entries]


def _remove_earlier_output(data_dir):
    for path in data_dir.iterdir():
        if path.is_file() and (path.name in (KEYS_FILE, PACKAGE_FILE) or path.name.endswith(WRITTEN_SUFFIXES)):
            path.unlink()


def write_directory(files, data_dir):
    _remove_earlier_output(data_dir)
    for name, data in files:
        (data_dir / name).write_bytes(data)


def write_package(files, data_dir, forms, lower_case_names=False):
    """Entries take the forms in turn (one form: every entry has it); no password for plain ones."""
    _remove_earlier_output(data_dir)
    password = package_password()
    package = ZipWriter(data_dir / PACKAGE_FILE)
    for number, (name, data) in enumerate(files):
        package.add(name.lower() if lower_case_names else name, data, password, forms[number % len(forms)])
    package.close()
