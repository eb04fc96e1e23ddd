/*
 * Tests VqPObject through a test subclass: components hear state changes and post-updates in the
 * order they were added and are deleted with their object, a pending state is applied once at the
 * start of update, and a finished child is removed only after the child walk. isInVisibleArea is
 * checked against the headless director's design area, widened by thresholds from the gameplay
 * settings and shifted by the world layer, with tagged children able to override it. Further tests
 * cover copying component states, finding the health component, the field z order below a camera
 * and the physics bounds of a body.
 */
#include "objects/base/VqPAnimationObject.h"
#include "screens/VqPGameFieldCamera.h"
#include "screens/VqPGameplaySettings.h"
#include "objects/base/VqPObject.h"
#include "objects/components/VqComponent.h"
#include "objects/components/VqComponentHealth.h"
#include "objects/components/VqComponentMove.h"

#include "base/CCAutoreleasePool.h"
#include "director/CCDirector.h"

#include "CleanRun.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A component that writes what its owner asks of it into a shared log.
class LoggingComponent : public VqComponent {
public:
    // Keeps a reference to the log, so the log must outlive any call into the component.
    LoggingComponent(Log& log, std::string name)
        : m_log(log), m_name(std::move(name))
    {
    }

    void update(float) override { m_log.push_back(m_name + " update"); }
    // Reads the state through owner(), so it only works once addComponent has set the owner.
    void stateChanged() override { m_log.push_back(m_name + " state " + std::to_string(owner()->state())); }
    void postUpdate() override { m_log.push_back(m_name + " post"); }

private:
    Log& m_log;
    std::string m_name;
};

// Counts its deletion; only for objects the test itself drains from the pool, since the
// counter lives in the test.
class CountedComponent : public VqComponent {
public:
    explicit CountedComponent(int& deletions)
        : m_deletions(deletions)
    {
    }
    ~CountedComponent() override { ++m_deletions; }

private:
    int& m_deletions;
};

class TestObject : public VqPObject {
public:
    // Ownership passes to the autorelease pool, so an object nobody retains is deleted when the
    // pool drains, as the deletion test relies on.
    static TestObject* create()
    {
        auto* object = new TestObject();
        object->init();
        object->autorelease();
        return object;
    }

    using VqPObject::addComponent;
    using VqPObject::setBody;

private:
    // Private so create() is the only way to make one; the base gets nullptr and the object is
    // flagged as a unit.
    TestObject()
        : VqPObject(nullptr)
    {
        setTypeFlags(kVqTypeUnit);
    }
};

