/*
 * Checks CCParallaxScrollNode, which places scroll children and keeps one CCParallaxScrollOffset
 * record per child in its offsets array. A child is centred on its scaled box from the given
 * position. A tiled strip lays its nodes end to end and gives every record the strip's total as
 * its wrap distance. scrollWithVelocity moves each child by velocity times its ratio and jumps it
 * by the wrap distance once it leaves the range. tile() makes plain sized nodes, and offsetAt()
 * reads a record back by its index in insertion order.
 */
#include "base/CCArray.h"
#include "base/CCAutoreleasePool.h"
#include "base/CCString.h"
#include "director/CCDirector.h"
#include "parallax/CCParallaxScrollNode.h"
#include "parallax/CCParallaxScrollOffset.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

namespace {

CCNode* tile(float width, float height, float scale = 1.0f)
{
    CCNode* node = CCNode::create();
    node->setContentSize(CCSize(width, height));
    node->setScale(scale);
    return node;
}

CCParallaxScrollOffset* offsetAt(CCParallaxScrollNode* node, unsigned int index)
{
    return static_cast<CCParallaxScrollOffset*>(node->getOffsets()->objectAtIndex(index));
}

class ParallaxTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        node = CCParallaxScrollNode::create();
        ASSERT_NE(node, nullptr);
        // Paired with the release in TearDown, so the node lives through the whole test.
        node->retain();
    }
    void TearDown() override
    {
        node->release();
        CleanRunTest::TearDown();
    }

    // Three 100x50 tiles laid out as the background layer does: spacing one point less
    // than the tiling offset (0 here), so neighbours overlap by a point.
    void addStrip(float speed)
    {
        CCArray* tiles = CCArray::create();
        for (int i = 0; i < 3; ++i) {
            tiles->addObject(tile(100, 50));
        }
        // The ratio is (speed, 0), so only horizontal velocity ever moves the strip. (0,-25) is
        // the position and (-1,0) is the spacing the comment above describes.
        node->addTiledScroll(tiles, 0, CCPoint(speed, 0), CCPoint(0, -25), CCPoint(1, 0), CCPointZero,
                             CCPoint(-1, 0));
    }

    CCParallaxScrollNode* node = nullptr;
};

TEST_F(ParallaxTest, StartsWithTheWindowAsRange)
{
    EXPECT_EQ(node->getRange(), CCDirector::sharedDirector()->getWinSize());
    EXPECT_EQ(node->getAnchorPoint(), CCPointZero);
    EXPECT_EQ(node->getChildRotation(), 0.0f);
    EXPECT_EQ(node->getOffsets()->count(), 0u);
}

TEST_F(ParallaxTest, ScrollChildrenAreCentredOnTheirScaledBox)
{
    node->setChildRotation(-30);
    CCNode* child = tile(100, 50, 2);
    node->addScrollChild(child, 3, CCPoint(0.5f, 1), CCPoint(10, 20), CCPoint(400, 0), CCPoint(1, 2));
    // The 100x50 tile at scale 2 covers 200x100, so its centre is (10,20) + (100,50) = (110,70).
    EXPECT_EQ(child->getPosition(), CCPoint(110, 70));
    EXPECT_EQ(child->getAnchorPoint(), CCPoint(0.5f, 0.5f));
    EXPECT_EQ(child->getRotation(), -30.0f);
    EXPECT_EQ(child->getZOrder(), 3);
    EXPECT_EQ(child->getParent(), node);
    CCParallaxScrollOffset* offset = offsetAt(node, 0);
    EXPECT_EQ(offset->getChild(), child);
    EXPECT_EQ(offset->getOriginalPosition(), CCPoint(110, 70));
    EXPECT_EQ(offset->getRatio(), CCPoint(0.5f, 1));
    EXPECT_EQ(offset->getWrapDistance(), CCPoint(400, 0));
    EXPECT_EQ(offset->getRelativeVelocity(), CCPoint(1, 2));
}

TEST_F(ParallaxTest, TiledStripsLieEndToEndAndWrapByTheirTotal)
{
    addStrip(50);
    ASSERT_EQ(node->getOffsets()->count(), 3u);
    // Each tile is 100 wide and overlaps its neighbour by one point, so centres step by 99 from
    // 50, and y is -25 plus half of 50. The wrap distance is three steps of (100 - 1, 50 + 0),
    // that is (297, 150).
    const CCPoint centres[] = {{50, 0}, {149, 0}, {248, 0}};
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(offsetAt(node, i)->getChild()->getPosition(), centres[i]);
        EXPECT_EQ(offsetAt(node, i)->getWrapDistance(), CCPoint(297, 150));
    }
}

