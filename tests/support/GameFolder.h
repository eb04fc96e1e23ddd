// One game folder for a test: a description written by the package writer (tools/vqpack)
// into <temp>/game/data, which the test may damage, thin out, or pack into data.pkg in
// an order of its choosing.
#pragma once

#include "TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

class GameFolder {
public:
    // Writes the description as a data directory; fails the test when the writer refuses.
    explicit GameFolder(const std::string& description, const std::string& writerOptions = "");

    std::filesystem::path game() const { return m_dir.path() / "game"; }
    std::filesystem::path data() const { return game() / "data"; }
    std::filesystem::path dataFile(const std::string& name) const { return data() / name; }
    std::string read(const std::string& name) const;
    void write(const std::string& name, const std::string& bytes) const;
    void remove(const std::string& name) const;

    // Moves the named loose files into data/data.pkg, in this order, encrypted the way
    // libzip writes AES entries unless `encrypted` is false.
    void pack(const std::vector<std::string>& entryNames, bool encrypted = true) const;

    // Every loose model file and Keys.pack, in the writer's package order.
    std::vector<std::string> writtenFiles() const;

private:
    TempDir m_dir;
};
