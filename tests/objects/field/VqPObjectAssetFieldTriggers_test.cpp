// The gatekeeper and the screen jump in a running field: real contacts with characters,
// the finish at the character's next update, the jump to another world and the old
// field gone, and no jump for a character already dying or finished.
#include "CharacterFieldSupport.h"

#include "catalogue/fieldobjects/VqModelObjectGatekeeper.h"
#include "catalogue/fieldobjects/VqModelObjectScreenJump.h"
#include "catalogue/nodes/VqNodeScene.h"
#include "model/VqAttribute.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/field/VqPObjectAssetGatekeeper.h"
#include "objects/field/VqPObjectAssetScreenJump.h"
#include "screens/VqPScreen.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"

#include <box2d/b2_body.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using field_frame_test::ScriptedObject;

// Where the triggers stand: well above the floor, so only the characters touch them.
const CCPoint kTriggerPlace(300.0f, 300.0f);

class FieldTriggersTest : public character_test::CharacterFieldTest {
protected:
    template <class Object>
    Object* placeTrigger(std::shared_ptr<VqModel> model)
    {
        auto* trigger = static_cast<Object*>(VqPObjectAsset::create(std::move(model)));
        trigger->setPosition(kTriggerPlace);
        placeWithBody(*trigger);
        return trigger;
    }
    // A world "Next World" the field's link "Next" leads to.
    void addNextWorld()
    {
        auto next = makeModel<VqModelScreenScene>();
        registerKeyedScreen(next, "Next World");
        auto nextNode = makeModel<VqNodeScene>();
        nextNode->addChild(next, true);
        VqModelController::sharedInstance()->addModel(nextNode);
        auto* link = new VqAttribute(VqKeyName("Next"), worldNode.get());
        link->setConnectionMode(VqBaseAttribute::kFollower, true);
        link->connect(nextNode->attribute("Load"), true);
    }
    std::shared_ptr<VqModelObjectScreenJump> jumpModel()
    {
        auto model = makeModel<VqModelObjectScreenJump>();
        model->setName("Next");
        return model;
    }
};

TEST_F(FieldTriggersTest, GatekeeperLetsPassedAmountThroughAndFinishesTheRest)
{
    for (float passedAmount : {0.0f, 2.0f}) {
        SCOPED_TRACE(passedAmount);
        ASSERT_NE(startFlatField(), nullptr);
        auto model = makeModel<VqModelObjectGatekeeper>();
        model->attributeOfClass<VqAttributeFloat>("Passed Amount")->setValue(passedAmount);
        auto* gate = placeTrigger<VqPObjectAssetGatekeeper>(model);
        character_test::Platform* crate = addPlatform(kTriggerPlace, CCSize(20.0f, 20.0f));
        crate->body()->SetType(b2_dynamicBody);
        runFrames(2);
        EXPECT_EQ(gate->passedCount(), 0) << "a non-character passes uncounted";
        EXPECT_EQ(crate->state(), kVqStateIdle);
        crate->setState(kVqStateFinished);

        std::vector<int> finished;
        for (int i = 0; i < 3; ++i) {
            VqPObjectAssetCharacter* character = placeCharacter(kTriggerPlace);
            character->retain();
            // The field updates its objects after the world's step: the contact's
            // pending state is taken in the same frame.
            runFrames(1);
            if (character->state() == kVqStateFinished) {
                finished.push_back(gate->passedCount());
            }
            character->release();
        }
        // One fixture a character: its count is its place in the run.
        const std::vector<int> expected = passedAmount == 0.0f ? std::vector<int>{1, 2, 3} : std::vector<int>{3};
        EXPECT_EQ(finished, expected);
    }
}

TEST_F(FieldTriggersTest, ScreenJumpLeavesForTheLinkedWorldAndTheOldFieldGoes)
{
    addNextWorld();
    ASSERT_NE(startFlatField(), nullptr);
    ScriptedObject::liveCount() = 0;
    field->worldLayer()->addChild(ScriptedObject::create());
    placeTrigger<VqPObjectAssetScreenJump>(jumpModel());
    placeCharacter(kTriggerPlace);
    for (int frame = 0; frame < 10 && runningKey() == "World"; ++frame) {
        runFrames(1);
    }
    field = nullptr;
    runFrames(1);
    EXPECT_EQ(runningKey(), "Next World");
    EXPECT_EQ(VqPScreensController::sharedInstance()->currentScreenName(), "Next World");
    EXPECT_EQ(ScriptedObject::liveCount(), 0) << "the old field is freed with its objects";
}

TEST_F(FieldTriggersTest, DyingOrFinishedCharacterDoesNotArmTheJump)
{
    addNextWorld();
    for (int state : {kVqStateDying, kVqStateFinished}) {
        SCOPED_TRACE(state);
        ASSERT_NE(startFlatField(), nullptr);
        auto* jump = placeTrigger<VqPObjectAssetScreenJump>(jumpModel());
        VqPObjectAssetCharacter* character = placeCharacter(kTriggerPlace);
        character->setState(state);
        runFrames(1);
        EXPECT_NE(jump->pendingState(), kVqStateMoving);
        runFrames(3);
        EXPECT_EQ(runningKey(), "World");
    }
}

} // namespace
