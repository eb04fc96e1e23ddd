// Sound models whose files are short test tones under the test's folder, on SDL's dummy
// audio driver, and a headless frame that runs the director's frame callbacks.
#pragma once

#include "CleanRun.h"
#include "TestSound.h"

#include "catalogue/media/VqModelSound.h"
#include "model/VqModelController.h"

#include "director/CCDirector.h"
#include "nodes/CCScene.h"

#include <cstdlib>
#include <memory>

namespace sound_test {

class SoundTest : public CleanRunInFolderTest {
protected:
    static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // A registered sound model whose file plays for `durationMs`.
    std::shared_ptr<VqModelSound> soundOf(int durationMs) const
    {
        auto model = VqModelController::createModel<VqModelSound>();
        dir.write(model->soundPath(), test_sound::wavBytes(durationMs));
        return model;
    }

    // One frame of the headless director, with its frame callbacks.
    static void runFrame()
    {
        CCDirector* director = CCDirector::sharedDirector();
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(CCScene::create());
        }
        director->mainLoop();
    }
};

} // namespace sound_test
