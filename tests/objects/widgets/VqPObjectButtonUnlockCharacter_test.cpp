// The unlock-character button with characters registered in the model controller: its
// state follows the saved progress each frame, coins unlock at exactly the price, a
// purchase completes at once, a web link completes on the tenth update, a rewarded video
// unlocks nothing here, a press in the unlocked state selects, "Show When Selected"
// shows it only while locked and centred in the running menu's character selector, and
// a button whose character is unknown stays a plain button that touches no saved entry.
#include "ButtonTestSupport.h"
#include "CleanRun.h"
#include "ScreenTestSupport.h"
#include "SpriteFixture.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/buttons/VqModelObjectButtonCharacterUnlock.h"
#include "catalogue/gameobjects/VqModelObjectCharacterSelector.h"
#include "catalogue/screens/VqModelScreen.h"
#include "model/VqAttributeSprite.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"
#include "objects/widgets/VqPObjectButtonUnlockCharacter.h"
#include "objects/widgets/VqPObjectCharacterSelector.h"
#include "screens/VqPScreenUi.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"

#include <gtest/gtest.h>

#include "director/CCDirector.h"

#include <string>

namespace {

using button_test::Clicks;

class UnlockCharacterButtonTest : public CleanRunTest {
protected:
    // Builds a character model with the given purchase method and price and registers it in the
    // shared model controller. The tests address saved progress by the order of these calls: the
    // first character added is entry 0, the second entry 1.
    std::shared_ptr<VqModelAssetCharacter> addCharacter(const std::string& method, float price)
    {
        auto character = makeModel<VqModelAssetCharacter>();
        screen_test::setAttribute<VqAttributeStringList>(*character, "Purchase Method", method);
        screen_test::setAttribute<VqAttributeFloat>(*character, "Price", price);
        VqModelController::sharedInstance()->addModel(character);
        return character;
    }

    // With `showWhenSelected`, the button has its own image and shows only with its
    // character in the selector.
    VqPObjectButtonUnlockCharacter* built(const std::string& characterId, bool showWhenSelected = false)
    {
        auto model = makeModel<VqModelObjectButtonCharacterUnlock>();
        screen_test::setAttribute<VqAttributeString>(*model, "Character", characterId);
        if (showWhenSelected) {
            screen_test::setAttribute<VqAttributeBool>(*model, "Show When Selected", true);
            model->attributeOfClass<VqAttributeSprite>("Image")->setValue(cachedSpriteContainer(1, CCSize(20, 20)),
                                                                          true);
        }
        // Returns null when the button cannot be built, so every caller asserts on it; clicks from
        // every button built here land in the one `clicks` counter.
        return button_test::builtClicking<VqPObjectButtonUnlockCharacter>(model, clicks);
    }

    static VqPSettingsController& settings() { return *VqPSettingsController::sharedInstance(); }

