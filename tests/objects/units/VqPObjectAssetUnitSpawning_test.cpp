// Spawner units on a running field at a fixed frame time, triggered by game actions
// pressed on the field's input controller: how many copies they make and when, the cap
// on live copies, and a field that goes away while holding a spawner.
#include "CharacterFieldSupport.h"
#include "UnitTestSupport.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/buttons/VqModelObjectImage.h"
#include "model/VqAttributeModelReferences.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPScreenScene.h"
#include "services/VqPInputController.h"

#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "nodes/CCScene.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <gtest/gtest.h>

#include <string>

using namespace unit_test;

namespace {

constexpr int kShoot = 8;

class UnitSpawningTest : public character_test::CharacterFieldTest {
protected:
    void SetUp() override
    {
        CharacterFieldTest::SetUp();
        ASSERT_NE(startFlatField(), nullptr);
        placeCharacter(CCPoint(100.0f, 120.0f));
    }

    // A spawner of still copies at (200, 300) with this trigger and rate.
    VqPObjectAssetUnit* addSpawner(const std::string& action, float rate)
    {
        auto model = unitModel();
        model->setMovementType("kMovementLinear");
        model->setHasSpawner(true);
        model->setSpawnAction(action);
        model->setSpawnRate(rate);
        model->setPosition(CCPoint(200.0f, 300.0f));
        VqPObjectAssetUnit* spawner = makeUnit(model);
        spawner->setPosition(CCPoint(200.0f, 300.0f));
        spawner->setSpawner(true);
        placeWithBody(*spawner, true);
        return spawner;
    }

    // The live copies on the world layer.
    int copies() const
    {
        int count = 0;
        CCArray* children = field->worldLayer()->getChildren();
        for (unsigned i = 0; i < children->count(); ++i) {
            auto* object = dynamic_cast<VqPObject*>(children->objectAtIndex(i));
            if (object != nullptr && (object->typeFlags() & kVqTypeSpawnedCopy) != 0 &&
                object->state() != kVqStateFinished) {
                ++count;
            }
        }
        return count;
    }
};

TEST_F(UnitSpawningTest, ShootingSpawnsOnThePressThenAtItsRate)
{
    VqPObjectAssetUnit* spawner = addSpawner("kShootingSpawning", 0.5f);
    runFrames(5);
    EXPECT_EQ(copies(), 0) << "nothing before the press";
    EXPECT_TRUE(spawner->isAwake());
    press(kShoot);
    runFrames(1);
    EXPECT_EQ(copies(), 1) << "a copy in the frame of the press";
    runFrames(44);
    EXPECT_EQ(copies(), 2) << "one more after 0.5 s";
    runFrames(35);
    EXPECT_EQ(copies(), 3);
    release(kShoot);
    runFrames(60);
    EXPECT_EQ(copies(), 3) << "none once released";
    EXPECT_FALSE(spawner->idleAnimation()->isVisible());
}

TEST_F(UnitSpawningTest, NonResetShootingSpawnsOncePerPress)
{
    addSpawner("kNonResetShootingSpawning", 0.5f);
    for (int press = 1; press <= 3; ++press) {
        this->press(kShoot);
        runFrames(70);
        release(kShoot);
        runFrames(3);
        EXPECT_EQ(copies(), press);
    }
}

// Copies that never leave: the field holds at most the cap, and spawning goes on once
// some are gone.
TEST_F(UnitSpawningTest, LiveCopiesAreCapped)
{
    addSpawner("kPermanentSpawning", 0.0f);
    runFrames(3600);
    EXPECT_EQ(copies(), static_cast<int>(VqPObjectAssetUnit::kMaxLiveSpawnedCopies));
    CCArray* children = field->worldLayer()->getChildren();
    int finished = 0;
    for (unsigned i = 0; i < children->count() && finished < 10; ++i) {
        auto* object = dynamic_cast<VqPObject*>(children->objectAtIndex(i));
        if (object != nullptr && (object->typeFlags() & kVqTypeSpawnedCopy) != 0) {
            object->setState(kVqStateFinished);
            ++finished;
        }
    }
    runFrames(1);
    EXPECT_LT(copies(), static_cast<int>(VqPObjectAssetUnit::kMaxLiveSpawnedCopies));
    runFrames(30);
    EXPECT_EQ(copies(), static_cast<int>(VqPObjectAssetUnit::kMaxLiveSpawnedCopies)) << "spawning resumed";
}

// A character with a bullet animation carries its own shooting unit, which fires
// copies of type 0x11 onto the world layer.
TEST_F(UnitSpawningTest, CharacterShootsThroughItsOwnSpawnerUnit)
{
    auto bullet = makeModel<VqModelAnimation>("Bullet");
    bullet->addChild(makeModel<VqModelObjectImage>(), true);
    screen_test::setAttribute<VqAttributeAnimation>(*asset, "Bullet Animation", bullet);
    VqPObjectAssetCharacter* shooter = placeCharacter(CCPoint(300.0f, 120.0f));
    VqPObjectAssetUnit* spawner = nullptr;
    CCArray* children = shooter->getChildren();
    for (unsigned i = 0; i < children->count() && spawner == nullptr; ++i) {
        spawner = dynamic_cast<VqPObjectAssetUnit*>(children->objectAtIndex(i));
    }
    ASSERT_NE(spawner, nullptr);
    EXPECT_TRUE(spawner->isSpawner());
    EXPECT_EQ(spawner->typeFlags(), kVqTypeCharacter);
    ASSERT_NE(spawner->body(), nullptr);
    EXPECT_TRUE(spawner->body()->GetFixtureList()->IsSensor());
    runFrames(2);
    press(kShoot);
    runFrames(1);
    release(kShoot);
    EXPECT_EQ(copies(), 1);
    children = field->worldLayer()->getChildren();
    for (unsigned i = 0; i < children->count(); ++i) {
        auto* object = dynamic_cast<VqPObject*>(children->objectAtIndex(i));
        if (object != nullptr && (object->typeFlags() & kVqTypeSpawnedCopy) != 0) {
            EXPECT_EQ(object->typeFlags(), kVqTypeCharacter | kVqTypeSpawnedCopy);
            EXPECT_NE(object->body(), nullptr) << "a bullet";
        }
    }
}

// The field purges the shared controller as it goes; its spawner must not make a new
// one when it is destroyed after.
TEST_F(UnitSpawningTest, FieldGoneWithItsSpawnerLeavesNoSharedController)
{
    addSpawner("kShootingSpawning", 0.5f);
    field = nullptr;
    CCDirector::sharedDirector()->replaceScene(CCScene::create());
    runFrames(3);
    EXPECT_EQ(VqPInputController::existingController(), nullptr);
}

} // namespace
