// Which run-time object a placed model becomes, and that placements whose "Asset" is
// missing or of the wrong class never crash the factory.
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/fieldobjects/VqModelObjectGroup.h"
#include "catalogue/fieldobjects/VqModelObjectMirror.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "model/VqMakeModel.h"
#include "objects/base/VqPObjectAsset.h"
#include "objects/powerups/VqPObjectAssetMirror.h"
#include "objects/powerups/VqPObjectAssetPowerup.h"
#include "objects/powerups/VqPObjectGroup.h"
#include "services/VqPInputController.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

namespace {

class AssetCreationTest : public CleanRunTest {};

TEST_F(AssetCreationTest, StandInsByModelClass)
{
    auto* powerup = VqPObjectAsset::create(makeModel<VqModelObjectAssetPowerup>());
    ASSERT_NE(dynamic_cast<VqPObjectAssetPowerup*>(powerup), nullptr);
    EXPECT_EQ(powerup->typeFlags(), 0x4);
    EXPECT_FALSE(static_cast<VqPObjectAssetPowerup*>(powerup)->isActivated());

    auto* mirror = VqPObjectAsset::create(makeModel<VqModelObjectMirror>());
    ASSERT_NE(dynamic_cast<VqPObjectAssetMirror*>(mirror), nullptr);
    EXPECT_EQ(mirror->typeFlags(), 0x800);

    EXPECT_EQ(VqPObjectGroup::create(makeModel<VqModelObjectGroup>())->typeFlags(), 0x400);
    EXPECT_EQ(VqPObjectAsset::create(makeModel<VqModelLevelSection>()), nullptr) << "not an asset placement";
    EXPECT_EQ(VqPObjectAsset::create(nullptr), nullptr);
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
                placed->attribute("Asset")->connect(unrelated->attribute("Name"), true);
            }
        }
        EXPECT_EQ(VqPObjectAsset::create(character), nullptr) << "a character needs a collision shape";
        EXPECT_NE(VqPObjectAsset::create(powerup), nullptr);
        EXPECT_NE(VqPObjectAsset::create(unit), nullptr);
    }
    EXPECT_TRUE(VqPInputController::sharedController()->characters().empty());
}

} // namespace
