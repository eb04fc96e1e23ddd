// The power-up button away from a game field: its count and countdown labels, the
// refill it starts, a press that fires once with "Force Action on Press", the labels it
// releases, and the screen's handler when no field runs.
#include "ButtonTestSupport.h"
#include "CleanRun.h"
#include "ScreenTestSupport.h"

#include "catalogue/assets/VqModelAssetPowerup.h"
#include "catalogue/buttons/VqModelObjectButtonPowerup.h"
#include "catalogue/media/VqModelFont.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"
#include "objects/widgets/VqPObjectButtonPowerup.h"
#include "screens/VqPScreenUi.h"
#include "services/VqClock.h"
#include "services/VqPSettingsController.h"

#include "labels/CCLabelBMFont.h"
#include "menus/CCMenu.h"
#include "sprites/CCSprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using screen_test::setAttribute;

constexpr std::int64_t kStart = 1'700'000'000;

using button_test::Clicks;

class PowerupButtonTest : public screen_test::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        vqSetNow(kStart);
        powerup = makeModel<VqModelAssetPowerup>();
        VqModelController::sharedInstance()->addModel(powerup);
    }

    static void addFont() { VqModelController::sharedInstance()->addModel(makeModel<VqModelFont>()); }

    // A button model selecting `selected` (its id as text), refilling `maxRefill` over
    // `refillMinutes` a unit.
    static std::shared_ptr<VqModelObjectButtonPowerup> buttonModel(const std::string& selected, float maxRefill,
                                                                  float refillMinutes)
    {
        auto model = makeModel<VqModelObjectButtonPowerup>();
        setAttribute<VqAttributeString>(*model, "Powerup Selection", selected);
        setAttribute<VqAttributeFloat>(*model, "Max Refill", maxRefill);
        setAttribute<VqAttributeFloat>(*model, "Refill Timeout", refillMinutes);
        return model;
    }

    std::shared_ptr<VqModelObjectButtonPowerup> buttonModel(float maxRefill = 3.0f, float refillMinutes = 1.0f) const
    {
        return buttonModel(std::to_string(powerup->id()), maxRefill, refillMinutes);
    }

    static VqPObjectButtonPowerup* build(const std::shared_ptr<VqModelObjectButtonPowerup>& model,
                                         CCObject* target = nullptr)
    {
        auto* button = dynamic_cast<VqPObjectButtonPowerup*>(VqPObjectButton::createFromModel(model, target));
        EXPECT_NE(button, nullptr) << "the factory makes a power-up button";
        return button;
    }

    static VqPSettingsController& settings() { return *VqPSettingsController::sharedInstance(); }

    std::shared_ptr<VqModelAssetPowerup> powerup;
};

// The countdown reads the refill timer at the settings controller's clock: hours may
// take three digits, and a timer that has run out shows zeros until the next tick adds
// the unit, never a wrapped value.
TEST_F(PowerupButtonTest, TheTimerLabelCountsDownInHoursMinutesAndSeconds)
{
    addFont();
    const struct {
        float refillMinutes;
        std::int64_t elapsed;
        const char* shown;
    } cases[] = {{120.0f, 3475, "01:02:05"}, {120.0f, 7200, "00:00:00"}, {120.0f, 9000, "00:00:00"},
                 {6000.0f, 0, "100:00:00"}, {1.0f, 1, "00:00:59"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        vqSetNow(kStart);
        settings().removeRefill(powerup->id());
        VqPObjectButtonPowerup* button = build(buttonModel(3.0f, c.refillMinutes));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->timerLabel(), nullptr);
        ASSERT_TRUE(settings().refills().contains(powerup->id())) << "an empty inventory starts refilling";
        vqSetNow(kStart + c.elapsed);
        button->update(0.0f);
        EXPECT_EQ(button->timerLabel()->getString(), c.shown);
        EXPECT_TRUE(button->timerLabel()->isVisible());
    }
}

