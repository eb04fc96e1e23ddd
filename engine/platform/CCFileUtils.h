// CCFileUtils: how the engine finds and reads files. Relative names resolve under one
// search root (the folder that holds the game's data), absolute names stand as given.
// Safe to use from the loading thread while the main thread uses it too.
#pragma once

#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

class CCFileUtils {
public:
    static CCFileUtils* sharedFileUtils();
    static void purgeFileUtils();

    // The folder that relative names resolve under; empty means the current directory.
    void setSearchRoot(const std::string& directory);
    std::string getSearchRoot() const;

    std::string fullPathForFilename(const std::string& fileName) const;
    // True for an existing regular file (directories are not files).
    bool isFileExist(const std::string& fileName) const;
    // The whole file; nothing for a missing file, a directory or a read error. The mode
    // is the C library's ("rb", "rt"): both read the bytes unchanged on this platform.
    std::optional<std::vector<unsigned char>> getFileData(const std::string& fileName,
                                                          const char* mode = "rb") const;

private:
    CCFileUtils() = default;

    mutable std::shared_mutex m_mutex;
    std::string m_searchRoot;
};
