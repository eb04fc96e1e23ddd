/*
 * Exercises node placement and tree handling. It covers the node-to-parent transform and its
 * inverse, point conversion through every ancestor, bounding boxes and the additional transform,
 * and child ordering by the virtual z-order with arrival order breaking ties. It also covers
 * visit's draw order and the life cycle: enter, exit and cleanup spreading to a subtree, pausing
 * on removal without cleanup, addChild refusals, tree changes made from inside onExit, and
 * scheduler work around a destroyed node. Recorder nodes append named events to the fixture's
 * journal vector, so a test compares one exact sequence of calls.
 */
#include "actions/CCActionFade.h"
#include "director/CCScheduler.h"
#include "nodes/CCNode.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rotations go through sine and cosine, so a point turned by 90 degrees lands within rounding of
// the hand-computed value rather than exactly on it.
constexpr float kTolerance = 1e-4f;

// A node that writes its life-cycle calls and draws into a shared journal.
class Recorder : public CCNode {
public:
    // The journal is not owned; each recorder writes into the vector its fixture passes in.
    Recorder(std::string name, std::vector<std::string>* journal) : m_name(std::move(name)), m_journal(journal) {}

    void onEnter() override
    {
        // Logging before the base call puts a node's entry ahead of its children's, as the
        // life-cycle test expects. onExit and cleanup log in the same order.
        m_journal->push_back("enter " + m_name);
        CCNode::onEnter();
    }
    void onExit() override
    {
        m_journal->push_back("exit " + m_name);
        CCNode::onExit();
    }
    void cleanup() override
    {
        m_journal->push_back("cleanup " + m_name);
        CCNode::cleanup();
    }
    // Drawing only records, so visit's draw order can be read from the journal.
    void draw() override { m_journal->push_back("draw " + m_name); }
    void update(float) override { m_journal->push_back("update " + m_name); }

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
};

class NodeTest : public CleanRunTest {
protected:
    // An autoreleased node.
    static CCNode* node() { return CCNode::create(); }
    // The recorder is autoreleased, so the test never releases it; a parent that adds it keeps it
    // alive.
    Recorder* recorder(const std::string& name)
    {
        Recorder* r = new Recorder(name, &journal);
        r->autorelease();
        return r;
    }
    // Maps the parent's children, in their current order, to names through the parallel vectors
    // known and names. Children not in known are left out.
    static std::vector<std::string> childNames(CCNode* parent, const std::vector<CCNode*>& known,
                                               const std::vector<std::string>& names)
    {
        std::vector<std::string> result;
        for (CCObject* child : *parent->getChildren()) {
            for (size_t i = 0; i < known.size(); ++i) {
                if (known[i] == child) {
                    result.push_back(names[i]);
                }
            }
        }
        return result;
    }

    std::vector<std::string> journal;
};

// One row holds the node's settings, a point in node space, and where that point is expected in
// the parent.
struct PlacementCase {
    const char* name;
    CCPoint position;
    CCPoint anchor;
    CCSize content;
    float rotation;
    float scaleX;
    float scaleY;
    bool ignoreAnchor;
    CCPoint local;
    CCPoint expected;
};