TEST_F(PowerupButtonTest, TheCountFollowsTheInventoryAndTheTimerHidesOnceFull)
{
    addFont();
    settings().setInventoryCount(powerup, 2);
    VqPObjectButtonPowerup* button = build(buttonModel(3.0f, 1.0f));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->countLabel(), nullptr);
    EXPECT_EQ(button->countLabel()->getString(), "2");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->countLabel()->getAlignment(), kCCTextAlignmentCenter);
    EXPECT_EQ(button->countLabel()->getAnchorPoint(), CCPoint(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(button->timerLabel()->getPositionY() - button->countLabel()->getPositionY(), 30.0f);

    settings().setInventoryCount(powerup, 3);
    button->update(0.0f);
    EXPECT_EQ(button->countLabel()->getString(), "3");
    EXPECT_FALSE(button->timerLabel()->isVisible());

    settings().setInventoryCount(powerup, 0);
    button->update(0.0f);
    EXPECT_EQ(button->countLabel()->getString(), "0");
    EXPECT_FALSE(button->isEnabled());
}

// The model's opacity fades the button's images; its count and countdown stay readable.
TEST_F(PowerupButtonTest, OpacityFadesTheImagesAndNotTheLabels)
{
    addFont();
    auto model = buttonModel(3.0f, 1.0f);
    setAttribute<VqAttributeFloat>(*model, "Opacity", 0.5f);
    VqPObjectButtonPowerup* button = build(model);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->timerLabel(), nullptr);
    button->update(0.0f);
    EXPECT_EQ(static_cast<CCSprite*>(button->getNormalImage())->getOpacity(), 127);
    EXPECT_EQ(button->countLabel()->getOpacity(), 255);
    EXPECT_EQ(button->timerLabel()->getOpacity(), 255);
}

// "Max Refill" counts whole power-ups, as the settings controller refills them: 2.5
// refills to 2, and at 2 no countdown shows for a refill that will never run.
TEST_F(PowerupButtonTest, AFractionalMaxRefillCountsWholePowerups)
{
    addFont();
    const struct {
        int held;
        bool refilling;
    } cases[] = {{1, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        settings().removeRefill(powerup->id());
        settings().setInventoryCount(powerup, c.held);
        VqPObjectButtonPowerup* button = build(buttonModel(2.5f, 1.0f));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(settings().refills().contains(powerup->id()), c.refilling);
        if (c.refilling) {
            EXPECT_EQ(settings().refills().at(powerup->id()).targetCount, 2);
        }
        EXPECT_EQ(button->timerLabel()->isVisible(), c.refilling);
    }
}

// "Unlimited Use" shows no count and stays usable with nothing held; "Refill Timeout" 0
// shows no countdown and never refills, not even when the handler asks.
TEST_F(PowerupButtonTest, UnlimitedUseAndNoRefillTimeoutDropTheirLabels)
{
    addFont();
    const struct {
        const char* name;
        bool unlimited;
        float refillMinutes;
        bool countLabel;
        bool timerLabel;
        bool enabledAtZero;
        bool refills;
    } cases[] = {{"unlimited", true, 1.0f, false, true, true, true},
                 {"no refill timeout", false, 0.0f, true, false, false, false},
                 {"both", true, 0.0f, false, false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings().removeRefill(powerup->id());
        auto model = buttonModel(3.0f, c.refillMinutes);
        setAttribute<VqAttributeBool>(*model, "Unlimited Use", c.unlimited);
        VqPObjectButtonPowerup* button = build(model);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->countLabel() != nullptr, c.countLabel);
        EXPECT_EQ(button->timerLabel() != nullptr, c.timerLabel);
        EXPECT_EQ(button->isEnabled(), c.enabledAtZero);
        settings().removeRefill(powerup->id());
        button->startRefill();
        EXPECT_EQ(settings().refills().contains(powerup->id()), c.refills);
    }
}

TEST_F(PowerupButtonTest, ForceActionOnPressFiresOnThePressAndNotAgainOnTheRelease)
{
    settings().setInventoryCount(powerup, 3);
    const struct {
        bool force;
        int afterPress;
        int afterRelease;
    } cases[] = {{true, 1, 1}, {false, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.force);
        auto model = buttonModel();
        setAttribute<VqAttributeBool>(*model, "Force Action on Press", c.force);
        VqPObjectButtonPowerup* button = build(model);
        ASSERT_NE(button, nullptr);
        Clicks clicks;
        button->setTarget(&clicks, menu_selector(Clicks::onClick));
        // As the menu handles a touch, then as the keyboard key does.
        button->selected();
        EXPECT_EQ(clicks.count, c.afterPress);
        button->unselected();
        button->activate();
        EXPECT_EQ(clicks.count, c.afterRelease);
        button->keyPressed();
        button->keyReleased();
        EXPECT_EQ(clicks.count, 2 * c.afterRelease);
    }
}

// Each button's labels go with it, and a game without a font still gets its button.
TEST_F(PowerupButtonTest, ButtonsReleaseTheirLabelsAndNeedNoFont)
{
    {
        VqPObjectButtonPowerup* bare = build(buttonModel());
        ASSERT_NE(bare, nullptr) << "no font";
        EXPECT_EQ(bare->countLabel(), nullptr);
        EXPECT_EQ(bare->timerLabel(), nullptr);
        EXPECT_FALSE(bare->isEnabled()) << "the rule holds without labels";
    }
    addFont();
    const auto model = buttonModel();
    build(model); // fills the engine's caches
    screen_test::runFrames(1);
    const std::size_t before = CCObject::liveCount();
    for (int i = 0; i < 1000; ++i) {
        VqPObjectButtonPowerup* button = build(model);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->countLabel(), nullptr);
        ASSERT_NE(button->timerLabel(), nullptr);
    }
    screen_test::runFrames(1);
    EXPECT_EQ(CCObject::liveCount(), before);
}

