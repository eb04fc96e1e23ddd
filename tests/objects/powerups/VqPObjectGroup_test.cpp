// Group depth sorting: members of the group model on the world layer take consecutive
// z orders by position.
#include "CleanRun.h"
#include "ScreenTestSupport.h"

#include "catalogue/assets/VqModelObjectAsset.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/fieldobjects/VqModelObjectGroup.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"
#include "model/VqMakeModel.h"
#include "objects/powerups/VqPObjectGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A bare object with chosen type flags, so the sorting can be tested with plain positions and
// orders and no asset behind them.
class Member : public VqPObject {
public:
    Member(std::shared_ptr<VqModel> model, int typeFlags) : VqPObject(std::move(model)) { setTypeFlags(typeFlags); }
};

class GroupTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        layer = CCNode::create();
        // CCNode::create hands back an autoreleased node; the retain keeps the layer alive while
        // the test runs, and TearDown's release balances it.
        layer->retain();
        groupModel = makeModel<VqModelObjectGroup>();
    }
    void TearDown() override
    {
        layer->release();
        CleanRunTest::TearDown();
    }

    void settings(bool autoSort, const std::string& direction, const std::string& order)
    {
        screen_test::setAttribute<VqAttributeBool>(*groupModel, "Auto Depth Sorting", autoSort);
        screen_test::setAttribute<VqAttributeStringList>(*groupModel, "Sort Direction", direction);
        screen_test::setAttribute<VqAttributeStringList>(*groupModel, "Sort Order", order);
    }

    // A member at `position` with z order `z`; `inGroup` makes its model a child of the group.
    Member* member(const CCPoint& position, int z, bool inGroup = true, int typeFlags = kVqTypeUnit)
    {
        auto model = makeModel<VqModelObjectAsset>();
        if (inGroup) {
            // Only members whose model is a child of groupModel take part in the sort; passing
            // inGroup false makes an outsider on the same layer.
            groupModel->addChild(model, true);
        }
        auto* made = new Member(model, typeFlags);
        // This balances the new, so the layer's addChild holds the only lasting reference.
        made->autorelease();
        made->setPosition(position);
        // The z given here is the starting order that the sort renumbers from.
        layer->addChild(made, z);
        return made;
    }

    VqPObjectGroup* group()
    {
        VqPObjectGroup* made = VqPObjectGroup::create(groupModel);
        // The group sorts the children of its world layer, which here is the same layer that holds
        // the members.
        made->setWorldLayer(layer);
        layer->addChild(made, -5);
        return made;
    }

    CCNode* layer = nullptr;
    std::shared_ptr<VqModelObjectGroup> groupModel;
};

struct SortRow {
    const char* direction;
    const char* order;
    // Z orders of members at (0, 30), (10, 20) and (20, 10).
    std::vector<int> zOrders;
};

TEST_F(GroupTest, MembersTakeConsecutiveOrdersByAxisAndOrder)
{
    // Members a (0, 30), b (10, 20) and c (20, 10) start at 9, 5 and 12. The lowest of these is 5,
    // so the three take 5, 6 and 7 in the order each row names.
    const SortRow rows[] = {
        {"gAxisY", "gSortDesc", {5, 6, 7}}, // x, smaller first
        {"gAxisY", "gSortAsc", {7, 6, 5}},  // x, greater first
        {"gAxisX", "gSortDesc", {7, 6, 5}}, // y, smaller first
        {"gAxisX", "gSortAsc", {5, 6, 7}},  // y, greater first
    };
    for (const SortRow& row : rows) {
        SCOPED_TRACE(std::string(row.direction) + " " + row.order);
        // Each row starts empty: this drops the previous row's members and group node, and the
        // fresh groupModel keeps old models out of the new group.
        layer->removeAllChildren();
        groupModel = makeModel<VqModelObjectGroup>();
        settings(true, row.direction, row.order);
        Member* a = member(CCPoint(0.0f, 30.0f), 9);
        Member* b = member(CCPoint(10.0f, 20.0f), 5);
        Member* c = member(CCPoint(20.0f, 10.0f), 12);
        // The outsider starts at 1, below every member, yet is left out of the numbering.
        Member* outsider = member(CCPoint(5.0f, 5.0f), 1, false);
        group()->update(1.0f / 60.0f);
        EXPECT_EQ((std::vector<int>{a->getZOrder(), b->getZOrder(), c->getZOrder()}), row.zOrders);
        EXPECT_EQ(outsider->getZOrder(), 1);
    }
}

// The members start at 20000 and 10500, but numbering begins at 10000 and not at the lower 10500.
// With gSortDesc on gAxisY the smaller x comes first, so b at x -1 takes 10000 and a takes 10001.
TEST_F(GroupTest, NumberingStartsAtTenThousandAtMostAndOffKeepsOrders)
{
    settings(true, "gAxisY", "gSortDesc");
    Member* a = member(CCPoint(0.0f, 0.0f), 20000);
    Member* b = member(CCPoint(-1.0f, 0.0f), 10500);
    VqPObjectGroup* sorter = group();
    sorter->update(0.0f);
    EXPECT_EQ(b->getZOrder(), 10000);
    EXPECT_EQ(a->getZOrder(), 10001);

    // With sorting off, the update leaves the orders alone even though the order setting has
    // flipped to ascending.
    settings(false, "gAxisY", "gSortAsc");
    sorter->update(0.0f);
    EXPECT_EQ(b->getZOrder(), 10000) << "sorting off keeps the orders";
}

// The character node sits outside the group but has character flags. Its NaN x counts as 0, which
// puts it between left at -10 and right at 10. The starting orders are 3, 4 and 8, so the three
// take 3, 4 and 5.
TEST_F(GroupTest, TheCharacterSortsWithAGroupThatHoldsOneAndNaNCountsAsZero)
{
    settings(true, "gAxisY", "gSortDesc");
    // A character model among the group's children is what lets the character-flagged node outside
    // the group join the sort.
    groupModel->addChild(makeModel<VqModelObjectAssetCharacter>(), true);
    Member* character = member(CCPoint(std::numeric_limits<float>::quiet_NaN(), 0.0f), 3, false, kVqTypeCharacter);
    Member* left = member(CCPoint(-10.0f, 0.0f), 4);
    Member* right = member(CCPoint(10.0f, 0.0f), 8);
    group()->update(0.0f);
    EXPECT_EQ((std::vector<int>{left->getZOrder(), character->getZOrder(), right->getZOrder()}),
              (std::vector<int>{3, 4, 5}));
}

} // namespace
