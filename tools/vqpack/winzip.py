"""A small zip writer with WinZip AES entries, written from the format itself.

Each entry has its own form (EntryForm): stored or deflated (zlib, raw stream), plain or
WinZip AES with a 128, 192 or 256-bit key. An encrypted entry holds the salt (8, 12 or
16 bytes by key size), the 2-byte password verifier, the data encrypted with AES in CTR
mode (a little-endian block counter from 1) and the first 10 bytes of HMAC-SHA1 over the
encrypted data; keys come from PBKDF2-HMAC-SHA1 (1000 rounds). AE-1 entries keep the
CRC of the plain data, AE-2 entries store 0 in its place. No Zip64: at most 65535
entries below 4 GiB.
"""

import hashlib
import hmac
import os
import struct
import zlib
from typing import NamedTuple

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC

LOCAL_HEADER = struct.Struct("<IHHHHHIIIHH")
CENTRAL_HEADER = struct.Struct("<IHHHHHHIIIHHHHHII")
END_OF_CENTRAL_DIRECTORY = struct.Struct("<IHHHHIIH")
AES_EXTRA_FIELD = struct.Struct("<HHH2sBH")

STORE = 0
DEFLATE = 8
WINZIP_AES = 99
# Key size in bits -> (strength code of the AES extra field, salt size in bytes).
AES_KEY_SIZES = {128: (1, 8), 192: (2, 12), 256: (3, 16)}
AUTHENTICATION_CODE_SIZE = 10
DOS_DATE_1980_01_01 = (1 << 5) | 1
FLAG_ENCRYPTED = 0x0001
FLAG_UTF8_NAME = 0x0800
MADE_BY_UNIX = 3 << 8
REGULAR_FILE_ATTRIBUTES = 0o100644 << 16


class EntryForm(NamedTuple):
    """How one entry is written: ae_version 0 is a plain entry, 1 or 2 a WinZip AES one."""
    ae_version: int = 2
    key_bits: int = 256
    deflated: bool = True


class ZipLimitError(Exception):
    """The package needs Zip64, which this writer does not write."""


def deflate(data):
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    return compressor.compress(data) + compressor.flush()


def _ctr_little_endian(key, data):
    blocks = (len(data) + 15) // 16
    counters = b"".join((block + 1).to_bytes(16, "little") for block in range(blocks))
    encryptor = Cipher(algorithms.AES(key), modes.ECB()).encryptor()
    keystream = encryptor.update(counters) + encryptor.finalize()
    return bytes(a ^ b for a, b in zip(data, keystream))


def winzip_aes_encrypt(password, payload, key_bits):
    key_size = key_bits // 8
    salt = os.urandom(AES_KEY_SIZES[key_bits][1])
    derived = PBKDF2HMAC(algorithm=hashes.SHA1(), length=2 * key_size + 2,
                         salt=salt, iterations=1000).derive(password)
    encryption_key, mac_key = derived[:key_size], derived[key_size:2 * key_size]
    verifier = derived[2 * key_size:]
    encrypted = _ctr_little_endian(encryption_key, payload)
    code = hmac.new(mac_key, encrypted, hashlib.sha1).digest()[:AUTHENTICATION_CODE_SIZE]
    return salt + verifier + encrypted + code


class ZipWriter:
    """Writes entries in the order they are added; close() writes the directory."""

    def __init__(self, path):
        self._stream = open(path, "wb")
        self._central = []

    def add(self, name, data, password, form):
        """Adds `data` under `name`; a plain entry when the form or the password says so."""
        if len(self._central) == 0xFFFF:
            raise ZipLimitError("more than 65535 entries")
        encoded_name = name.encode("utf-8")
        flags = 0 if encoded_name.isascii() else FLAG_UTF8_NAME
        crc = zlib.crc32(data)
        compression = DEFLATE if form.deflated else STORE
        payload = deflate(data) if form.deflated else data
        method, version_needed, extra = compression, 20, b""
        if password and form.ae_version:
            payload = winzip_aes_encrypt(password, payload, form.key_bits)
            method, version_needed, flags = WINZIP_AES, 51, flags | FLAG_ENCRYPTED
            strength = AES_KEY_SIZES[form.key_bits][0]
            extra = AES_EXTRA_FIELD.pack(0x9901, 7, form.ae_version, b"AE", strength, compression)
            crc = crc if form.ae_version == 1 else 0
        offset = self._stream.tell()
        if max(offset, len(payload), len(data)) >= 0xFFFFFFFF:
            raise ZipLimitError(f"{name}: a package or entry of 4 GiB")
        fields = (version_needed, flags, method, 0, DOS_DATE_1980_01_01, crc, len(payload), len(data))
        self._stream.write(LOCAL_HEADER.pack(0x04034B50, *fields, len(encoded_name), len(extra)))
        self._stream.write(encoded_name + extra + payload)
        self._central.append((fields, encoded_name, extra, offset))

    def close(self):
        start = self._stream.tell()
        for fields, encoded_name, extra, offset in self._central:
            self._stream.write(CENTRAL_HEADER.pack(
                0x02014B50, MADE_BY_UNIX | 20, *fields, len(encoded_name), len(extra), 0, 0, 0,
                REGULAR_FILE_ATTRIBUTES, offset))
            self._stream.write(encoded_name + extra)
        size = self._stream.tell() - start
        count = len(self._central)
        self._stream.write(END_OF_CENTRAL_DIRECTORY.pack(0x06054B50, 0, 0, count, count, size, start, 0))
        self._stream.close()
