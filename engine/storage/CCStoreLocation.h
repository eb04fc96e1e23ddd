// Where a key/value store lives on disk: the per-user data folder of the XDG base
// directory rules, and a folder name per application that stays apart from other
// applications of the same name. Depends on OpenSSL (SHA-256).
#pragma once

#include <filesystem>
#include <string>

// $XDG_DATA_HOME, or ~/.local/share when it is unset, empty or not absolute.
std::filesystem::path ccDataHome();

// `applicationName` made safe for a file name, "-", and the first 8 hex digits of
// SHA-256(userId): "My Game!" with user id "abc" gives "My_Game_-ba7816bf".
std::string ccStoreFolderName(const std::string& applicationName, const std::string& userId);
