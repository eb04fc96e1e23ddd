// The life of one key/value store on disk: the store file, its backup
// ("<file>.bak") and copies kept aside because they could not be parsed
// ("<file>.corrupt", "<file>.bak.corrupt").
#pragma once

#include "storage/CCStoreFormat.h"

#include <filesystem>

// The stored values. A store file that cannot be read or parsed is kept aside and
// the backup is used (and copied back in place); when the backup is unusable too,
// or when the store file is missing, the store starts empty. Never throws.
CCStoreEntries ccLoadStore(const std::filesystem::path& file);

// Writes the values durably (folders made as needed), keeping the file it replaces
// as the backup. False (logged) when the store file could not be written.
bool ccSaveStore(const std::filesystem::path& file, const CCStoreEntries& entries);

// Removes the store file and its backup.
void ccRemoveStore(const std::filesystem::path& file);
