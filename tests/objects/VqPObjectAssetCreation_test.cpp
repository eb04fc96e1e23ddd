// Which run-time object a placed model becomes, and that placements whose "Asset" is
// missing or of the wrong class never crash the factory.
#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/fieldobjects/VqModelObjectGroup.h"
#include "catalogue/fieldobjects/VqModelObjectInstance.h"
#include "catalogue/fieldobjects/VqModelObjectLight.h"
#include "catalogue/fieldobjects/VqModelObjectMirror.h"
#include "catalogue/fieldobjects/VqModelObjectParticles.h"
#include "catalogue/fieldobjects/VqModelObjectParticlesEmitter.h"
#include "catalogue/fieldobjects/VqModelObjectTrail.h"
#include "catalogue/gameobjects/VqModelObjectFlag.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"
#include "objects/base/VqPObjectAsset.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/effects/VqPObjectAssetFlag.h"
#include "objects/effects/VqPObjectAssetLight.h"
#include "objects/effects/VqPObjectAssetParticles.h"
#include "objects/effects/VqPObjectAssetTrail.h"
#include "objects/powerups/VqPObjectAssetMirror.h"
#include "objects/powerups/VqPObjectAssetPowerup.h"
#include "objects/powerups/VqPObjectGroup.h"
#include "objects/units/VqPObjectAssetUnit.h"
#include "services/VqPInputController.h"
#include "services/VqPSettingsController.h"

#include "base/CCAutoreleasePool.h"

#include "CleanRun.h"
#include "ScreenTestSupport.h"
#include "PowerupTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks which run-time class the asset factory VqPObjectAsset::create picks for each kind of
// placed model, and when it returns null instead. The helpers register character assets with the
// shared model controller, place a character on one of them, and cast the factory's result. The
// later tests also set the saved character selection in the settings controller, so that the
// registration order decides which asset the factory uses. Characters the factory makes join the
// shared input controller, and the counts of characters there are checked as well.
class AssetCreationTest : public CleanRunTest {
protected:
    // A registered character asset whose collision shape is a box of `side` points, or
    // none for 0.
    static std::shared_ptr<VqModelAssetCharacter> characterAsset(float side)
    {
        // Registration order gives the selection index: in SelectedCharacterAsset, own is 0, other
        // is 1 and shapeless is 2.
        auto asset = makeModel<VqModelAssetCharacter>();
        VqModelController::sharedInstance()->addModel(asset);
        if (side > 0.0f) {
            asset->setBoxCollisionShape(CCSize(side, side), CCPoint(side / 2, side / 2));
        }
        return asset;
    }
    static std::shared_ptr<VqModelObjectAssetCharacter> placedCharacter(const std::shared_ptr<VqModelAsset>& asset)
    {
        auto placed = makeModel<VqModelObjectAssetCharacter>();
        placed->setAsset(asset);
        return placed;
    }
    static VqPObjectAssetCharacter* createCharacter(const std::shared_ptr<VqModel>& model)
    {
        // Null when the factory makes nothing, or when it makes an object of another class.
        return dynamic_cast<VqPObjectAssetCharacter*>(VqPObjectAsset::create(model));
    }
};

TEST_F(AssetCreationTest, StandInsByModelClass)
{
    auto* powerup = VqPObjectAsset::create(powerup_test::placedPowerup());
    ASSERT_NE(dynamic_cast<VqPObjectAssetPowerup*>(powerup), nullptr);
    // Each class gets its own type flags, pinned here: 0x4 for the power-up, 0x800 for the mirror
    // and, below, 0x400 for the group.
    EXPECT_EQ(powerup->typeFlags(), 0x4);
    EXPECT_FALSE(static_cast<VqPObjectAssetPowerup*>(powerup)->isActivated());

    auto* mirror = VqPObjectAsset::create(makeModel<VqModelObjectMirror>());
    ASSERT_NE(dynamic_cast<VqPObjectAssetMirror*>(mirror), nullptr);
    EXPECT_EQ(mirror->typeFlags(), 0x800);

    EXPECT_EQ(VqPObjectGroup::create(makeModel<VqModelObjectGroup>())->typeFlags(), 0x400);
    // A level section is a model, but not an asset placement, so the factory yields null.
    EXPECT_EQ(VqPObjectAsset::create(makeModel<VqModelLevelSection>()), nullptr) << "not an asset placement";
    EXPECT_EQ(VqPObjectAsset::create(nullptr), nullptr);
}

