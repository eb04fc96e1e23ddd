/*
 * LibzipArchiveBuilder adds entries through libzip and writes them only at close. StoredZipWriter
 * streams local headers and data while buffering central-directory records, then appends them and
 * the end record at close. ZipEntryPatcher loads a whole file, locates one entry through the end
 * record and central directory, edits header fields in memory and writes back only on save.
 */
#include "ZipFixtures.h"

#include <iterator>
#include <stdexcept>

namespace {

// `value` as `width` little-endian bytes.
std::string le(std::uint64_t value, int width)
{
    std::string bytes;
    for (int i = 0; i < width; ++i) {
        // For example le(0x1234, 2) gives the bytes 0x34 then 0x12.
        bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    }
    return bytes;
}

std::uint32_t crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            // Bitwise reflected CRC-32 as zip uses it: 0u - (crc & 1u) is all ones when the low
            // bit is set, so the polynomial is applied only then; an empty input gives 0.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

} // namespace

LibzipArchiveBuilder::LibzipArchiveBuilder(const std::filesystem::path& path)
{
    int error = 0;
    m_archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!m_archive) {
        throw std::runtime_error("libzip cannot create " + path.string());
    }
}

LibzipArchiveBuilder::~LibzipArchiveBuilder()
{
    if (m_archive) {
        zip_discard(m_archive);
    }
}

void LibzipArchiveBuilder::add(const std::string& name, std::string bytes, const char* password,
                               zip_uint16_t encryptionMethod)
{
    // The bytes are kept in a list, whose elements never move, because the buffer source only
    // points at them until close.
    const std::string& kept = m_contents.emplace_back(std::move(bytes));
    zip_source_t* source = zip_source_buffer(m_archive, kept.data(), kept.size(), 0);
    const zip_int64_t index = zip_file_add(m_archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // A source whose add failed is still owned here, so it is freed before throwing.
        zip_source_free(source);
        throw std::runtime_error("libzip cannot add " + name);
    }
    if (password &&
        zip_file_set_encryption(m_archive, static_cast<zip_uint64_t>(index), encryptionMethod, password) != 0) {
        throw std::runtime_error("libzip cannot encrypt " + name);
    }
}

void LibzipArchiveBuilder::close()
{
    if (zip_close(m_archive) != 0) {
        throw std::runtime_error(std::string("libzip cannot write: ") + zip_strerror(m_archive));
    }
    // Nulling the handle stops the destructor from discarding the written archive.
    m_archive = nullptr;
}

StoredZipWriter::StoredZipWriter(const std::filesystem::path& path) : m_out(path, std::ios::binary | std::ios::trunc)
{
}

void StoredZipWriter::add(const std::string& name, const std::string& bytes)
{
    // The offset is counted here: asking the stream for it flushes it, once per entry.
    const std::uint32_t offset = m_written;
    const std::uint32_t crc = crc32(bytes);
    const auto size = static_cast<std::uint32_t>(bytes.size());
    // Each local record is a 30-byte fixed header plus name and data, e.g. name "a" with 5 bytes
    // advances the offset by 36.
    m_written += static_cast<std::uint32_t>(30 + name.size() + bytes.size());
    // signature, version 2.0, no flags, stored, 1980-01-01, crc, sizes, name length, no extra
    m_out << le(0x04034b50, 4) << le(20, 2) << le(0, 2) << le(0, 2) << le(0, 2) << le(0x21, 2) << le(crc, 4)
          << le(size, 4) << le(size, 4) << le(name.size(), 2) << le(0, 2) << name << bytes;
    m_central << le(0x02014b50, 4) << le(20, 2) << le(20, 2) << le(0, 2) << le(0, 2) << le(0, 2) << le(0x21, 2)
              << le(crc, 4) << le(size, 4) << le(size, 4) << le(name.size(), 2) << le(0, 2) << le(0, 2) << le(0, 2)
              << le(0, 2) << le(0, 4) << le(offset, 4) << name;
    ++m_count;
}

void StoredZipWriter::close()
{
    const std::string central = m_central.str();
    // The central directory starts where the last local record ended, which is where the end
    // record must point.
    const std::uint32_t start = m_written;
    m_out << central << le(0x06054b50, 4) << le(0, 2) << le(0, 2) << le(m_count, 2) << le(m_count, 2)
          << le(central.size(), 4) << le(start, 4) << le(0, 2);
    m_out.close();
}

ZipEntryPatcher::ZipEntryPatcher(const std::filesystem::path& path, const std::string& name) : m_path(path)
{
    std::ifstream in(path, std::ios::binary);
    m_bytes.assign(std::istreambuf_iterator<char>(in), {});
    findEntry(name);
}

void ZipEntryPatcher::save() const
{
    std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(m_bytes.data()), static_cast<std::streamsize>(m_bytes.size()));
}

std::uint32_t ZipEntryPatcher::read(std::size_t at, int width) const
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | m_bytes.at(at + static_cast<std::size_t>(i));
    }
    return value;
}

void ZipEntryPatcher::write32(std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        m_bytes.at(at + static_cast<std::size_t>(i)) = static_cast<unsigned char>(value >> (8 * i));
    }
}

void ZipEntryPatcher::setBoth(std::size_t localOffset, std::size_t centralOffset, std::uint32_t value)
{
    write32(m_local + localOffset, value);
    write32(m_central + centralOffset, value);
}

void ZipEntryPatcher::findEntry(const std::string& name)
{
    // The end record is the last 22 bytes; its entry count is read at offset 10 and the central
    // directory offset at 16.
    const std::size_t end = m_bytes.size() - 22; // no archive comment in fixtures
    std::size_t at = read(end + 16, 4);
    for (std::uint32_t count = read(end + 10, 2); count > 0; --count) {
        // Central records hold the name at 46, its length at 28 and the local header offset at 42;
        // local headers keep name and extra lengths at 26 and 28, so data starts after 30 plus
        // both.
        const std::size_t nameLength = read(at + 28, 2);
        const std::string entry(m_bytes.begin() + static_cast<long>(at) + 46,
                                m_bytes.begin() + static_cast<long>(at + 46 + nameLength));
        if (entry == name) {
            m_central = at;
            m_local = read(at + 42, 4);
            m_data = m_local + 30 + read(m_local + 26, 2) + read(m_local + 28, 2);
            return;
        }
        // Skip to the next record past the name, extra field and comment; running out of records
        // throws.
        at += 46 + nameLength + read(at + 30, 2) + read(at + 32, 2);
    }
    throw std::runtime_error("no entry " + name);
}
