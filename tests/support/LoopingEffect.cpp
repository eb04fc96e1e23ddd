/*
 * Gives a test a playing sound. A new sound model's file is written under `folder` from the test
 * WAV bytes, then a `VqSound` for `owner` is started and handed to the caller.
 */
#include "LoopingEffect.h"

#include "TestSound.h"

#include "catalogue/media/VqModelSound.h"
#include "model/VqModelController.h"

#include <fstream>

std::unique_ptr<VqSound> loopingEffect(const std::filesystem::path& folder, const void* owner)
{
    auto model = VqModelController::createModel<VqModelSound>();
    const std::filesystem::path file = folder / model->soundPath();
    // `soundPath` may name subfolders, so they are created first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << test_sound::wavBytes(2000);
    auto sound = std::make_unique<VqSound>(model, owner);
    sound->play(true, false);
    return sound;
}
