// Zip fixtures for the package tests: archives that libzip itself writes (its own AES
// entries at each key size, empty entries), archives of many stored entries written byte
// by byte (libzip takes minutes to write 200 000 entries under AddressSanitizer), and
// byte patches of an entry's headers and data (CRC, sizes, one encrypted byte) to make
// damaged packages.
#pragma once

#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <list>
#include <sstream>
#include <string>
#include <vector>

class LibzipArchiveBuilder {
public:
    explicit LibzipArchiveBuilder(const std::filesystem::path& path);
    ~LibzipArchiveBuilder();

    // An entry; with a password it is encrypted the way libzip does it, by its WinZip AES
    // method code (ZIP_EM_AES_128, ZIP_EM_AES_192 or ZIP_EM_AES_256).
    void add(const std::string& name, std::string bytes, const char* password = nullptr,
             zip_uint16_t encryptionMethod = ZIP_EM_AES_256);
    void close();

private:
    zip_t* m_archive = nullptr;
    std::list<std::string> m_contents; // libzip reads the sources only at close
};

// Stored (uncompressed, unencrypted) entries; names ending in "/" are directories.
class StoredZipWriter {
public:
    explicit StoredZipWriter(const std::filesystem::path& path);

    void add(const std::string& name, const std::string& bytes);
    void close();

private:
    std::ofstream m_out;
    std::ostringstream m_central;
    std::uint32_t m_count = 0;
    std::uint32_t m_written = 0;
};

// Finds an entry through the central directory and patches it in place.
class ZipEntryPatcher {
public:
    ZipEntryPatcher(const std::filesystem::path& path, const std::string& name);

    void setCrc(std::uint32_t crc) { setBoth(14, 16, crc); }
    // The size of the entry's stored bytes (for AES: salt, verifier, data and code).
    void setCompressedSize(std::uint32_t size) { setBoth(18, 20, size); }
    std::uint32_t uncompressedSize() const { return read(m_central + 24, 4); }
    void setUncompressedSize(std::uint32_t size) { setBoth(22, 24, size); }
    // Flips one byte of the stored data, `offset` bytes after its start.
    void flipDataByte(std::size_t offset) { m_bytes.at(m_data + offset) ^= 0x5a; }
    void save() const;

private:
    std::uint32_t read(std::size_t at, int width) const;
    void write32(std::size_t at, std::uint32_t value);
    void setBoth(std::size_t localOffset, std::size_t centralOffset, std::uint32_t value);
    void findEntry(const std::string& name);

    std::filesystem::path m_path;
    std::vector<unsigned char> m_bytes;
    std::size_t m_central = 0;
    std::size_t m_local = 0;
    std::size_t m_data = 0;
};
