// The models of a character's bullet spawner, and the spawner a character on the field
// shoots with.
#include "objects/character/VqCharacterBullet.h"

#include "CharacterFieldSupport.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/behaviour/VqModelComponentDamage.h"
#include "catalogue/buttons/VqModelObjectImage.h"
#include "catalogue/media/VqModelAnimation.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/units/VqPObjectAssetUnit.h"
#include "screens/VqPScreenScene.h"
#include "services/VqPInputController.h"

#include "CleanRun.h"
#include "ScreenTestSupport.h"

#include "base/CCArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test starts from a character model and a Bullet animation holding one image model, which
// gives the animation a frame.
class CharacterBulletTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        character = makeModel<VqModelAssetCharacter>();
        bullet = makeModel<VqModelAnimation>("Bullet");
        bullet->addChild(makeModel<VqModelObjectImage>(), true);
    }

    std::shared_ptr<VqModelAssetCharacter> character;
    std::shared_ptr<VqModelAnimation> bullet;
};

TEST_F(CharacterBulletTest, TheSpawnerShootsTheBulletAnimationWithTheCharactersDamage)
{
    screen_test::setAttribute<VqAttributeAnimation>(*character, "Bullet Animation", bullet);
    auto damage = makeModel<VqModelComponentDamage>();
    damage->setDamage(7);
    screen_test::setAttribute<VqAttributeFloat>(*damage, "Damage delay", 0.5f);
    // Attached to the character so that the spawner can copy it onto the bullet's obstacle.
    character->addChild(damage, true);

    // The depth passed is 4, and the unit's zDepth comes out one lower, at 3.
    const auto unit = makeBulletSpawnerModel(*character, 4);
    ASSERT_NE(unit, nullptr);
    // The bullet itself is the unit's obstacle asset, named after the animation and idling on it.
    const auto obstacle = unit->obstacleAsset();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->name(), "Bullet");
    EXPECT_EQ(obstacle->idleAnimation(), bullet);
    EXPECT_TRUE(obstacle->hasValidCollisionShape(1.0f, 1.0f)) << "a box of the first frame's size";
    const auto copy = firstChildOf<VqModelComponentDamage>(*obstacle);
    ASSERT_NE(copy, nullptr);
    // A separate model carrying the same damage and delay, not the character's own component.
    EXPECT_NE(copy, damage);
    EXPECT_EQ(copy->damage(), 7);
    EXPECT_EQ(copy->damageDelay(), 0.5f);

    EXPECT_EQ(unit->zDepth(), 3);
    EXPECT_EQ(unit->linearVelocity().x, 60.0f);
    EXPECT_EQ(unit->linearVelocity().y, 0.0f);
    EXPECT_EQ(unit->collisionType(), "kNoCollision");
    EXPECT_EQ(unit->destroyType(), "kDestroyEnemyCollision");
    EXPECT_EQ(unit->movementType(), "kMovementLinear");
    EXPECT_TRUE(unit->hasSpawner());
    EXPECT_EQ(unit->spawnAction(), "kShootingSpawning");
    EXPECT_EQ(unit->spawnInterval(), 0.25f);
}

TEST_F(CharacterBulletTest, NoBulletAnimationOrOneWithoutFramesGivesNoSpawner)
{
    // Nothing is set yet; the second call gives an animation with no image child, and so no
    // frames.
    EXPECT_EQ(makeBulletSpawnerModel(*character, 0), nullptr);
    screen_test::setAttribute<VqAttributeAnimation>(*character, "Bullet Animation", makeModel<VqModelAnimation>());
    EXPECT_EQ(makeBulletSpawnerModel(*character, 0), nullptr);
}

TEST_F(CharacterBulletTest, WithoutDamageTheBulletCarriesNoneAndNothingIsRegistered)
{
    screen_test::setAttribute<VqAttributeAnimation>(*character, "Bullet Animation", bullet);
    // The registry count before and after fifty builds must match: building a spawner without
    // damage adds no models to the controller.
    const std::size_t registered = VqModelController::sharedInstance()->allModelsOfKind<VqModel>().size();
    for (int i = 0; i < 50; ++i) {
        const auto unit = makeBulletSpawnerModel(*character, 0);
        ASSERT_NE(unit, nullptr);
        // Without a damage component on the character, the obstacle gets none.
        EXPECT_EQ(firstChildOf<VqModelComponentDamage>(*unit->obstacleAsset()), nullptr);
    }
    EXPECT_EQ(VqModelController::sharedInstance()->allModelsOfKind<VqModel>().size(), registered);
}

// Built by the character's body, the spawner and every bullet it shoots stand one depth
// step below the character.
class BulletOnField : public character_test::CharacterFieldTest {};

TEST_F(BulletOnField, TheSpawnerAndItsShotsStandOneStepBelowTheCharacter)
{
    auto bullet = makeModel<VqModelAnimation>("Bullet");
    bullet->addChild(makeModel<VqModelObjectImage>(), true);
    screen_test::setAttribute<VqAttributeAnimation>(*asset, "Bullet Animation", bullet);
    // startFlatField comes before placeCharacter, which builds the character's body and with it
    // the spawner child.
    startFlatField();
    VqPObjectAssetCharacter* character = placeCharacter(CCPoint(200.0f, 140.0f));
    const int characterDepth = character->getZOrder();

    VqPObjectAssetUnit* spawner = nullptr;
    // Keeps the first child that is a unit; later matches are ignored.
    for (CCObject* child : *character->getChildren()) {
        spawner = spawner != nullptr ? spawner : dynamic_cast<VqPObjectAssetUnit*>(child);
    }
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->getZOrder(), characterDepth - 1);
    // Both the node's z order and the model's zDepth sit one step below the character.
    EXPECT_EQ(castToModelObject(spawner->model())->zDepth(), characterDepth - 1);

    press(kVqActionShoot);
    // Holding shoot for three frames fires; the shots are the world layer's children flagged
    // kVqTypeSpawnedCopy.
    runFrames(3);
    release(kVqActionShoot);
    std::vector<int> shots;
    for (CCObject* child : *field->worldLayer()->getChildren()) {
        const auto* object = dynamic_cast<VqPObject*>(child);
        if (object != nullptr && (object->typeFlags() & kVqTypeSpawnedCopy) != 0) {
            shots.push_back(object->getZOrder());
        }
    }
    ASSERT_FALSE(shots.empty()) << "the shoot action fired";
    // Every shot, however many fired, has the spawner's depth.
    EXPECT_EQ(shots, std::vector<int>(shots.size(), characterDepth - 1));
}

} // namespace
