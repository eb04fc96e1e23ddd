// The WinZip AES steps of the package reader, on OpenSSL and zlib: key derivation
// (PBKDF2-HMAC-SHA1, 1000 rounds), the 2-byte password verifier, the 10-byte
// authentication code (HMAC-SHA1 over the encrypted data), AES in CTR mode with WinZip's
// little-endian block counter from 1, and the stored or deflated data inside. An entry's
// stored bytes are: salt (8, 12 or 16 bytes for 128, 192 or 256-bit keys), verifier,
// encrypted data, authentication code. Thread-safe: nothing here keeps state.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct VqWinZipAesKeys {
    std::vector<unsigned char> encryption;
    std::vector<unsigned char> authentication;
    std::array<unsigned char, 2> verifier{};
};

// What the zip headers say of an AES entry.
struct VqWinZipAesEntry {
    unsigned keyBits = 256;
    bool deflated = true;
    // The size the plain data must have; never more is inflated.
    std::size_t declaredSize = 0;
    // The plain data's CRC-32; 0 when the entry carries none (AE-2 stores 0).
    std::uint32_t crc = 0;
};

// Salt bytes for a key size in bits; 0 for a size WinZip AES does not have.
std::size_t winZipAesSaltSize(unsigned keyBits);
// Salt, verifier and authentication code together: an entry shorter than this is damaged.
std::size_t winZipAesOverhead(unsigned keyBits);
std::span<const unsigned char> winZipAesSalt(std::span<const unsigned char> stored, unsigned keyBits);

// The costly step (about 1.3 ms): derive once per entry and keep the result.
VqWinZipAesKeys deriveWinZipAesKeys(const std::string& password, std::span<const unsigned char> salt,
                                    unsigned keyBits);
// False when the entry was written with another password.
bool winZipAesPasswordMatches(const VqWinZipAesKeys& keys, std::span<const unsigned char> stored, unsigned keyBits);
// The plain data of an entry whose password matched, or false (and `data` empty) when
// its authentication code, its inflated size or its CRC does not hold.
bool decodeWinZipAesEntry(const VqWinZipAesKeys& keys, const VqWinZipAesEntry& entry,
                          std::span<const unsigned char> stored, std::vector<unsigned char>& data);
