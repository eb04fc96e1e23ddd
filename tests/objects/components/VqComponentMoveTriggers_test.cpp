// What a move component's "Event" subscribes it to, and which senders its handlers
// accept.
#include "MoveTestSupport.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/buttons/VqModelObjectButtonKinds.h"
#include "catalogue/widgets/VqModelObjectControls.h"
#include "objects/components/VqComponentMove.h"
#include "services/VqPInputController.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace move_test;

namespace {

// Checks which input actions reach a move component's press and release handlers. Components are
// built straight from models, given one shared owner, and driven through the shared input
// controller. Each probe builds fresh components, so requests left by one firing cannot carry into
// the next, and TearDown releases every one built. A press leaves both a start request and a
// stop-others request. A release reaches a component only through "Activate On Release", where it
// shows as a new start request.
class MoveTriggersTest : public CleanRunTest {
protected:
    // A component of `event` owned (for its tests) by `owner`, released with the test.
    VqComponentMove* component(const std::string& event, bool activateOnRelease = false)
    {
        MoveSettings settings;
        settings.event = event;
        auto model = moveModel(settings);
        setPlain<VqAttributeBool>(*model, "Activate On Release", activateOnRelease);
        // The factory builds a VqComponentMove for a move model, so this cast matches the built
        // class.
        auto* move = static_cast<VqComponentMove*>(VqComponent::create(model));
        // Setting the owner is what lets a "kEventStart" component request its start.
        move->setOwner(owner);
        // Components are kept here so TearDown can release them, including ones a test never looks
        // at again.
        made.push_back(move);
        return move;
    }
    void SetUp() override
    {
        CleanRunTest::SetUp();
        // A fresh owner for each test, shared by every component that test builds.
        owner = asset_test::TestAsset::create();
    }
    void TearDown() override
    {
        for (VqComponent* move : made) {
            move->release();
        }
        CleanRunTest::TearDown();
    }

    // "P" when `action` reaches the press handler, "R" the release handler, "-" none:
    // a press requests a start and a stop of the others, a release with "Activate On
    // Release" a start alone.
    std::string reached(const std::string& event, int action, CCObject* sender)
    {
        VqPInputController* controller = VqPInputController::sharedController();
        VqComponentMove* pressing = component(event);
        controller->fireAction(sender, action, 0);
        // Only the press handler sets both requests, so seeing both means the action reached it.
        if (pressing->startRequested() && pressing->stopOthersRequested()) {
            return "P";
        }
        VqComponentMove* releasing = component(event, true);
        // A "kEventStart" component has already requested its start when its owner was set. Only a
        // request that appears after the firing counts as a release.
        const bool requestedBefore = releasing->startRequested(); // "kEventStart"
        controller->fireAction(sender, action, 0);
        return releasing->startRequested() && !requestedBefore ? "R" : "-";
    }
    // What actions 11 to 16 reach, in order.
    std::string reachedByActions(const std::string& event, CCObject* sender)
    {
        std::string result;
        // Each action builds two fresh components, so no action sees another's requests.
        for (int action = kVqActionButtonPressed; action <= kVqActionSwipeLast; ++action) {
            result += reached(event, action, sender);
        }
        return result;
    }

    static std::shared_ptr<VqModel> named(std::shared_ptr<VqModel> model, const std::string& name)
    {
        model->setName(name);
        return model;
    }

    asset_test::TestAsset* owner = nullptr;
    std::vector<VqComponent*> made;
};

TEST_F(MoveTriggersTest, EventTextSubscribesTheHandlersItNames)
{
    struct Case {
        const char* event;
        const char* name; // of the control that fires
        const char* expected; // actions 11 to 16
    };
    const std::vector<Case> cases = {
        {"kButton-Jump-0", "Jump", "PR----"},
        {"kSwitch-Lever-1", "Lever", "RP----"},
        {"kSwipe-Pad-2", "Pad", "----P-"},
        {"kSwipe-Pad-0", "Pad", "--P---"},
        {"kSwipe-Pad-3", "Pad", "-----P"},
        // Two fields: the second is the name and the third field as well.
        {"kButton-0", "0", "PR----"},
        {"kButton-Jump", "Jump", "RP----"},
        {"kButtons-X-0", "X", "------"},
        {"kSwipe-Pad-", "Pad", "------"},
        {"kSwipe-Pad-7", "Pad", "------"},
        {"kEventCollision", "kEventCollision", "------"},
        {"kEventStart", "kEventStart", "------"},
        {"nonsense", "nonsense", "------"},
        {"", "", "------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        CCNode* sender = senderFor(named(makeModel<VqModelObjectButtonControl>(), c.name));
        // For example, "kSwipe-Pad-2" reaches only the fifth action, and "kSwitch-Lever-1" swaps
        // the button's press and release.
        EXPECT_EQ(reachedByActions(c.event, sender), c.expected);
    }
}

TEST_F(MoveTriggersTest, OnlyTheNamedControlSwitchOrSwipeIsASender)
{
    struct Case {
        const char* label;
        std::shared_ptr<VqModel> model;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"control", named(makeModel<VqModelObjectButtonControl>(), "Jump"), "P"},
        {"switch", named(makeModel<VqModelObjectButtonSwitch>(), "Jump"), "P"},
        {"swipe", named(makeModel<VqModelObjectSwipeControl>(), "Jump"), "P"},
        {"control of another name", named(makeModel<VqModelObjectButtonControl>(), "Jump2"), "-"},
        {"plain button", named(makeModel<VqModelObjectButton>(), "Jump"), "-"},
        {"node without a model", nullptr, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both the model's class and its name must match; a plain button named "Jump" still
        // reaches nothing.
        EXPECT_EQ(reached("kButton-Jump-0", kVqActionButtonPressed, senderFor(c.model)), c.expected);
    }
    // A null sender reaches neither handler.
    EXPECT_EQ(reached("kButton-Jump-0", kVqActionButtonPressed, nullptr), "-");
}

TEST_F(MoveTriggersTest, StartEventRequestsAStartWhenTheOwnerIsSet)
{
    EXPECT_TRUE(component("kEventStart")->startRequested());
    // A start event asks only to start and does not ask to stop the other moves.
    EXPECT_FALSE(component("kEventStart")->stopOthersRequested());
    EXPECT_FALSE(component("kEventCollision")->startRequested());
}

TEST_F(MoveTriggersTest, ReleaseBeforeTheStartTakesThePressBack)
{
    VqComponentMove* move = component("kButton-Jump-0");
    CCNode* sender = senderFor(named(makeModel<VqModelObjectButtonControl>(), "Jump"));
    VqPInputController::sharedController()->fireAction(sender, kVqActionButtonPressed, 0);
    VqPInputController::sharedController()->fireAction(sender, kVqActionButtonReleased, 0);
    // The release before any update clears the pending start and asks for no stop, so the press
    // leaves no trace.
    EXPECT_FALSE(move->startRequested());
    EXPECT_FALSE(move->stopOthersRequested());
    EXPECT_FALSE(move->stopRequested());
}

} // namespace
