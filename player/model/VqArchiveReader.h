// VqArchiveReader: the thin reader of the game package "data/data.pkg" (a zip archive
// whose entries may be WinZip AES encrypted, AE-1 or AE-2). It walks the entries, finds
// one by name (ASCII case folded: VqEntryName), opens it with or without a password and reads it
// whole. libzip reads the archive's structure, the plain entries and the stored bytes of
// the AES entries; those are checked and decrypted here (VqArchiveReaderAes), because
// libzip 1.7 refuses AE-2 entries and skips the authentication code of deflated ones.
// Each AES entry's key is derived once while the package is open, and opening an entry
// has the next ones' keys derived on the other cores (VqArchiveReaderKeyPool), since a
// loader walks the package in order. Not thread-safe: one thread at a time uses it.
// Every library error becomes an exception whose text is an operation prefix followed
// by " Bad archive", " Error P17" (wrong or missing password), " Invalid parameter" or
// " Unknown error"; system errors become std::system_error with the prefix as text.
#pragma once

#include "model/VqArchiveReaderAes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct zip;
struct zip_file;
struct zip_stat;
class VqArchiveReaderKeyPool;

class VqArchiveReader {
public:
    // No entry larger than this is read, whatever its header declares.
    static constexpr std::size_t kMaxEntrySize = 64u * 1024u * 1024u;
    // No AES entry with more stored bytes than this is opened: room for deflate's worst
    // case (stored blocks) above the largest entry.
    static constexpr std::size_t kMaxStoredSize = kMaxEntrySize + kMaxEntrySize / 64 + 1024;

    // What an entry's zip header says of its WinZip AES form; nothing for an entry that
    // is not WinZip AES encrypted. A header no readable AES entry has (sizes or method
    // unknown, a method other than stored or deflated, fewer stored bytes than salt,
    // verifier and code, or more than kMaxStoredSize) throws " Bad archive" as opening.
    static std::optional<VqWinZipAesEntry> winZipAesEntry(const struct zip_stat& stat);

    explicit VqArchiveReader(const std::string& path);
    virtual ~VqArchiveReader();
    VqArchiveReader(const VqArchiveReader&) = delete;
    VqArchiveReader& operator=(const VqArchiveReader&) = delete;

    // Name of the entry the walk stands on; empty when the package has no entries.
    std::string currentFileName() const;
    // Opens the current entry; an empty password means none.
    void openCurrentFile(const std::string& password);
    // Makes the named entry the open one; false when the package has no such entry.
    bool locateFile(const std::string& name, const std::string& password);
    // Opens the first (next) entry that is not a directory and returns its name; an
    // empty name at the end of the list.
    std::string firstFile(const std::string& password);
    std::string nextFile(const std::string& password);
    // The whole entry into `data`, or false (and `data` empty) when there is no such
    // entry. Nothing of an entry that fails its checks is handed out.
    bool readFile(const std::string& name, std::vector<unsigned char>& data, const std::string& password);

private:
    // An open AES entry: its stored bytes, checked against the password's verifier.
    struct OpenAesEntry {
        VqWinZipAesEntry entry;
        std::vector<unsigned char> stored;
        VqWinZipAesKeys keys;
    };

    std::string openFirstPlainEntryFrom(std::uint64_t index, const std::string& password);
    std::optional<std::uint64_t> indexOfEntry(const std::string& name);
    void indexEntryNames();
    void openLibzipEntry(const struct zip_stat& stat, const std::string& password);
    void openAesEntry(const struct zip_stat& stat, const VqWinZipAesEntry& entry, const std::string& password);
    VqArchiveReaderKeyPool& keyPool(const std::string& password);
    void prefetchKeysAfter(std::uint64_t index);
    void prefetchKeys(std::uint64_t index);
    std::vector<unsigned char> readStoredBytes(std::uint64_t index, std::size_t size, const char* prefix);
    void closeOpenEntry();
    std::size_t declaredSizeOfCurrent() const;
    void readOpenEntry(std::vector<unsigned char>& data);
    void readOpenAesEntry(std::vector<unsigned char>& data);

    zip* m_archive = nullptr;
    std::uint64_t m_current = 0;
    zip_file* m_openFile = nullptr;
    std::optional<OpenAesEntry> m_openAes;
    std::string m_openEntry;
    // Folded name to the first entry of that name; made when a name is first located.
    std::unordered_map<std::string, std::uint64_t> m_entriesByFoldedName;
    bool m_entryNamesIndexed = false;
    std::unique_ptr<VqArchiveReaderKeyPool> m_keyPool;
};
