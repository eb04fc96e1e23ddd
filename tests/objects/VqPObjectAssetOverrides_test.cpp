// Override animations: which one shows, which shape the body takes, what is restarted;
// adopted nodes; observers.
#include "AssetTestSupport.h"

#include "catalogue/media/VqModelAnimation.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/base/VqPhysicsUserData.h"

#include "CleanRun.h"

#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

using namespace asset_test;

namespace {

// Checks override animations on an asset object. Each override pairs a priority with an optional
// node and an optional collision shape. The current override is the one with the lowest priority
// number, and among equal numbers the one added last. Its node is shown as a child of the object
// and the others are hidden. The body keeps exactly one fixture of the current override's shape,
// or of the model's 40-point shape. Further tests count fixture rebuilds, check that overrides
// restart, check visibility, nodes adopted with adoptNode, and observers that unregister from
// inside their own callbacks.
constexpr float kModelWidth = 40.0f;
constexpr float kWideWidth = 60.0f;
constexpr float kNarrowWidth = 20.0f;

class AssetOverridesTest : public CleanRunTest {
protected:
    // Every test starts with a body carrying the model's 40-point fixture, which is the width
    // every check falls back to.
    void SetUp() override
    {
        CleanRunTest::SetUp();
        object = TestAsset::create();
        object->createPhysicsBody(&world, false);
    }
    void TearDown() override
    {
        // Nodes keep the test's reference until here, even after the object has let them go.
        for (VqPAnimationObject* node : made) {
            node->release();
        }
        CleanRunTest::TearDown();
    }

    // Made with new, as their owners make them; the test keeps one reference.
    VqPAnimationObject* animation(float duration = 1.0f)
    {
        auto model = makeModel<VqModelAnimation>();
        model->setDuration(duration);
        auto* node = new VqPAnimationObject(model);
        // Counts each time the animation reaches its end; PriorityThreeIsNotRestarted reads the
        // count.
        node->setEndCallback(&AssetOverridesTest::animationEnded, this);
        made.push_back(node);
        return node;
    }
    void animationEnded() { ++ends; }

