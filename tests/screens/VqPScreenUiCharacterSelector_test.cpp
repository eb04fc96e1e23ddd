// A menu screen with a character carousel over three characters (free, 50 coins, a
// purchase of 500), played with mouse touches through the view at a fixed frame time: the
// player drags the carousel to the coin character, whose unlock button then shows, and
// presses that button; the store holds the character unlocked and selected and the
// lower coin total. The screen's "kUnlockCharacter" button buys through the carousel, and
// a "Spread" that no screen can show is replaced as the carousel is built.
#include "ScreenTestSupport.h"
#include "SettingsTestSupport.h"
#include "SpriteFixture.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/buttons/VqModelObjectButtonCharacterUnlock.h"
#include "catalogue/gameobjects/VqModelObjectCharacterSelector.h"
#include "catalogue/screens/VqModelScreen.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeSprite.h"
#include "model/VqModelController.h"
#include "objects/widgets/VqPObjectButtonUnlockCharacter.h"
#include "objects/widgets/VqPObjectCharacterSelector.h"
#include "screens/VqPScreenUi.h"
#include "services/VqLoadingMark.h"
#include "services/VqScoreStore.h"

#include "director/CCDirector.h"
#include "platform/CCEGLView.h"
#include "storage/CCUserDefault.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using screen_test::setAttribute;

// Design points on the default frame: window pixels are view points (y down). The
// buttons stand well below the carousel.
const CCPoint kCarouselAt(568.0f, 320.0f);
const CCPoint kUnlockButtonAt(568.0f, 100.0f);

class CharacterCarouselMenuTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        CCDirector::sharedDirector()->setFixedDeltaTime(screen_test::kFrameTime);
        CCDirector::sharedDirector()->setOpenGLView(&view);
        vqSetLoadingFinished(true);
        scoreTable()[""].coins.total = 80;
        character("Free", "kFree", 0.0f);
        character("Coin", "kInGameCurrency", 50.0f);
        auto bought = character("Bought", "kInAppPurchase", 500.0f);
        setAttribute<VqAttributeString>(*bought, "Store Identifier", std::string("bought.pack"));

        menu = screen_test::screenModel("VqPScreenStart");
        carousel = VqModelController::createModel<VqModelObjectCharacterSelector>();
        carousel->setPosition(kCarouselAt);
        menu->addChild(carousel, true);
        for (const auto& model : characters) {
            addUnlockButton(*model);
        }
    }

    std::shared_ptr<VqModelAssetCharacter> character(const std::string& name, const std::string& method, float price)
    {
        auto model = VqModelController::createModel<VqModelAssetCharacter>();
        model->setName(name);
        setAttribute<VqAttributeStringList>(*model, "Purchase Method", method);
        setAttribute<VqAttributeFloat>(*model, "Price", price);
        VqModelController::sharedInstance()->addModel(model);
        characters.push_back(model);
        return model;
    }

    // Every character's button stands on the same spot and shows only while its
    // character is locked and centred.
    void addUnlockButton(const VqModelAssetCharacter& character)
    {
        auto button = VqModelController::createModel<VqModelObjectButtonCharacterUnlock>();
        setAttribute<VqAttributeString>(*button, "Character", std::to_string(character.id()));
        setAttribute<VqAttributeBool>(*button, "Show When Selected", true);
        setAttribute<VqAttributeInt>(*button, "Z Depth", 1);
        button->attributeOfClass<VqAttributeSprite>("Image")->setValue(cachedSpriteContainer(1, CCSize(40, 40)), true);
        button->setPosition(kUnlockButtonAt);
        menu->addChild(button, true);
    }

    VqPScreenUi* runMenu()
    {
        VqPScreenUi* screen = VqPScreenUi::create();
        EXPECT_NE(screen, nullptr);
        if (screen != nullptr) {
            screen_test::runInScene(screen);
            screen_test::runFrames(2);
        }
        return screen;
    }

    // Window pixels of a GL point.
    static float windowY(const CCPoint& point) { return CCDirector::sharedDirector()->getWinSize().height - point.y; }

    void press(float x, float y) { view.handleTouchesBegin(1, &kMouse, &x, &y); }
    void move(float x, float y) { view.handleTouchesMove(1, &kMouse, &x, &y); }
    void release(float x, float y) { view.handleTouchesEnd(1, &kMouse, &x, &y); }

    // Left along the carousel, `steps` moves of five points with a frame after each, then
    // one point more, so that the carousel is let go without coasting.
    void dragLeft(int steps)
    {
        const float y = windowY(kCarouselAt);
        float x = kCarouselAt.x + (5.0f * static_cast<float>(steps) + 1.0f) / 2.0f;
        press(x, y);
        for (int i = 0; i < steps; ++i) {
            x -= 5.0f;
            move(x, y);
            screen_test::runFrames(1);
        }
        x -= 1.0f;
        move(x, y);
        release(x, y);
    }

    static VqPObjectButtonUnlockCharacter* unlockButtonFor(const VqPScreenUi& screen, unsigned characterId)
    {
        for (const auto& [model, node] : screen.objectsByModel()) {
            auto* button = dynamic_cast<VqPObjectButtonUnlockCharacter*>(node);
            if (button != nullptr && button->character() && button->character()->id() == characterId) {
                return button;
            }
        }
        return nullptr;
    }

    static constexpr int kMouse = 0;
    CCEGLView view;
    std::shared_ptr<VqModelScreen> menu;
    std::shared_ptr<VqModelObjectCharacterSelector> carousel;
    std::vector<std::shared_ptr<VqModelAssetCharacter>> characters;
};

