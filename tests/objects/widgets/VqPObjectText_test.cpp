/*
 * Tests for the text object: whether it builds a label, what each text source writes into it, how
 * its opacity is derived, and when the autohide fade starts. The fixture registers a font model
 * and points the label model's "Font" attribute at that font's id. Each test then changes string
 * attributes by name through set, builds a fresh object with create and reads the label after one
 * frame. create retains the object and OwnedText releases it on scope exit, so each object lives
 * exactly as long as its test step. Time is counted in frames of kFrame, and 64 frames make one
 * second.
 */
#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/gameobjects/VqModelObjectLabel.h"
#include "catalogue/media/VqModelFont.h"
#include "objects/widgets/VqPObjectText.h"
#include "screens/VqPScreensController.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"

#include "base/CCAutoreleasePool.h"
#include "labels/CCLabelBMFont.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"
#include "model/VqModelController.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Deleter for unique_ptr that drops the reference taken in create instead of deleting, because
// cocos objects are reference counted.
struct ObjectRelease {
    void operator()(CCObject* object) const { object->release(); }
};
using OwnedText = std::unique_ptr<VqPObjectText, ObjectRelease>;

// 1/64 s adds up without rounding, so a frame count names an exact time.
constexpr float kFrame = 1.0f / 64.0f;

class TextObjectTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        // The font model must be registered with the controller so that the id written into "Font"
        // can be found by the text object.
        auto font = VqModelController::createModel<VqModelFont>();
        VqModelController::sharedInstance()->addModel(font);
        m_model = VqModelController::createModel<VqModelObjectLabel>();
        set("Font", std::to_string(font->id()));
    }

    void set(const std::string& attribute, const std::string& value)
    {
        auto* text = dynamic_cast<VqAttributeString*>(m_model->attribute(attribute));
        // ASSERT in a void helper returns only from set, so a missing or non-string attribute
        // fails the test but the caller goes on.
        ASSERT_NE(text, nullptr) << attribute;
        text->setValue(value, true);
    }

    OwnedText create() const
    {
        VqPObjectText* object = VqPObjectText::create(m_model);
        // The retain keeps the object alive after the autorelease pool drains; the matching
        // release is done by ObjectRelease.
        object->retain();
        return OwnedText(object);
    }

    // The text after one frame, starting from a text no source writes.
    std::string textAfterUpdate() const
    {
        OwnedText object = create();
        // Any source that writes the label replaces "x", and a source that writes nothing leaves
        // "x" in place, which the counter cases rely on.
        object->label()->setString("x");
        object->update(kFrame);
        return object->label()->getString();
    }

    std::shared_ptr<VqModelObjectLabel> m_model;
};

TEST_F(TextObjectTest, BuildsItsLabelOnlyWithAFont)
{
    m_model->attributeOfClass<VqAttributeInt>("Z Depth")->setValue(7);
    OwnedText object = create();
    // Draining the pool drops the autorelease reference, so the retain count checked below counts
    // only the references the object itself holds.
    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_EQ(object->typeFlags(), kVqTypeTextLabel);
    ASSERT_NE(object->label(), nullptr);
    EXPECT_EQ(object->label()->getZOrder(), 7);
    EXPECT_EQ(object->label()->retainCount(), 1u) << "the object holds the only reference";
    // A null model gives no object at all.
    EXPECT_EQ(VqPObjectText::create(nullptr), nullptr);

    set("Font", "Arial");
    set("Action", "kLoadingCounter");
    m_model->attributeOfClass<VqAttributeFloat>("Autohide")->setValue(1.0f);
    OwnedText bare = create();
    // "Arial" is not a registered font model id, so no label is built.
    EXPECT_EQ(bare->label(), nullptr);
    EXPECT_EQ(bare->getChildrenCount(), 0u);
    for (int frame = 0; frame < 64; ++frame) {
        bare->update(kFrame);
    }
    // 64 updates of 1/64 s add up to exactly 1.0, the autohide time set above.
    EXPECT_EQ(bare->timer(), 1.0f) << "it still counts time";
    EXPECT_TRUE(bare->isFaded()) << "and runs the autohide on no children";
}