    // There is no gravity and no step is taken; only the fixtures are inspected.
    b2World world{b2Vec2(0.0f, 0.0f)};
    TestAsset* object = nullptr;
    std::vector<VqPAnimationObject*> made;
    int ends = 0;
};

// F1's table: overrides with and without a node or a shape, added and removed in
// several orders at priorities 0, 2 and 4. After each step the current override's node
// (if any) shows and the others are hidden, and the body has one fixture of the shape
// in use: the current override's, else the model's.
TEST_F(AssetOverridesTest, OverridesWithAndWithoutNodeOrShape)
{
    VqPAnimationObject* nodeA = animation();
    VqPAnimationObject* nodeC = animation();
    struct Entry {
        VqPAnimationObject* node;
        std::shared_ptr<VqModelPolygon> shape;
    };
    // A has a node and the 20-point shape, B has only the 60-point shape, and C has only a node,
    // so the model's 40 points apply while C is current.
    const Entry entries[] = {{nodeA, boxShape(kNarrowWidth)}, {nullptr, boxShape(kWideWidth)}, {nodeC, nullptr}};
    struct Step {
        bool add;
        int entry; // 0 A (node, shape), 1 B (no node, shape), 2 C (node, no shape)
        int priority;
        int current; // -1: none
        float width;
    };
    struct Scenario {
        std::string name;
        std::vector<Step> steps;
    };
    // Trace of the first scenario: A at 0 stays current as B at 2 and C at 4 join. Removing A
    // makes B current with width 60. Removing B makes C current with the model's 40. Removing C
    // leaves none.
    const std::vector<Scenario> scenarios = {
        {"A0 B2 C4, removed from the front",
         {{true, 0, 0, 0, kNarrowWidth},
          {true, 1, 2, 0, kNarrowWidth},
          {true, 2, 4, 0, kNarrowWidth},
          {false, 0, 0, 1, kWideWidth},
          {false, 1, 2, 2, kModelWidth},
          {false, 2, 4, -1, kModelWidth}}},
        {"C0 A2 B4, removed from the front",
         {{true, 2, 0, 2, kModelWidth},
          {true, 0, 2, 2, kModelWidth},
          {true, 1, 4, 2, kModelWidth},
          {false, 2, 0, 0, kNarrowWidth},
          {false, 0, 2, 1, kWideWidth},
          {false, 1, 4, -1, kModelWidth}}},
        {"B4 C2 A0 added in falling order, removed from the back",
         {{true, 1, 4, 1, kWideWidth},
          {true, 2, 2, 2, kModelWidth},
          {true, 0, 0, 0, kNarrowWidth},
          {false, 1, 4, 0, kNarrowWidth},
          {false, 0, 0, 2, kModelWidth},
          {false, 2, 2, -1, kModelWidth}}},
        // Only priority 0 left when the current one goes: its last entry takes over.
        {"A0 then C0, C removed",
         {{true, 0, 0, 0, kNarrowWidth},
          {true, 2, 0, 2, kModelWidth},
          {false, 2, 0, 0, kNarrowWidth},
          {false, 0, 0, -1, kModelWidth}}},
    };
    for (const Scenario& scenario : scenarios) {
        int stepIndex = 0;
        for (const Step& step : scenario.steps) {
            SCOPED_TRACE(scenario.name + ", step " + std::to_string(stepIndex++));
            const Entry& entry = entries[step.entry];
            if (step.add) {
                object->setAnimation(step.priority, entry.node, entry.shape);
            } else {
                object->removeAnimation(step.priority, entry.node, entry.shape);
            }
            // step.current indexes entries, so both the node and the shape of that entry are
            // expected back.
            const Entry* current = step.current >= 0 ? &entries[step.current] : nullptr;
            EXPECT_EQ(object->currentAnimation(), current != nullptr ? current->node : nullptr);
            EXPECT_EQ(object->currentShape(), current != nullptr ? current->shape : nullptr);
            // Only nodes still attached are checked; a node whose override has been removed has no
            // parent.
            for (VqPAnimationObject* node : {nodeA, nodeC}) {
                if (node->getParent() != nullptr) {
                    EXPECT_EQ(node->getParent(), object);
                    EXPECT_EQ(node->isVisible(), node == object->currentAnimation());
                }
            }
            ASSERT_EQ(fixtureCount(*object->body()), 1);
            EXPECT_FLOAT_EQ(firstFixtureWidth(*object->body()), step.width);
            EXPECT_EQ(physicsOwner(object->body()->GetFixtureList()), object);
        }
        // Each scenario removes all it added, so it must end with no overrides and both nodes
        // detached before the next one starts.
        EXPECT_FALSE(object->hasOverrideAnimations());
        EXPECT_EQ(nodeA->getParent(), nullptr);
        EXPECT_EQ(nodeC->getParent(), nullptr);
    }
    // With no overrides left, visibility is toggled and an override that is not present is
    // removed. Nothing is required here but running through.
    object->setVisible(false);
    object->setVisible(true);
    object->removeAnimation(0, nodeA, nullptr);
}

// A new fixture ends and begins every contact of the body again, so landing and damage
// would be handled twice: the fixture is rebuilt only when the shape in use changes.
TEST_F(AssetOverridesTest, OnlyAChangeOfShapeRebuildsTheFixture)
{
    VqPAnimationObject* look = animation();
    const auto wide = boxShape(kWideWidth);
    struct Step {
        const char* what;
        bool add;
        int priority;
        VqPAnimationObject* node;
        std::shared_ptr<VqModelPolygon> shape;
        unsigned replacements; // so far
    };
    // Trace: the shape at 2 gives 1 rebuild. The look at 3 is behind it and changes nothing. The
    // look at 0 in front has no shape, so the model's shape returns (2). Its removal brings the
    // wide shape back (3), and removing the shape gives the model's shape (4).
    const Step steps[] = {
        {"a look without a shape over the model's", true, 1, look, nullptr, 0},
        {"that look taken away", false, 1, look, nullptr, 0},
        {"a shape", true, 2, nullptr, wide, 1},
        {"a look without a shape behind it", true, 3, look, nullptr, 1},
        {"the look taken away again", false, 3, look, nullptr, 1},
        {"a look without a shape in front: the model's shape", true, 0, look, nullptr, 2},
        {"the look in front taken away: the shape again", false, 0, look, nullptr, 3},
        {"the shape taken away: the model's", false, 2, nullptr, wide, 4},
    };
    // Kept to show that, while nothing has been replaced, the very same fixture stays on the body.
    const b2Fixture* first = object->body()->GetFixtureList();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.add) {
            object->setAnimation(step.priority, step.node, step.shape);
        } else {
            object->removeAnimation(step.priority, step.node, step.shape);
        }
        EXPECT_EQ(object->fixtureReplacements(), step.replacements);
        ASSERT_EQ(fixtureCount(*object->body()), 1);
        if (step.replacements == 0) {
            EXPECT_EQ(object->body()->GetFixtureList(), first);
        }
    }
    EXPECT_FLOAT_EQ(firstFixtureWidth(*object->body()), kModelWidth);
}

