/*
 * Checks and decodes one WinZip AES entry from its stored bytes. decodeWinZipAesEntry
 * authenticates the encrypted part with HMAC-SHA1, decrypts it with AES in counter mode built by
 * hand over ECB, then takes the result as stored data or inflates it to exactly the declared size,
 * and finally checks the CRC-32. deriveWinZipAesKeys splits one PBKDF2 output into the encryption
 * key, the authentication key and the verifier. winZipAesPasswordMatches compares that verifier
 * before decoding is tried. Each step reports failure by returning false, and a failed decode
 * leaves the output vector empty.
 */
#include "model/VqArchiveReaderAes.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

constexpr int kDerivationRounds = 1000;
constexpr std::size_t kVerifierSize = 2;
constexpr std::size_t kAuthenticationCodeSize = 10;
constexpr std::size_t kBlockSize = 16;
// Counter blocks encrypted per cipher call.
constexpr std::size_t kKeystreamBlocks = 256;

// Key length in bytes: 128, 192 and 256 bits give 16, 24 and 32.
std::size_t keyBytes(unsigned keyBits)
{
    return keyBits / 8;
}

// ECB only turns counter blocks into keystream here; decrypt does the counter-mode chaining
// itself. Any size other than 128 or 192 falls to AES-256.
const EVP_CIPHER* ecbCipher(unsigned keyBits)
{
    switch (keyBits) {
    case 128:
        return EVP_aes_128_ecb();
    case 192:
        return EVP_aes_192_ecb();
    default:
        return EVP_aes_256_ecb();
    }
}

// The bytes between salt plus verifier and the trailing code. For a 256-bit key, 100 stored bytes
// give start 18 and 100 - 18 - 10 = 72 encrypted bytes. decodeWinZipAesEntry checks stored against
// the overhead before this runs.
std::span<const unsigned char> encryptedPart(std::span<const unsigned char> stored, unsigned keyBits)
{
    const std::size_t start = winZipAesSaltSize(keyBits) + kVerifierSize;
    return stored.subspan(start, stored.size() - start - kAuthenticationCodeSize);
}

// Recomputes HMAC-SHA1 of the ciphertext with the authentication key and compares the first 10
// bytes with the code stored at the end, so the check needs no decryption. CRYPTO_memcmp takes the
// same time wherever the bytes differ.
bool authentic(const VqWinZipAesKeys& keys, std::span<const unsigned char> stored, unsigned keyBits)
{
    const std::span<const unsigned char> encrypted = encryptedPart(stored, keyBits);
    unsigned char code[EVP_MAX_MD_SIZE];
    unsigned int codeSize = 0;
    if (!HMAC(EVP_sha1(), keys.authentication.data(), static_cast<int>(keys.authentication.size()),
              encrypted.data(), encrypted.size(), code, &codeSize)) {
        return false;
    }
    const unsigned char* storedCode = stored.data() + stored.size() - kAuthenticationCodeSize;
    return CRYPTO_memcmp(code, storedCode, kAuthenticationCodeSize) == 0;
}

// Block i of the keystream is AES of the counter i + 1, written little-endian.
bool decrypt(const VqWinZipAesKeys& keys, unsigned keyBits, std::span<const unsigned char> encrypted,
             std::vector<unsigned char>& plain)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
    if (!context || !EVP_EncryptInit_ex(context.get(), ecbCipher(keyBits), nullptr, keys.encryption.data(), nullptr)) {
        return false;
    }
    // With padding off, each update writes exactly the blocks it is given, and no final call is
    // needed.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    plain.resize(encrypted.size());
    // Keystream is made 256 blocks (4096 bytes) per cipher call. Only the low 8 bytes of each
    // 16-byte counter block are set.
    std::vector<unsigned char> counters(kKeystreamBlocks * kBlockSize);
    std::vector<unsigned char> keystream(counters.size());
    std::uint64_t counter = 1;
    for (std::size_t done = 0; done < encrypted.size();) {
        const std::size_t length = std::min(counters.size(), encrypted.size() - done);
        // Rounds up to whole blocks. 72 bytes give 5 blocks with counters 1 to 5, and only 8 bytes
        // of the fifth block's keystream are used. The counter carries on across chunks, so a
        // second 4096-byte chunk starts at 257.
        const std::size_t blocks = (length + kBlockSize - 1) / kBlockSize;
        // Cleared on each pass so bytes 8 to 15 of every block stay zero and a short last chunk
        // keeps no old counters.
        std::fill(counters.begin(), counters.end(), 0);
        for (std::size_t block = 0; block < blocks; ++block, ++counter) {
            for (std::size_t byte = 0; byte < sizeof counter; ++byte) {
                counters[block * kBlockSize + byte] = static_cast<unsigned char>(counter >> (8 * byte));
            }
        }
        int written = 0;
        if (!EVP_EncryptUpdate(context.get(), keystream.data(), &written, counters.data(),
                               static_cast<int>(blocks * kBlockSize))) {
            return false;
        }
        for (std::size_t i = 0; i < length; ++i) {
            plain[done + i] = encrypted[done + i] ^ keystream[i];
        }
        done += length;
    }
    return true;
}