TEST_F(TextObjectTest, ScoreTextsReadTheNamedRecord)
{
    // Each record holds three groups of session, best and total. The cases show that the first
    // group is distance, the second is points and the third is coins.
    scoreTable()["Forest"] = {{12.4f, 40.0f, 90.0f}, {2, 5, 50}, {3, 8, 20}};
    scoreTable()["Desert"] = {{12.6f, 0.0f, 0.0f}, {7, 0, 0}, {4, 9, 30}};
    scoreTable()[""] = {{99.0f, 0.0f, 0.0f}, {99, 0, 0}, {1, 100, 200}};
    const struct {
        const char* current;
        const char* world;
        const char* type;
        const char* amount;
        int modifier;
        const char* expected;
    } kCases[] = {
        {"Desert", "Forest", "kScorePoints", "kScoreBest", 100, "105"},
        {"Desert", "Forest", "kScorePoints", "kScoreTotal", 0, "50"},
        {"Desert", "Forest", "kScoreDistance", "", 0, "12"},
        {"Desert", "Desert", "kScoreDistance", "", 0, "13"},
        {"Desert", "Forest", "kScoreDistance", "kScoreTotal", -1, "89"},
        {"Desert", "kCurrentWorld", "kScoreCoins", "", 0, "4"},
        {"Desert", "kCurrentWorld", "kOther", "kScoreTotal", 0, "30"},
        // The global record's session value is the sum over the worlds, not its own.
        {"Desert", "kGlobal", "kScoreCoins", "", 0, "7"},
        {"Desert", "kGlobal", "kScoreCoins", "kScoreBest", 0, "100"},
        {"Desert", "", "kScorePoints", "", 0, "9"},
        {"", "kCurrentWorld", "kScoreDistance", "", 0, "25"},
        {"Desert", "Nowhere", "kScorePoints", "kScoreBest", 3, "3"},
        {"Desert", "Forest", "kScorePoints", "", 2147483647, "2147483649"},
    };
    set("Action", "kScoreVector");
    for (const auto& row : kCases) {
        SCOPED_TRACE(std::string(row.world) + " " + row.type + " " + row.amount);
        // kCurrentWorld resolves through the current screen name, so this must be set before each
        // update.
        VqPScreensController::sharedInstance()->setCurrentScreen(row.current);
        set("World", row.world);
        set("Score Type", row.type);
        set("Amount", row.amount);
        m_model->attributeOfClass<VqAttributeInt>("Score Modifier")->setValue(row.modifier);
        EXPECT_EQ(textAfterUpdate(), row.expected);
    }
    // Reading "Nowhere" added an entry to the table, and its zero best plus the modifier 3 gave
    // "3".
    EXPECT_EQ(scoreTable().count("Nowhere"), 1u) << "an unknown world gets an empty record";
}

TEST_F(TextObjectTest, CountersReadTheLoaderAndTheCharacters)
{
    // kLoadingCounter writes this percentage as its text.
    VqModelController::sharedInstance()->loadState().percent = 42;
    const struct {
        const char* action;
        bool withCharacters;
        const char* expected;
    } kCases[] = {
        {"kLoadingCounter", false, "42"},
        // A fresh run holds the first character, unlocked.
        {"kAllCharactersCount", false, "1"},
        {"kUnlockedCharactersCount", false, "1"},
        {"kAllCharactersCount", true, "3"},
        {"kUnlockedCharactersCount", true, "2"},
        {"kCustomVector", true, "x"},
        {"kSomethingElse", true, "x"},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.action);
        VqPSettingsController& settings = *VqPSettingsController::sharedInstance();
        // The size check makes the characters get added once, on the first row that wants them.
        // After that there are three entries, and later rows find them still in place.
        if (row.withCharacters && settings.characters().size() == 1) {
            // A locked second entry, remembered from its model, and an unlocked third.
            for (const char* method : {"kFree", "kCoins"}) {
                auto character = VqModelController::createModel<VqModelAssetCharacter>();
                dynamic_cast<VqAttributeString*>(character->attribute("Purchase Method"))->setValue(method, true);
                VqModelController::sharedInstance()->addModel(character);
            }
            EXPECT_FALSE(settings.isCharacterUnlocked(1));
            // Index 2 is the kCoins entry, so the counts become three in all and two unlocked, the
            // first and the third.
            settings.unlockCharacter(2);
        }
        set("Action", row.action);
        EXPECT_EQ(textAfterUpdate(), row.expected);
    }
}

