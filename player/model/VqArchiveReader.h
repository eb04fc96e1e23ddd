// VqArchiveReader: the thin reader of the game package "data/data.pkg" (a zip archive
// whose entries may be WinZip AES encrypted) on libzip. It walks the entries, finds one
// by name (ASCII case folded), opens it with or without a password and reads it whole.
// Every library error becomes an exception whose text is an operation prefix followed
// by " Bad archive", " Error P17" (wrong or missing password), " Invalid parameter" or
// " Unknown error"; system errors become std::system_error with the prefix as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct zip;
struct zip_file;

class VqArchiveReader {
public:
    // No entry larger than this is read, whatever its header declares.
    static constexpr std::size_t kMaxEntrySize = 64u * 1024u * 1024u;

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
    std::string openFirstPlainEntryFrom(std::uint64_t index, const std::string& password);
    void closeOpenEntry();
    std::size_t declaredSizeOfCurrent() const;
    void readOpenEntry(std::vector<unsigned char>& data);

    zip* m_archive = nullptr;
    std::uint64_t m_current = 0;
    zip_file* m_openFile = nullptr;
    std::string m_openEntry;
};
