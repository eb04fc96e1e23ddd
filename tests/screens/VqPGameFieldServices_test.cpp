/*
 * Tests VqPGameFieldServices::running(). It gives the running scene's child with tag 0 when that
 * child is a field serving the services interface, and null otherwise. StubField mocks every
 * service, but only its identity is used. runSceneWith runs a scene through the director and makes
 * one pass of the main loop so that the scene becomes the running one.
 */
#include "screens/VqPGameFieldServices.h"

#include "director/CCDirector.h"
#include "nodes/CCLayer.h"
#include "nodes/CCScene.h"

#include "CleanRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// A field that answers nothing: only its identity matters to the lookup.
class StubField : public CCLayer, public VqPGameFieldServices {
public:
    // None of the mocked services sets an expectation; running() is expected only to compare
    // pointers.
    MOCK_METHOD(CCNode*, worldLayer, (), (const, override));
    MOCK_METHOD(b2World*, physicsWorld, (), (const, override));
    MOCK_METHOD(VqPInputController*, inputController, (), (const, override));
    MOCK_METHOD(bool, isPaused, (), (const, override));
    MOCK_METHOD(bool, isGameOver, (), (const, override));
    MOCK_METHOD(unsigned, liveSpawnedCopies, (), (const, override));
    MOCK_METHOD(VqPObject*, findLinkedPowerup, (VqPObject*, const std::string&), (override));
    MOCK_METHOD(std::vector<VqPObject*>, teleportsInGroup, (float), (override));
    MOCK_METHOD(VqPObject*, findNearestCheckpointPowerup, (CCNode*), (override));
    MOCK_METHOD(void, moveObjectToWorld, (VqPObject*, CCNode*), (override));
    MOCK_METHOD(void, spawnPowerup, (const std::shared_ptr<VqModelAssetPowerup>&, bool), (override));
    MOCK_METHOD(void, queueTeleport, (VqPObject*, VqPObject*, bool), (override));
    MOCK_METHOD(void, untrackObject, (VqPObject*), (override));
    MOCK_METHOD(void, killAllEnemies, (), (override));
    MOCK_METHOD(void, setMagnet, (bool), (override));
    MOCK_METHOD(void, storeCheckpoint, (const CCPoint&, uint32_t), (override));
    MOCK_METHOD(void, activateCheckpointPowerup, (), (override));
    MOCK_METHOD(void, requestRestart, (unsigned), (override));
    MOCK_METHOD(void, jumpToScreen, (const std::string&, bool, int, int), (override));
    MOCK_METHOD(void, openPauseScreen, (CCObject*), (override));
    MOCK_METHOD(void, endGame, (), (override));
    MOCK_METHOD(void, flash, (float), (override));
    MOCK_METHOD(void, shake, (float), (override));
};

class RunningFieldTest : public CleanRunTest {
protected:
    // Runs a scene holding `screen` under `tag` and lets it enter.
    static void runSceneWith(CCNode* screen, int tag)
    {
        CCScene* scene = CCScene::create();
        // The screen is added under the tag given; running() looks only at tag 0.
        scene->addChild(screen, 0, tag);
        CCDirector::sharedDirector()->runWithScene(scene);
        // One pass of the main loop makes the new scene the running one.
        CCDirector::sharedDirector()->mainLoop();
    }
};

TEST_F(RunningFieldTest, IsTheRunningScenesScreenWhenThatScreenIsAField)
{
    EXPECT_EQ(VqPGameFieldServices::running(), nullptr) << "no scene has entered yet";

    auto* field = new StubField();
    // Autoreleasing hands ownership to the pool, and the scene's retain keeps the field alive.
    field->autorelease();
    runSceneWith(field, 0);
    // With multiple inheritance, the interface pointer can differ from the layer's address, so the
    // expected value is cast to the interface first.
    EXPECT_EQ(VqPGameFieldServices::running(), static_cast<VqPGameFieldServices*>(field));
}

TEST_F(RunningFieldTest, IsNoneWhileAMenuScreenRunsOrTheFieldIsNotTheScreen)
{
    // A plain layer does not implement the services interface, so it is not a field.
    runSceneWith(CCLayer::create(), 0);
    EXPECT_EQ(VqPGameFieldServices::running(), nullptr) << "a menu screen is no field";

    auto* field = new StubField();
    field->autorelease();
    // A field under tag 7 is not the screen, so it is not found.
    runSceneWith(field, 7);
    EXPECT_EQ(VqPGameFieldServices::running(), nullptr) << "only the tag-0 child is the screen";
}

} // namespace
