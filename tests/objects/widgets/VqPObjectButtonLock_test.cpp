// The lock button: opened by coins (exactly the price is enough) or by a purchase, led
// on once open to its destination section, locked again by "Auto Lock", bound again
// after the saved lock states load, and inert without a model.
#include "ButtonTestSupport.h"
#include "CleanRun.h"
#include "ScreenTestSupport.h"

#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "catalogue/widgets/VqModelObjectLockButton.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"
#include "screens/VqPScreensController.h"
#include "sprites/CCSprite.h"
#include "objects/widgets/VqColorSprite.h"
#include "objects/widgets/VqPObjectButtonLock.h"
#include "services/VqLockStates.h"
#include "services/VqScoreStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using button_test::Clicks;

// Every model is named "Gate", so lockState("Gate") reads the saved lock of the button being
// tested; clicks counts the plain click.
class LockButtonTest : public CleanRunTest {
protected:
    // Builds a lock model with its unlock method and price; the store identifier is set on every
    // model, whatever the method.
    static std::shared_ptr<VqModelObjectLockButton> lockModel(const std::string& unlock, float price)
    {
        auto model = makeModel<VqModelObjectLockButton>();
        model->setName("Gate");
        screen_test::setAttribute<VqAttributeStringList>(*model, "Unlock", unlock);
        screen_test::setAttribute<VqAttributeFloat>(*model, "Price", price);
        screen_test::setAttribute<VqAttributeString>(*model, "Store Identifier", std::string("gate.pack"));
        return model;
    }

    VqPObjectButtonLock* built(const std::shared_ptr<VqModelObjectLockButton>& model)
    {
        return button_test::builtClicking<VqPObjectButtonLock>(model, clicks);
    }

    Clicks clicks;
};

TEST_F(LockButtonTest, CoinsOpenTheLockAtExactlyThePrice)
{
    const struct {
        int coins;
        bool opens;
        int coinsLeft;
    } cases[] = {{50, true, 0}, {49, false, 49}, {80, true, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        // The lock states are cleared each round, so every button starts locked.
        lockStateTable().clear();
        scoreTable()[""].coins.total = c.coins;
        VqPObjectButtonLock* button = built(lockModel("kInGameCurrency", 50.9f));
        ASSERT_NE(button, nullptr);
        // The first activate only pays and opens; no click yet.
        button->activate();
        EXPECT_EQ(!button->isLocked(), c.opens);
        // lockState is true while locked, so opening writes false into the shared table.
        EXPECT_EQ(lockState("Gate"), !c.opens);
        EXPECT_EQ(scoreTable()[""].coins.total, c.coinsLeft);
        EXPECT_EQ(clicks.count, 0);
        button->activate();
        // Only an already open lock clicks, on the second activate.
        EXPECT_EQ(clicks.count, c.opens ? 1 : 0);
        clicks.count = 0;
    }
}

TEST_F(LockButtonTest, APurchaseOpensAndAutoFollowLeadsOnAtOnceWhileAutoLockClosesAgain)
{
    auto model = lockModel("kInAppPurchase", 0.0f);
    screen_test::setAttribute<VqAttributeBool>(*model, "Auto Follow", true);
    screen_test::setAttribute<VqAttributeBool>(*model, "Auto Lock", true);
    VqPObjectButtonLock* button = built(model);
    ASSERT_NE(button, nullptr);
    // The purchase completes within activate and Auto Follow clicks at once; with Auto Lock the
    // saved state is still locked afterwards, and the next update locks the button again.
    button->activate();
    EXPECT_EQ(clicks.count, 1);
    EXPECT_TRUE(lockState("Gate"));
    button->update(0.0f);
    EXPECT_TRUE(button->isLocked());
}

TEST_F(LockButtonTest, AnOpenLockStoresItsDestinationSectionBeforeLeadingOn)
{
    // Sections are held by weak parents: the screen stays here.
    auto field = makeModel<VqModelScreenScene>();
    // Two sections under the screen, registered with the model controller; their ids are the
    // possible destinations.
    std::vector<unsigned> sections;
    for (int i = 0; i < 2; ++i) {
        auto section = makeModel<VqModelLevelSection>();
        field->addChild(section, true);
        VqModelController::sharedInstance()->addModel(section);
        sections.push_back(section->id());
    }
    const struct {
        const char* destination;
        unsigned expected;
    } cases[] = {{"kSceneDestination", 77u}, {"kNextSceneDestination", sections[1]}, {"", sections[0]}};
    VqPScreensController& screens = *VqPScreensController::sharedInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination);
        lockStateTable().clear();
        // Opened beforehand, so activate goes straight on to the destination.
        lockState("Gate") = false;
        // The current section is reset each round, so the next section is always counted from the
        // first.
        screens.setLevelSectionId(sections[0]);
        auto model = lockModel("kInGameCurrency", 0.0f);
        screen_test::setAttribute<VqAttributeStringList>(*model, "Destination", std::string(c.destination));
        screen_test::setAttribute<VqAttributeString>(*model, "Scene", std::string("77"));
        VqPObjectButtonLock* button = built(model);
        ASSERT_NE(button, nullptr);
        button->activate();
        EXPECT_EQ(screens.levelSectionId(), c.expected);
        EXPECT_EQ(clicks.count, 1);
        clicks.count = 0;
    }
}

TEST_F(LockButtonTest, LockButtonsBindAgainWhenTheSavedStatesLoad)
{
    VqPObjectButtonLock* button = built(lockModel("kInGameCurrency", 10.0f));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isLocked());
    // Parsing "Gate:0" opens the button that already exists, with no update in between; the update
    // below reads the changed flag the same way.
    parseLockStates("Gate:0");
    EXPECT_FALSE(button->isLocked());
    lockState("Gate") = true;
    button->update(0.0f);
    EXPECT_TRUE(button->isLocked());
}

TEST_F(LockButtonTest, WithoutAModelItStaysLockedAndDoesNothing)
{
    VqPObjectButtonLock* button =
        VqPObjectButtonLock::create(createColorSprite(CCSize(10.0f, 10.0f), ccColor4B{}), nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    button->setTarget(&clicks, menu_selector(Clicks::onClick));
    button->activate();
    button->onPurchased("non IAP purchase");
    EXPECT_TRUE(button->isLocked());
    EXPECT_EQ(clicks.count, 0);
}

} // namespace
