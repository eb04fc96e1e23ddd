/*
 * Tests node models: how an unnamed node picks its numbered default name, the start node's fixed
 * link modes, how a node reading a connection record rebuilds a link its class does not declare,
 * and which child a scene node reports as its screen. The fixture's registered helper makes a
 * node, gives it its weak self pointer and adds it to the controller, so later unnamed nodes see
 * its name and links can reach it. NodeLinkTest runs each case twice, once through a message-pack
 * record and once through a dictionary.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/screens/VqModelScreenScene.h"
#include "catalogue/nodes/VqNodeScene.h"
#include "catalogue/nodes/VqNodeUI.h"

#include "base/CCDictionary.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

class NodeTest : public CatalogueTest {
protected:
    template <class T>
    static std::shared_ptr<T> registered(const std::string& name)
    {
        auto node = std::make_shared<T>(name);
        node->setWeakSelf(node);
        // Registering is what makes the name count: the unnamed nodes below are built unregistered
        // and still skip the registered names.
        controller().addModel(node);
        return node;
    }
};

TEST_F(NodeTest, UnnamedNodesTakeTheFirstFreeNumberOfTheirClass)
{
    registered<VqNodeUI>("New UI 1");
    registered<VqNodeUI>("New UI 3");
    // A start node holding "New UI 2" leaves that number free, so with 1 and 3 taken the next
    // unnamed UI node takes 2.
    registered<VqNodeUIStart>("New UI 2");
    EXPECT_EQ(VqNodeUI().name(), "New UI 2") << "start nodes do not take numbers";
    EXPECT_EQ(VqNodeUI("New UI 1").name(), "New UI 1") << "a given name stays, taken or not";

    registered<VqNodeScene>("New World 1");
    registered<VqNodeScene>("New World 3");
    EXPECT_EQ(VqNodeScene().name(), "New World 2");
}

TEST_F(NodeTest, StartNodeIsTheEndOfTheLoadLink)
{
    auto start = VqModelController::createModel<VqNodeUIStart>();
    // The clone must keep the same connection modes as the node the controller made.
    auto copy = start->clone(false, false);
    for (const std::shared_ptr<VqModel>& node : {std::shared_ptr<VqModel>(start), copy}) {
        EXPECT_EQ(node->attribute("---")->connectionMode(), VqBaseAttribute::kNotConnected);
        EXPECT_EQ(node->attribute("Load")->connectionMode(), VqBaseAttribute::kFollower);
    }
    auto menu = registered<VqNodeUI>("Menu");
    start->attribute("Load")->connect(menu->attribute("Load"), true);
    EXPECT_EQ(start->attribute("Load")->followedAttribute(), menu->attribute("Load"));
}

// Connections of a node that had a "Play" link its class does not declare.
class NodeLinkTest : public NodeTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        NodeTest::SetUp();
        target = registered<VqNodeUI>("Target");
        writer = registered<VqNodeUI>("Writer");
        auto* play = new VqAttribute(VqKeyName("Play"), writer.get());
        play->setConnectionMode(VqBaseAttribute::kFollower, true);
        // The extra follower gives the writer one attribute more than a fresh VqNodeUI, and a link
        // with a source model.
        play->connect(target->attribute("Load"), true);
    }
    // Reads the writer's connections into `reader`, as a message-pack record or as a
    // dictionary (the test's parameter).
    void readInto(VqModel& reader)
    {
        if (GetParam()) {
            reader.initConnectionsWithDictionary(writer->connectionsDictionary());
            return;
        }
        // Only the message-pack path calls installKeysFor, for both writer and reader, before
        // anything is packed.
        installKeysFor({writer.get(), &reader});
        // The record is built on this zone, which is declared first so it is destroyed last.
        msgpack::zone zone;
        VqMessagePack record(&zone);
        writer->packConnections(record);
        // The record goes to bytes and back, so the reader sees what a stored record would hold.
        reader.unpackConnections(recordFromBytes(bytesOf(record)).map);
    }

    std::shared_ptr<VqNodeUI> target;
    std::shared_ptr<VqNodeUI> writer;
};

TEST_P(NodeLinkTest, UndeclaredLinksAreMadeWhenTheCountDiffers)
{
    auto reader = registered<VqNodeUI>("Reader");
    readInto(*reader);
    VqBaseAttribute* play = reader->attribute("Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->connectionMode(), VqBaseAttribute::kFollower);
    EXPECT_EQ(play->followedAttribute(), target->attribute("Load"));
}

TEST_P(NodeLinkTest, AnEqualCountMakesNoLink)
{
    auto reader = registered<VqNodeUI>("Reader");
    // One extra attribute gives the reader the writer's attribute count.
    new VqAttribute(VqKeyName("Other"), reader.get());
    readInto(*reader);
    EXPECT_EQ(reader->attribute("Play"), nullptr);
}

TEST_P(NodeLinkTest, ARecordWithoutASourceModelMakesNoLink)
{
    // The record still holds "Play", but with no model it follows.
    writer->attribute("Play")->disconnectAll(true);
    auto reader = registered<VqNodeUI>("Reader");
    readInto(*reader);
    EXPECT_EQ(reader->attribute("Play"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(RecordAndDictionary, NodeLinkTest, ::testing::Values(false, true));

TEST_F(NodeTest, ItsScreenIsItsFirstScreenChild)
{
    auto node = VqModelController::createModel<VqNodeScene>();
    EXPECT_EQ(node->screen(), nullptr);
    // A UI node child comes first and is not a screen, so screen() must pass over it.
    node->addChild(VqModelController::createModel<VqNodeUI>(), true);
    auto world = VqModelController::createModel<VqModelScreenScene>();
    node->addChild(world, true);
    EXPECT_EQ(node->screen(), world);
}

} // namespace
