/*
 * Tests links between attributes on different models. Only a source and a follower link, and a
 * follower follows one source at most. Links are reported to each owner's observers unless silent.
 * They are saved and restored as records naming the source's model id and attribute name, as
 * packed maps or dictionaries. The tests also check what deletion and cloning do to existing
 * links. The fixture registers models 1 and 2 with the controller so that such records can find
 * their source model by id.
 */
#include "ModelTestSupport.h"

#include "model/VqModelObserver.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <gtest/gtest.h>

using namespace model_test;

namespace {

// Short aliases for the connection modes, used in the case tables below.
constexpr unsigned kNone = VqBaseAttribute::kNotConnected;
constexpr unsigned kSource = VqBaseAttribute::kSource;
constexpr unsigned kFollower = VqBaseAttribute::kFollower;

// Keeps the kind of every attribute report in arrival order, so tests can check both how many
// reports came and of which kind.
class ChangeCounter : public VqModelObserver {
public:
    void attributeChanged(VqBaseAttribute*, int kind) override { kinds.push_back(kind); }
    std::vector<int> kinds;
};

class ConnectionTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Both models are registered, so connection records naming ids 1 and 2 can be resolved.
        sourceModel = makeRegistered(1);
        followerModel = makeRegistered(2);
    }

    static VqAttribute* attribute(VqModel& owner, const char* name, unsigned mode)
    {
        // The attribute is attached to `owner` at construction; its mode is set silently so setup
        // produces no reports.
        auto* made = new VqAttribute(VqKeyName(name), &owner);
        made->setConnectionMode(mode, true);
        return made;
    }

    std::shared_ptr<TestModel> sourceModel;
    std::shared_ptr<TestModel> followerModel;
};

TEST_F(ConnectionTest, OnlyASourceAndAFollowerConnect)
{
    struct Case {
        unsigned first, second;
        bool connects;
    };
    const Case cases[] = {
        {kSource, kFollower, true}, {kFollower, kSource, true}, {kSource, kSource, false},
        {kFollower, kFollower, false}, {kNone, kSource, false}, {kFollower, kNone, false},
    };
    for (const Case& c : cases) {
        VqAttribute* first = attribute(*sourceModel, "First", c.first);
        VqAttribute* second = attribute(*followerModel, "Second", c.second);
        // Connecting runs from the first attribute, so the table covers both directions of each
        // pair.
        first->connect(second, true);
        // Connecting to null must leave an existing link in place, as the source–follower cases
        // still expect it connected after this call.
        first->connect(nullptr, true);
        // A link must show from both ends, or from neither.
        EXPECT_EQ(first->isConnectedTo(second), c.connects) << c.first << "-" << c.second;
        EXPECT_EQ(second->isConnectedTo(first), c.connects) << c.first << "-" << c.second;
        // Each case deletes its pair so the next starts without links.
        delete first;
        delete second;
    }
}

TEST_F(ConnectionTest, AFollowerHasOneSourceAndLinksAppearOnce)
{
    VqAttribute* a = attribute(*sourceModel, "A", kSource);
    VqAttribute* b = attribute(*sourceModel, "B", kSource);
    VqAttribute* link = attribute(*followerModel, "Link", kFollower);
    link->connect(a, true);
    // Repeating the link from either end, in either order, must not add a second entry on either
    // side.
    a->connect(link, true);
    link->connect(a, true);
    EXPECT_EQ(a->connections().size(), 1u);
    EXPECT_EQ(link->connections().size(), 1u);

    // A new source takes the follower over: the old source loses its entry, and the follower still
    // lists one link.
    b->connect(link, true);
    EXPECT_EQ(link->followedAttribute(), b);
    EXPECT_TRUE(a->connections().empty());
    EXPECT_EQ(link->connections().size(), 1u);
}

TEST_F(ConnectionTest, EachSideReportsALinkChangeOnceUnlessSilent)
{
    ChangeCounter sourceSide, followerSide;
    sourceModel->addObserver(&sourceSide);
    followerModel->addObserver(&followerSide);
    VqAttribute* load = attribute(*sourceModel, "Load", kSource);
    VqAttribute* link = attribute(*followerModel, "Link", kFollower);
    // A reported (non-silent) link change gives one report of kind 1 to each model's observers.
    link->connect(load, false);
    EXPECT_EQ(sourceSide.kinds, std::vector<int>{1});
    EXPECT_EQ(followerSide.kinds, std::vector<int>{1});
    load->disconnectAll(false);
    EXPECT_EQ(sourceSide.kinds.size(), 2u);
    EXPECT_EQ(followerSide.kinds.size(), 2u);
    // A silent connect followed by a silent mode change: the change must break the link without
    // any report.
    link->connect(load, true);
    link->setConnectionMode(kSource, true);
    EXPECT_EQ(sourceSide.kinds.size(), 2u);
    EXPECT_TRUE(load->connections().empty()) << "a mode change disconnects first";
    sourceModel->removeObserver(&sourceSide);
    followerModel->removeObserver(&followerSide);
}

