// A game field over generated worlds of boxes: level sections of boxes on a grid, the
// field of such a world on the director with a character that keeps the game's pace,
// and the sprite and dynamic body each box gets, since plain asset objects have no look
// and a static body.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

class VqModel;
class VqPObjectAssetCharacter;
class VqPScreenScene;

namespace vqbench {

constexpr float kSectionWidth = 1136.0f;
constexpr float kBoxSide = 24.0f;

// "box.png", the boxes' look, in `dir`.
void writeBoxImage(const std::filesystem::path& dir);

// Registers the keyed screen `key`: a first section and a next one, each of
// `objectsPerSection` boxes, the first also holding `inFirst` when there is one.
void registerBoxWorld(const std::string& key, int objectsPerSection,
                      const std::shared_ptr<VqModel>& inFirst = nullptr);

struct RunningField {
    VqPScreenScene* field = nullptr;
    VqPObjectAssetCharacter* character = nullptr;
};

// A new field of `world` on the director (run, or in place of the running scene) after
// its first frame, at gravity 0, the game pace fixed at `speed` points a frame, with a
// character at the window's centre. Both null when no field was built.
RunningField runBoxField(const std::string& world, float speed);

// Gives each box of the field without a look a sprite child and a dynamic body; the
// character and mirrors keep their own.
void dressNewBoxes(const RunningField& running);

} // namespace vqbench
