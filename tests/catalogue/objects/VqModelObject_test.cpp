/*
 * Tests the placed-object model: default attributes and values, components tracked from children
 * through deep clones, state keyframes offsetting placement, setter notifications, a copy missing
 * an attribute, lookup of registered objects by id, the first live parent object, and screen
 * positions near edges in both orientations. ScreenPositionTest installs a 1280 x 640 exact-fit
 * view in the shared director and switches orientation through the general settings' "Orientation"
 * attribute before each case.
 */
#include "CatalogueTestSupport.h"
#include "FieldSettingsSupport.h"

#include "catalogue/buttons/VqModelObjectImage.h"
#include "catalogue/components/VqModelComponentHealth.h"
#include "catalogue/components/VqModelComponentScore.h"
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "catalogue/objects/VqModelObject.h"
#include "model/VqAnimationCurve.h"
#include "model/VqModelObserver.h"

#include "director/CCDirector.h"
#include "platform/CCEGLView.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

using ObjectTest = CatalogueTest;

TEST_F(ObjectTest, NewObjectHasPlacementDefaultsInPackOrder)
{
    auto object = VqModelController::createModel<VqModelObject>();
    // A new object is named "Untitled" and its attributes come in the order the pack writes them.
    EXPECT_EQ(object->name(), "Untitled");
    EXPECT_EQ(attributeNames(*object),
              (std::vector<std::string>{"Name", "Position", "Rotation", "Scale", "Opacity", "Z Depth", "Hidden"}));
    // scale, opacity and position take a time and a state; at time 0 in state 0 they give the
    // plain defaults.
    EXPECT_EQ(object->scale(0.0f, 0), CCPoint(1.0f, 1.0f));
    EXPECT_EQ(object->opacity(0.0f, 0), 1.0f);
    EXPECT_EQ(object->position(0.0f, 0), CCPoint());
    EXPECT_EQ(object->zDepth(), 0);
    EXPECT_FALSE(object->isHidden());
    EXPECT_EQ(object->contentSize(3.0f), CCSize(100.0f, 100.0f)) << "nothing shows it";
}

TEST_F(ObjectTest, ComponentsFollowTheChildrenThroughDeepClones)
{
    auto object = VqModelController::createModel<VqModelObject>();
    auto health = VqModelController::createModel<VqModelComponentHealth>();
    auto score = VqModelController::createModel<VqModelComponentScore>();
    // A plain object child comes first: it is a child but not a component, so components() leaves
    // it out.
    object->addChild(VqModelController::createModel<VqModelObject>(), true);
    object->addChild(health, true);
    // Adding health a second time must not list it twice.
    object->addChild(health, true);
    object->addChild(score, true);
    ASSERT_EQ(object->components().size(), 2u) << "a child is added once, and only components are listed";
    EXPECT_EQ(object->component<VqModelComponentScore>(), score);

    // clone(true, false) is the deep clone; its components must be the copied children, found both
    // through component<T>() and among its children.
    auto copy = std::static_pointer_cast<VqModelObject>(object->clone(true, false));
    ASSERT_EQ(copy->components().size(), 2u);
    auto copiedHealth = copy->component<VqModelComponentHealth>();
    ASSERT_NE(copiedHealth, nullptr);
    EXPECT_NE(copiedHealth, health) << "a deep clone has components of its own";
    EXPECT_EQ(firstChildOf<VqModelComponentHealth>(*copy), copiedHealth);

    // Removing a child drops it from components() too, and removing all children empties the list.
    object->removeChild(score, true);
    EXPECT_EQ(object->components(), (std::vector<std::shared_ptr<VqModelComponent>>{health}));
    object->removeAllChildren(true);
    EXPECT_TRUE(object->components().empty());
}

TEST_F(ObjectTest, KeyframesOfTheObjectsStateOffsetThePlacement)
{
    auto object = VqModelController::createModel<VqModelObject>();
    // Base position (10, 20); the curves below are offsets for state 2 only.
    object->setPosition(CCPoint(10.0f, 20.0f));
    auto* rising = new VqAnimationCurve();
    rising->addKey(0.0f, 0.0f);
    rising->addKey(5.0f, 1.0f);
    auto* still = new VqAnimationCurve();
    still->addKey(0.0f, 0.0f);
    // One curve per axis: x rises, y stays 0. The expected (15, 20) at time 1 means the x curve
    // gives 5 there, so its keys read as value 0 at time 0 and 5 at time 1.
    object->attribute("Position")->setCurves({rising, still}, 2);
    auto* turning = new VqAnimationCurve();
    turning->addKey(90.0f, 0.0f);
    // State 2 gets a rotation of 90 from its one key; state 3 has no curve and keeps 0.
    object->attribute("Rotation")->setCurves({turning}, 2);

    EXPECT_EQ(object->position(1.0f, 2), CCPoint(15.0f, 20.0f));
    EXPECT_EQ(object->position(1.0f, 0), CCPoint(10.0f, 20.0f)) << "another state has no curve";
    EXPECT_FLOAT_EQ(object->rotation(0.5f, 2), 90.0f);
    EXPECT_FLOAT_EQ(object->rotation(0.5f, 3), 0.0f);
}