TEST_F(TextObjectTest, OpacityFollowsTheModelTimesTheFactor)
{
    const struct {
        float opacity;
        float factor;
        GLubyte expected;
    } kCases[] = {{0.5f, 1.0f, 127}, {0.8f, 2.0f, 255}, {-0.5f, 1.0f, 0}};
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.opacity * row.factor);
        m_model->attributeOfClass<VqAttributeFloat>("Opacity")->setValue(row.opacity);
        OwnedText object = create();
        object->setOpacityFactor(row.factor);
        object->update(kFrame);
        EXPECT_EQ(object->label()->getOpacity(), row.expected);
    }
}

// The frame whose update starts the fade, counting from 1; 0 when none does in 400.
int fadeFrame(VqPObjectText& object, int resetAtFrame = 0)
{
    // The reset happens before that frame's update, so the update on frame resetAtFrame is the
    // first one counted from zero.
    for (int frame = 1; frame <= 400; ++frame) {
        if (frame == resetAtFrame) {
            object.reset();
        }
        object.update(kFrame);
        if (object.isFaded()) {
            return frame;
        }
    }
    return 0;
}

TEST_F(TextObjectTest, AutohideStartsOneFadeAtItsTime)
{
    const struct {
        float autohide;
        bool visible;
        int resetAtFrame;
        int expected;
    } kCases[] = {
        {3.0f, true, 0, 192}, {0.0f, true, 0, 0}, {-1.0f, true, 0, 0}, {3.0f, false, 0, 0}, {2.0f, true, 100, 227},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.autohide);
        m_model->attributeOfClass<VqAttributeFloat>("Autohide")->setValue(row.autohide);
        OwnedText object = create();
        object->setVisible(row.visible);
        EXPECT_EQ(fadeFrame(*object, row.resetAtFrame), row.expected);
        // When a fade starts it is a single running action on the label; with no fade there are
        // none.
        EXPECT_EQ(object->label()->numberOfRunningActions(), row.expected == 0 ? 0u : 1u);
    }
}

TEST_F(TextObjectTest, ResetRestartsTheTimerButNotAFade)
{
    m_model->attributeOfClass<VqAttributeFloat>("Autohide")->setValue(1.0f);
    OwnedText object = create();
    object->setAnimationKey(3);
    // One second of autohide at 64 frames per second fades on frame 64.
    ASSERT_EQ(fadeFrame(*object), 64);
    object->label()->setOpacity(40);

    object->reset();
    EXPECT_EQ(object->timer(), 0.0f);
    EXPECT_EQ(object->animationKey(), 3);
    // 128 more frames pass the 1 s autohide again after the reset, yet the already faded object
    // starts no second action.
    for (int frame = 0; frame < 128; ++frame) {
        object->update(kFrame);
    }
    EXPECT_TRUE(object->isFaded());
    EXPECT_EQ(object->label()->numberOfRunningActions(), 1u) << "no second fade";
    // Updates after the fade do not write the model's opacity back over the value set by hand.
    EXPECT_EQ(object->label()->getOpacity(), 40) << "the fade owns the opacity";
}

} // namespace
