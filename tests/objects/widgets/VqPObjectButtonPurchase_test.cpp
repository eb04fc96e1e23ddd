// The purchase button, clicked through a running screen's purchase handler: coins paid
// (exactly the price is enough, 9.5 costs 9), the power-up stocked or used, one-time
// items locked and hidden, ads removed, the completion sound, the store written; and the
// lock flag that follows every rebuild of the lock-state table.
#include "CleanRun.h"
#include "ScreenTestSupport.h"
#include "TestSound.h"

#include "catalogue/assets/VqModelAssetPowerup.h"
#include "catalogue/buttons/VqModelObjectButtonPurchase.h"
#include "catalogue/media/VqModelSound.h"
#include "catalogue/screens/VqModelScreen.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"
#include "model/VqModelController.h"
#include "objects/widgets/VqPObjectButtonPurchase.h"
#include "screens/VqPScreen.h"
#include "screens/VqPScreenUi.h"
#include "screens/VqPScreensController.h"
#include "services/VqLoadingMark.h"
#include "services/VqLockStates.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"
#include "services/VqSound.h"

#include "audio/AudioEngine.h"
#include "base/CCAutoreleasePool.h"
#include "platform/CCFileUtils.h"
#include "director/CCDirector.h"
#include "storage/CCUserDefault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using screen_test::setAttribute;

// The screen model that purchase models are added under and that runShop builds from.
constexpr char kKey[] = "Shop";
// A fixed id, so "Powerup Selection" can name the power-up as "4242".
constexpr unsigned kPowerupId = 4242;

// One round of the purchase table: the model's settings, then what a single activate must leave
// behind.
struct PurchaseCase {
    const char* label;
    const char* method;
    const char* type;
    bool buyAndUse;
    const char* oneTime;
    int coins;
    float price;
    // Expected:
    int coinsLeft;
    int inventory;
    bool shown;
    bool soundPlays;
};

class PurchaseButtonTest : public CleanRunInFolderTest {
protected:
    void SetUp() override
    {
        CleanRunInFolderTest::SetUp();
        prepare();
    }

    // Also between the rounds of a table, after the process state was reset.
    void prepare()
    {
        // Files written into the test folder, such as the purchase sounds, are found through this
        // search root.
        CCFileUtils::sharedFileUtils()->setSearchRoot(dir.path().string());
        CCDirector::sharedDirector()->setFixedDeltaTime(screen_test::kFrameTime);
        vqSetLoadingFinished(true);
        // A new power-up with the fixed id is registered on every prepare, since the process reset
        // between rounds drops the models.
        m_powerup = VqModelController::createModel<VqModelAssetPowerup>();
        m_powerup->setId(kPowerupId);
        VqModelController::sharedInstance()->addModel(m_powerup);
    }

    // Buttons own their sounds: the scene goes before the clean run deletes every sound.
    void TearDown() override
    {
        endScene();
        CleanRunInFolderTest::TearDown();
    }

    static void endScene()
    {
        // Purging the director and then finalizing the pool releases the running scene and the
        // autoreleased buttons along with their sounds.
        CCDirector::sharedDirector()->purgeDirector();
        CCPoolManager::sharedPoolManager()->finalize();
    }

    std::shared_ptr<VqModelObjectButtonPurchase> addPurchaseModel(const PurchaseCase& c, const std::string& name)
    {
        auto model = VqModelController::createModel<VqModelObjectButtonPurchase>();
        setAttribute<VqAttributeString>(*model, "Name", name);
        setAttribute<VqAttributeStringList>(*model, "Powerup Selection", std::to_string(kPowerupId));
        setAttribute<VqAttributeStringList>(*model, "Type", std::string(c.type));
        setAttribute<VqAttributeStringList>(*model, "Purchase Method", std::string(c.method));
        setAttribute<VqAttributeStringList>(*model, "One Time Purchase", std::string(c.oneTime));
        setAttribute<VqAttributeBool>(*model, "Buy And Use", c.buyAndUse);
        setAttribute<VqAttributeFloat>(*model, "Price", c.price);
        setAttribute<VqAttributeFloat>(*model, "Quantity", 3.0f);
        setAttribute<VqAttributeString>(*model, "Store Identifier", std::string("shop.item"));
        auto sound = VqModelController::createModel<VqModelSound>();
        VqModelController::sharedInstance()->addModel(sound);
        // Each sound gets an mp3 under data/sounds named after its id, so the completion sound has
        // a file to play.
        dir.write("data/sounds/VqModelSound_ID" + std::to_string(sound->id()) + ".mp3", test_sound::mp3Bytes(40));
        setAttribute<VqAttributeSound>(*model, "Purchase Complete", sound);
        // Added as a child of the shop screen model, so runShop builds a button for it.
        screen_test::screenModel(kKey)->addChild(model, true);
        return model;
    }