    // Shared by all buttons the fixture builds and never reset by it, so a test that loops over
    // builds zeroes it itself.
    Clicks clicks;
};

TEST_F(UnlockCharacterButtonTest, StateFollowsTheSavedProgressEachFrame)
{
    auto free = addCharacter("kFree", 0.0f);
    auto paid = addCharacter("kInGameCurrency", 10.0f);
    VqPObjectButtonUnlockCharacter* freeButton = built(std::to_string(free->id()));
    VqPObjectButtonUnlockCharacter* paidButton = built(std::to_string(paid->id()));
    ASSERT_NE(freeButton, nullptr);
    ASSERT_NE(paidButton, nullptr);
    // With character 0 selected, the free button reports Selected and the paid one, never
    // unlocked, reports Locked.
    settings().setSelectedCharacter(0);
    freeButton->update(0.0f);
    paidButton->update(0.0f);
    EXPECT_EQ(freeButton->state(), VqPObjectButtonUnlockCharacter::kStateSelected);
    EXPECT_EQ(paidButton->state(), VqPObjectButtonUnlockCharacter::kStateLocked);
    // Unlocking entry 1, the paid character, moves its button to Unlocked on the next update but
    // does not select it.
    settings().unlockCharacter(1);
    freeButton->update(0.0f);
    paidButton->update(0.0f);
    EXPECT_EQ(paidButton->state(), VqPObjectButtonUnlockCharacter::kStateUnlocked);
    // Pressing an unlocked button selects its character; this is the only press in the test, hence
    // one click at the end.
    paidButton->activate();
    EXPECT_EQ(settings().selectedCharacter(), 1);
    // Once selection has moved to entry 1, the free button falls back from Selected to Unlocked on
    // its next update.
    freeButton->update(0.0f);
    EXPECT_EQ(freeButton->state(), VqPObjectButtonUnlockCharacter::kStateUnlocked);
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(UnlockCharacterButtonTest, CoinsUnlockAtExactlyThePrice)
{
    addCharacter("kFree", 0.0f);
    auto paid = addCharacter("kInGameCurrency", 10.5f);
    // The price is 10.5: with 10 coins the purchase unlocks entry 1 and spends all 10, leaving 0;
    // with 9 coins nothing is unlocked and the 9 stay. The 9-coin pass runs first, so it sees
    // entry 1 still locked.
    for (const int coins : {9, 10}) {
        SCOPED_TRACE(coins);
        scoreTable()[""].coins.total = coins;
        VqPObjectButtonUnlockCharacter* button = built(std::to_string(paid->id()));
        ASSERT_NE(button, nullptr);
        button->update(0.0f);
        button->activate();
        EXPECT_EQ(settings().isCharacterUnlocked(1), coins == 10);
        EXPECT_EQ(scoreTable()[""].coins.total, coins == 10 ? 0 : 9);
    }
    // The purchase on the 10-coin pass also selected the character, and saved progress carries
    // across the rebuilt buttons.
    EXPECT_EQ(settings().selectedCharacter(), 1);
}

TEST_F(UnlockCharacterButtonTest, APurchaseWithAStoreIdentifierUnlocksAtOnce)
{
    for (const std::string identifier : {"", "hero.pack"}) {
        SCOPED_TRACE(identifier);
        // Each pass starts from a fresh process state, so the bought character is again entry 1
        // and the first pass leaves no unlock behind.
        resetProcessState();
        addCharacter("kFree", 0.0f);
        auto bought = addCharacter("kInAppPurchase", 3.0f);
        screen_test::setAttribute<VqAttributeString>(*bought, "Store Identifier", identifier);
        VqPObjectButtonUnlockCharacter* button = built(std::to_string(bought->id()));
        ASSERT_NE(button, nullptr);
        button->update(0.0f);
        button->activate();
        // An empty store identifier leaves entry 1 locked and the selection at 0. A non-empty one
        // unlocks and selects it, and the button already reports Selected straight after the
        // press, with no further update.
        EXPECT_EQ(settings().isCharacterUnlocked(1), !identifier.empty());
        EXPECT_EQ(settings().selectedCharacter(), identifier.empty() ? 0 : 1);
        EXPECT_EQ(button->state(), identifier.empty() ? VqPObjectButtonUnlockCharacter::kStateLocked
                                                      : VqPObjectButtonUnlockCharacter::kStateSelected);
    }
}

TEST_F(UnlockCharacterButtonTest, AWebLinkUnlocksOnTheTenthUpdateAndAVideoNever)
{
    auto linked = addCharacter("kWebLink", 0.0f);
    auto video = addCharacter("kRewardedVideos", 0.0f);
    VqPObjectButtonUnlockCharacter* linkButton = built(std::to_string(linked->id()));
    VqPObjectButtonUnlockCharacter* videoButton = built(std::to_string(video->id()));
    ASSERT_NE(linkButton, nullptr);
    ASSERT_NE(videoButton, nullptr);
    linkButton->update(0.0f);
    videoButton->update(0.0f);
    linkButton->activate();
    videoButton->activate();
    // Nine updates after the press leave the linked character locked; the one below, the tenth,
    // unlocks it.
    for (int i = 1; i < 10; ++i) {
        linkButton->update(0.0f);
    }
    EXPECT_FALSE(settings().isCharacterUnlocked(0));
    linkButton->update(0.0f);
    EXPECT_TRUE(settings().isCharacterUnlocked(0));
    // The rewarded-video button was pressed too, yet entry 1 stays locked.
    EXPECT_FALSE(settings().isCharacterUnlocked(1));
}

TEST_F(UnlockCharacterButtonTest, ShowWhenSelectedHidesTheButtonWithoutASelector)
{
    auto locked = addCharacter("kInGameCurrency", 10.0f);
    const struct {
        bool showWhenSelected;
        bool visible;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showWhenSelected);
        VqPObjectButtonUnlockCharacter* button = built(std::to_string(locked->id()), c.showWhenSelected);
        ASSERT_NE(button, nullptr);
        // No menu with a selector is running here, so the flag alone hides the locked button,
        // while the same button without the flag stays visible.
        button->update(0.0f);
        EXPECT_EQ(button->state(), VqPObjectButtonUnlockCharacter::kStateLocked);
        EXPECT_EQ(button->isVisible(), c.visible);
    }
}

// The running menu screen holds a selector over three characters; the button stands
// for the second.
class ShowWhenSelectedTest : public UnlockCharacterButtonTest {
protected:
    void SetUp() override
    {
        UnlockCharacterButtonTest::SetUp();
        // A fixed frame time makes `runFrames` advance a known amount of time.
        CCDirector::sharedDirector()->setFixedDeltaTime(screen_test::kFrameTime);
        // Entries 0, 1 and 2; the button below stands for entry 1, the only one the cases unlock.
        addCharacter("kFree", 0.0f);
        auto second = addCharacter("kInGameCurrency", 10.0f);
        addCharacter("kInGameCurrency", 10.0f);
        auto menu = screen_test::screenModel("VqPScreenStart");
        // The selector goes into the start screen's model before the screen is created, so the
        // screen builds it.
        menu->addChild(VqModelController::createModel<VqModelObjectCharacterSelector>(), true);
        VqPScreenUi* screen = VqPScreenUi::create();
        ASSERT_NE(screen, nullptr);
        screen_test::runInScene(screen);
        // One frame runs before the screen is asked for its selector.
        screen_test::runFrames(1);
        selector = screen->characterSelector();
        ASSERT_NE(selector, nullptr);
        button = built(std::to_string(second->id()), true);
        ASSERT_NE(button, nullptr);
    }