TEST_F(CharacterCarouselMenuTest, DraggingToTheCoinCharacterAndPressingItsButtonUnlocksItInTheStore)
{
    VqPScreenUi* screen = runMenu();
    ASSERT_NE(screen, nullptr);
    VqPObjectCharacterSelector* carousel = screen->characterSelector();
    ASSERT_NE(carousel, nullptr);
    VqPObjectButtonUnlockCharacter* coinButton = unlockButtonFor(*screen, characters[1]->id());
    ASSERT_NE(coinButton, nullptr);
    EXPECT_EQ(carousel->currentIndex(), 0);
    EXPECT_FALSE(coinButton->isVisible()) << "the carousel shows the free character";

    dragLeft(16); // 81 points: 1.2 × 81 brings the second character within half a spread
    screen_test::runFrames(60);
    ASSERT_EQ(carousel->currentIndex(), 1);
    EXPECT_TRUE(coinButton->isVisible());

    const CCPoint buttonAt = coinButton->getParent()->convertToWorldSpace(coinButton->getPosition());
    press(buttonAt.x, windowY(buttonAt));
    release(buttonAt.x, windowY(buttonAt));
    screen_test::runFrames(1);
    EXPECT_FALSE(coinButton->isVisible()) << "unlocked, the button hides";
    ASSERT_TRUE(settings().finishSaving());
    EXPECT_EQ(storedText("VqP_selectedCharacter"), "1");

    VqPSettingsController::purgeSharedInstance();
    CCUserDefault::purgeSharedUserDefault();
    scoreTable().clear();
    settings().load();
    EXPECT_TRUE(settings().isCharacterUnlocked(1));
    EXPECT_FALSE(settings().isCharacterUnlocked(2));
    EXPECT_EQ(settings().selectedCharacter(), 1);
    EXPECT_EQ(scoreTable()[""].coins.total, 30);
}

TEST_F(CharacterCarouselMenuTest, TheUnlockCharacterButtonBuysThroughTheCarousel)
{
    screen_test::addButtonModel(*menu, "kUnlockCharacter", "Unlock", 2);
    VqPScreenUi* screen = runMenu();
    ASSERT_NE(screen, nullptr);
    VqPObjectCharacterSelector* carousel = screen->characterSelector();
    ASSERT_NE(carousel, nullptr);

    screen->onUnlockCharacter(nullptr);
    EXPECT_EQ(carousel->currentIndex(), 1) << "the only character the coins afford";
    EXPECT_TRUE(settings().isCharacterUnlocked(1));
    EXPECT_EQ(settings().selectedCharacter(), 1);
    EXPECT_EQ(scoreTable()[""].coins.total, 30);
    EXPECT_FALSE(screen->findButton("kUnlockCharacter")->isVisible()) << "nothing else is affordable";
}

// A spread that is no finite number takes the default of 100, one past any screen is held
// at the spread range's edge; either is logged once under the attribute and the selector.
// The same drag then turns the carousel as such a spread would: by one character with
// 100, by none with ten thousand.
struct SpreadCase {
    const char* name;
    float spread;
    const char* logged;
    int indexAfterDrag;
};

class CarouselSpreadTest : public CharacterCarouselMenuTest, public testing::WithParamInterface<SpreadCase> {};

TEST_P(CarouselSpreadTest, IsReplacedAsTheCarouselIsBuilt)
{
    const SpreadCase& c = GetParam();
    const std::string name = std::string("Carousel ") + c.name;
    carousel->setName(name);
    auto* spread = carousel->attributeOfClass<VqAttributeFloat>("Spread");
    spread->setMinimum(-std::numeric_limits<float>::infinity());
    spread->setMaximum(std::numeric_limits<float>::infinity());
    spread->setValue(c.spread);

    testing::internal::CaptureStderr();
    VqPScreenUi* screen = runMenu();
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(screen, nullptr);
    VqPObjectCharacterSelector* selector = screen->characterSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_NE(log.find("\"Spread\" of '" + name + "' is " + c.logged), std::string::npos) << log;

    dragLeft(16);
    screen_test::runFrames(60);
    EXPECT_EQ(selector->currentIndex(), c.indexAfterDrag);
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    UnusableSpreads, CarouselSpreadTest,
    testing::Values(SpreadCase{"NaN", std::numeric_limits<float>::quiet_NaN(), "nan; 100 is used", 1},
                    SpreadCase{"Infinite", kInfinity, "inf; 100 is used", 1},
                    SpreadCase{"MinusInfinite", -kInfinity, "-inf; 100 is used", 1},
                    SpreadCase{"Huge", 1e30f, "1e+30; 10000 is used", 0},
                    SpreadCase{"HugeBelowZero", -1e30f, "-1e+30; -10000 is used", 0}),
    [](const testing::TestParamInfo<SpreadCase>& info) { return std::string(info.param.name); });

} // namespace