    // A screen of the shop menu built and running, as the director runs it.
    VqPScreen* runShop()
    {
        auto* screen = new VqPScreen();
        // Built from the shop model before init, then autoreleased and run one frame in a scene.
        screen->buildFromModel(kKey, true);
        screen->init();
        screen->autorelease();
        screen_test::runInScene(screen);
        screen_test::runFrames(1);
        return screen;
    }

    static VqPObjectButtonPurchase* buttonOf(const VqPScreen& screen, const std::shared_ptr<VqModel>& model)
    {
        // Looks through the built objects for this model; it gives null if the model is absent or
        // its node is not a purchase button.
        for (const auto& [built, node] : screen.objectsByModel()) {
            if (built == model) {
                return dynamic_cast<VqPObjectButtonPurchase*>(node);
            }
        }
        return nullptr;
    }

    // Audio ids are handed out in order: the sound played exactly once since the probe
    // when its id is the next one.
    int probeAudioId() const { return AudioEngine::play2d(dir.write("probe.wav", test_sound::wavBytes(50)).string()); }

    std::shared_ptr<VqModelAssetPowerup> m_powerup;
};

TEST_F(PurchaseButtonTest, PurchasesPayStockUseLockAndSoundByTheirModel)
{
    // Coins: 10 coins pay 9 for a price of 9.5 and leave 1, but 9 coins fall short of 9.5; a NaN
    // price takes nothing, stocks nothing and plays no sound.
    const PurchaseCase cases[] = {
        {"coins: exactly the price", "kInGameCurrency", "kPurchasePowerup", false, "kDefault", 10, 10.0f, 0, 3, true, true},
        {"coins: one short", "kInGameCurrency", "kPurchasePowerup", false, "kDefault", 9, 10.0f, 9, 0, true, false},
        {"coins: 9.5 takes 9", "kInGameCurrency", "kPurchasePowerup", false, "kDefault", 10, 9.5f, 1, 3, true, true},
        {"coins: 9 do not reach 9.5", "kInGameCurrency", "kPurchasePowerup", false, "kDefault", 9, 9.5f, 9, 0, true,
         false},
        {"coins: a price that is no number", "kInGameCurrency", "kPurchasePowerup", false, "kDefault", 10, NAN, 10, 0,
         true, false},
        {"one time, bought for good", "kDefault", "kPurchasePowerup", false, "kOneTimePurchase", 0, 0.0f, 0, 3, false,
         true},
        {"store: completes at once", "kInAppPurchase", "kPurchasePowerup", false, "kDefault", 0, 0.0f, 0, 3, true, true},
        {"remove ads, bought and used", "kDefault", "kPurchaseRemoveAds", true, "kDefault", 0, 0.0f, 0, 0, false, true},
        {"rewarded video: never rewarded here", "kRewardedVideos", "kPurchasePowerup", false, "kDefault", 0, 0.0f, 0, 0,
         false, false},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Every round ends the previous scene and resets the process state before preparing, so
        // coins, inventory and settings start fresh.
        endScene();
        resetProcessState();
        prepare();
        const auto model = addPurchaseModel(c, "Item");
        VqPScreen* shop = runShop();
        VqPObjectButtonPurchase* button = buttonOf(*shop, model);
        ASSERT_NE(button, nullptr);
        // Coins are set after the shop is built, on both the total and the session count.
        scoreTable()[""].coins.total = c.coins;
        scoreTable()[""].coins.session = c.coins;
        // Audio ids are given out in order, so a single play of the completion sound gets probe +
        // 1, while a sound never played reports -1.
        const int probe = probeAudioId();
        button->activate();
        screen_test::runFrames(1);

        EXPECT_EQ(scoreTable()[""].coins.total, c.coinsLeft);
        // Paying may lower the session count but never leaves it above the total.
        EXPECT_LE(scoreTable()[""].coins.session, scoreTable()[""].coins.total);
        EXPECT_EQ(VqPSettingsController::sharedInstance()->inventoryCount(m_powerup), c.inventory);
        EXPECT_EQ(button->isVisible() && button->isEnabled(), c.shown);
        ASSERT_NE(button->purchaseCompleteSound(), nullptr);
        EXPECT_EQ(button->purchaseCompleteSound()->audioId(), c.soundPlays ? probe + 1 : -1);
        const bool removeAds = std::string(c.type) == "kPurchaseRemoveAds";
        EXPECT_EQ(VqPSettingsController::sharedInstance()->isRemoveAds(), removeAds);
        if (c.soundPlays) {
            // A completed purchase was written.
            EXPECT_EQ(CCUserDefault::sharedUserDefault()->getBoolForKey("VqP_removeAds"), removeAds);
        }
        // One-time purchases leave "Item" unlocked in the table, and the saved text holds
        // "Item:0".
        if (std::string(c.oneTime) != "kDefault") {
            EXPECT_FALSE(lockState("Item"));
            EXPECT_NE(CCUserDefault::sharedUserDefault()->getStringForKey("VqP_LockStates").find("Item:0"),
                      std::string::npos);
        }
    }
}

} // namespace