TEST_F(NodeTest, NodeToParentTransformPlacesPointsAsComputedByHand)
{
    // The anchor in points is the anchor times the content size. In the first row that is (20,10),
    // so local (0,0) sits at (0-20, 0-10) + (100,50) = (80,40). Rotation is clockwise about the
    // anchor: with anchor (5,5), local (10,5) is (5,0) from it, turns to (0,-5), and stays there
    // at position (0,0). With the anchor ignored, the corner sits on the position, but rotation
    // still pivots about the anchor, so 180 degrees sends (0,0) to (10,10).
    const PlacementCase cases[] = {
        {"anchor centre", {100, 50}, {0.5f, 0.5f}, {40, 20}, 0, 1, 1, false, {0, 0}, {80, 40}},
        {"anchor point lands on the position", {100, 50}, {0.5f, 0.5f}, {40, 20}, 0, 1, 1, false, {20, 10}, {100, 50}},
        {"positive rotation turns clockwise", {10, 10}, {0, 0}, {0, 0}, 90, 1, 1, false, {1, 0}, {10, 9}},
        {"rotation about the anchor", {0, 0}, {0.5f, 0.5f}, {10, 10}, 90, 1, 1, false, {10, 5}, {0, -5}},
        {"scale about the anchor", {0, 0}, {0.5f, 0.5f}, {10, 10}, 0, 2, 3, false, {0, 0}, {-10, -15}},
        {"ignored anchor places the corner", {100, 50}, {0.5f, 0.5f}, {40, 20}, 0, 1, 1, true, {0, 0}, {100, 50}},
        {"ignored anchor still turns about it", {0, 0}, {0.5f, 0.5f}, {10, 10}, 180, 1, 1, true, {0, 0}, {10, 10}},
    };
    for (const PlacementCase& c : cases) {
        // Names the failing row in any assertion message from this iteration.
        SCOPED_TRACE(c.name);
        CCNode* n = node();
        n->setContentSize(c.content);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setRotation(c.rotation);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->ignoreAnchorPointForPosition(c.ignoreAnchor);
        const CCPoint placed = CCPointApplyAffineTransform(c.local, n->nodeToParentTransform());
        EXPECT_NEAR(placed.x, c.expected.x, kTolerance);
        EXPECT_NEAR(placed.y, c.expected.y, kTolerance);
        // Running the placed point back through the inverse must return the original local point.
        const CCPoint back = CCPointApplyAffineTransform(placed, n->parentToNodeTransform());
        EXPECT_NEAR(back.x, c.local.x, kTolerance);
        EXPECT_NEAR(back.y, c.local.y, kTolerance);
    }
}

TEST_F(NodeTest, ConversionsGoThroughEveryAncestor)
{
    CCNode* parent = node();
    parent->setPosition(100, 100);
    parent->setScale(2);
    CCNode* child = node();
    child->setPosition(10, 0);
    child->setContentSize(CCSize(4, 6));
    child->setAnchorPoint(CCPoint(0.5f, 0.5f));
    parent->addChild(child);

    // Child local (1,1): minus anchor (2,3) -> (-1,-2), at (10,0) -> (9,-2), doubled and moved -> (118, 96).
    const CCPoint world = child->convertToWorldSpace(CCPoint(1, 1));
    EXPECT_NEAR(world.x, 118, kTolerance);
    EXPECT_NEAR(world.y, 96, kTolerance);
    const CCPoint local = child->convertToNodeSpace(CCPoint(118, 96));
    EXPECT_NEAR(local.x, 1, kTolerance);
    EXPECT_NEAR(local.y, 1, kTolerance);
    // This is measured from the anchor (2,3) instead of the corner, so (1,1) becomes (-1,-2).
    const CCPoint fromAnchor = child->convertToNodeSpaceAR(CCPoint(118, 96));
    EXPECT_NEAR(fromAnchor.x, -1, kTolerance);
    EXPECT_NEAR(fromAnchor.y, -2, kTolerance);
    // The anchor (2,3) sits on the child's position (10,0), which the parent doubles and moves to
    // (120,100).
    const CCPoint anchorInWorld = child->convertToWorldSpaceAR(CCPointZero);
    EXPECT_NEAR(anchorInWorld.x, 120, kTolerance);
    EXPECT_NEAR(anchorInWorld.y, 100, kTolerance);
}

TEST_F(NodeTest, BoundingBoxAndAdditionalTransformFollowThePlacement)
{
    CCNode* n = node();
    n->setContentSize(CCSize(40, 20));
    n->setAnchorPoint(CCPoint(0.5f, 0.5f));
    n->setPosition(100, 100);
    n->setRotation(90);
    // The 40x20 box turned 90 degrees about its centre at (100,100) becomes 20 wide and 40 tall,
    // so its corner is at (90,80).
    const CCRect box = n->boundingBox();
    EXPECT_NEAR(box.origin.x, 90, kTolerance);
    EXPECT_NEAR(box.origin.y, 80, kTolerance);
    EXPECT_NEAR(box.size.width, 20, kTolerance);
    EXPECT_NEAR(box.size.height, 40, kTolerance);

    CCNode* fixed = node();
    fixed->setPosition(10, 0);
    fixed->setAdditionalTransform(CCAffineTransformMake(1, 0, 0, 1, 5, 5));
    // The extra (5,5) translation is added after the position (10,0), giving (15,5).
    EXPECT_EQ(CCPointApplyAffineTransform(CCPointZero, fixed->nodeToParentTransform()), CCPoint(15, 5));
    fixed->setPosition(20, 0);
    EXPECT_EQ(CCPointApplyAffineTransform(CCPointZero, fixed->nodeToParentTransform()), CCPoint(25, 5))
        << "the additional transform stays after the node moves";
}