TEST_F(ConnectionTest, ConnectionRecordsRestoreTheLinkToTheFirstSourceOfThatName)
{
    // Three attributes share the name "Load": one unlinked and two sources, so the restore below
    // has a name to choose among.
    attribute(*sourceModel, "Load", kNone);
    VqAttribute* firstSource = attribute(*sourceModel, "Load", kSource);
    attribute(*sourceModel, "Load", kSource);
    VqAttribute* link = attribute(*followerModel, "Link", kFollower);
    link->connect(firstSource, true);

    // In collecting mode, a `collectKeys` pass gathers the key names that connection records use,
    // without writing anything.
    VqMessagePack::setCollectingKeys(true);
    followerModel->collectKeys();
    EXPECT_TRUE(VqMessagePack::collectedKeys().count("connectedModelId"));
    EXPECT_TRUE(VqMessagePack::collectedKeys().count("attributeName"));
    VqMessagePack::setCollectingKeys(false);

    PackedRecord record = roundTrip([&](VqMessagePack& map) { followerModel->packConnections(map); });
    // The link is broken before unpacking so that restoring it proves the record alone rebuilds
    // it.
    link->disconnectAll(true);
    followerModel->unpackConnections(record.map);
    // The record resolves to the first attribute named "Load" that is a source, skipping the
    // unlinked one created before it.
    EXPECT_EQ(link->followedAttribute(), firstSource);
}

TEST_F(ConnectionTest, UnusableRecordsLeaveTheFollowerUnconnected)
{
    attribute(*sourceModel, "Disconnected", kNone);
    // Non-source attributes under these names, so the table can check that only sources are
    // accepted.
    attribute(*sourceModel, "Following", kFollower);
    attribute(*sourceModel, "Load", kSource);
    VqAttribute* link = attribute(*followerModel, "Link", kFollower);
    struct Case {
        const char* what;
        unsigned modelId;
        const char* name;
    };
    const Case cases[] = {
        {"attribute of mode 0", 1, "Disconnected"}, {"attribute of mode 2", 1, "Following"},
        {"unknown model", 9, "Load"},               {"model id 0", 0, "Load"},
        {"empty name", 1, ""},                      {"no such attribute", 1, "Nothing"},
    };
    for (const Case& c : cases) {
        RawMap raw;
        // Each record names something that is not a usable source; the follower must stay unlinked
        // in every case.
        raw.add("connectedModelId", c.modelId).add("attributeName", std::string(c.name));
        link->unpackConnections(raw.record().map);
        EXPECT_EQ(link->followedAttribute(), nullptr) << c.what;
    }
}

TEST_F(ConnectionTest, DictionaryFormsCarryTheSourceByUnsignedId)
{
    // An id above the largest `int`, to check that ids are handled as unsigned values.
    auto bigSource = makeRegistered(3000000000u);
    VqAttribute* load = attribute(*bigSource, "Load", kSource);
    VqAttribute* link = attribute(*followerModel, "Link", kFollower);
    link->connect(load, true);
    CCDictionary* form = link->connectionsDictionary();
    // The id is written as unsigned decimal text, not as a negative number.
    EXPECT_EQ(form->valueForKey("connectedModelId")->getString(), "3000000000");
    EXPECT_EQ(form->valueForKey("attributeName")->getString(), "Load");
    EXPECT_EQ(load->connectionsDictionary()->count(), 0u) << "sources write nothing";

    link->disconnectAll(true);
    // Reading the dictionary form back finds the same source again.
    link->initConnectionsWithDictionary(form);
    EXPECT_EQ(link->followedAttribute(), load);
}

TEST_F(ConnectionTest, DeletingASourceFreesItsFollowersAndClonesFollowTheSameSource)
{
    VqAttribute* load = attribute(*sourceModel, "Load", kSource);
    VqAttribute* link = attribute(*followerModel, "Link", kFollower);
    link->connect(load, true);
    // Cloning a follower keeps it in the same model and links the clone to the same source, so the
    // source then has two followers.
    VqBaseAttribute* cloned = link->cloneWithName(VqKeyName("Link Copy"));
    EXPECT_EQ(cloned->model(), followerModel.get());
    EXPECT_EQ(cloned->followedAttribute(), load);
    EXPECT_EQ(load->connections().size(), 2u);
    // A copied source keeps its mode but starts with no followers.
    VqBaseAttribute* sourceCopy = load->clone(VqKeyName("Load Copy"), sourceModel.get());
    EXPECT_EQ(sourceCopy->connectionMode(), kSource);
    EXPECT_TRUE(sourceCopy->connections().empty()) << "a copied source has no followers";

    // Deleting the source unlinks both followers but leaves them in follower mode; the owner model
    // no longer finds the deleted attribute by name.
    delete load;
    EXPECT_EQ(link->connectionMode(), kFollower);
    EXPECT_EQ(link->followedAttribute(), nullptr);
    EXPECT_EQ(cloned->followedAttribute(), nullptr);
    EXPECT_EQ(sourceModel->attribute("Load"), nullptr) << "a deleted attribute leaves its owner";
}

TEST_F(ConnectionTest, TheBaseCloneForAModelCarriesNoConnection)
{
    VqAttribute* load = attribute(*sourceModel, "Load", kSource);
    // A plain base attribute with flags 5, linked as a follower.
    auto* plainBase = new VqBaseAttribute(VqKeyName("Base"), followerModel.get(), 5u);
    plainBase->setConnectionMode(kFollower, true);
    plainBase->connect(load, true);
    // `cloneForModel` keeps the flags but returns an unlinked attribute, whereas `clone` below
    // keeps the link to the same source.
    VqBaseAttribute* moved = plainBase->cloneForModel(sourceModel.get());
    EXPECT_EQ(moved->flags(), 5u);
    EXPECT_EQ(moved->connectionMode(), kNone);
    VqBaseAttribute* copied = plainBase->clone(VqKeyName("Copy"), sourceModel.get());
    EXPECT_EQ(copied->followedAttribute(), load);
}

} // namespace