namespace {

// The flag points into the table: after each rebuild the button reads the new entry.
TEST_F(PurchaseButtonTest, TheLockFlagFollowsEveryRebuildOfTheTable)
{
    // A one-time power-up purchase, free and with no coins.
    const PurchaseCase once{"", "kDefault", "kPurchasePowerup", false, "kOneTimePurchase", 0, 0.0f, 0, 0, false, false};
    const auto model = addPurchaseModel(once, "Item");
    VqPObjectButtonPurchase* button = buttonOf(*runShop(), model);
    ASSERT_NE(button, nullptr);
    // Buying it once disables the button.
    button->activate();
    EXPECT_FALSE(button->isEnabled());

    // Parsing a text without "Item" rebuilds the table, so "Item" reads as locked and the button
    // is shown and enabled again.
    parseLockStates("Other:0");
    EXPECT_TRUE(lockState("Item"));
    EXPECT_TRUE(button->isEnabled() && button->isVisible());
    button->activate();
    EXPECT_FALSE(lockState("Item"));
    EXPECT_FALSE(button->isEnabled());

    // The menu's reset: the table emptied, then the listeners.
    lockStateTable().clear();
    // Listeners are told after the table is emptied, which enables the button once more.
    notifyLockStateListeners();
    EXPECT_TRUE(button->isEnabled());
    button->activate();
    EXPECT_FALSE(lockState("Item"));
    // Three purchases, each of quantity 3, leave 9 in the inventory.
    EXPECT_EQ(VqPSettingsController::sharedInstance()->inventoryCount(m_powerup), 9);
}

// Missing power-up or screen: each line ends without a crash, with its result.
TEST_F(PurchaseButtonTest, CompletionsWithoutAPowerupOrARunningScreen)
{
    // A coin power-up that rewards 5 coins, so using it shows up in the score.
    setAttribute<VqAttributeStringList>(*m_powerup, "Powerup Type", std::string("kPowerupCoin"));
    setAttribute<VqAttributeFloat>(*m_powerup, "Reward Coins", 5.0f);
    const struct {
        const char* label;
        const char* selection;
        bool runningScreen;
        int coins;
    } cases[] = {{"no power-up, no screen", "", false, 0},
                 {"unknown power-up, no screen", "999", false, 0},
                 {"coin power-up, no screen: the reward", "4242", false, 5},
                 {"no power-up on a running screen", "", true, 0},
                 {"coin power-up on a running screen", "4242", true, 5}};
    // A store purchase that is used at once, completed directly through purchaseDidComplete below.
    const PurchaseCase store{"", "kInAppPurchase", "kPurchasePowerup", true, "kDefault", 0, 0.0f, 0, 0, true, true};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The scores are cleared each round, so the coin total counts only this round's reward.
        scoreTable().clear();
        const auto model = addPurchaseModel(store, c.label);
        setAttribute<VqAttributeStringList>(*model, "Powerup Selection", std::string(c.selection));
        // Without a running screen the button is built straight from the factory with no target.
        VqPScreen* shop = c.runningScreen ? runShop() : nullptr;
        VqPObjectButtonPurchase* button =
            shop != nullptr ? buttonOf(*shop, model)
                            : dynamic_cast<VqPObjectButtonPurchase*>(VqPObjectButton::createFromModel(model, nullptr));
        ASSERT_NE(button, nullptr);
        // Completes with the same identifier the model was given, "shop.item".
        button->purchaseDidComplete("shop.item");
        EXPECT_EQ(scoreTable()[""].coins.total, c.coins);
        // The scene ends each round, so the next round's shop starts with no running scene.
        endScene();
    }
}

} // namespace
