/*
 * Holds one package-writer run in a temporary folder. The constructor writes the description into
 * `game()`, and the test then reads, rewrites or removes files under `data()`. `pack` moves loose
 * files into data.pkg in the given order. `writtenFiles` lists the files in the writer's own
 * package order, ready to pass to `pack`.
 */
#include "GameFolder.h"

#include "model/VqModelController.h"
#include "model/VqStoredPassword.h"

#include "VqPackRunner.h"
#include "ZipFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <utility>

namespace fs = std::filesystem;

GameFolder::GameFolder(const std::string& description, const std::string& writerOptions)
{
    const int status = vqpack::run(game(), description, writerOptions);
    // A non-zero status fails the test without stopping it, and the writer's log is shown with the
    // failure.
    EXPECT_EQ(status, 0) << vqpack::readText(m_dir.path() / "game.log");
}

std::string GameFolder::read(const std::string& name) const
{
    return vqpack::readText(dataFile(name));
}

void GameFolder::write(const std::string& name, const std::string& bytes) const
{
    // Binary and truncating, so the file ends up holding exactly `bytes`.
    std::ofstream(dataFile(name), std::ios::binary | std::ios::trunc) << bytes;
}

void GameFolder::remove(const std::string& name) const
{
    fs::remove(dataFile(name));
}

void GameFolder::pack(const std::vector<std::string>& entryNames, bool encrypted) const
{
    LibzipArchiveBuilder package(dataFile("data.pkg"));
    const std::string password = VqModelController::unscramblePassword(kStoredPackagePassword);
    for (const std::string& name : entryNames) {
        // A name ending in "/" becomes a directory entry with no content and no password.
        if (name.ends_with("/")) {
            package.add(name, "");
        } else {
            package.add(name, read(name), encrypted ? password.c_str() : nullptr);
        }
    }
    package.close();
    // Loose files are deleted only after the package is closed, since they were read while it was
    // built.
    for (const std::string& name : entryNames) {
        fs::remove(dataFile(name));
    }
}

std::vector<std::string> GameFolder::writtenFiles() const
{
    // Keys.pack always comes first, whether or not the folder holds it.
    std::vector<std::string> names = {"Keys.pack"};
    // Two passes: every attributes file comes before any connections file.
    for (const char* suffix : {".attributes.pack", ".connections.pack"}) {
        std::vector<std::string> ofKind;
        for (const auto& entry : fs::directory_iterator(data())) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(suffix)) {
                ofKind.push_back(name);
            }
        }
        // `false` sorts before `true`, so general-settings files lead and the rest sort by name.
        // For example, (false,"VqModelGeneralSettings…") comes before (true,"A…").
        std::sort(ofKind.begin(), ofKind.end(), [](const std::string& a, const std::string& b) {
            // The general settings first, as the writer does.
            return std::make_pair(!a.starts_with("VqModelGeneralSettings"), a) <
                   std::make_pair(!b.starts_with("VqModelGeneralSettings"), b);
        });
        names.insert(names.end(), ofKind.begin(), ofKind.end());
    }
    return names;
}