    VqPObjectCharacterSelector* selector = nullptr;
    VqPObjectButtonUnlockCharacter* button = nullptr;
};

TEST_F(ShowWhenSelectedTest, ShownOnlyWhileLockedAndCentredInTheSelector)
{
    const struct {
        int shown;
        bool unlocked;
        bool visible;
    } cases[] = {{1, false, true}, {2, false, false}, {0, false, false}, {1, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << " unlocked " << c.unlocked);
        if (c.unlocked) {
            settings().unlockCharacter(1);
        }
        selector->setSelectedIndex(c.shown);
        button->update(0.0f);
        EXPECT_EQ(button->isVisible(), c.visible);
    }
}

TEST_F(UnlockCharacterButtonTest, AnUnknownCharacterLeavesAPlainButton)
{
    // Id 424242 matches none of the registered characters, whether there are none or two. The
    // second pass adds two more on top of the first.
    for (const int characters : {0, 2}) {
        SCOPED_TRACE(characters);
        for (int i = 0; i < characters; ++i) {
            addCharacter("kInGameCurrency", 0.0f);
        }
        // Snapshots of the saved entries and the selection, so the test can prove that pressing
        // the button touches neither.
        const auto savedBefore = settings().characters();
        const std::int32_t selectedBefore = settings().selectedCharacter();
        VqPObjectButtonUnlockCharacter* button = built("424242");
        ASSERT_NE(button, nullptr);
        button->update(0.0f);
        button->activate();
        EXPECT_EQ(button->character(), nullptr);
        EXPECT_EQ(settings().characters(), savedBefore);
        EXPECT_EQ(settings().selectedCharacter(), selectedBefore);
        // The press still reaches the click target, as any plain button does.
        EXPECT_EQ(clicks.count, 1);
        clicks.count = 0;
    }
}

} // namespace
