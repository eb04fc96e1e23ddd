#include "model/VqArchiveReader.h"

#include "model/VqArchiveReaderKeyPool.h"
#include "model/VqEntryName.h"

#include <zip.h>

#include <algorithm>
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

// Entries after an opened one whose keys are derived ahead: enough to keep every worker
// busy while the loader builds the models of the entries before them.
std::uint64_t readAheadEntries()
{
    return 4u * VqArchiveReaderKeyPool::workerCount();
}

// The key size of libzip's encryption method code for WinZip AES, or 0 for any other.
unsigned aesKeyBits(std::uint16_t encryptionMethod)
{
    switch (encryptionMethod) {
    case ZIP_EM_AES_128:
        return 128;
    case ZIP_EM_AES_192:
        return 192;
    case ZIP_EM_AES_256:
        return 256;
    default:
        return 0;
    }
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

std::optional<VqWinZipAesEntry> VqArchiveReader::winZipAesEntry(const zip_stat_t& stat)
{
    const unsigned keyBits = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) ? aesKeyBits(stat.encryption_method) : 0;
    if (keyBits == 0) {
        return std::nullopt;
    }
    const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    if ((stat.valid & needed) != needed || stat.comp_size < winZipAesOverhead(keyBits) ||
        stat.comp_size > kMaxStoredSize || (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)) {
        throwBadArchive(kOpenFile);
    }
    // libzip leaves the CRC of an empty entry unset; AE-2 entries carry 0 in its place.
    const std::uint32_t crc = (stat.valid & ZIP_STAT_CRC) ? stat.crc : 0;
    return VqWinZipAesEntry{keyBits, stat.comp_method == ZIP_CM_DEFLATE, static_cast<std::size_t>(stat.size), crc};
}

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
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, m_current, 0, &stat) != 0) {
        throwForArchive(kOpenFile, m_archive);
    }
    if (const std::optional<VqWinZipAesEntry> entry = winZipAesEntry(stat)) {
        openAesEntry(stat, *entry, password);
    } else {
        openLibzipEntry(stat, password);
    }
    m_openEntry = currentFileName();
}

void VqArchiveReader::openLibzipEntry(const zip_stat_t& stat, const std::string& password)
{
    // Asked first: libzip 1.7 leaks memory when it refuses a method at opening.
    const bool methodsKnown = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && (stat.valid & ZIP_STAT_COMP_METHOD);
    const bool decryptable =
        stat.encryption_method == ZIP_EM_NONE || zip_encryption_method_supported(stat.encryption_method, 0);
    if (!methodsKnown || !decryptable || !zip_compression_method_supported(stat.comp_method, 0)) {
        throwBadArchive(kOpenFile);
    }
    zip_file_t* file = zip_fopen_index_encrypted(m_archive, m_current, 0,
                                                 password.empty() ? nullptr : password.c_str());
    if (!file) {
        throwForArchive(kOpenFile, m_archive);
    }
    m_openFile = file;
}

void VqArchiveReader::openAesEntry(const zip_stat_t& stat, const VqWinZipAesEntry& entry,
                                   const std::string& password)
{
    if (password.empty()) {
        throwFor(kOpenFile, {ZIP_ER_NOPASSWD, 0});
    }
    OpenAesEntry open{entry, readStoredBytes(m_current, static_cast<std::size_t>(stat.comp_size), kOpenFile), {}};
    open.keys = keyPool(password).keys(m_current, winZipAesSalt(open.stored, entry.keyBits), entry.keyBits);
    if (!winZipAesPasswordMatches(open.keys, open.stored, entry.keyBits)) {
        throwFor(kOpenFile, {ZIP_ER_WRONGPASSWD, 0});
    }
    m_openAes = std::move(open);
    prefetchKeysAfter(m_current);
}

// One pool per password: keys derived with another password are of no use.
VqArchiveReaderKeyPool& VqArchiveReader::keyPool(const std::string& password)
{
    if (!m_keyPool || m_keyPool->password() != password) {
        m_keyPool.reset();
        m_keyPool = std::make_unique<VqArchiveReaderKeyPool>(password);
    }
    return *m_keyPool;
}

