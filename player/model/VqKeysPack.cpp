/*
 * Derives the key list's 64-byte scramble table from two SHA-256 digests of a prefix plus the User
 * ID, XORs stored bytes with it, and splits the plain list into indexed names. The password text
 * is base64-decoded, then each byte is XORed with a fixed 8-byte table. One 256-entry lookup,
 * built at compile time, decodes both base64 alphabets. Failures are exceptions:
 * std::runtime_error for a missing digest or a bad key list, std::invalid_argument for bad
 * password text.
 */
#include "model/VqKeysPack.h"

#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace {

constexpr std::array<unsigned char, 8> kPasswordTable = {0x5a, 0x3c, 0x96, 0x11, 0xe7, 0x28, 0x4b, 0x7d};
// Digit values stop at 63, so this value marks only bytes outside both alphabets.
constexpr unsigned char kNotBase64 = 0xff;

constexpr std::size_t kSha256Size = 32;

// Writes 32 bytes to out, so the caller must provide room for a whole digest.
void sha256Into(std::string_view prefix, std::string_view userId, unsigned char* out)
{
    std::string message(prefix);
    message.append(userId);
    if (EVP_Digest(message.data(), message.size(), out, nullptr, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 is not available");
    }
}

// Both base64 alphabets at once: '+' and '-' are 62, '/' and '_' are 63.
constexpr std::array<unsigned char, 256> makeBase64Values()
{
    std::array<unsigned char, 256> values{};
    values.fill(kNotBase64);
    constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        values[static_cast<unsigned char>(digits[i])] = static_cast<unsigned char>(i);
    }
    values['+'] = values['-'] = 62;
    values['/'] = values['_'] = 63;
    return values;
}

constexpr std::array<unsigned char, 256> kBase64Values = makeBase64Values();

std::string_view withoutPadding(std::string_view text)
{
    const std::size_t end = text.find_last_not_of('=');
    // Text made only of '=' gives npos and an empty body; "QUI=" gives body "QUI" with one padding
    // character.
    const std::string_view body = text.substr(0, end == std::string_view::npos ? 0 : end + 1);
    const std::size_t padding = text.size() - body.size();
    // Padding is allowed only on a whole 4-character group and is at most two characters: "QUI="
    // passes, "QU=" and "Q===" throw, and text without padding passes at any length.
    if (padding > 2 || (padding > 0 && text.size() % 4 != 0)) {
        throw std::invalid_argument("The archive password text has bad base64 padding");
    }
    return body;
}

std::string decodeBase64(std::string_view text)
{
    const std::string_view body = withoutPadding(text);
    // A lone leftover character carries 6 bits, less than one byte, so no byte count yields a
    // length of 1 mod 4.
    if (body.size() % 4 == 1) {
        throw std::invalid_argument("The archive password text has a bad base64 length");
    }
    std::string bytes;
    bytes.reserve(body.size() * 3 / 4);
    unsigned bits = 0;
    int bitCount = 0;
    for (const char c : body) {
        const unsigned char value = kBase64Values[static_cast<unsigned char>(c)];
        if (value == kNotBase64) {
            throw std::invalid_argument("The archive password text is not base64");
        }
        // Each character adds 6 bits, and once 8 are held the top 8 unread bits become a byte:
        // "QUI" (16, 20, 8) gives 65 after U and 66 after I, so "AB", with 2 bits left over and
        // dropped.
        bits = (bits << 6) | value;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<char>((bits >> bitCount) & 0xff));
        }
    }
    return bytes;
}

} // namespace

VqKeysScrambleTable makeKeysScrambleTable(std::string_view userId)
{
    VqKeysScrambleTable table{};
    // The first digest fills table bytes 0 to 31 and the second fills 32 to 63.
    sha256Into("Keys.pack/0", userId, table.data());
    sha256Into("Keys.pack/1", userId, table.data() + kSha256Size);
    return table;
}

std::string descrambleKeys(std::span<const unsigned char> stored, std::string_view userId)
{
    const VqKeysScrambleTable table = makeKeysScrambleTable(userId);
    std::string plain(stored.size(), '\0');
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // The table repeats every 64 bytes, so stored byte 70 uses table[6]; XOR twice restores
        // the byte.
        plain[i] = static_cast<char>(stored[i] ^ table[i % kKeysScrambleTableSize]);
    }
    return plain;
}

std::vector<std::string> readKeyIndex(std::string_view plainText)
{
    if (plainText.empty()) {
        throw std::runtime_error("Keys.pack is empty");
    }
    if (plainText.find('\n') == std::string_view::npos) {
        throw std::runtime_error("Keys.pack has no line feed: not a key list, or scrambled for another User ID");
    }
    std::vector<std::string> names;
    std::unordered_set<std::string_view> seen;
    std::size_t start = 0;
    while (start < plainText.size()) {
        // The last line without a line feed gets npos, which the min clamps to the size, so that
        // line ends at the text's end and the loop stops.
        const std::size_t end = std::min(plainText.find('\n', start), plainText.size());
        const std::string_view line = plainText.substr(start, end - start);
        start = end + 1;
        if (line.empty()) {
            continue;
        }
        // A duplicate still takes an index, but as an empty string: lines a, b, a, c give a, b,
        // "", c, so c keeps index 3.
        names.emplace_back(seen.insert(line).second ? line : std::string_view());
    }
    // A text of only line feeds, such as "\n\n", passes the checks above but yields no name.
    if (names.empty()) {
        throw std::runtime_error("Keys.pack holds no key name");
    }
    return names;
}

std::string unscramblePassword(std::string_view storedText)
{
    std::string password = decodeBase64(storedText);
    for (std::size_t i = 0; i < password.size(); ++i) {
        // The fixed table repeats every 8 bytes: decoded byte 9 uses table byte 1.
        password[i] = static_cast<char>(static_cast<unsigned char>(password[i]) ^ kPasswordTable[i % kPasswordTable.size()]);
    }
    return password;
}