TEST_F(ObjectTest, SettersNotifyOnlyWhenTheValueChanges)
{
    struct ChangeCounter : VqModelObserver {
        // Counts every attributeChanged call from the object.
        void attributeChanged(VqBaseAttribute*, int) override { ++changes; }
        int changes = 0;
    } counter;
    auto object = VqModelController::createModel<VqModelObject>();
    object->addObserver(&counter);
    // Each setter here is given the value the object already has, so no call is expected.
    object->setZDepth(0);
    object->setScale(CCPoint(1.0f, 1.0f));
    object->setPosition(CCPoint());
    EXPECT_EQ(counter.changes, 0);
    // Three changed values, one per setter, must give exactly three calls.
    object->setZDepth(-3);
    object->setScale(CCPoint(2.0f, 1.0f));
    object->setPosition(CCPoint(1.0f, 0.0f));
    EXPECT_EQ(counter.changes, 3);
    EXPECT_EQ(object->zDepth(), -3);
    // The counter lives on the stack, so it is detached before the test ends.
    object->removeObserver(&counter);
}

TEST_F(ObjectTest, ACopyThatLostAnAttributeAnswersPlainValues)
{
    auto object = VqModelController::createModel<VqModelObject>();
    // zDepth 4 is set before copying so the copy can show the remaining attributes were bound.
    object->setZDepth(4);
    // The source's own member dangles from here on; only the copy is read.
    VqBaseAttribute* scale = object->attribute("Scale");
    // The attribute is taken out of the object and deleted, so the clone is made with no "Scale"
    // attribute.
    object->removeAttribute(scale);
    delete scale;
    auto copy = std::static_pointer_cast<VqModelObject>(object->clone(false, false));
    // Without the attribute the copy's scale reads as a zero point, and setScale must still
    // return.
    EXPECT_EQ(copy->scale(1.0f, 0), CCPoint());
    copy->setScale(CCPoint(3.0f, 3.0f));
    EXPECT_EQ(copy->zDepth(), 4) << "the other attributes are bound";
}

TEST_F(ObjectTest, ModelObjectLookUpAnswersRegisteredObjectsOfAnyObjectClass)
{
    auto image = VqModelController::createModel<VqModelObjectImage>();
    auto health = VqModelController::createModel<VqModelComponentHealth>();
    // Made but never added to the controller, so the lookup must not find it.
    auto unregistered = VqModelController::createModel<VqModelObject>();
    controller().addModel(image);
    controller().addModel(health);
    EXPECT_EQ(getModelObject(image->id()), image) << "a subclass counts";
    EXPECT_EQ(getModelObject(health->id()), nullptr) << "registered, but not an object";
    EXPECT_EQ(getModelObject(unregistered->id()), nullptr);
    EXPECT_EQ(getModelObject(0), nullptr);
}

TEST_F(ObjectTest, FirstParentObjectSkipsOtherClassesAndParentsGone)
{
    auto child = VqModelController::createModel<VqModelObject>();
    auto health = VqModelController::createModel<VqModelComponentHealth>();
    // The only parent is a component, which firstParentObject passes over.
    health->addChild(child, true);
    EXPECT_EQ(child->firstParentObject(), nullptr) << "no object among the parents";
    {
        // This parent is released at the end of the block, leaving child with a parent that no
        // longer exists.
        auto gone = VqModelController::createModel<VqModelObjectImage>();
        gone->addChild(child, true);
    }
    auto image = VqModelController::createModel<VqModelObjectImage>();
    // The live image parent comes after the released one and is the one expected.
    image->addChild(child, true);
    EXPECT_EQ(child->firstParentObject(), image) << "the first live object, a subclass counting";
}

class ScreenPositionTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        // Frame and design size match at 1280 x 640 with exact fit, so the visible area is 1280 x
        // 640 at the origin, as the case table assumes.
        view.setFrameSize(1280.0f, 640.0f);
        view.setDesignResolutionSize(1280.0f, 640.0f, kResolutionExactFit);
        // The director keeps a pointer to the fixture's view, which lives for the whole test.
        CCDirector::sharedDirector()->setOpenGLView(&view);
    }
    static void setOrientation(int orientation)
    {
        // Orientation is written as text into the shared general settings; the cases use 1 for
        // landscape and 0 for portrait.
        setAttributeText(*VqModelGeneralSettings::sharedInstance(), "Orientation", std::to_string(orientation));
    }

    CCEGLView view;
};

TEST_F(ScreenPositionTest, PointsNearAnEdgeKeepTheirDistanceToTheVisibleEdge)
{
    struct Case {
        int orientation;
        CCPoint placed;
        CCPoint shown;
    };
    // Landscape: design 1136 x 640 (edges beyond 795.2 and below 340.8 on x, 448 and
    // 192 on y); visible 1280 x 640 at (0, 0).
    const Case cases[] = {
        {1, {1000.0f, 320.0f}, {1144.0f, 320.0f}},
        {1, {100.0f, 320.0f}, {100.0f, 320.0f}},
        {1, {500.0f, 600.0f}, {500.0f, 600.0f}},
        {0, {600.0f, 100.0f}, {1240.0f, 100.0f}}, // portrait: design 640 x 1136
    };
    auto object = VqModelController::createModel<VqModelObject>();
    for (const Case& c : cases) {
        // One object is reused; each case sets the orientation and the position afresh.
        setOrientation(c.orientation);
        object->setPosition(c.placed);
        // First case: x 1000 lies beyond 795.2, so its distance 136 to the design's right edge
        // 1136 is kept from the visible right edge 1280, giving 1144. x 100 and y 600 near the
        // left and top edges stay put, as those edges match. Portrait: x 600 is 40 from the 640
        // right edge, giving 1280 - 40 = 1240; y 100 stays.
        EXPECT_EQ(object->screenPosition(0.0f, 0), c.shown) << c.orientation << " " << c.placed.x;
    }
}

} // namespace
