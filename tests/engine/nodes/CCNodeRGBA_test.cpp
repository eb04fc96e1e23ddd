/*
 * Checks opacity and colour cascading. A node's displayed value is its own value times its
 * parent's displayed value divided by 255, but only while the parent has cascading switched on.
 * Cascading works one level at a time, so a grandchild sees its grandparent only through a
 * cascading child. A child picks up the parent's values when it is added and drops them when it is
 * removed.
 */
#include "nodes/CCNodeRGBA.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

namespace {

using NodeRGBATest = CleanRunTest;

TEST_F(NodeRGBATest, OpacityCascadesOnlyFromParentsThatCascade)
{
    CCNodeRGBA* parent = CCNodeRGBA::create();
    CCNodeRGBA* child = CCNodeRGBA::create();
    CCNodeRGBA* grandchild = CCNodeRGBA::create();
    child->addChild(grandchild);
    parent->addChild(child);
    child->setOpacity(200);

    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 200) << "no cascade yet";

    parent->setCascadeOpacityEnabled(true);
    // 200 * 128 / 255 in integer arithmetic is 25600 / 255, which truncates to 100.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(child->getOpacity(), 200) << "the node's own opacity is kept";
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255) << "the child does not cascade further";

    child->setCascadeOpacityEnabled(true);
    // The child now passes its displayed 100 on, and 255 * 100 / 255 gives the grandchild 100 as
    // well.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 200 * 128 / 255);

    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    // With the parent no longer cascading, the child shows its own 200, and the grandchild gets
    // 255 * 200 / 255 = 200.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 200);
}

TEST_F(NodeRGBATest, ChildrenTakeOnAndDropTheCascadeAsTheyJoinAndLeave)
{
    CCNodeRGBA* label = CCNodeRGBA::create();
    label->setCascadeOpacityEnabled(true);
    label->setCascadeColorEnabled(true);
    label->setOpacity(0);
    label->setColor(ccc3(128, 255, 0));

    CCNodeRGBA* glyph = CCNodeRGBA::create();
    glyph->setColor(ccc3(255, 128, 255));
    label->addChild(glyph);
    EXPECT_EQ(glyph->getDisplayedOpacity(), 0);
    // Each channel is own times parent over 255: (255*128, 128*255, 255*0) / 255 gives (128, 128,
    // 0). Opacity 255 * 0 / 255 gives 0.
    EXPECT_EQ(glyph->getDisplayedColor(), ccc3(128, 128, 0));

    label->removeChild(glyph, true);
    EXPECT_EQ(glyph->getDisplayedOpacity(), 255);
    EXPECT_EQ(glyph->getDisplayedColor(), ccc3(255, 128, 255));
}

} // namespace