void VqArchiveReader::prefetchKeysAfter(std::uint64_t index)
{
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    const std::uint64_t end = std::min<std::uint64_t>(count < 0 ? 0 : static_cast<std::uint64_t>(count),
                                                      index + 1 + readAheadEntries());
    for (std::uint64_t next = index + 1; next < end; ++next) {
        if (!m_keyPool->knows(next)) {
            prefetchKeys(next);
        }
    }
}

// Only AES entries whose header and salt can be read; a damaged entry is reported when it
// is opened.
void VqArchiveReader::prefetchKeys(std::uint64_t index)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, index, 0, &stat) != 0) {
        zip_error_clear(m_archive);
        return;
    }
    try {
        if (const std::optional<VqWinZipAesEntry> entry = winZipAesEntry(stat)) {
            const std::size_t saltSize = winZipAesSaltSize(entry->keyBits);
            m_keyPool->prefetch(index, readStoredBytes(index, saltSize, kOpenFile), entry->keyBits);
        }
    } catch (const std::exception&) {
        zip_error_clear(m_archive);
    }
}

// The entry's bytes as they stand in the package. Exactly `size` bytes are asked for:
// on a stored entry libzip would compare the CRC with these encrypted bytes at the end.
std::vector<unsigned char> VqArchiveReader::readStoredBytes(std::uint64_t index, std::size_t size, const char* prefix)
{
    zip_file_t* file = zip_fopen_index(m_archive, index, ZIP_FL_ENCRYPTED | ZIP_FL_COMPRESSED);
    if (!file) {
        throwForArchive(prefix, m_archive);
    }
    std::vector<unsigned char> stored(size);
    const zip_int64_t count = zip_fread(file, stored.data(), size);
    if (count < 0) {
        const LibraryError error = describe(zip_file_get_error(file));
        zip_fclose(file);
        throwFor(prefix, error);
    }
    zip_fclose(file);
    if (static_cast<std::uint64_t>(count) != size) {
        throwBadArchive(prefix);
    }
    return stored;
}

bool VqArchiveReader::locateFile(const std::string& name, const std::string& password)
{
    if ((m_openFile || m_openAes) && m_openEntry == name) {
        return true;
    }
    closeOpenEntry();
    const std::optional<std::uint64_t> index = indexOfEntry(name);
    if (!index) {
        return false;
    }
    m_current = *index;
    openCurrentFile(password);
    return true;
}

// Folded names are looked up in an index of our own rather than by libzip's case-blind
// search, whose folding is the C library's and would not be the loader's.
std::optional<std::uint64_t> VqArchiveReader::indexOfEntry(const std::string& name)
{
    if (!m_entryNamesIndexed) {
        indexEntryNames();
    }
    const auto found = m_entriesByFoldedName.find(foldedEntryName(name));
    if (found == m_entriesByFoldedName.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Where names repeat, the first entry of the name is the one found.
void VqArchiveReader::indexEntryNames()
{
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    if (count < 0) {
        throwForArchive(kLocateFile, m_archive);
    }
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        const char* name = zip_get_name(m_archive, index, ZIP_FL_ENC_RAW);
        if (!name) {
            throwForArchive(kLocateFile, m_archive);
        }
        m_entriesByFoldedName.try_emplace(foldedEntryName(name), index);
    }
    m_entryNamesIndexed = true;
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
        if (m_openAes) {
            readOpenAesEntry(data);
        } else {
            readOpenEntry(data);
        }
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
    m_openAes.reset();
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

void VqArchiveReader::readOpenAesEntry(std::vector<unsigned char>& data)
{
    if (m_openAes->entry.declaredSize > kMaxEntrySize) {
        throwBadArchive(kReadFile);
    }
    const OpenAesEntry open = std::move(*m_openAes);
    closeOpenEntry();
    if (!decodeWinZipAesEntry(open.keys, open.entry, open.stored, data)) {
        throwBadArchive(kReadFile);
    }
}
