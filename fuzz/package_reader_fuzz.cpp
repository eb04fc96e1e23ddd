// A whole package from any bytes: the reader walks it and reads every entry with the
// game's password. Each entry gives its data or a clear exception, never a crash, and no
// entry hands out more than the reader's size cap.
#include "model/VqArchiveReader.h"
#include "model/VqKeysPack.h"
#include "model/VqStoredPassword.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The reader opens packages by path: one file per fuzzing process, removed as it ends.
struct PackageFile {
    std::string path = "/tmp/vq-package-fuzz-" + std::to_string(::getpid()) + ".pkg";
    ~PackageFile() { std::remove(path.c_str()); }
};

const std::string& packagePath()
{
    static const PackageFile file;
    return file.path;
}

void readEveryEntry(VqArchiveReader& reader, const std::string& password)
{
    std::vector<std::string> names;
    try {
        for (std::string name = reader.firstFile(password); !name.empty(); name = reader.nextFile(password)) {
            names.push_back(name);
        }
    } catch (const std::exception&) {
        // The entries found before a bad one are still read below.
    }
    for (const std::string& name : names) {
        std::vector<unsigned char> data;
        try {
            reader.readFile(name, data, password);
        } catch (const std::exception&) {
            if (!data.empty()) {
                __builtin_trap(); // a refused entry hands out nothing
            }
        }
        if (data.size() > VqArchiveReader::kMaxEntrySize) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    static const std::string password = unscramblePassword(kStoredPackagePassword);
    {
        std::ofstream out(packagePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    }
    try {
        VqArchiveReader reader(packagePath());
        readEveryEntry(reader, password);
    } catch (const std::exception&) {
        // Not a package: refused when opened.
    }
    return 0;
}
