#include "model/VqArchiveReader.h"

#include <zip.h>

#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace {

constexpr const char* kOpenArchive = "Unable to open the archive";
constexpr const char* kOpenFile = "Unable to open a file:";
constexpr const char* kLocateFile = "Unable to locate the file:";
constexpr const char* kLocateFirst = "Unable to locate the first file:";
constexpr const char* kLocateNext = "Unable to locate the next file:";
constexpr const char* kReadFile = "Unable to read the file:";

struct ErrorSuffix {
    int code;
    const char* suffix;
};

// libzip codes that have a text of their own; any other code is " Unknown error".
constexpr ErrorSuffix kErrorSuffixes[] = {
    {ZIP_ER_INVAL, " Invalid parameter"},
    {ZIP_ER_WRONGPASSWD, " Error P17"},
    {ZIP_ER_NOPASSWD, " Error P17"},
    {ZIP_ER_NOZIP, " Bad archive"},
    {ZIP_ER_CRC, " Bad archive"},
    {ZIP_ER_ZLIB, " Bad archive"},
    {ZIP_ER_INCONS, " Bad archive"},
    {ZIP_ER_EOF, " Bad archive"},
    {ZIP_ER_COMPRESSED_DATA, " Bad archive"},
    {ZIP_ER_MULTIDISK, " Bad archive"},
    {ZIP_ER_COMPNOTSUPP, " Bad archive"},
    {ZIP_ER_ENCRNOTSUPP, " Bad archive"},
};

// What the library recorded, with the system's error number where there is one.
struct LibraryError {
    int code = ZIP_ER_OK;
    int systemCode = 0;
};

LibraryError describe(const zip_error_t* error)
{
    const int code = zip_error_code_zip(error);
    if (code == ZIP_ER_NOENT) {
        return {code, ENOENT}; // the package file itself is missing
    }
    if (zip_error_system_type(error) == ZIP_ET_SYS) {
        const int systemCode = zip_error_code_system(error);
        return {code, systemCode != 0 ? systemCode : EIO};
    }
    return {code, 0};
}

[[noreturn]] void throwFor(const char* prefix, LibraryError error)
{
    if (error.systemCode != 0) {
        throw std::system_error(error.systemCode, std::generic_category(), prefix);
    }
    for (const ErrorSuffix& entry : kErrorSuffixes) {
        if (entry.code == error.code) {
            throw std::runtime_error(std::string(prefix) + entry.suffix);
        }
    }
    throw std::runtime_error(std::string(prefix) + " Unknown error");
}

[[noreturn]] void throwForError(const char* prefix, zip_error_t* error)
{
    const LibraryError described = describe(error);
    zip_error_fini(error);
    throwFor(prefix, described);
}

// Clears what the archive recorded, so a later call starts clean.
[[noreturn]] void throwForArchive(const char* prefix, zip_t* archive)
{
    const LibraryError described = describe(zip_get_error(archive));
    zip_error_clear(archive);
    throwFor(prefix, described);
}

[[noreturn]] void throwForFile(const char* prefix, zip_file_t* file)
{
    throwFor(prefix, describe(zip_file_get_error(file)));
}

[[noreturn]] void throwBadArchive(const char* prefix)
{
    throwFor(prefix, {ZIP_ER_INCONS, 0});
}

// Directories carry no data; an entry without a name could be taken for the end of the walk.
bool isPlainEntryName(const char* name)
{
    const std::string_view text(name);
    return !text.empty() && text.back() != '/';
}

zip_t* openArchive(const std::string& path)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_file_create(path.c_str(), 0, -1, &error);
    if (!source) {
        throwForError(kOpenArchive, &error);
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        zip_source_free(source);
        throwForError(kOpenArchive, &error);
    }
    zip_error_fini(&error);
    return archive;
}

} // namespace

VqArchiveReader::VqArchiveReader(const std::string& path)
    : m_archive(openArchive(path))
{
}

VqArchiveReader::~VqArchiveReader()
{
    closeOpenEntry();
    zip_discard(m_archive);
}

std::string VqArchiveReader::currentFileName() const
{
    const char* name = zip_get_name(m_archive, m_current, ZIP_FL_ENC_RAW);
    if (!name) {
        zip_error_clear(m_archive);
        return {};
    }
    return name;
}