TEST_F(ParallaxTest, TheStripStopsAtTheFirstEntryThatIsNoNode)
{
    CCArray* tiles = CCArray::create();
    tiles->addObject(tile(100, 50));
    tiles->addObject(CCString::create("not a tile"));
    tiles->addObject(tile(100, 50));
    node->addTiledScroll(tiles, 0, CCPoint(1, 0), CCPointZero, CCPoint(1, 0), CCPointZero, CCPointZero);
    // Only the tile before the string is added, and the wrap distance covers that single tile.
    EXPECT_EQ(node->getOffsets()->count(), 1u);
    EXPECT_EQ(offsetAt(node, 0)->getWrapDistance(), CCPoint(100, 50));

    // Null arrays and null children add no record.
    node->addTiledScroll(nullptr, 0, CCPoint(1, 0), CCPointZero, CCPoint(1, 0), CCPointZero, CCPointZero);
    node->addScrollChild(nullptr, 0, CCPoint(1, 0), CCPointZero, CCPointZero, CCPointZero);
    EXPECT_EQ(node->getOffsets()->count(), 1u);
}

TEST_F(ParallaxTest, ATileLeavingOnTheLeftJumpsRightByTheStripLength)
{
    addStrip(50);
    CCNode* first = offsetAt(node, 0)->getChild();
    // Velocity -1 for 1/32 s moves each tile by ratio x -1 = -50 points.
    const float expectedX[] = {0, -50, -100, -150 + 297};
    // The first tile's centre x goes 50, 0, -50, -100. At -150 it has left on the left and jumps
    // right by 297 to 147. The y ratio is 0, so the vertical velocity never moves it.
    for (float x : expectedX) {
        node->scrollWithVelocity(CCPoint(-1, -1), 1.0f / 32.0f);
        EXPECT_FLOAT_EQ(first->getPositionX(), x);
        EXPECT_FLOAT_EQ(first->getPositionY(), 0.0f);
    }
}

TEST_F(ParallaxTest, ATilePassingTheRangeOnTheRightJumpsLeft)
{
    addStrip(50);
    // With range 300, the last tile goes from 248 to 298 and stays. The next step takes it to 348,
    // and it jumps left by 297 to 51.
    node->setRange(CCSize(300, 0));
    CCNode* last = offsetAt(node, 2)->getChild();
    node->scrollWithVelocity(CCPoint(1, 0), 1.0f / 32.0f);
    EXPECT_FLOAT_EQ(last->getPositionX(), 298.0f);
    node->scrollWithVelocity(CCPoint(1, 0), 1.0f / 32.0f);
    EXPECT_FLOAT_EQ(last->getPositionX(), 348.0f - 297.0f);
}

TEST_F(ParallaxTest, SpeedZeroNeverMoves)
{
    addStrip(0);
    for (const CCPoint velocity : {CCPoint(-5, 3), CCPoint(1000, -1000)}) {
        node->scrollWithVelocity(velocity, 0.5f);
    }
    // A ratio of 0 keeps the middle tile at its laid-out centre whatever the velocity.
    EXPECT_EQ(offsetAt(node, 1)->getChild()->getPosition(), CCPoint(149, 0));
}

TEST_F(ParallaxTest, RelativeVelocityAddsAndVerticalWrapFollowsHorizontal)
{
    CCNode* child = tile(10, 10);
    node->setRange(CCSize(100, 100));
    // The 10x10 tile's centre starts at (-15,-15) + (5,5) = (-10,-10).
    node->addScrollChild(child, 0, CCPoint(1, 1), CCPoint(-15, -15), CCPoint(-200, 300), CCPoint(-1, 0));
    // (velocity (0,-1) + relative (-1,0)) x 32 x 1/32 s = (-1,-1): both edges crossed.
    node->scrollWithVelocity(CCPoint(0, -1), 1.0f / 32.0f);
    // After moving to (-11,-11), both axes wrap: x becomes 189 and y 289.
    EXPECT_EQ(child->getPosition(), CCPoint(-11 + 200, -11 + 300));
}

TEST_F(ParallaxTest, ARemovedChildTakesItsRecordAlong)
{
    addStrip(50);
    CCNode* middle = offsetAt(node, 1)->getChild();
    // Removing the middle tile also removes its record, leaving the first and third tiles.
    node->removeChild(middle, true);
    CCPoolManager::sharedPoolManager()->finalize();
    ASSERT_EQ(node->getOffsets()->count(), 2u);
    node->scrollWithVelocity(CCPoint(-1, 0), 1.0f / 32.0f);
    // The former third tile, now at index 1, moves from 248 by -50 to 198.
    EXPECT_FLOAT_EQ(offsetAt(node, 1)->getChild()->getPositionX(), 198.0f);
    node->removeAllChildren();
    // removeAllChildren clears every record.
    EXPECT_EQ(node->getOffsets()->count(), 0u);
}

} // namespace
