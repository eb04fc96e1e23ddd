// Where the player finds its game: the package "data/data.pkg" (when it holds any
// bytes) or else the loose data folder "data", first beside the executable, then under
// the current directory. The folder found becomes the root for every relative media
// name.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct VqGameLocation {
    std::string root;   // folder holding "data" and the fixed media
    bool archiveMode;   // true: "data/data.pkg" is read; false: loose files of "data"
};

// The first of `candidateRoots` that holds a game, or nothing.
std::optional<VqGameLocation> findGame(const std::vector<std::string>& candidateRoots);
// The executable's folder, then the current directory.
std::vector<std::string> defaultGameRoots();