// Placements of a bare asset model, or of a class with no row, make nothing at all.
TEST_F(AssetCreationTest, PlacementsWithoutARowMakeNothing)
{
    // A placement of the base asset class makes nothing, even with an obstacle asset. A unit
    // placement with the same kind of asset does make a unit.
    auto bare = makeModel<VqModelObjectAsset>();
    bare->setAsset(makeModel<VqModelAssetObstacle>());
    auto unit = makeModel<VqModelObjectAssetUnit>();
    unit->setAsset(makeModel<VqModelAssetObstacle>());
    EXPECT_EQ(VqPObjectAsset::create(bare), nullptr);
    EXPECT_EQ(VqPObjectAsset::create(makeModel<VqModelObjectParticlesEmitter>()), nullptr);
    EXPECT_NE(dynamic_cast<VqPObjectAssetUnit*>(VqPObjectAsset::create(unit)), nullptr) << "with its obstacle";
}

// Effects without any media (no texture, no emitters, no fixed images under the data
// path) are still made, updated and drawn without a crash.
TEST_F(AssetCreationTest, EffectsWithoutMedia)
{
    // Light, trail, flag and particles models, with no media set. Each must come out with type
    // flags 0x20 and must survive one 1/60 s update and a draw.
    const std::shared_ptr<VqModel> models[] = {makeModel<VqModelObjectLight>(), makeModel<VqModelObjectTrail>(),
                                               makeModel<VqModelObjectFlag>(), makeModel<VqModelObjectParticles>()};
    for (const auto& model : models) {
        VqPObjectAsset* made = VqPObjectAsset::create(model);
        ASSERT_NE(made, nullptr) << model->className();
        EXPECT_EQ(made->typeFlags(), 0x20) << model->className();
        made->update(1.0f / 60.0f);
        made->draw();
    }
    // Each model is made a second time, only to check the class the factory picked for it.
    EXPECT_NE(dynamic_cast<VqPObjectAssetLight*>(VqPObjectAsset::create(models[0])), nullptr);
    EXPECT_NE(dynamic_cast<VqPObjectAssetTrail*>(VqPObjectAsset::create(models[1])), nullptr);
    EXPECT_NE(dynamic_cast<VqPObjectAssetFlag*>(VqPObjectAsset::create(models[2])), nullptr);
    EXPECT_NE(dynamic_cast<VqPObjectAssetParticles*>(VqPObjectAsset::create(models[3])), nullptr);
}

// Placed character, power-up and unit models whose "Asset" is unset or names a model
// of another class.
TEST_F(AssetCreationTest, UnresolvedOrMistypedAssetNeverCrashes)
{
    auto unrelated = makeModel<VqModelObjectGroup>();
    for (bool mistyped : {false, true}) {
        auto character = makeModel<VqModelObjectAssetCharacter>();
        auto powerup = makeModel<VqModelObjectAssetPowerup>();
        auto unit = makeModel<VqModelObjectAssetUnit>();
        if (mistyped) {
            for (VqModel* placed : {static_cast<VqModel*>(character.get()), static_cast<VqModel*>(powerup.get()),
                                    static_cast<VqModel*>(unit.get())}) {
                // Asset is linked to the group's Name attribute, so it resolves to a model that is
                // not an asset of the expected class.
                placed->attribute("Asset")->connect(unrelated->attribute("Name"), true);
            }
        }
        EXPECT_EQ(VqPObjectAsset::create(character), nullptr) << "a character needs a collision shape";
        // Without its asset a power-up has the plain values: chance 0, so it appears
        // only on a roll of 0, as a power-up that does nothing.
        if (VqPObjectAsset* made = VqPObjectAsset::create(powerup)) {
            EXPECT_EQ(static_cast<VqPObjectAssetPowerup*>(made)->powerupTypeName(), "");
        }
        EXPECT_EQ(VqPObjectAsset::create(unit), nullptr) << "a unit needs its obstacle";
    }
    // No character was made in either run, so the input controller has none.
    EXPECT_TRUE(VqPInputController::sharedController()->characters().empty());
}

