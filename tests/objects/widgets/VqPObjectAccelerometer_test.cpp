// The tilt control fed readings directly (a desktop never reports one): it moves the
// characters by a direction or to a point of the design area, or leans them in a
// landscape game, and does nothing without a model.
#include "CharacterFieldSupport.h"
#include "FieldSettingsSupport.h"

#include "catalogue/gameobjects/VqModelObjectManipulator.h"
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "model/VqMakeModel.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/widgets/VqPObjectAccelerometer.h"
#include "services/VqPInputController.h"

#include "director/CCDirector.h"
#include "dispatch/CCAccelerometer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test starts with one character made by the field fixture and registered with the shared
// input controller; the tilt results are read back from that character's state.
class AccelerometerTest : public character_test::CharacterFieldTest {
protected:
    void SetUp() override
    {
        CharacterFieldTest::SetUp();
        character = makeCharacter();
        VqPInputController::sharedController()->addCharacter(character);
    }

    // Builds an accelerometer model from the four attributes the cases vary; list values use the
    // catalogue's names, e.g. "kControlTypeMove".
    static std::shared_ptr<VqModelObjectAccelerometer> tilt(const std::string& type, const std::string& style,
                                                            const std::string& axes, float sensitivity)
    {
        auto model = makeModel<VqModelObjectAccelerometer>();
        screen_test::setAttribute<VqAttributeStringList>(*model, "Control Type", type);
        screen_test::setAttribute<VqAttributeStringList>(*model, "Control Style", style);
        screen_test::setAttribute<VqAttributeStringList>(*model, "Active Axes", axes);
        screen_test::setAttribute<VqAttributeFloat>(*model, "Sensitivity", sensitivity);
        return model;
    }

    static void feed(double x, double y)
    {
        CCAcceleration reading;
        reading.x = x;
        reading.y = y;
        // Calls the delegate that the accelerometer registered with the director, so a reading
        // arrives as a device would send it.
        CCDirector::sharedDirector()->getAccelerometer()->getDelegate()->didAccelerate(&reading);
    }

    static void setOrientation(int orientation)
    {
        // The orientation is stored as text in the shared general settings; the lean test uses 0
        // for a game that does not lean and 1 for one that does.
        setAttributeText(*VqModelGeneralSettings::sharedInstance(), "Orientation", std::to_string(orientation));
    }

    static VqPObjectAccelerometer* accelerometer() { return VqPObjectAccelerometer::sharedInstance(); }

    VqPObjectAssetCharacter* character = nullptr;
};

TEST_F(AccelerometerTest, WithoutAModelReadingsChangeNothing)
{
    // With a null model, the reading below must leave direction, velocity and both rotation flags
    // at their starting zero and false.
    accelerometer()->setModel(nullptr);
    feed(0.5, 0.5);
    EXPECT_EQ(character->moveDirection().x, 0.0f);
    EXPECT_EQ(character->moveVelocity().x, 0.0f);
    EXPECT_FALSE(character->isRotatingLeft() || character->isRotatingRight());
}

TEST_F(AccelerometerTest, MovingPlacesAbsolutelyOrHandsADirectionOnTheActiveAxes)
{
    const CCSize design = VqModelGeneralSettings::sharedInstance()->designSize();
    // Absolute style maps a reading to a point of the design area: 0.0 on both axes lands at half
    // the width and half the height.
    accelerometer()->setModel(tilt("kControlTypeMove", "kControlStyleAbsolute", "", 2.0f));
    feed(0.0, 0.0);
    EXPECT_EQ(character->moveVelocity().x, design.width * 0.5f);
    EXPECT_EQ(character->moveVelocity().y, design.height * 0.5f);

    accelerometer()->setModel(tilt("kControlTypeMove", "", "kActiveAxeX", 2.0f));
    // Only X active, sensitivity 2: x 0.25 gives a direction of 0.5, while the 0.5 reading on y is
    // dropped to 0.
    feed(0.25, 0.5);
    EXPECT_FLOAT_EQ(character->moveDirection().x, 0.5f);
    EXPECT_EQ(character->moveDirection().y, 0.0f);

    accelerometer()->setModel(tilt("kControlTypeMove", "", "kActiveAxeY", 2.0f));
    // Only Y active: y 0.5 times 2 gives 1.0, and x is zeroed.
    feed(0.25, 0.5);
    EXPECT_EQ(character->moveDirection().x, 0.0f);
    EXPECT_FLOAT_EQ(character->moveDirection().y, 1.0f);
}

TEST_F(AccelerometerTest, LeaningOnlyInALandscapeGame)
{
    accelerometer()->setModel(tilt("kControlTypeRotate", "", "", 1.0f));
    setOrientation(0);
    feed(0.25, 0.0);
    EXPECT_FALSE(character->isRotatingLeft() || character->isRotatingRight());

    setOrientation(1);
    const struct {
        double x;
        float lean;
        bool right;
    } cases[] = {{0.25, 0.5f, true}, {0.0, 0.0f, false}, {-0.8, 1.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        feed(c.x, 0.0);
        EXPECT_FLOAT_EQ(character->leanScale(), c.lean);
        EXPECT_EQ(character->isRotatingRight(), c.right);
        // Exactly one of the two rotation flags is set after every reading, including a zero one.
        EXPECT_EQ(character->isRotatingLeft(), !c.right);
    }
}

TEST_F(AccelerometerTest, EndingAfterTheDirectorIsGoneMakesNoNewDirector)
{
    // Creates the shared accelerometer first, so there is an instance left to destroy once the
    // director is gone.
    accelerometer();
    CCDirector::sharedDirector()->purgeDirector();
    ASSERT_EQ(CCDirector::existingDirector(), nullptr);
    // Destroying the instance must not bring a director back through sharedDirector; the second
    // check catches one.
    VqPObjectAccelerometer::destroySharedInstance();
    EXPECT_EQ(CCDirector::existingDirector(), nullptr);
}

} // namespace