// A shown override restarts from its start, except at priority 3.
TEST_F(AssetOverridesTest, PriorityThreeIsNotRestarted)
{
    for (int priority : {0, 2, 3, 4}) {
        SCOPED_TRACE(priority);
        ends = 0;
        VqPAnimationObject* node = animation(1.0f);
        // The run is at 0.9 of 1 s. A restarted run then reaches only 0.2 and does not end. At
        // priority 3 the run continues to 1.1, so it ends once.
        node->update(0.9f);
        object->setAnimation(priority, node, nullptr);
        node->update(0.2f);
        EXPECT_EQ(ends, priority == 3 ? 1 : 0);
        object->removeAnimation(priority, node, nullptr);
    }
}

TEST_F(AssetOverridesTest, OverrideShowsWithTheObject)
{
    VqPAnimationObject* node = animation();
    // The override is added while the object is hidden, and its node follows the object's
    // visibility both ways.
    object->setVisible(false);
    object->setAnimation(1, node, nullptr);
    EXPECT_FALSE(node->isVisible());
    object->setVisible(true);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(AssetOverridesTest, AdoptedNodesShowUntilReleased)
{
    VqPAnimationObject* node = animation();
    node->setVisible(false);
    // Adopting twice adds one child, and adopting shows the hidden node.
    object->adoptNode(node);
    object->adoptNode(node);
    EXPECT_EQ(object->getChildrenCount(), 1u);
    EXPECT_EQ(node->getParent(), object);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(object->adoptedNodes().size(), 1u);
    // The first release detaches the node; the second changes nothing.
    object->releaseNode(node);
    object->releaseNode(node);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_TRUE(object->adoptedNodes().empty());
}

// The look's nodes: what overrides bring and what is adopted, until each is let go; an
// override without a node adds none.
TEST_F(AssetOverridesTest, VisualNodesAreTheOverrideAndAdoptedNodesTakenIn)
{
    VqPAnimationObject* shown = animation();
    VqPAnimationObject* adopted = animation();
    using Nodes = std::unordered_set<VqPAnimationObject*>;
    object->setAnimation(2, shown, nullptr);
    // An override with only a shape adds no node to the set.
    object->setAnimation(4, nullptr, boxShape(kWideWidth));
    object->adoptNode(adopted);
    EXPECT_EQ(object->visualNodes(), (Nodes{shown, adopted}));
    object->removeAnimation(2, shown, nullptr);
    EXPECT_EQ(object->visualNodes(), (Nodes{adopted}));
    object->releaseNode(adopted);
    EXPECT_TRUE(object->visualNodes().empty());
}

// Observers of removal and contact; a callback may remove its own observer or another.
class Receiver : public CCObject {
public:
    // Handler for kVqAssetRemoved: logs, expects no other object, and may remove a different
    // observer from inside the callback.
    void removed(VqPObjectAsset* source, VqPObject* other)
    {
        log.push_back(name + " removed");
        EXPECT_EQ(other, nullptr);
        if (removeOther != nullptr) {
            source->removeObserver(removeOther);
        }
    }
    // Handler for contact: logs, then unregisters itself, so it runs only for the first contact.
    void contact(VqPObjectAsset* source, VqPObject*)
    {
        log.push_back(name + " contact");
        source->removeObserver(this);
    }
    std::string name;
    // Shared by all receivers of a test, so their entries interleave in call order.
    std::vector<std::string>& log;
    // The observer that removed() takes off the source; null for none.
    CCObject* removeOther = nullptr;

    Receiver(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
};

TEST_F(AssetOverridesTest, ObserversHearRemovalAndContactsAndMayLetGo)
{
    std::vector<std::string> log;
    Receiver first("first", log);
    Receiver second("second", log);
    Receiver third("third", log);
    // first removes third during the removal event, so third, registered after it, is never
    // called.
    first.removeOther = &third;
    object->addObserver(kVqAssetContactBegan, &second, static_cast<VqAssetEventHandler>(&Receiver::contact));
    object->addObserver(kVqAssetRemoved, &first, static_cast<VqAssetEventHandler>(&Receiver::removed));
    // second listens for removal with no handler, so it adds nothing to the log there.
    object->addObserver(kVqAssetRemoved, &second, nullptr);
    object->addObserver(kVqAssetRemoved, &third, static_cast<VqAssetEventHandler>(&Receiver::removed));
    // Two contacts, but second removes itself on the first one, so only one entry is logged.
    object->beginContact(nullptr, nullptr, true);
    object->beginContact(nullptr, nullptr, true);
    EXPECT_EQ(log, (std::vector<std::string>{"second contact"})) << "removed itself";
    // Dying sends no removal event. Finished sends it once, even though it is set twice.
    object->setState(kVqStateDying);
    EXPECT_EQ(log.size(), 1u);
    object->setState(kVqStateFinished);
    object->setState(kVqStateFinished);
    EXPECT_EQ(log, (std::vector<std::string>{"second contact", "first removed"})) << "third removed by first";
}

} // namespace
