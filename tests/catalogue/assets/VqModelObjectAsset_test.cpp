/*
 * Tests placed asset objects (character, power-up and unit placements) whose getters read through
 * the asset they are given. With no asset, or an asset of another class, each getter gives a plain
 * value: null media, false flags, zero numbers, empty text. With a matching asset the getters
 * return the asset's values, including when called through the VqModelObjectAsset base. The unit's
 * outline and sprite container come from its obstacle asset, with the outline judged at the unit's
 * own scale. A last test checks the defaults of newly made assets.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelAssetPowerup.h"
#include "catalogue/media/VqModelCircle.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/media/VqModelSpriteContainer.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

using PlacedAssetTest = CatalogueTest;

// A new sound model, so sound attributes get a distinct non-null value to compare against.
std::shared_ptr<VqModelSound> newSound()
{
    return VqModelController::createModel<VqModelSound>();
}

// A character placement with no character asset: null asset and media, no shadow or tilt, and zero
// camera and fall values.
void expectCharacterDefaults(const VqModelObjectAssetCharacter& placed)
{
    EXPECT_EQ(placed.characterAsset(), nullptr);
    for (auto animation : {placed.defaultAnimation(), placed.shootingAnimation(), placed.bulletAnimation(),
                           placed.jumpAnimation(), placed.moveAnimation(), placed.defeatedAnimation()}) {
        EXPECT_EQ(animation, nullptr);
    }
    for (auto sound : {placed.jumpSound(), placed.shootSound(), placed.defeatedSound(), placed.groundCollisionSound(),
                       placed.idleSound()}) {
        EXPECT_EQ(sound, nullptr);
    }
    EXPECT_FALSE(placed.castShadow());
    EXPECT_FALSE(placed.autoTilt());
    EXPECT_EQ(placed.cameraShake(), 0.0f);
    EXPECT_EQ(placed.cameraFlash(), 0.0f);
    EXPECT_EQ(placed.fallAttribute(), 0.0f);
}

void expectPowerupDefaults(const VqModelObjectAssetPowerup& placed)
{
    EXPECT_EQ(placed.powerupAsset(), nullptr);
    EXPECT_EQ(placed.idleAnimation(), nullptr);
    EXPECT_EQ(placed.startAnimation(), nullptr);
    EXPECT_EQ(placed.idleSound(), nullptr);
    EXPECT_EQ(placed.startSound(), nullptr);
    EXPECT_EQ(placed.endSound(), nullptr);
    EXPECT_EQ(placed.powerupType(), "");
    EXPECT_EQ(placed.animationPlacement(), "");
    EXPECT_EQ(placed.animationBehaviour(), "");
    EXPECT_EQ(placed.appearanceChance(), 0);
    EXPECT_EQ(placed.rewardCoins(), 0);
    EXPECT_EQ(placed.rewardPoints(), 0);
    EXPECT_FALSE(placed.showCoinReward());
    EXPECT_FALSE(placed.showPointsReward());
    EXPECT_EQ(placed.duration(), 0.0f);
    EXPECT_EQ(placed.cameraShake(), 0.0f);
    EXPECT_EQ(placed.cameraFlash(), 0.0f);
}

void expectUnitMediaDefaults(const VqModelObjectAssetUnit& placed)
{
    EXPECT_EQ(placed.obstacleAsset(), nullptr);
    EXPECT_EQ(placed.idleAnimation(), nullptr);
    EXPECT_EQ(placed.defeatedAnimation(), nullptr);
    EXPECT_EQ(placed.idleSound(), nullptr);
    EXPECT_EQ(placed.deathSound(), nullptr);
    EXPECT_EQ(placed.wakeUpSound(), nullptr);
}

// A placement whose asset is unset, missing from the data or of another class answers
// plain values instead of reading through an empty pointer.
TEST_F(PlacedAssetTest, MissingOrMistypedAssetsGivePlainAnswers)
{
    // An obstacle with a valid outline: a kind test alone would take it for anything.
    auto obstacle = VqModelController::createModel<VqModelAssetObstacle>();
    obstacle->setBoxCollisionShape({20, 20}, {0, 0});
    // None, an obstacle, a power-up, a character and a plain asset. Each round gives all three
    // placements the same asset, so in each round at least two placements hold a mismatch.
    const std::vector<std::shared_ptr<VqModelAsset>> wrongAssets = {
        nullptr, obstacle, VqModelController::createModel<VqModelAssetPowerup>(),
        VqModelController::createModel<VqModelAssetCharacter>(), VqModelController::createModel<VqModelAsset>()};

    for (const auto& asset : wrongAssets) {
        SCOPED_TRACE(asset ? asset->className() : "no asset");
        auto character = VqModelController::createModel<VqModelObjectAssetCharacter>();
        auto powerup = VqModelController::createModel<VqModelObjectAssetPowerup>();
        auto unit = VqModelController::createModel<VqModelObjectAssetUnit>();
        character->setAsset(asset);
        powerup->setAsset(asset);
        unit->setAsset(asset);
        // Defaults are checked only where the asset does not cast to the placement's asset class,
        // since a matching asset gives its own values.
        if (!asset || modelCast<VqModelAssetCharacter>(asset) == nullptr) {
            expectCharacterDefaults(*character);
        }
        if (!asset || modelCast<VqModelAssetPowerup>(asset) == nullptr) {
            expectPowerupDefaults(*powerup);
        }
        if (!asset || modelCast<VqModelAssetObstacle>(asset) == nullptr) {
            expectUnitMediaDefaults(*unit);
        }
        // Only the obstacle was given an outline, so the character placement has a valid shape in
        // that round alone.
        EXPECT_EQ(character->hasValidCollisionShape(), asset == obstacle) << "the asset's own outline counts";
    }
}

TEST_F(PlacedAssetTest, GettersReadThroughTheirAsset)
{
    auto characterAsset = VqModelController::createModel<VqModelAssetCharacter>();
    characterAsset->attributeOfClass<VqAttributeSound>("Jump Sound")->setValue(newSound(), true);
    characterAsset->attributeOfClass<VqAttributeFloat>("Fall Attribute")->setValue(0.7f);
    auto character = VqModelController::createModel<VqModelObjectAssetCharacter>();
    character->setAsset(characterAsset);
    EXPECT_EQ(character->characterAsset(), characterAsset);
    EXPECT_EQ(character->jumpSound(), characterAsset->jumpSound());
    // A new character asset casts a shadow, so true here comes from the asset and not from the
    // placement's fallback of false.
    EXPECT_TRUE(character->castShadow()) << "a new character casts a shadow";
    EXPECT_EQ(character->fallAttribute(), 0.7f);

    auto powerupAsset = VqModelController::createModel<VqModelAssetPowerup>();
    powerupAsset->attributeOfClass<VqAttributeStringList>("Powerup Type")->setValue("kPowerupMagnet", true);
    powerupAsset->attributeOfClass<VqAttributeSound>("Idle Sound")->setValue(newSound(), true);
    auto powerup = VqModelController::createModel<VqModelObjectAssetPowerup>();
    powerup->setAsset(powerupAsset);
    EXPECT_EQ(powerup->powerupType(), "kPowerupMagnet");
    // Calling through the base reference shows that the base's idleSound reaches the power-up
    // asset.
    const VqModelObjectAsset& asPlacement = *powerup;
    EXPECT_EQ(asPlacement.idleSound(), powerupAsset->idleSound()) << "the idle sound is the asset's";

    auto obstacle = VqModelController::createModel<VqModelAssetObstacle>();
    obstacle->attributeOfClass<VqAttributeSound>("Idle Sound")->setValue(newSound(), true);
    auto unit = VqModelController::createModel<VqModelObjectAssetUnit>();
    unit->setAsset(obstacle);
    // Likewise, the unit's base idleSound reaches the obstacle asset.
    EXPECT_EQ(static_cast<const VqModelObjectAsset&>(*unit).idleSound(), obstacle->idleSound());
}

TEST_F(PlacedAssetTest, ShapeAndPictureComeFromTheAssetAtTheObjectsScale)
{
    auto obstacle = VqModelController::createModel<VqModelAssetObstacle>();
    auto unit = VqModelController::createModel<VqModelObjectAssetUnit>();
    EXPECT_FALSE(unit->hasValidCollisionShape());
    EXPECT_EQ(unit->collisionShape(), nullptr);
    unit->setAsset(obstacle);
    EXPECT_FALSE(unit->hasValidCollisionShape()) << "the obstacle has no outline yet";

    // With a null container, setIdleAnimationAndShape gives the obstacle a 10 by 10 box centred on
    // the origin, with corners from (-5,-5) to (5,5).
    obstacle->setIdleAnimationAndShape(nullptr);
    ASSERT_NE(obstacle->collisionShape(), nullptr);
    EXPECT_EQ(obstacle->collisionShape()->points(),
              (std::vector<CCPoint>{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}))
        << "no container: a 10 by 10 box at the origin";
    // The unit returns the obstacle's shape object itself.
    EXPECT_EQ(unit->collisionShape(), obstacle->collisionShape());
    EXPECT_TRUE(unit->hasValidCollisionShape());
    // An x scale of 0 moves every corner onto x = 0, so the outline has no area and is not valid.
    unit->setScale({0.0f, 1.0f});
    EXPECT_FALSE(unit->hasValidCollisionShape()) << "a flat outline makes no fixture";

    auto container = VqModelController::createModel<VqModelSpriteContainer>();
    // A container sets the obstacle's idle animation, and the unit's spriteContainer reads it
    // through the asset.
    obstacle->setIdleAnimationAndShape(container);
    EXPECT_EQ(unit->spriteContainer(), container);
    ASSERT_NE(obstacle->idleAnimation(), nullptr);
}

TEST_F(PlacedAssetTest, NewAssetsHaveTheirDefaults)
{
    auto character = VqModelController::createModel<VqModelAssetCharacter>();
    EXPECT_TRUE(character->castShadow());
    EXPECT_FALSE(character->autoTilt());
    EXPECT_EQ(attributeNames(*character).size(), 23u) << "\"Name\", \"Collision Shape\" and 21 of its own";
    // create with a name sets that name; creating through the controller gives "Obstacle".
    EXPECT_EQ(VqModelAssetObstacle::create("Bullet")->name(), "Bullet");
    EXPECT_EQ(VqModelController::createModel<VqModelAssetObstacle>()->name(), "Obstacle");
}

} // namespace
