/*
 * Checks the defaults of several game field objects created through the controller. For the flag
 * these are its name, widths, speed, length and wave values, its texture kept out of the atlas,
 * and a 10 by 10 box that shallow clones copy rather than share. The background, event observer,
 * character selector, accelerometer and manipulator are checked for their defaults, including
 * their content sizes.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/gameobjects/VqModelObjectBackground.h"
#include "catalogue/gameobjects/VqModelObjectCharacterSelector.h"
#include "catalogue/gameobjects/VqModelObjectEventObserver.h"
#include "catalogue/gameobjects/VqModelObjectFlag.h"
#include "catalogue/gameobjects/VqModelObjectManipulator.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

using FieldObjectTest = CatalogueTest;

TEST_F(FieldObjectTest, FlagHasItsDefaultsAndABoxOfItsOwn)
{
    auto flag = VqModelController::createModel<VqModelObjectFlag>();
    EXPECT_EQ(flag->name(), "Flag");
    EXPECT_EQ(flag->startWidth(), 50.0f);
    EXPECT_EQ(flag->endWidth(), 50.0f);
    EXPECT_EQ(flag->speed(), 100.0f);
    EXPECT_EQ(flag->length(), 200.0f);
    EXPECT_EQ(flag->waveHeight(), 100.0f);
    EXPECT_EQ(flag->waveLength(), 100.0f);
    // The content size stays 60 by 60 even when 2 is passed.
    EXPECT_EQ(flag->contentSize(2.0f), CCSize(60, 60));
    EXPECT_TRUE(flag->attributeOfClass<VqAttributeSprite>("Texture")->excludedFromAtlas());
    ASSERT_NE(flag->collisionShape(), nullptr);
    // The box has a side of 10 and is centred on the origin.
    EXPECT_EQ(flag->collisionShape()->points(), (std::vector<CCPoint>{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}));

    auto copy = std::static_pointer_cast<VqModelObjectFlag>(flag->clone(false, false));
    ASSERT_NE(copy->collisionShape(), nullptr);
    // The copy's shape is a separate object with the same points, and the copy keeps the atlas
    // exclusion.
    EXPECT_NE(copy->collisionShape(), flag->collisionShape());
    EXPECT_EQ(copy->collisionShape()->points(), flag->collisionShape()->points());
    EXPECT_TRUE(copy->attributeOfClass<VqAttributeSprite>("Texture")->excludedFromAtlas());
}

TEST_F(FieldObjectTest, OtherObjectsHaveTheirDefaults)
{
    auto background = VqModelController::createModel<VqModelObjectBackground>();
    EXPECT_EQ(background->name(), "Untitled");
    EXPECT_FALSE(background->fixedRotation());
    EXPECT_EQ(background->tilingOffset(), 0.0f);

    auto observer = VqModelController::createModel<VqModelObjectEventObserver>();
    EXPECT_EQ(observer->limitNumber(), 1000.0f);
    EXPECT_EQ(observer->playsBeforeRedirect(), 1.0f);
    EXPECT_EQ(observer->time(), 1000u);
    EXPECT_TRUE(observer->pauseCurrentWorld());
    EXPECT_EQ(observer->contentSize(0.0f), CCSize(60, 60));

    auto selector = VqModelController::createModel<VqModelObjectCharacterSelector>();
    EXPECT_TRUE(selector->labelVisibility());
    EXPECT_EQ(selector->spread(), 100.0f);
    // The text "17 (Arial)" yields the id 17 from its leading number.
    selector->attributeOfClass<VqAttributeStringList>("Label Name")->setValue("17 (Arial)", true);
    EXPECT_EQ(selector->labelNameId(), 17u);

    auto accelerometer = VqModelController::createModel<VqModelObjectAccelerometer>();
    // "Active Axes" is the accelerometer's last attribute, and the type hash check counts the
    // accelerometer as a manipulator.
    EXPECT_EQ(attributeNames(*accelerometer).back(), "Active Axes");
    EXPECT_TRUE(accelerometer->isKindOf(typeHashOf<VqModelObjectManipulator>()));
    EXPECT_EQ(accelerometer->contentSize(0.0f), CCSize(60, 60));
    // The base manipulator is 100 by 100, while the accelerometer above is 60 by 60.
    EXPECT_EQ(VqModelController::createModel<VqModelObjectManipulator>()->contentSize(0.0f), CCSize(100, 100));
}

} // namespace
