/*
 * Chooses where a store lives on disk. The base folder follows the XDG data-home rule, falling
 * back to the home directory found through HOME or the password database. The folder name joins a
 * sanitized, length-capped application name with the first hex digits of SHA-256 of the user id,
 * so the same application name under different ids gives different folders.
 */
#include "storage/CCStoreLocation.h"

#include "platform/CCEngineLog.h"

#include <openssl/evp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Long names are cut so the folder name stays well below the 255-byte limit.
constexpr std::size_t kMaxSafeNameLength = 64;

std::filesystem::path homeDirectory()
{
    // HOME takes precedence over the password database; an empty HOME counts as unset.
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return home;
    }
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) {
        return entry->pw_dir;
    }
    ccEngineLog("no home directory known; the store goes below the current directory");
    return ".";
}

bool isSafeFileNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || c == '.';
}

std::string safeFileName(const std::string& name)
{
    std::string safe;
    // Truncates first, then replaces. A multi-byte UTF-8 character becomes one '_' per byte, for
    // example "a/b" becomes "a_b".
    for (char c : name.substr(0, kMaxSafeNameLength)) {
        safe += isSafeFileNameCharacter(c) ? c : '_';
    }
    // A leading dot would hide the folder.
    if (!safe.empty() && safe.front() == '.') {
        // ".." becomes "_.", so the name is neither hidden nor the parent folder.
        safe.front() = '_';
    }
    return safe.empty() ? "game" : safe;
}

std::string sha256HexPrefix(const std::string& text, std::size_t hexDigits)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    // Each digest byte yields two digits, high nibble first, so 8 digits use the first 4 bytes of
    // the 32-byte digest.
    for (unsigned int i = 0; i < length && hex.size() < hexDigits; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    // Trims an odd request, since bytes always add digits in pairs.
    return hex.substr(0, hexDigits);
}

} // namespace

std::filesystem::path ccDataHome()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require.
    if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute()) {
        return dataHome;
    }
    return homeDirectory() / ".local" / "share";
}

std::string ccStoreFolderName(const std::string& applicationName, const std::string& userId)
{
    return safeFileName(applicationName) + "-" + sha256HexPrefix(userId, 8);
}