// A node that answers a z-order other than the one stored, as some player nodes do.
class BorrowedZ : public CCNode {
public:
    // Whatever z-order addChild stores, the virtual getter answers m_z, which the sorting test
    // relies on.
    explicit BorrowedZ(int z) : m_z(z) {}
    int getZOrder() const override { return m_z; }

private:
    int m_z;
};

TEST_F(NodeTest, ChildrenSortByVirtualZOrderThenArrival)
{
    CCNode* parent = node();
    CCNode* a = node();
    CCNode* b = node();
    CCNode* c = node();
    CCNode* d = node();
    CCNode* overlay = node();
    overlay->setZOrder(10000);
    BorrowedZ* borrowed = new BorrowedZ(-5);
    borrowed->autorelease();
    // The z-orders that count are borrowed -5 (from its getter, not the 7 passed in), b -1, d 0, a
    // and c 1, and overlay's own 10000. a and c tie and keep their order of arrival.
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(overlay);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    parent->addChild(borrowed, 7);
    parent->sortAllChildren();
    const std::vector<CCNode*> known{a, b, c, d, overlay, borrowed};
    const std::vector<std::string> names{"a", "b", "c", "d", "overlay", "borrowed"};
    EXPECT_EQ(childNames(parent, known, names),
              (std::vector<std::string>{"borrowed", "b", "d", "a", "c", "overlay"}));
    EXPECT_EQ(overlay->getZOrder(), 10000) << "a child added without a z-order keeps its own";

    a->setZOrder(1);
    parent->sortAllChildren();
    EXPECT_EQ(childNames(parent, known, names), (std::vector<std::string>{"borrowed", "b", "d", "a", "c", "overlay"}))
        << "setting the same z-order again changes nothing";
    d->setZOrder(1);
    parent->sortAllChildren();
    EXPECT_EQ(childNames(parent, known, names), (std::vector<std::string>{"borrowed", "b", "a", "c", "d", "overlay"}))
        << "a reordered child goes behind the others of its new z-order";
}

TEST_F(NodeTest, VisitDrawsLowerChildrenThenTheNodeThenTheRestAndSkipsHiddenSubtrees)
{
    // Children below zero are drawn first: hidden at -2 is skipped together with its child, then
    // back at -1 is drawn. Then root draws itself, followed by middle at 0 and front at 2.
    Recorder* root = recorder("root");
    Recorder* hidden = recorder("hidden");
    hidden->addChild(recorder("under-hidden"));
    hidden->setVisible(false);
    root->addChild(recorder("front"), 2);
    root->addChild(recorder("back"), -1);
    root->addChild(hidden, -2);
    root->addChild(recorder("middle"), 0);
    root->visit();
    EXPECT_EQ(journal, (std::vector<std::string>{"draw back", "draw root", "draw middle", "draw front"}));
}

TEST_F(NodeTest, LifeCycleReachesTheSubtreeOnAddAndRemove)
{
    Recorder* root = recorder("root");
    // Adding to a running parent enters the whole subtree. removeChild without a cleanup argument
    // is expected to exit the whole subtree first and only then clean it up, as the journal shows.
    root->onEnter();
    Recorder* child = recorder("child");
    child->addChild(recorder("grandchild"));
    root->addChild(child);
    EXPECT_TRUE(child->isRunning());
    root->removeChild(child);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter root", "enter child", "enter grandchild", "exit child",
                                                 "exit grandchild", "cleanup child", "cleanup grandchild"}));
    // Balances the manual onEnter above.
    root->onExit();
}

TEST_F(NodeTest, CleanupStopsTheSubtreeButRemovalWithoutItKeepsActionsForLater)
{
    CCNode* root = node();
    root->onEnter();
    CCNode* child = node();
    CCNode* grandchild = node();
    child->addChild(grandchild);
    root->addChild(child);
    grandchild->runAction(CCFadeOut::create(1));
    grandchild->scheduleUpdate();

    // The extra reference keeps the child alive while it has no parent; the release at the end
    // balances it.
    child->retain();
    // Removal without cleanup keeps the grandchild's action and scheduled update but pauses them;
    // adding the child back resumes them.
    child->removeFromParentAndCleanup(false);
    EXPECT_EQ(grandchild->numberOfRunningActions(), 1u);
    EXPECT_TRUE(grandchild->getScheduler()->isTargetPaused(grandchild)) << "a node out of the tree is paused";
    root->addChild(child);
    EXPECT_FALSE(grandchild->getScheduler()->isTargetPaused(grandchild));

    // removeFromParent is expected to clean up, so the action is gone this time.
    child->removeFromParent();
    EXPECT_EQ(grandchild->numberOfRunningActions(), 0u);
    child->release();
    root->onExit();
}

