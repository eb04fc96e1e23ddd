// The power-up button on a world's heads-up screen, at a fixed frame time and a set
// clock: a press fires the power-up on the field and costs one from the inventory, the
// refill brings it back, an empty inventory disables the button; the field's disabled
// buttons stay disabled, and the button shows only once the run has gone far enough.
#include "PowerupFieldSupport.h"

#include "catalogue/buttons/VqModelObjectButtonPowerup.h"
#include "catalogue/media/VqModelFont.h"
#include "model/VqAttributeString.h"
#include "model/VqModelController.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/widgets/VqPObjectButtonPowerup.h"
#include "screens/VqPScreenUi.h"
#include "services/VqClock.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"

#include "labels/CCLabelBMFont.h"

#include <gtest/gtest.h>

namespace {

using powerup_field_test::PowerupsOnField;
using screen_test::setAttribute;

constexpr std::int64_t kStart = 1'700'000'000;
constexpr float kRefillMinutes = 2.0f;
constexpr int kFramesPerTick = 61; // the settings controller's refill tick comes once a second

class PowerupButtonOnField : public PowerupsOnField {
protected:
    void SetUp() override
    {
        PowerupsOnField::SetUp();
        vqSetNow(kStart);
        VqModelController::sharedInstance()->addModel(makeModel<VqModelFont>());
        powerup = powerupModel("kPowerupInvincibility", CCPoint(), 5.0f)->powerupAsset();
        VqModelController::sharedInstance()->addModel(powerup);
        addEndLink("Hud", "End");
        buttonModel = makeModel<VqModelObjectButtonPowerup>();
        setAttribute<VqAttributeString>(*buttonModel, "Powerup Selection", std::to_string(powerup->id()));
        setAttribute<VqAttributeFloat>(*buttonModel, "Max Refill", 2.0f);
        setAttribute<VqAttributeFloat>(*buttonModel, "Refill Timeout", kRefillMinutes);
        screen_test::screenModel("Hud")->addChild(buttonModel, true);
        settings().setInventoryCount(powerup, 2);
    }

    // The field with a character on its platform; the heads-up screen's button.
    VqPObjectButtonPowerup* startWithButton()
    {
        if (startFlatField() == nullptr) {
            return nullptr;
        }
        character = placeCharacter(CCPoint(100.0f, 120.0f));
        runFrames(1);
        hud = dynamic_cast<VqPScreenUi*>(field->overlayUi());
        if (hud == nullptr) {
            ADD_FAILURE() << "no heads-up screen";
            return nullptr;
        }
        const auto found = hud->objectsByModel().find(buttonModel);
        return found == hud->objectsByModel().end() ? nullptr : dynamic_cast<VqPObjectButtonPowerup*>(found->second);
    }

    // As the engine menu handles a touch.
    static void press(VqPObjectButtonPowerup& button)
    {
        button.selected();
        button.unselected();
        button.activate();
    }

    static VqPSettingsController& settings() { return *VqPSettingsController::sharedInstance(); }
    std::int32_t inventory() const { return settings().inventoryCount(powerup); }

    std::shared_ptr<VqModelAssetPowerup> powerup;
    std::shared_ptr<VqModelObjectButtonPowerup> buttonModel;
    VqPObjectAssetCharacter* character = nullptr;
    VqPScreenUi* hud = nullptr;
};

TEST_F(PowerupButtonOnField, APressFiresThePowerupAndTheRefillBringsItBack)
{
    VqPObjectButtonPowerup* button = startWithButton();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->countLabel(), nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(character->hasActivePowerups());

    press(*button);
    runFrames(2);
    EXPECT_TRUE(character->hasActivePowerups()) << "the power-up acts on the field";
    EXPECT_EQ(inventory(), 1);
    EXPECT_EQ(button->countLabel()->getString(), "1");
    ASSERT_TRUE(settings().refills().contains(powerup->id()));
    EXPECT_EQ(settings().refillSecondsLeft(powerup->id()), 120u);
    EXPECT_EQ(button->timerLabel()->getString(), "00:02:00");

    vqSetNow(kStart + 60);
    runFrames(kFramesPerTick);
    EXPECT_EQ(inventory(), 1) << "half the refill time";
    EXPECT_EQ(button->timerLabel()->getString(), "00:01:00");
    vqSetNow(kStart + 120);
    runFrames(kFramesPerTick);
    EXPECT_EQ(inventory(), 2);
    EXPECT_EQ(button->countLabel()->getString(), "2");
    EXPECT_FALSE(button->timerLabel()->isVisible()) << "full again";

    press(*button);
    press(*button);
    runFrames(1);
    EXPECT_EQ(inventory(), 0);
    EXPECT_FALSE(button->isEnabled());
    press(*button);
    runFrames(1);
    EXPECT_EQ(inventory(), 0) << "a disabled button fires nothing";
}

// The field turns its heads-up buttons off when the character dies; the button's own
// update must not turn itself back on while it holds power-ups.
TEST_F(PowerupButtonOnField, TheEnabledStateHoldsWhileTheScreensButtonsAreDisabled)
{
    VqPObjectButtonPowerup* button = startWithButton();
    ASSERT_NE(button, nullptr);
    hud->setButtonsEnabled(false);
    runFrames(3);
    EXPECT_FALSE(button->isEnabled());
    hud->setButtonsEnabled(true);
    settings().setInventoryCount(powerup, 0);
    runFrames(1);
    EXPECT_FALSE(button->isEnabled()) << "an empty inventory disables it all the same";
}

TEST_F(PowerupButtonOnField, AVisibilityThresholdWaitsForItsShareOfTheBestDistance)
{
    setAttribute<VqAttributeFloat>(*buttonModel, "Visibility Threshold", 50.0f);
    VqPObjectButtonPowerup* button = startWithButton();
    ASSERT_NE(button, nullptr);
    const struct {
        float best;
        float distance;
        bool visible;
    } cases[] = {{1000.0f, 499.0f, false}, {1000.0f, 500.0f, true}, {0.0f, 0.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        FloatValueCell& distance = currentScoreRecord().distance;
        distance.best = c.best;
        distance.session = c.distance;
        button->update(0.0f);
        EXPECT_EQ(button->isVisible(), c.visible);
    }
}

} // namespace
