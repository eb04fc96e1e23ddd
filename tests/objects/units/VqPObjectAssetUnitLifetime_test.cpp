// Units being made and unmade: by the factory from damaged models, inside an animation
// that names itself, with a death sound, and destroyed while touching a one-way platform.
#include "UnitTestSupport.h"

#include "catalogue/fieldobjects/VqModelObjectGroup.h"
#include "catalogue/media/VqModelSound.h"
#include "model/VqAttributeModelReferences.h"
#include "objects/base/VqPAnimationObject.h"
#include "screens/VqPContactListener.h"
#include "services/VqSound.h"

#include "CleanRun.h"
#include "TempDir.h"
#include "TestSound.h"

#include "base/CCAutoreleasePool.h"
#include "platform/CCFileUtils.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace unit_test;

namespace {

class UnitLifetimeTest : public CleanRunInFolderTest {
protected:
    // Runs once before the suite's tests and overwrites any existing value, so sounds can play
    // with no audio device.
    static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// The factory's unit row: a unit whose asset is missing or names no obstacle makes
// nothing; one whose obstacle has no animations stands without a body.
TEST_F(UnitLifetimeTest, CreateOnDamagedUnitModelsNeverCrashes)
{
    auto unrelated = makeModel<VqModelObjectGroup>();
    auto missing = makeModel<VqModelObjectAssetUnit>();
    auto mistyped = makeModel<VqModelObjectAssetUnit>();
    // The unit's Asset attribute is pointed at a group's Name attribute, so it refers to something
    // that is not an obstacle.
    mistyped->attribute("Asset")->connect(unrelated->attribute("Name"), true);
    EXPECT_EQ(VqPObjectAsset::create(missing), nullptr);
    EXPECT_EQ(VqPObjectAsset::create(mistyped), nullptr);

    b2World world(b2Vec2(0.0f, -10.0f));
    // The obstacle has no idle animation: the factory still makes a unit, but that unit should get
    // no body.
    auto* unit = dynamic_cast<VqPObjectAssetUnit*>(VqPObjectAsset::create(unitModel(obstacle(40.0f, false))));
    ASSERT_NE(unit, nullptr);
    unit->createPhysicsBody(&world, false);
    EXPECT_EQ(unit->body(), nullptr);
    // Turning the spawner role on and off, then updating, must work on a unit with no body.
    unit->setSpawner(true);
    unit->setSpawner(false);
    unit->update(kFrameTime);
    // With no defeated animation to play, dying goes straight on to finished.
    unit->setState(kVqStateDying);
    EXPECT_EQ(unit->state(), kVqStateFinished);
}

// An animation whose unit frame's obstacle shows that animation again.
TEST_F(UnitLifetimeTest, AnimationThatContainsItselfThroughAUnit)
{
    // The cycle runs from the animation to its frame unit, to that unit's obstacle, whose idle
    // animation is the same animation again.
    auto animation = VqModelController::createModel<VqModelAnimation>();
    auto frame = VqModelController::createModel<VqModelObjectAssetUnit>();
    auto asset = obstacle();
    asset->setIdleAnimation(animation);
    frame->setAsset(asset);
    animation->addChild(frame, true);
    // The captured log must hold exactly one line naming the cycle, so the loop is reported once
    // rather than once per turn.
    testing::internal::CaptureStderr();
    VqPObjectAssetUnit* unit = makeUnit(unitModel(asset));
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(unit->idleAnimation(), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("contains itself"), std::string::npos) << log;
    // This breaks the cycle the test built among the models, so their shared pointers can be
    // freed.
    asset->setIdleAnimation(nullptr); // the models' own cycle, made here
}

TEST_F(UnitLifetimeTest, DeathSoundPlaysWithOrWithoutADefeatedAnimation)
{
    // The file lookup is rooted at the temporary folder, so the sound's path resolves to the WAV
    // file written next.
    CCFileUtils::sharedFileUtils()->setSearchRoot(dir.path().string());
    auto sound = VqModelController::createModel<VqModelSound>();
    dir.write(sound->soundPath(), test_sound::wavBytes(2000));
    for (bool defeated : {false, true}) {
        SCOPED_TRACE(defeated);
        auto model = unitModel();
        model->obstacleAsset()->attributeOfClass<VqAttributeSound>("Death Sound")->setValue(sound, false);
        if (defeated) {
            auto animation = makeModel<VqModelAnimation>();
            animation->setDuration(5.0f);
            model->obstacleAsset()->attributeOfClass<VqAttributeAnimation>("Defeated Animation")->setValue(animation,
                                                                                                            false);
        }
        VqPObjectAssetUnit* unit = makeUnit(model);
        unit->setState(kVqStateDying);
        // A defeated animation lasting 5 s keeps the unit dying; without one it finishes at once.
        // The death sound must play in both cases.
        EXPECT_EQ(unit->state(), defeated ? kVqStateDying : kVqStateFinished);
        const auto& sounds = VqSound::sounds();
        EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [&](const VqSound* playing) {
            return playing->model() == sound && playing->owner() == unit && playing->state() == VqSound::kPlaying;
        }));
        // The unit's sounds are stopped before the next round, so none outlives this round's unit.
        VqSound::stopAll(unit, false);
    }
}

// Box2D ends a body's contacts as it destroys it: the platform hears the end from a
// whole unit and lets go of its id.
TEST_F(UnitLifetimeTest, DestroyedWhileTouchingAOneWayPlatform)
{
    b2World world(b2Vec2(0.0f, 0.0f));
    VqPContactListener listener;
    world.SetContactListener(&listener);
    auto asset = obstacle(40.0f);
    asset->collisionShape()->setOneWayCollisionVector(CCPoint(0.0f, 1.0f));
    auto platformModel = unitModel(asset);
    platformModel->setCollisionType("kCharacterCollision");
    VqPObjectAssetUnit* platform = makeUnit(platformModel);
    platform->retain();
    platform->createPhysicsBody(&world, false);
    auto riderModel = unitModel();
    riderModel->setCollisionType("kCharacterCollision");
    // The rider comes from new without autorelease, so its release below drops the last reference
    // at once and destroys it in mid-contact.
    auto* rider = new VqPObjectAssetUnit(riderModel);
    rider->setPosition(CCPoint(0.0f, -30.0f));
    rider->createPhysicsBody(&world, false);
    rider->body()->SetType(b2_dynamicBody);
    rider->body()->SetLinearVelocity(b2Vec2(0.0f, 1.0f));
    // One step of the rider moving up from below starts the contact, and the platform records the
    // rider as passing through.
    world.Step(kFrameTime, 6, 6);
    ASSERT_EQ(platform->passingThrough().size(), 1u) << "coming up from below";
    rider->release();
    EXPECT_TRUE(platform->passingThrough().empty());
    EXPECT_TRUE(platform->isSolid());
    platform->release();
    // This drains the pool now, while the world and the listener are still in scope, dropping the
    // platform's last reference, the one from makeUnit.
    CCPoolManager::sharedPoolManager()->finalize();
}

} // namespace