// A selection naming no power-up, or a model of another class, fires nothing and starts
// no refill; without a running field the handler fires nothing either, but refills.
TEST_F(PowerupButtonTest, TheHandlerWithoutAFieldOrAPowerupTakesNothingFromTheInventory)
{
    addFont();
    auto other = makeModel<VqModelFont>();
    VqModelController::sharedInstance()->addModel(other);
    const struct {
        const char* name;
        std::string selection;
        bool refills;
    } cases[] = {{"empty", "", false},
                 {"unknown id", "999999", false},
                 {"a font", std::to_string(other->id()), false},
                 {"the power-up, no field", std::to_string(powerup->id()), true}};
    VqPScreen* screen = new VqPScreen();
    screen->autorelease();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings().removeRefill(powerup->id());
        settings().setInventoryCount(powerup, 2);
        VqPObjectButtonPowerup* button = build(buttonModel(c.selection, 3.0f, 1.0f), screen);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->selectedPowerup() != nullptr, c.refills);
        EXPECT_EQ(button->countLabel()->getString() == "2", c.refills) << "the inventory shows only for a power-up";
        settings().removeRefill(powerup->id());
        button->activate(); // clicks the screen's handler
        EXPECT_EQ(settings().inventoryCount(powerup), 2);
        EXPECT_EQ(settings().refills().contains(powerup->id()), c.refills);
    }
}

// A menu with no game field under it: its disabled buttons do not hold the power-up
// button back, the enabled rule alone decides.
TEST_F(PowerupButtonTest, OnAMenuWithoutAFieldTheRuleAloneDecides)
{
    VqPScreenUi* menu = VqPScreenUi::create();
    ASSERT_NE(menu, nullptr);
    screen_test::runInScene(menu);
    settings().setInventoryCount(powerup, 1);
    VqPObjectButtonPowerup* button = build(buttonModel());
    ASSERT_NE(button, nullptr);
    CCMenu* buttons = CCMenu::create(false);
    buttons->setTag(VqPScreen::kButtonMenuTag);
    buttons->addChild(button);
    menu->uiRoot()->addChild(buttons);
    menu->setButtonsEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    button->update(0.0f);
    EXPECT_TRUE(button->isEnabled());
}

} // namespace
