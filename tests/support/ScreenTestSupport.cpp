/*
 * Helpers for screen tests on the headless director: screen models are looked up or made by key,
 * button models are created with their attributes and added as children of a screen, and a node is
 * run inside a fresh scene. SetUp fixes the director's delta, so each runFrames step advances the
 * game by exactly 1/60 s.
 */
#include "ScreenTestSupport.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/screens/VqModelScreen.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"
#include "model/VqModelController.h"

#include "director/CCDirector.h"
#include "nodes/CCScene.h"

namespace screen_test {

std::shared_ptr<VqModelScreen> screenModel(const std::string& key)
{
    return findOrCreateScreen(key);
}

std::shared_ptr<VqModelObjectButton> addButtonModel(VqModelScreen& screen, const std::string& action,
                                                    const std::string& name, int zDepth)
{
    auto button = VqModelController::createModel<VqModelObjectButton>();
    setAttribute<VqAttributeString>(*button, "Action", action);
    // An empty name leaves the model's "Name" attribute untouched.
    if (!name.empty()) {
        setAttribute<VqAttributeString>(*button, "Name", name);
    }
    setAttribute<VqAttributeInt>(*button, "Z Depth", zDepth);
    screen.addChild(button, true);
    return button;
}

void ScreenTest::SetUp()
{
    CleanRunTest::SetUp();
    // The base clean-run setup runs first, and the fixed delta is set after it.
    CCDirector::sharedDirector()->setFixedDeltaTime(kFrameTime);
}

CCScene* runInScene(CCNode* node)
{
    CCScene* scene = CCScene::create();
    scene->addChild(node, 0, 0);
    CCDirector::sharedDirector()->runWithScene(scene);
    return scene;
}

void runFrames(int frames)
{
    for (int i = 0; i < frames; ++i) {
        // Each mainLoop call is one whole frame at the fixed delta, so 60 calls give one second of
        // game time.
        CCDirector::sharedDirector()->mainLoop();
    }
}

} // namespace screen_test
