#include "VqPackRunner.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace vqpack {

std::string quoted(const std::string& text)
{
    std::string result = "'";
    for (const char c : text) {
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

int run(const std::filesystem::path& outDir, const std::string& description, const std::string& options)
{
    const std::filesystem::path descriptionFile = outDir.parent_path() / (outDir.filename().string() + ".json");
    std::filesystem::create_directories(outDir.parent_path());
    std::ofstream(descriptionFile) << description;
    const std::string command = quoted(VQ_PYTHON) + " " + quoted(VQ_SOURCE_DIR "/tools/vqpack/vqpack.py") + " " +
                                quoted(descriptionFile.string()) + " " + quoted(outDir.string()) + " " + options +
                                " 2>" + quoted(outDir.string() + ".log");
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<unsigned char> readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string readText(const std::filesystem::path& file)
{
    const auto bytes = readBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace vqpack