// The saved selection picks the character's asset when it names one with a usable
// shape; beyond the list the placement keeps its own.
TEST_F(AssetCreationTest, SelectedCharacterAsset)
{
    const auto own = characterAsset(40.0f);
    const auto other = characterAsset(30.0f);
    const auto shapeless = characterAsset(0.0f);
    struct Case {
        std::string name;
        int selected;
        std::shared_ptr<VqModelAssetCharacter> expected; // null: no character
    };
    // Trace: selection 1 picks other (a 30-point box) and makes a character on it. Selection 2
    // names shapeless, which has no shape, so no character is made. Selections 3 and -1 fall
    // outside the three entries, so own is kept.
    const Case cases[] = {
        {"the placement's own", 0, own},
        {"another", 1, other},
        {"one without a shape", 2, nullptr},
        {"beyond the list", 3, own},
        {"negative", -1, own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VqPSettingsController::sharedInstance()->setSelectedCharacter(c.selected);
        // Each case uses a fresh placement on own, so any other asset seen on the character can
        // only come from the selection.
        const auto placed = placedCharacter(own);
        VqPObjectAssetCharacter* character = createCharacter(placed);
        ASSERT_EQ(character != nullptr, c.expected != nullptr);
        EXPECT_EQ(placed->asset(), own) << "the placement itself is left alone";
        if (character != nullptr) {
            // The character runs on a separate character model that carries the picked asset. That
            // model is not registered with the model controller.
            EXPECT_EQ(character->characterModel()->characterAsset(), c.expected);
            EXPECT_FALSE(VqModelController::sharedInstance()->isRegistered(*character->characterModel()));
        }
    }
    // Four of the five cases make a character, and each one stays with the input controller: 5 - 1
    // = 4.
    EXPECT_EQ(VqPInputController::sharedController()->characters().count(), 4u);
}

TEST_F(AssetCreationTest, SelectedCharacterMustFitThePlacementsScale)
{
    const auto own = characterAsset(40.0f);
    characterAsset(30.0f);
    // Selection 1 names the 30-point asset, which has a usable shape. So only the zero x scale
    // below can be what stops the character.
    VqPSettingsController::sharedInstance()->setSelectedCharacter(1);
    const auto placed = placedCharacter(own);
    placed->setScale(CCPoint(0.0f, 1.0f));
    EXPECT_EQ(VqPObjectAsset::create(placed), nullptr);
}

// An instance places the object it refers to at its own place; without a reference
// there is nothing to place.
TEST_F(AssetCreationTest, InstancePlacesItsReference)
{
    // Index 5 lies beyond the single asset registered below, so the referenced placement keeps its
    // own asset.
    VqPSettingsController::sharedInstance()->setSelectedCharacter(5);
    auto instance = makeModel<VqModelObjectInstance>();
    EXPECT_EQ(VqPObjectAsset::create(instance), nullptr) << "no reference";

    const auto placed = placedCharacter(characterAsset(40.0f));
    placed->setPosition(CCPoint(10.0f, 10.0f));
    screen_test::setAttribute<VqAttributeObjectAsset>(*instance, "Reference",
                                                      std::static_pointer_cast<VqModelObjectAsset>(placed));
    instance->setPosition(CCPoint(300.0f, 120.0f));
    instance->setScale(CCPoint(2.0f, 0.5f));
    screen_test::setAttribute<VqAttributeFloat>(*instance, "Rotation", 15.0f);
    VqPObjectAssetCharacter* character = createCharacter(instance);
    ASSERT_NE(character, nullptr);
    // Position, rotation and scale all come from the instance, not from the referenced placement
    // at (10, 10).
    EXPECT_EQ(character->getPosition(), CCPoint(300.0f, 120.0f));
    EXPECT_FLOAT_EQ(character->getRotation(), 15.0f);
    EXPECT_FLOAT_EQ(character->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(character->getScaleY(), 0.5f);
    // Draining the pool drops the autorelease reference. One reference remains, held by the input
    // controller the character joined.
    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_EQ(character->retainCount(), 1u) << "autoreleased once; the input controller holds it";
}

} // namespace
