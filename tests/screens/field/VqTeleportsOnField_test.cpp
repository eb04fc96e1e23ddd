// Teleports on a running game field: a character that enters a teleport whose exit
// cannot take a copy of it leaves that exit working.
#include "CharacterFieldSupport.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/fieldobjects/VqModelObjectTeleport.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/powerups/VqPObjectAssetTeleport.h"
#include "screens/VqPScreenScene.h"
#include "services/VqPInputController.h"
#include "services/VqPSettingsController.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using character_test::CharacterFieldTest;

class TeleportsOnField : public CharacterFieldTest {
protected:
    VqPObjectAssetTeleport* addTeleport(const CCPoint& position, bool singleUse)
    {
        auto model = makeModel<VqModelObjectTeleport>();
        screen_test::setAttribute<VqAttributeFloat>(*model, "Search Radius", 1000.0f);
        screen_test::setAttribute<VqAttributeBool>(*model, "Single Use", singleUse);
        screen_test::setAttribute<VqAttributeBool>(*model, "Delete Input Object", false);
        model->setPosition(position);
        auto* made = dynamic_cast<VqPObjectAssetTeleport*>(field->createObject(model, 0, CCPoint(), false));
        EXPECT_NE(made, nullptr);
        return made;
    }
};

// The saved selection names a character without a collision shape, so the field makes
// no copy of the character at the exit. The single-use entrance is used up by the
// transfer; the exit was disabled for an arrival that never comes.
TEST_F(TeleportsOnField, AnExitThatGotNoCopyWorksAgain)
{
    ASSERT_NE(startFlatField(), nullptr);
    VqModelController::sharedInstance()->addModel(makeModel<VqModelAssetCharacter>());
    VqPSettingsController::sharedInstance()->setSelectedCharacter(0);
    VqPObjectAssetTeleport* entrance = addTeleport(CCPoint(200.0f, 140.0f), true);
    VqPObjectAssetTeleport* exit = addTeleport(CCPoint(600.0f, 140.0f), false);
    ASSERT_NE(entrance, nullptr);
    ASSERT_NE(exit, nullptr);
    const float group = entrance->groupId();
    VqPObjectAssetCharacter* character = placeCharacter(CCPoint(200.0f, 140.0f));
    runFrames(10);
    EXPECT_EQ(field->teleportsInGroup(group), std::vector<VqPObject*>{exit}) << "the entrance sent the character";
    EXPECT_EQ(character->getParent(), field->worldLayer()) << "the character stays where it was";
    EXPECT_TRUE(exit->isMovementEnabled());
}

} // namespace
