/*
 * Manages one store file on disk, along with its ".bak" backup and its ".corrupt" set-aside
 * copies. Loading reads and parses the file. If that fails, the file is moved aside and the backup
 * is tried, and a usable backup is written back in place. Saving first turns the current file into
 * the backup, then writes the new content durably. A missing main file means the store was reset,
 * so loading starts empty without consulting the backup, and the next save deletes any stale
 * backup.
 */
#include "storage/CCStoreFiles.h"

#include "platform/CCEngineLog.h"
#include "storage/CCDurableFile.h"

#include <cstdio>

namespace {

// Far above any saved progress; a larger file is treated as damaged, not loaded.
constexpr std::uintmax_t kMaxStoreBytes = 64u << 20;

// Keeps the raw bytes next to the parsed entries so a file can be copied to or from its backup
// byte for byte, without formatting it again.
struct StoreRead {
    CCFileRead::Status status = CCFileRead::Status::Missing;
    std::string bytes;
    CCStoreEntries entries;
};

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix)
{
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

std::filesystem::path backupOf(const std::filesystem::path& file)
{
    return withSuffix(file, ".bak");
}

// A file that reads but does not parse counts as unreadable.
StoreRead readStore(const std::filesystem::path& file)
{
    CCFileRead read = ccReadSmallFile(file, kMaxStoreBytes);
    StoreRead result{read.status, std::move(read.bytes), {}};
    if (result.status == CCFileRead::Status::Read) {
        if (auto entries = ccParseStore(result.bytes)) {
            result.entries = std::move(*entries);
        } else {
            result.status = CCFileRead::Status::Unreadable;
        }
    }
    return result;
}

void keepAside(const std::filesystem::path& file)
{
    const std::filesystem::path aside = withSuffix(file, ".corrupt");
    // rename replaces an earlier ".corrupt" copy, so only the latest unreadable copy is kept.
    if (std::rename(file.c_str(), aside.c_str()) == 0) {
        ccEngineLog("store file %s cannot be read; kept as %s", file.c_str(), aside.c_str());
    } else {
        ccEngineLog("store file %s cannot be read, nor kept aside", file.c_str());
    }
}

void removeIfPresent(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error) {
        ccEngineLog("cannot remove %s: %s", file.c_str(), error.message().c_str());
    }
}

CCStoreEntries restoreFromBackup(const std::filesystem::path& file)
{
    const std::filesystem::path backup = backupOf(file);
    // A backup that is Missing is not moved aside; the store simply starts empty.
    StoreRead read = readStore(backup);
    if (read.status == CCFileRead::Status::Read) {
        ccEngineLog("store restored from its backup %s", backup.c_str());
        // Back in place at once: a store without its file counts as reset.
        ccWriteFileDurably(file, read.bytes);
        return std::move(read.entries);
    }
    if (read.status == CCFileRead::Status::Unreadable) {
        keepAside(backup);
    }
    ccEngineLog("no usable store or backup; starting with an empty store");
    return {};
}

// The file about to be replaced becomes the backup. With no file there is nothing to
// keep, and a backup left from before a reset must not outlive it.
void keepBackup(const std::filesystem::path& file)
{
    // Reads the whole current file on every save, so the backup always holds the last content that
    // parsed.
    const StoreRead previous = readStore(file);
    switch (previous.status) {
    case CCFileRead::Status::Read:
        // A failed backup write is logged inside ccWriteFileDurably and does not stop the save.
        ccWriteFileDurably(backupOf(file), previous.bytes);
        break;
    case CCFileRead::Status::Missing:
        removeIfPresent(backupOf(file));
        break;
    case CCFileRead::Status::Unreadable:
        // An unreadable current file is moved aside and never made the backup, so the existing
        // backup, the last good one, is left untouched.
        keepAside(file);
        break;
    }
}

} // namespace

CCStoreEntries ccLoadStore(const std::filesystem::path& file)
{
    StoreRead read = readStore(file);
    switch (read.status) {
    case CCFileRead::Status::Read:
        return std::move(read.entries);
    // A missing file means the store was reset or never saved. The backup is deliberately not used
    // here.
    case CCFileRead::Status::Missing:
        return {};
    case CCFileRead::Status::Unreadable:
        break;
    }
    keepAside(file);
    return restoreFromBackup(file);
}

bool ccSaveStore(const std::filesystem::path& file, const CCStoreEntries& entries)
{
    std::error_code error;
    // A bare file name has no folder to create. error then stays clear and the check below passes.
    if (!file.parent_path().empty()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    if (error) {
        ccEngineLog("cannot make the store folder %s: %s", file.parent_path().c_str(), error.message().c_str());
        return false;
    }
    // Must run before the write, while the file still holds the previous content that becomes the
    // backup.
    keepBackup(file);
    return ccWriteFileDurably(file, ccFormatStore(entries));
}

void ccRemoveStore(const std::filesystem::path& file)
{
    removeIfPresent(file);
    // Any ".corrupt" copies are left on disk.
    removeIfPresent(backupOf(file));
}
