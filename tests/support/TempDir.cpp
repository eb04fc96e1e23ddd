/*
 * Creates a uniquely named directory under the system temp folder and removes it recursively on
 * destruction. ScopedDataHome points XDG_DATA_HOME at such a directory and afterwards restores or
 * unsets the previous value.
 */
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vqtest-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so the pattern string becomes the created path.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Errors are swallowed so the destructor never throws.
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TempDir::write(const std::string& relativePath, const std::string& bytes) const
{
    const std::filesystem::path file = m_path / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

ScopedDataHome::ScopedDataHome()
{
    if (const char* previous = std::getenv("XDG_DATA_HOME")) {
        m_previous = previous;
        m_hadPrevious = true;
    }
    ::setenv("XDG_DATA_HOME", m_dir.path().c_str(), 1);
}

ScopedDataHome::~ScopedDataHome()
{
    if (m_hadPrevious) {
        ::setenv("XDG_DATA_HOME", m_previous.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}
