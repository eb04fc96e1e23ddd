/*
 * Tests candidate roots in order for a game package or data folder, using the error-code forms of
 * the filesystem calls so that a missing path never throws.
 */
#include "desktop/GameLocation.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool holdsPackage(const fs::path& root)
{
    std::error_code error;
    const fs::path package = root / "data" / "data.pkg";
    // An empty or unreadable package fails here, so the same root can still qualify through its
    // "data" folder.
    return fs::is_regular_file(package, error) && fs::file_size(package, error) > 0 && !error;
}

bool holdsDataFolder(const fs::path& root)
{
    std::error_code error;
    return fs::is_directory(root / "data", error);
}

} // namespace

std::optional<VqGameLocation> findGame(const std::vector<std::string>& candidateRoots)
{
    for (const std::string& root : candidateRoots) {
        if (holdsPackage(root)) {
            // Each root tries the package and then the folder before the next root is tried: a
            // folder beside the executable wins over a package in the current directory.
            return VqGameLocation{root, true};
        }
        if (holdsDataFolder(root)) {
            return VqGameLocation{root, false};
        }
    }
    return std::nullopt;
}

std::vector<std::string> defaultGameRoots()
{
    std::vector<std::string> roots;
    std::error_code error;
    // /proc/self/exe exists only on Linux; elsewhere, or on failure, the executable's folder is
    // skipped.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        roots.push_back(executable.parent_path().string());
    }
    const fs::path current = fs::current_path(error);
    if (!error) {
        roots.push_back(current.string());
    }
    return roots;
}
