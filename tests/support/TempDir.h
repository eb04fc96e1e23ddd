// A fresh temporary directory for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Writes `bytes` to a file below the directory (folders made as needed) and returns its path.
    std::filesystem::path write(const std::string& relativePath, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};

// Points XDG_DATA_HOME at a fresh directory for the lifetime of the object, so tests
// that touch the key/value store never share one.
class ScopedDataHome {
public:
    ScopedDataHome();
    ~ScopedDataHome();
    const std::filesystem::path& path() const { return m_dir.path(); }

private:
    TempDir m_dir;
    std::string m_previous;
    bool m_hadPrevious = false;
};