TEST_F(NodeTest, AddChildRefusesNullSecondParentsAndCycles)
{
    CCNode* parent = node();
    CCNode* other = node();
    CCNode* child = node();
    parent->addChild(child);
    // Only the first addChild is expected to take. A null child, a child that already has a
    // parent, a cycle through the child, and a node added to itself all leave the tree as it was.
    parent->addChild(nullptr);
    other->addChild(child);
    child->addChild(parent);
    parent->addChild(parent);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), parent);
}

// A node whose exit removes another node from the same parent.
class SiblingRemover : public CCNode {
public:
    CCNode* victim = nullptr;
    // Runs the base exit first, then removes victim, so a sibling or the node itself is taken out
    // while its parent is still removing children.
    void onExit() override
    {
        CCNode::onExit();
        if (victim != nullptr) {
            victim->removeFromParent();
        }
    }
};

TEST_F(NodeTest, ChildrenThatChangeTheTreeDuringLifeCycleCallsAreSafe)
{
    CCNode* root = node();
    root->onEnter();
    SiblingRemover* first = new SiblingRemover();
    first->autorelease();
    CCNode* second = node();
    first->victim = second;
    root->addChild(first);
    root->addChild(second);
    root->addChild(node());
    // first removes second from inside its own exit, in the middle of removeAllChildren; all three
    // are expected gone and second detached.
    root->removeAllChildren();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(second->getParent(), nullptr);

    SiblingRemover* selfRemover = new SiblingRemover();
    selfRemover->autorelease();
    // A node that removes itself from inside the onExit that its own removal triggers.
    selfRemover->victim = selfRemover;
    root->addChild(selfRemover);
    root->removeChild(selfRemover);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->onExit();
}

TEST_F(NodeTest, ADestroyedNodeIsNeverTouchedByItsSchedulerOrActions)
{
    // Made with new and entered by hand with no parent, so the release below destroys it.
    CCNode* doomed = new CCNode();
    doomed->onEnter();
    doomed->scheduleUpdate();
    doomed->schedule(schedule_selector(CCNode::update), 0.1f);
    doomed->runAction(CCFadeOut::create(1));
    // Taken before the release, because the node cannot be asked for its scheduler afterwards.
    CCScheduler* scheduler = doomed->getScheduler();
    doomed->onExit();
    doomed->release();
    // Two steps of 0.5 s pass both the 0.1 s selector interval and the one-second fade.
    scheduler->update(0.5f);
    scheduler->update(0.5f);
    SUCCEED() << "the sanitizer build reports any touch of the dead node";
}

TEST_F(NodeTest, UserObjectIsHeldWhileSet)
{
    CCNode* holder = node();
    CCNode* payload = new CCNode();
    holder->setUserObject(payload);
    // One reference comes from new and the other is the one the holder takes.
    EXPECT_EQ(payload->retainCount(), 2u);
    holder->setUserObject(nullptr);
    EXPECT_EQ(payload->retainCount(), 1u);
    holder->setUserObject(payload);
    holder->setUserObject(payload);
    EXPECT_EQ(payload->retainCount(), 2u) << "setting the same object again keeps one reference";
    holder->setUserObject(nullptr);
    // Balances the new above.
    payload->release();
}

TEST_F(NodeTest, ScheduledUpdatesWaitForTheNodeToRun)
{
    Recorder* n = recorder("n");
    n->scheduleUpdate();
    CCScheduler* scheduler = n->getScheduler();
    scheduler->update(0.1f);
    EXPECT_TRUE(journal.empty()) << "a node that has not entered does not tick";
    n->onEnter();
    scheduler->update(0.1f);
    n->onExit();
    // After exit the node stops ticking again, so the journal holds exactly one update.
    scheduler->update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter n", "update n", "exit n"}));
}

} // namespace