template <typename Node>
Node* makeNode()
{
    auto* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

class VqPObjectTest : public CleanRunTest {};

TEST_F(VqPObjectTest, SetStateTellsComponentsInOrderAndTheObjectDeletesThem)
{
    Log log;
    int deletions = 0;
    TestObject* object = TestObject::create();
    object->addComponent(new LoggingComponent(log, "a"));
    object->addComponent(new LoggingComponent(log, "b"));
    object->addComponent(new CountedComponent(deletions));
    EXPECT_EQ(object->components().front()->owner(), object);
    object->setState(kVqStateJumping);
    object->postUpdateComponents();
    // Jumping is logged as state 3; the counted component has no log, so only a and b appear.
    EXPECT_EQ(log, (Log{"a state 3", "b state 3", "a post", "b post"}));
    // Draining the pool deletes the unparented object, which deletes its three components; only
    // the counted one reports it.
    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_EQ(deletions, 1);
}

TEST_F(VqPObjectTest, PendingStateIsAppliedOnceBeforeTheComponents)
{
    Log log;
    TestObject* object = TestObject::create();
    object->addComponent(new LoggingComponent(log, "c"));
    object->setPendingState(kVqStateFinished);
    // Two updates, but the log holds one state change: the pending state is applied before the
    // first update's components run and then cleared.
    object->update(1.0f / 60);
    object->update(1.0f / 60);
    EXPECT_EQ(object->state(), kVqStateFinished);
    EXPECT_EQ(object->pendingState(), kVqNoPendingState);
    EXPECT_EQ(log, (Log{"c state 5", "c update", "c update"}));
}

TEST_F(VqPObjectTest, FinishedChildIsUpdatedOnceMoreAndRemovedAfterTheWalk)
{
    Log log;
    TestObject* parent = TestObject::create();
    TestObject* finished = TestObject::create();
    TestObject* next = TestObject::create();
    finished->addComponent(new LoggingComponent(log, "finished"));
    next->addComponent(new LoggingComponent(log, "next"));
    parent->addChild(finished);
    parent->addChild(next);
    // The state change is logged at once, so the log is cleared to keep only the updates.
    finished->setState(kVqStateFinished);
    log.clear();

    // The finished child still gets this update; it is removed only after every child has been
    // updated.
    parent->update(1.0f / 60);
    // Removing during the walk would have shifted `next` under the index and skipped it.
    EXPECT_EQ(log, (Log{"finished update", "next update"}));
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(parent->getChildren()->objectAtIndex(0), next);
}

// The headless director's design area is 1136 by 640 with its origin at zero; the
// default thresholds widen it by 300 to the sides and 550 up and down.
struct VisibleCase {
    const char* name;
    // Without a world layer the object counts as visible however far away it is.
    bool withWorldLayer;
    CCPoint worldPosition;
    CCPoint objectPosition;
    bool expected;
};

class VisibleAreaTest : public CleanRunTest, public ::testing::WithParamInterface<VisibleCase> {};

TEST_P(VisibleAreaTest, AnswersWhetherTheBoxMeetsTheWidenedView)
{
    const VisibleCase& c = GetParam();
    // The edge cases below are computed from this width, so a different window would make them
    // meaningless.
    ASSERT_EQ(CCDirector::sharedDirector()->getWinSize().width, 1136.0f);
    CCNode* world = makeNode<CCNode>();
    TestObject* object = TestObject::create();
    world->addChild(object);
    world->setPosition(c.worldPosition);
    object->setPosition(c.objectPosition);
    if (c.withWorldLayer) {
        object->setWorldLayer(world);
    }
    // Worked edges: a box at x -350 ends at -300 and touches the view, while at -351 it ends at
    // -301 and misses; y 1240 starts at 1190 and touches the top, and y -601 ends at -551, below
    // -550. With the layer at x -2000 the view runs from 1700 to 3436, so x 2500 is inside and 568
    // is not.
    EXPECT_EQ(object->isInVisibleArea(), c.expected);
    // An update with a zero step also applies the result to the node's visibility.
    object->update(0.0f);
    EXPECT_EQ(object->isVisible(), c.expected) << "the update hides what lies outside";
}

// The box is the position +/- 50; the widened view runs from x -300 to 1436 and from
// y -550 to 1190, shifted against the world layer's position.
INSTANTIATE_TEST_SUITE_P(
    Cases, VisibleAreaTest,
    ::testing::Values(VisibleCase{"NoWorldLayerFarAway", false, {0, 0}, {-100000, 0}, true},
                      VisibleCase{"Inside", true, {0, 0}, {568, 320}, true},
                      VisibleCase{"OnTheLeftEdge", true, {0, 0}, {-350, 320}, true},
                      VisibleCase{"JustPastTheLeftEdge", true, {0, 0}, {-351, 320}, false},
                      VisibleCase{"OnTheTopEdge", true, {0, 0}, {568, 1240}, true},
                      VisibleCase{"JustPastTheTopEdge", true, {0, 0}, {568, 1241}, false},
                      VisibleCase{"JustPastTheBottomEdge", true, {0, 0}, {568, -601}, false},
                      VisibleCase{"ScrolledIntoView", true, {-2000, 0}, {2500, 320}, true},
                      VisibleCase{"ScrolledOutOfView", true, {-2000, 0}, {568, 320}, false}),
    [](const ::testing::TestParamInfo<VisibleCase>& info) { return std::string(info.param.name); });

TEST_F(VqPObjectTest, ThresholdsComeFromTheGameplaySettings)
{
    CCNode* world = makeNode<CCNode>();
    TestObject* object = TestObject::create();
    world->addChild(object);
    object->setWorldLayer(world);
    object->setPosition(CCPoint(-351, 320));
    // The back deletion threshold sets the left margin: 301 moves the edge to -301, which the box
    // ending at -301 touches.
    VqPGameplaySettings::shared().setBackDeletionThreshold(301);
    EXPECT_TRUE(object->isInVisibleArea());
}

TEST_F(VqPObjectTest, HeldObjectsStandInTheirHoldersSpace)
{
    CCNode* world = makeNode<CCNode>();
    TestObject* holder = TestObject::create();
    TestObject* object = TestObject::create();
    world->addChild(holder);
    holder->addChild(object);
    holder->setPosition(CCPoint(-1000, 0));
    object->setPosition(CCPoint(1000, 320));
    object->setWorldLayer(world);
    // The object at x 1000 inside a holder at -1000 stands at (0, 320) in the world layer, so its
    // box is 100 by 100 around that point.
    EXPECT_TRUE(object->boundingRect().equals(CCRect(-50, 270, 100, 100)));
    EXPECT_TRUE(object->isInVisibleArea());
}

// The last child with a tag above 0 decides, whatever the object's own box says.
TEST_F(VqPObjectTest, LastTaggedChildDecidesVisibility)
{
    struct Child {
        int tag;
        bool visible;
    };
    struct Case {
        std::vector<Child> children;
        bool expected;
    };
    const std::vector<Case> cases = {
        {{{1, true}}, true},
        {{{1, false}}, false},
        {{{1, true}, {2, false}}, false},
        {{{1, false}, {2, true}}, true},
        {{{0, true}, {kCCNodeTagInvalid, true}}, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        CCNode* world = makeNode<CCNode>();
        TestObject* object = TestObject::create();
        world->addChild(object);
        object->setWorldLayer(world);
        // Far outside the view, so without a deciding child the answer is false.
        object->setPosition(CCPoint(-100000, 0));
        for (const Child& wanted : cases[i].children) {
            CCNode* child = makeNode<CCNode>();
            child->setVisible(wanted.visible);
            // Children with tag 0 or kCCNodeTagInvalid do not decide, so the last case falls back
            // to the out-of-view box.
            object->addChild(child, 0, wanted.tag);
        }
        EXPECT_EQ(object->isInVisibleArea(), cases[i].expected);
    }
}

TEST_F(VqPObjectTest, CopyComponentStatesStopsAtTheFirstComponentWithoutPartner)
{
    Log log;
    TestObject* source = TestObject::create();
    source->addComponent(new LoggingComponent(log, "s1"));
    source->addComponent(new LoggingComponent(log, "s2"));
    source->components().front()->setActive(false);
    source->components().back()->setActive(false);

    TestObject* copy = TestObject::create();
    auto* move = new VqComponentMove();
    auto* plain = new LoggingComponent(log, "c2");
    auto* unmatched = new LoggingComponent(log, "c3");
    copy->addComponent(move);
    copy->addComponent(plain);
    copy->addComponent(unmatched);
    // Set explicitly so the check below shows that copyComponentStates left this one alone.
    unmatched->setActive(true);

    // The expectations fit pairing by position: move takes s1's inactive flag although its type
    // differs, plain takes s2's, and unmatched has no third source component.
    copy->copyComponentStates(*source);
    EXPECT_FALSE(move->isActive());
    EXPECT_FALSE(plain->isActive());
    EXPECT_TRUE(unmatched->isActive());
}

TEST_F(VqPObjectTest, HealthComponentIsTheFirstOfItsKind)
{
    Log log;
    TestObject* object = TestObject::create();
    object->addComponent(new LoggingComponent(log, "a"));
    EXPECT_EQ(object->healthComponent(), nullptr);
    auto* health = new VqComponentHealth();
    object->addComponent(health);
    // A second health component is added after the first, and the lookup still returns the first.
    object->addComponent(new VqComponentHealth());
    EXPECT_EQ(object->healthComponent(), health);
}

// fieldZOrder over chains built below `top`: each link is an object (O), an animation
// object (A) or a plain node (N); the innermost object asks.
TEST_F(VqPObjectTest, FieldZOrderIsTheOutermostLinkBelowTheCamera)
{
    struct Case {
        const char* chain; // from the top down, below the root
        bool underCamera;
        int expected;
    };
    const std::vector<Case> cases = {
        // An outermost animation object answers its parent's z order: the camera's.
        {"O", true, 10},   {"AO", true, 20}, {"OAO", true, 10},
        {"NO", true, 0},   {"ONO", true, 0}, {"O", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chain) + (c.underCamera ? " under the camera" : " under a plain node"));
        CCNode* root = c.underCamera ? makeNode<VqPGameFieldCamera>() : makeNode<CCNode>();
        root->setZOrder(20);
        CCNode* parent = root;
        // Each link gets a z order one less than the link above it, so the first is 10 and the
        // second 9; the root itself is at 20.
        int zOrder = 10;
        for (const char* link = c.chain; *link != '\0'; ++link) {
            CCNode* node = *link == 'O' ? TestObject::create()
                           : *link == 'A' ? static_cast<CCNode*>(makeNode<VqPAnimationObject>())
                                          : makeNode<CCNode>();
            parent->addChild(node, zOrder--);
            parent = node;
        }
        EXPECT_EQ(static_cast<VqPObject*>(parent)->fieldZOrder(), c.expected);
    }
    EXPECT_EQ(TestObject::create()->fieldZOrder(), 0) << "no parent";
}

TEST_F(VqPObjectTest, PhysicsBoundsAreZeroUnlessAnEnabledBodyHasAFixture)
{
    b2World world(b2Vec2(0, 0));
    b2BodyDef definition;
    definition.position.Set(2, 3);
    b2Body* body = world.CreateBody(&definition);
    TestObject* object = TestObject::create();
    auto isZero = [](const b2AABB& box) {
        return box.lowerBound.x == 0 && box.lowerBound.y == 0 && box.upperBound.x == 0 && box.upperBound.y == 0;
    };

    EXPECT_TRUE(isZero(object->physicsBounds())) << "no body";
    object->setBody(body);
    EXPECT_TRUE(isZero(object->physicsBounds())) << "no fixture";

    b2PolygonShape box;
    box.SetAsBox(1, 1);
    // A 2 by 2 box around the body at (2, 3) spans x 1 to 3 and y 2 to 4; the tolerance allows for
    // the skin Box2D adds around polygons.
    body->CreateFixture(&box, 1.0f);
    const b2AABB bounds = object->physicsBounds();
    EXPECT_NEAR(bounds.lowerBound.x, 1, 0.1);
    EXPECT_NEAR(bounds.upperBound.y, 4, 0.1);

    body->SetEnabled(false);
    EXPECT_TRUE(isZero(object->physicsBounds())) << "disabled body";
}

} // namespace