void VqArchiveReader::openCurrentFile(const std::string& password)
{
    closeOpenEntry();
    // A C string would end the password early and try another one.
    if (password.find('\0') != std::string::npos) {
        throwFor(kOpenFile, {ZIP_ER_INVAL, 0});
    }
    zip_file_t* file = zip_fopen_index_encrypted(m_archive, m_current, 0,
                                                 password.empty() ? nullptr : password.c_str());
    if (!file) {
        throwForArchive(kOpenFile, m_archive);
    }
    m_openFile = file;
    m_openEntry = currentFileName();
}

bool VqArchiveReader::locateFile(const std::string& name, const std::string& password)
{
    if (m_openFile && m_openEntry == name) {
        return true;
    }
    closeOpenEntry();
    if (name.find('\0') != std::string::npos) {
        return false;
    }
    const zip_int64_t index = zip_name_locate(m_archive, name.c_str(), ZIP_FL_NOCASE | ZIP_FL_ENC_RAW);
    if (index < 0) {
        if (zip_error_code_zip(zip_get_error(m_archive)) == ZIP_ER_NOENT) {
            zip_error_clear(m_archive);
            return false;
        }
        throwForArchive(kLocateFile, m_archive);
    }
    m_current = static_cast<std::uint64_t>(index);
    openCurrentFile(password);
    return true;
}

std::string VqArchiveReader::firstFile(const std::string& password)
{
    return openFirstPlainEntryFrom(0, password);
}

std::string VqArchiveReader::nextFile(const std::string& password)
{
    return openFirstPlainEntryFrom(m_current + 1, password);
}

// A loop, not a call per directory: a package may hold any number of directory entries.
std::string VqArchiveReader::openFirstPlainEntryFrom(std::uint64_t index, const std::string& password)
{
    const char* prefix = index == 0 ? kLocateFirst : kLocateNext;
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    if (count < 0) {
        throwForArchive(prefix, m_archive);
    }
    for (; index < static_cast<std::uint64_t>(count); ++index) {
        const char* name = zip_get_name(m_archive, index, ZIP_FL_ENC_RAW);
        if (!name) {
            throwForArchive(prefix, m_archive);
        }
        if (isPlainEntryName(name)) {
            m_current = index;
            openCurrentFile(password);
            return m_openEntry;
        }
    }
    return {};
}

bool VqArchiveReader::readFile(const std::string& name, std::vector<unsigned char>& data, const std::string& password)
{
    std::vector<unsigned char>().swap(data);
    if (!locateFile(name, password)) {
        return false;
    }
    try {
        readOpenEntry(data);
    } catch (...) {
        closeOpenEntry();
        std::vector<unsigned char>().swap(data);
        throw;
    }
    return true;
}

void VqArchiveReader::closeOpenEntry()
{
    if (m_openFile) {
        zip_fclose(m_openFile);
        m_openFile = nullptr;
    }
    m_openEntry.clear();
}

std::size_t VqArchiveReader::declaredSizeOfCurrent() const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, m_current, 0, &stat) != 0) {
        throwForArchive(kReadFile, m_archive);
    }
    if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > kMaxEntrySize) {
        throwBadArchive(kReadFile);
    }
    return static_cast<std::size_t>(stat.size);
}

// libzip hands out data before it checks the CRC and the end of the stream, so the
// entry counts only once the read that returns 0 and the close have both succeeded.
void VqArchiveReader::readOpenEntry(std::vector<unsigned char>& data)
{
    const std::size_t size = declaredSizeOfCurrent();
    data.resize(size);
    std::size_t received = 0;
    while (received < size) {
        const zip_int64_t count = zip_fread(m_openFile, data.data() + received, size - received);
        if (count < 0) {
            throwForFile(kReadFile, m_openFile);
        }
        if (count == 0) {
            throwBadArchive(kReadFile);
        }
        received += static_cast<std::size_t>(count);
    }
    unsigned char beyondDeclaredSize = 0;
    const zip_int64_t extra = zip_fread(m_openFile, &beyondDeclaredSize, 1);
    if (extra < 0) {
        throwForFile(kReadFile, m_openFile);
    }
    if (extra > 0) {
        throwBadArchive(kReadFile);
    }
    zip_file_t* file = m_openFile;
    m_openFile = nullptr;
    m_openEntry.clear();
    const int closeResult = zip_fclose(file);
    if (closeResult != 0) {
        throwFor(kReadFile, {closeResult, 0});
    }
}
