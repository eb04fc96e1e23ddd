// The models of a character's bullet spawner.
#include "objects/character/VqCharacterBullet.h"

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

#include "CleanRun.h"
#include "ScreenTestSupport.h"

#include <gtest/gtest.h>

namespace {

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
    character->addChild(damage, true);

    const auto unit = makeBulletSpawnerModel(*character, 4);
    ASSERT_NE(unit, nullptr);
    const auto obstacle = unit->obstacleAsset();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->name(), "Bullet");
    EXPECT_EQ(obstacle->idleAnimation(), bullet);
    EXPECT_TRUE(obstacle->hasValidCollisionShape(1.0f, 1.0f)) << "a box of the first frame's size";
    const auto copy = firstChildOf<VqModelComponentDamage>(*obstacle);
    ASSERT_NE(copy, nullptr);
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
    EXPECT_EQ(makeBulletSpawnerModel(*character, 0), nullptr);
    screen_test::setAttribute<VqAttributeAnimation>(*character, "Bullet Animation", makeModel<VqModelAnimation>());
    EXPECT_EQ(makeBulletSpawnerModel(*character, 0), nullptr);
}

TEST_F(CharacterBulletTest, WithoutDamageTheBulletCarriesNoneAndNothingIsRegistered)
{
    screen_test::setAttribute<VqAttributeAnimation>(*character, "Bullet Animation", bullet);
    const std::size_t registered = VqModelController::sharedInstance()->allModelsOfKind<VqModel>().size();
    for (int i = 0; i < 50; ++i) {
        const auto unit = makeBulletSpawnerModel(*character, 0);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(firstChildOf<VqModelComponentDamage>(*unit->obstacleAsset()), nullptr);
    }
    EXPECT_EQ(VqModelController::sharedInstance()->allModelsOfKind<VqModel>().size(), registered);
}

} // namespace
