// Teleports on a running game field: a character that enters a teleport whose exit
// cannot take a copy of it leaves that exit working, and is not lost when the teleport
// deletes what enters it.
#include "CharacterFieldSupport.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/fieldobjects/VqModelObjectTeleport.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"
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
    VqPObjectAssetTeleport* addTeleport(const CCPoint& position, bool singleUse, bool deleteInput = false)
    {
        auto model = makeModel<VqModelObjectTeleport>();
        screen_test::setAttribute<VqAttributeFloat>(*model, "Search Radius", 1000.0f);
        screen_test::setAttribute<VqAttributeBool>(*model, "Single Use", singleUse);
        screen_test::setAttribute<VqAttributeBool>(*model, "Delete Input Object", deleteInput);
        model->setPosition(position);
        auto* made = dynamic_cast<VqPObjectAssetTeleport*>(field->createObject(model, 0, CCPoint(), false));
        EXPECT_NE(made, nullptr);
        return made;
    }
    // Makes the field's copies of the character fail: the saved selection names a
    // character without a collision shape.
    static void selectCharacterWithoutShape()
    {
        VqModelController::sharedInstance()->addModel(makeModel<VqModelAssetCharacter>());
        VqPSettingsController::sharedInstance()->setSelectedCharacter(0);
    }
};

// The field makes no copy of the character at the exit. The single-use entrance is used up by the
// transfer; the exit was disabled for an arrival that never comes.
TEST_F(TeleportsOnField, AnExitThatGotNoCopyWorksAgain)
{
    ASSERT_NE(startFlatField(), nullptr);
    selectCharacterWithoutShape();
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

// A teleport that deletes what enters it, whose exit gets no copy: the character is
// not lost. It stays in play where it was, the keys still move it, and the teleport
// works again.
TEST_F(TeleportsOnField, ACharacterWhoseCopyCouldNotBeMadeStaysInPlay)
{
    setValue<VqAttributePoint>("Max Speed", CCPoint(5.0f, 0.0f));
    ASSERT_NE(startFlatField(), nullptr);
    selectCharacterWithoutShape();
    VqPObjectAssetTeleport* entrance = addTeleport(CCPoint(200.0f, 140.0f), false, true);
    ASSERT_NE(addTeleport(CCPoint(600.0f, 140.0f), false), nullptr);
    VqPObjectAssetCharacter* character = placeCharacter(CCPoint(200.0f, 140.0f));
    runFrames(10);
    ASSERT_EQ(field->inputController()->characters().first(), character);
    EXPECT_FALSE(character->isGone());
    EXPECT_EQ(character->getParent(), field->worldLayer());
    EXPECT_TRUE(entrance->isMovementEnabled());
    EXPECT_EQ(entrance->occupant(), nullptr) << "free for the next touch";

    const float start = character->getPositionX();
    press(kVqActionMoveRight);
    runFrames(30);
    EXPECT_GT(character->getPositionX(), start + 20.0f);
    EXPECT_FALSE(field->isGameOver());
}

} // namespace