// Raw deflate into exactly `declaredSize` bytes, in one call: with Z_FINISH zlib ends a
// stream whose data fills the room exactly, so a stream that does not end there holds
// more (a bomb, or a size that lies) and is refused before anything beyond it is made;
// one that ends short of it is refused too.
bool inflateExactly(std::span<const unsigned char> deflated, std::size_t declaredSize, std::vector<unsigned char>& data)
{
    // zlib counts in uInt, so sizes beyond its range are refused here instead of being cut short
    // by the casts below.
    if (deflated.size() > std::numeric_limits<uInt>::max() || declaredSize > std::numeric_limits<uInt>::max()) {
        return false;
    }
    z_stream stream{};
    // Negative window bits select raw deflate with no zlib header, the form zip entries store.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        return false;
    }
    data.resize(declaredSize);
    unsigned char noRoom = 0; // zlib wants somewhere to write even when there is no room
    stream.next_in = const_cast<unsigned char*>(deflated.data());
    stream.avail_in = static_cast<uInt>(deflated.size());
    stream.next_out = declaredSize ? data.data() : &noRoom;
    stream.avail_out = static_cast<uInt>(declaredSize);
    const bool ended = inflate(&stream, Z_FINISH) == Z_STREAM_END;
    // The stream end alone is not enough. With 1000 bytes declared and a stream that ends after
    // 900, ended is true but total_out is 900, so the entry is refused.
    const bool whole = ended && stream.total_out == declaredSize;
    inflateEnd(&stream);
    return whole;
}

bool decodePlain(const VqWinZipAesEntry& entry, std::vector<unsigned char>& decrypted, std::vector<unsigned char>& data)
{
    // A stored entry's decrypted bytes are its data. They must match the declared size exactly and
    // are handed over by swap, which leaves decrypted empty.
    if (!entry.deflated) {
        if (decrypted.size() != entry.declaredSize) {
            return false;
        }
        data.swap(decrypted);
        return true;
    }
    return inflateExactly(decrypted, entry.declaredSize, data);
}

bool crcHolds(const VqWinZipAesEntry& entry, const std::vector<unsigned char>& data)
{
    // AE-2 entries store CRC 0, so a zero CRC skips this check; the authentication code was
    // already checked.
    if (entry.crc == 0) {
        return true;
    }
    uLong crc = crc32(0L, Z_NULL, 0);
    for (std::size_t done = 0; done < data.size();) {
        // crc32 takes a uInt length, so larger data is fed in pieces of at most that size.
        const std::size_t length = std::min<std::size_t>(data.size() - done, std::numeric_limits<uInt>::max());
        crc = crc32(crc, data.data() + done, static_cast<uInt>(length));
        done += length;
    }
    return crc == entry.crc;
}

} // namespace

std::size_t winZipAesSaltSize(unsigned keyBits)
{
    // An unknown size gives 0, which makes the overhead just the verifier plus the code.
    switch (keyBits) {
    case 128:
        return 8;
    case 192:
        return 12;
    case 256:
        return 16;
    default:
        return 0;
    }
}

std::size_t winZipAesOverhead(unsigned keyBits)
{
    return winZipAesSaltSize(keyBits) + kVerifierSize + kAuthenticationCodeSize;
}

std::span<const unsigned char> winZipAesSalt(std::span<const unsigned char> stored, unsigned keyBits)
{
    return stored.first(winZipAesSaltSize(keyBits));
}

VqWinZipAesKeys deriveWinZipAesKeys(const std::string& password, std::span<const unsigned char> salt, unsigned keyBits)
{
    const std::size_t keySize = keyBytes(keyBits);
    // One PBKDF2 output of 2 * keySize + 2 bytes is split in order. For 256 bits that is 66 bytes:
    // encryption key 0-31, authentication key 32-63, verifier 64-65.
    std::vector<unsigned char> derived(2 * keySize + kVerifierSize);
    if (!PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                                static_cast<int>(salt.size()), kDerivationRounds, static_cast<int>(derived.size()),
                                derived.data())) {
        return {}; // an empty key matches no verifier: the entry reads as a wrong password
    }
    VqWinZipAesKeys keys;
    keys.encryption.assign(derived.begin(), derived.begin() + static_cast<long>(keySize));
    keys.authentication.assign(derived.begin() + static_cast<long>(keySize),
                               derived.begin() + static_cast<long>(2 * keySize));
    std::copy(derived.end() - kVerifierSize, derived.end(), keys.verifier.begin());
    // The combined buffer is wiped once its parts are copied into keys.
    OPENSSL_cleanse(derived.data(), derived.size());
    return keys;
}

bool winZipAesPasswordMatches(const VqWinZipAesKeys& keys, std::span<const unsigned char> stored, unsigned keyBits)
{
    const std::size_t saltSize = winZipAesSaltSize(keyBits);
    // An empty encryption key from a failed derivation never matches. The length test keeps the
    // verifier read inside stored.
    return !keys.encryption.empty() && stored.size() >= saltSize + kVerifierSize &&
           std::equal(keys.verifier.begin(), keys.verifier.end(), stored.begin() + static_cast<long>(saltSize));
}

bool decodeWinZipAesEntry(const VqWinZipAesKeys& keys, const VqWinZipAesEntry& entry,
                          std::span<const unsigned char> stored, std::vector<unsigned char>& data)
{
    // Swapping with a temporary releases the old storage, not just the size, so a failed call
    // leaves nothing in data.
    std::vector<unsigned char>().swap(data);
    // The key-length test also refuses keys derived for another size and the empty keys of a
    // failed derivation.
    if (stored.size() < winZipAesOverhead(entry.keyBits) || keys.encryption.size() != keyBytes(entry.keyBits)) {
        return false;
    }
    // Authenticated before anything of it is decrypted or inflated.
    std::vector<unsigned char> decrypted;
    // Order matters: authentication before decryption, then the exact-size decode, then the CRC.
    // The first step that fails stops the rest.
    if (!authentic(keys, stored, entry.keyBits) ||
        !decrypt(keys, entry.keyBits, encryptedPart(stored, entry.keyBits), decrypted) ||
        !decodePlain(entry, decrypted, data) || !crcHolds(entry, data)) {
        std::vector<unsigned char>().swap(data);
        return false;
    }
    return true;
}
