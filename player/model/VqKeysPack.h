// The two secrets of a game package: the key list "Keys.pack" (scrambled with a table
// derived from the game's "User ID", then one key name per line) and the package
// password (a stored base64 text combined with a fixed table). Pure functions over
// bytes; SHA-256 comes from OpenSSL.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kKeysScrambleTableSize = 64;
using VqKeysScrambleTable = std::array<unsigned char, kKeysScrambleTableSize>;

// SHA-256("Keys.pack/0" + userId) followed by SHA-256("Keys.pack/1" + userId); userId is
// the general settings' "User ID" text as UTF-8 bytes.
VqKeysScrambleTable makeKeysScrambleTable(std::string_view userId);

// Byte i of the result is stored[i] XOR table[i mod 64]. The same call scrambles plain text.
std::string descrambleKeys(std::span<const unsigned char> stored, std::string_view userId);

// Splits a descrambled key list into key names, one entry per key index. Lines end at
// the line feed only (a carriage return stays part of the name), empty lines take no
// index, and the last line counts without a line feed. A name met before keeps its
// first index; the later line still uses an index up, and its entry is left empty (an
// empty entry never names a key).
// Throws std::runtime_error for an empty list, one without any line feed and one without
// a name: a real key list has dozens of lines, so that is a damaged file or the wrong
// "User ID".
std::vector<std::string> readKeyIndex(std::string_view plainText);

// The package password made from its stored text: base64 (standard or URL-safe alphabet,
// padding optional), each decoded byte i XOR byte (i mod 8) of a fixed table. An empty
// result means "no password". Throws std::invalid_argument for text that is not base64.
std::string unscramblePassword(std::string_view storedText);
