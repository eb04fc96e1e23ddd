/*
 * Tests the button and image widget classes. For each class it checks the attributes packed and
 * their order, the default name and flags, how the action text becomes a power-up id, the interval
 * counter, touch emulation with animation curves, back-target lookup and renaming of pictures.
 * Expected attribute lists are joined from shared name groups, so a change to a common group shows
 * up in every class row. Many checks are repeated on a copy from clone(false, false), which should
 * keep the same attributes and values. The back-target test registers nodes holding screens with
 * the fixture's controller before it queries the button, and the expected answers depend on which
 * node holds each screen.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/buttons/VqModelObjectButtonCharacterUnlock.h"
#include "catalogue/buttons/VqModelObjectButtonKinds.h"
#include "catalogue/buttons/VqModelObjectButtonPowerup.h"
#include "catalogue/buttons/VqModelObjectButtonPurchase.h"
#include "catalogue/buttons/VqModelObjectButtonUrl.h"
#include "catalogue/screens/VqModelScreen.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "catalogue/nodes/VqNodeScene.h"
#include "catalogue/nodes/VqNodeUI.h"
#include "model/VqAnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace catalogue_test;

namespace {

using ButtonTest = CatalogueTest;
using Names = std::vector<std::string>;

// Concatenates the groups in the order given and keeps duplicates, so each class's pack order can
// be spelled out from the shared groups.
Names joined(std::initializer_list<Names> parts)
{
    Names all;
    for (const Names& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Attributes that every widget object packs first, in this order.
const Names kObject = {"Name", "Position", "Rotation", "Scale", "Opacity", "Z Depth", "Hidden"};
const Names kImages = {"Image", "Image Selected", "Autohide", "Stick To Edge"};
const Names kTargets = {"Interval",     "Back To",     "Back To World", "Click Sound",     "Release Sound",
                        "Block Touch", "Keyboard Key", "Touch Emulation"};
// Pack order of the plain button: object attributes, images, Action, then the target group.
// Subclass rows append to this list or replace its middle part.
const Names kButton = joined({kObject, kImages, {"Action"}, kTargets});

// Writes the text into Action, or into Powerup Selection for classes that have no Action. If
// neither exists, ASSERT_NE returns from this helper only and marks the test failed.
void setAction(VqModelObjectButton& button, const std::string& text)
{
    auto* action = button.attributeOfClass<VqAttributeStringList>("Action");
    if (!action) {
        action = button.attributeOfClass<VqAttributeStringList>("Powerup Selection");
    }
    ASSERT_NE(action, nullptr);
    action->setValue(text, true);
}

TEST_F(ButtonTest, EachClassPacksItsAttributesInTheEditorsOrder)
{
    // One row per button class: its factory, the name a new model gets and the exact pack order
    // expected. An empty default name means the class is created unnamed.
    const struct {
        std::function<std::shared_ptr<VqModelObjectButton>()> create;
        const char* defaultName;
        Names names;
    } kClasses[] = {
        {VqModelController::createModel<VqModelObjectButton>, "Navigation Button", kButton},
        {VqModelController::createModel<VqModelObjectButtonControl>, "", kButton},
        {VqModelController::createModel<VqModelObjectButtonRevokeConsent>, "Revoke Consent Button", kButton},
        {VqModelController::createModel<VqModelObjectButtonSwitch>, "Switch Button", kButton},
        {VqModelController::createModel<VqModelObjectButtonSoundControl>, "Audio Button",
         joined({kObject, {"Sound is ON", "Sound is OFF", "Autohide", "Stick To Edge", "Action"}, kTargets})},
        {VqModelController::createModel<VqModelObjectButtonCharacterUnlock>, "Single Unlock",
         joined({kButton, {"Character", "Show When Selected"}})},
        {VqModelController::createModel<VqModelObjectButtonUrl>, "Url Button", joined({kButton, {"URL"}})},
        {VqModelController::createModel<VqModelObjectButtonFacebook>, "Facebook Button",
         joined({kButton, {"Facebook URL", "Facebook ID"}})},
        {VqModelController::createModel<VqModelObjectButtonPowerup>, "Action Button",
         joined({kObject, kImages,
                 {"Powerup Selection", "Force Action on Press", "Layering", "Visibility Threshold"}, kTargets,
                 {"Label Offset", "Label Scale", "Label Vertical Spacing", "Unlimited Use", "Max Refill",
                  "Refill Timeout", "Refill At Start"}})},
        {VqModelController::createModel<VqModelObjectButtonPurchase>, "Purchase Button",
         joined({kObject, kImages, {"Powerup Selection", "Type", "Visibility Threshold"}, kTargets,
                 {"Buy And Use", "Quantity", "Purchase Complete", "Purchase Method", "Price", "One Time Purchase",
                  "Store Identifier", "Ad Network"}})},
    };
    for (const auto& row : kClasses) {
        auto button = row.create();
        // Labels every failure with the class under test, since all rows share the same
        // assertions.
        SCOPED_TRACE(button->className());
        EXPECT_EQ(button->name(), row.defaultName);
        EXPECT_EQ(attributeNames(*button), row.names);
        // The copy must rebuild the same attribute list in the same order as the original.
        auto copy = std::static_pointer_cast<VqModelObjectButton>(button->clone(false, false));
        EXPECT_EQ(attributeNames(*copy), row.names);
        // Block Touch and Stick To Edge default to on, and no keyboard key is bound, on both the
        // original and the copy.
        for (const auto& shown : {button, copy}) {
            EXPECT_TRUE(shown->blockTouch());
            EXPECT_TRUE(shown->isStickToEdge());
            EXPECT_EQ(shown->keyboardKey(), 0);
        }
    }
    // A plain image has no Image Selected and no button targets, but it also sticks to edges by
    // default.
    auto image = VqModelController::createModel<VqModelObjectImage>();
    EXPECT_EQ(attributeNames(*image), joined({kObject, {"Image", "Autohide", "Stick To Edge"}}));
    EXPECT_TRUE(image->isStickToEdge());
    EXPECT_EQ(VqModelController::createModel<VqModelObjectButtonSwitch>()->action(), "kInputControllerActionButton");
}

// Power-up and purchase buttons both name their selection "Powerup Selection"; the one
// operation on every button reads it, before and after a copy.
TEST_F(ButtonTest, PowerupSelectionIsReadOnEveryButtonClass)
{
    // The plain button has no Powerup Selection, so setAction writes its Action list instead, and
    // powerupSelectionId still reads a number from it.
    const std::vector<std::shared_ptr<VqModelObjectButton>> buttons = {
        VqModelController::createModel<VqModelObjectButtonPowerup>(),
        VqModelController::createModel<VqModelObjectButtonPurchase>(),
        VqModelController::createModel<VqModelObjectButton>()};
    const struct {
        const char* text;
        unsigned id;
    } kTexts[] = {{"42", 42}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"99999999999", 4294967295u}};
    // Rows are written one after another on the same button, so each row also checks that the new
    // text replaces the previous id.
    for (const auto& button : buttons) {
        for (const auto& row : kTexts) {
            SCOPED_TRACE(std::string(button->className()) + " " + row.text);
            setAction(*button, row.text);
            EXPECT_EQ(button->powerupSelectionId(), row.id);
            auto copy = std::static_pointer_cast<VqModelObjectButton>(button->clone(false, false));
            EXPECT_EQ(copy->powerupSelectionId(), row.id);
        }
    }
}

TEST_F(ButtonTest, IntervalIsDueOnEveryNthBuildUntilUsed)
{
    auto button = VqModelController::createModel<VqModelObjectButton>();
    auto* interval = button->attributeOfClass<VqAttributeFloat>("Interval");
    interval->setValue(3.0f);
    button->resetInterval();
    // With Interval 3, resetInterval loads the counter with 3.
    EXPECT_EQ(button->intervalCounter(), 3);
    std::vector<bool> due;
    // Each step counts down once, giving 2, 1, 0, -1, -2. The counter keeps going negative instead
    // of reloading, and due is expected only at the second and fifth steps.
    for (int step = 0; step < 5; ++step) {
        button->countIntervalStep();
        due.push_back(button->isIntervalDue());
    }
    EXPECT_EQ(due, (std::vector<bool>{false, true, false, false, true})) << "counters 2, 1, 0, -1, -2";

    // Below 1 there is no whole interval to count: due unless used, and never a division by 0.
    for (float value : {0.0f, -2.0f, 0.5f, NAN, 1.0f}) {
        SCOPED_TRACE(value);
        // Each pass resets and steps before checking. Because the previous pass ended with
        // markUsed and this one still expects true, the reset or the step must clear the used
        // mark.
        interval->setValue(value);
        button->resetInterval();
        button->countIntervalStep();
        EXPECT_TRUE(button->isIntervalDue());
        // Once marked used, the button is not due even when the interval is below 1.
        button->markUsed();
        EXPECT_FALSE(button->isIntervalDue());
    }
    // The copy is made right after markUsed, yet it is due and its counter is 0, so neither the
    // counter nor the used mark is copied.
    auto copy = std::static_pointer_cast<VqModelObjectButton>(button->clone(false, false));
    EXPECT_TRUE(copy->isIntervalDue()) << "a copy starts unused";
    EXPECT_EQ(copy->intervalCounter(), 0);
}

TEST_F(ButtonTest, IntervalAnswersTheStoredValueUnrounded)
{
    auto button = VqModelController::createModel<VqModelObjectButton>();
    // A new button's Interval is 0.
    EXPECT_EQ(button->interval(), 0.0f);
    auto* interval = button->attributeOfClass<VqAttributeFloat>("Interval");
    for (float value : {0.5f, -2.0f, 3.0f}) {
        interval->setValue(value);
        // interval() returns the raw float: 0.5 and -2 come back unchanged, with no rounding or
        // clamping.
        EXPECT_EQ(button->interval(), value);
    }
    interval->setValue(NAN);
    EXPECT_TRUE(std::isnan(button->interval())) << "a NaN stays one; the widget reads it as not 0";
}

TEST_F(ButtonTest, TouchEmulationAddsTheStatesCurveToTheValue)
{
    auto button = VqModelController::createModel<VqModelObjectButton>();
    auto* emulation = button->attributeOfClass<VqAttributeFloat>("Touch Emulation");
    // Setting Touch Emulation clamps it into -1 to 1, so 5 is stored as 1.
    emulation->setValue(5.0f);
    EXPECT_EQ(emulation->value(), 1.0f) << "clamped into -1 to 1";
    // With value 1 and no curves the answer at time 0 in state 0 is true. With 0.4 alone it is
    // false.
    EXPECT_TRUE(button->touchEmulation(0.0f, 0));
    emulation->setValue(0.4f);
    EXPECT_FALSE(button->touchEmulation(0.0f, 0));
    // A curve with two keys is set for state 2. At time 1 in state 2 it lifts the 0.4 value enough
    // to answer true. State 1 has no curve and stays false.
    auto* curve = new VqAnimationCurve();
    curve->addKey(0.2f, 0.0f);
    curve->addKey(0.2f, 10.0f);
    emulation->setCurves({curve}, 2);
    EXPECT_TRUE(button->touchEmulation(1.0f, 2));
    EXPECT_FALSE(button->touchEmulation(1.0f, 1)) << "another state has no curve";
}

TEST_F(ButtonTest, BackTargetsMustNameAScreenOfTheirKind)
{
    // Three nodes are registered: a UI node holding Shop, a scene node holding Forest and a start
    // node holding Title. The button's back targets are looked up among these.
    auto menuNode = VqModelController::createModel<VqNodeUI>();
    menuNode->addChild(findOrCreateScreen("Shop"), true);
    controller().addModel(menuNode);
    auto worldNode = VqModelController::createModel<VqNodeScene>();
    worldNode->addChild(VqModelScreenScene::findByName("Forest"), true);
    controller().addModel(worldNode);
    auto startNode = VqModelController::createModel<VqNodeUIStart>();
    startNode->addChild(findOrCreateScreen("Title"), true);
    controller().addModel(startNode);

    auto button = VqModelController::createModel<VqModelObjectButton>();
    auto* backTo = button->attributeOfClass<VqAttributeStringList>("Back To");
    auto* backToWorld = button->attributeOfClass<VqAttributeStringList>("Back To World");
    // A menu screen under a UI node is returned as the screen, and a world name is returned as the
    // world. A screen under the start node, or an unknown name, gives nothing, unless Back To
    // World is also set; then both texts come back as written.
    const struct {
        const char* backTo;
        const char* backToWorld;
        const char* screen;
        const char* world;
    } kCases[] = {
        {"Shop", "", "Shop", ""},
        {"Forest", "", "", "Forest"},
        {"Title", "", "", ""},
        {"Nowhere", "", "", ""},
        {"Nowhere", "Desert", "Nowhere", "Desert"},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(std::string(row.backTo) + "/" + row.backToWorld);
        // Both attributes are rewritten on every row, so an earlier case cannot affect the next.
        backTo->setValue(row.backTo, true);
        backToWorld->setValue(row.backToWorld, true);
        EXPECT_EQ(button->backToScreen(), row.screen);
        EXPECT_EQ(button->backToWorld(), row.world);
    }
}

TEST_F(ButtonTest, RenamingAnImageRenamesItsPicture)
{
    auto image = VqModelController::createModel<VqModelObjectImage>();
    image->setName("Before");
    auto container = VqModelController::createModel<VqModelSpriteContainer>();
    // After the container is set as the image, renaming the image also renames the container.
    image->setImage(container, true);
    image->setName("Logo");
    EXPECT_EQ(container->name(), "Logo");
    auto sound = VqModelController::createModel<VqModelObjectButtonSoundControl>();
    // The sound control button holds its picture under Sound is ON and Sound is OFF instead of
    // Image, and renaming it still reaches the container.
    sound->setImage(container, true);
    sound->setName("Mute");
    EXPECT_EQ(container->name(), "Mute") << "under its other name too";
}

TEST_F(ButtonTest, KindTestsFollowTheEditorsChains)
{
    // Kind follows the class chain, not the attributes. The Facebook button is a button and an
    // image but not a URL button, although it also has a URL-like attribute.
    auto facebook = VqModelController::createModel<VqModelObjectButtonFacebook>();
    EXPECT_TRUE(facebook->isKindOf(typeHashOf<VqModelObjectButton>()));
    EXPECT_TRUE(facebook->isKindOf(typeHashOf<VqModelObjectImage>()));
    EXPECT_FALSE(facebook->isKindOf(typeHashOf<VqModelObjectButtonUrl>()));
    EXPECT_TRUE(VqModelController::createModel<VqModelObjectButtonPowerup>()->isKindOf(typeHashOf<VqModelObject>()));
}

} // namespace
