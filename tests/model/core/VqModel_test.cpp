/*
 * Tests the base model's packing to and from keyed message-pack maps, its copies and clones, its
 * parent and child links and what its observers hear. Each test builds models through the
 * ModelTest fixture. `make` gives a loose model and `makeRegistered` gives one the controller also
 * holds, so connection records can resolve its id. `roundTrip` passes a writing map to a lambda
 * and returns a PackedRecord whose map the test then reads. `RawMap` builds records by hand for
 * the unpack paths.
 */
#include "ModelTestSupport.h"

#include "model/VqModelObserver.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <gtest/gtest.h>

using namespace model_test;

namespace {

// Counts what a model tells its observers.
class CountingObserver : public VqModelObserver {
public:
    void modelChanged(const std::shared_ptr<VqModel>&) override { ++changed; }
    void attributeChanged(VqBaseAttribute*, int) override { ++attributes; }
    void childAdded(const std::shared_ptr<VqModel>&, const std::shared_ptr<VqModel>&) override { ++added; }
    void childRemoved(const std::shared_ptr<VqModel>&, const std::shared_ptr<VqModel>&) override { ++removed; }
    void childrenRemoved(const std::shared_ptr<VqModel>&) override { ++allRemoved; }
    // One counter per callback. Each override ignores its arguments and only counts, so a test can
    // compare totals after a run of changes.
    int changed = 0, attributes = 0, added = 0, removed = 0, allRemoved = 0;
};

// Adds a way to feed a model a connections record without packing one first.
class ModelBaseTest : public ModelTest {
protected:
    // Unpacks a connections map of `model` written by the library (ids as given).
    static void unpackChildren(VqModel& model, const std::vector<unsigned>& ids)
    {
        RawMap raw;
        // The record carries the model's own id next to the child ids, as a written connections
        // record does. Ids reach the controller as given, so unregistered or self ids can be
        // tested.
        raw.add("id", model.id()).add("children", ids);
        model.unpackConnections(raw.record().map);
    }
};

TEST_F(ModelBaseTest, AttributesRoundTripThroughBytesKeyedByIndex)
{
    auto source = make(5);
    source->setName("Hero");
    source->text()->setValue("hello", true);
    // The packed map holds "Class Name" alongside the attributes and the id, which is what lets
    // the loader pick a class.
    PackedRecord record = roundTrip([&](VqMessagePack& map) { source->pack(map); });

    std::string className;
    ASSERT_TRUE(record.map.read(VqKeyName("Class Name"), className));
    EXPECT_EQ(className, "TestModel");

    auto loaded = make();
    // A fresh default model takes its id, name and text only from the map.
    loaded->unpack(record.map);
    EXPECT_EQ(loaded->id(), 5u);
    EXPECT_EQ(loaded->name(), "Hero");
    EXPECT_EQ(loaded->text()->value(), "hello");
}

TEST_F(ModelBaseTest, UnpackKeepsDefaultsForMissingKeysAndIgnoresUnknownOnes)
{
    RawMap text;
    text.add("value", std::string("from file"));
    RawMap raw;
    // "Other" and "Speed" are not attributes of the test model, so unpack must skip them rather
    // than fail.
    raw.addObject("Text", text.object()).add("Other", 17).add("Speed", 2.5f);
    auto model = make();
    model->unpack(raw.record().map);
    // 0xFFFFFFFF is what the id reads as when the record has no "id" entry.
    EXPECT_EQ(model->id(), 0xFFFFFFFFu) << "a record without an id";
    EXPECT_EQ(model->name(), "Test") << "absent attributes keep their defaults";
    EXPECT_EQ(model->text()->value(), "from file");
}

TEST_F(ModelBaseTest, AttributesThatWriteNothingAreLeftOut)
{
    auto model = make(3);
    model->setName("");
    PackedRecord record = roundTrip([&](VqMessagePack& map) { model->pack(map); });
    // "Name" and "Text" hold empty strings but still write "value"; a plain attribute
    // writes nothing.
    new VqAttribute(VqKeyName("Load"), model.get());
    PackedRecord withPlain = roundTrip([&](VqMessagePack& map) { model->pack(map); });
    // The same entry count before and after shows "Load" added no key at all, not even an empty
    // one.
    EXPECT_EQ(withPlain.map.entries().size(), record.map.entries().size());
    EXPECT_EQ(withPlain.map.find(VqKeyName("Load")), nullptr);

    PackedRecord connections = roundTrip([&](VqMessagePack& map) { model->packConnections(map); });
    // With no children and no connected attribute, only the id entry is written.
    EXPECT_EQ(connections.map.entries().size(), 1u) << "only the id: no children, no connected attribute";
}

TEST_F(ModelBaseTest, WritingNeedsAZoneAndKnownKeys)
{
    auto model = make(3);
    VqMessagePack reading;
    // The default map has no zone to allocate from, so packing fails before anything is written.
    EXPECT_THROW(model->pack(reading), std::logic_error);
    // The key list now knows only "id", so the first unknown name fails with a runtime error.
    VqMessagePack::setKeys({{"id", 1}});
    msgpack::zone zone;
    VqMessagePack map(&zone);
    EXPECT_THROW(model->pack(map), std::runtime_error) << "\"Class Name\" has no index";
}

TEST_F(ModelBaseTest, CollectKeysGathersEveryNameTheModelWrites)
{
    auto parent = make(1);
    parent->addChild(make(2), true);
    // In collecting mode, packing records names instead of writing them. The child makes
    // "children" appear, and "value" comes from the entries nested inside "Name" and "Text".
    VqMessagePack::setCollectingKeys(true);
    parent->collectKeys();
    EXPECT_EQ(VqMessagePack::collectedKeys(),
              (std::set<std::string>{"id", "Class Name", "children", "Name", "Text", "value"}));
}

TEST_F(ModelBaseTest, CopiesGetANewIdTheirOwnAttributesAndNoChildren)
{
    auto source = make(7);
    source->text()->setValue("copied", true);
    source->addChild(make(8), true);
    // cloneModel copies attributes but neither the id nor the links.
    auto copy = VqModelController::cloneModel(*source);
    EXPECT_NE(copy->id(), source->id());
    // The source kept the default name, so "Test" is expected whether or not names are copied.
    EXPECT_EQ(copy->name(), "Test");
    ASSERT_NE(copy->text(), nullptr);
    EXPECT_NE(copy->text(), source->text());
    // The copied attribute belongs to the copy, not to the source.
    EXPECT_EQ(copy->text()->model(), copy.get());
    EXPECT_EQ(copy->text()->value(), "copied");
    EXPECT_TRUE(copy->children().empty());
}

TEST_F(ModelBaseTest, ACopyKeepsTypedMembersOnlyForAttributesOfTheExactClass)
{
    auto source = make();
    // The typed "Text" is taken out of the list and freed, then replaced under the same key by a
    // different attribute class.
    source->removeAttribute(source->text());
    delete source->text();
    new VqAttributeStringList(VqKeyName("Text"), source.get());
    auto copy = VqModelController::cloneModel(*source);
    // The typed member is filled only when the attribute's class matches exactly, while a lookup
    // by key still finds the list.
    EXPECT_EQ(copy->text(), nullptr) << "a string list is not a string";
    EXPECT_NE(copy->attribute("Text"), nullptr);
}

TEST_F(ModelBaseTest, ShallowClonesShareChildrenDeepClonesCopyThem)
{
    auto source = make(1);
    auto child = make(2);
    source->addChild(child, true);

    auto shallow = source->clone(false, false);
    ASSERT_EQ(shallow->children().size(), 1u);
    // A shallow clone points at the same child, which now has the source and the clone as its two
    // parents.
    EXPECT_EQ(shallow->children()[0], child);
    EXPECT_EQ(child->parents().size(), 2u);

    auto deep = source->clone(true, false);
    ASSERT_EQ(deep->children().size(), 1u);
    EXPECT_NE(deep->children()[0], child);
    // The deep copy of the child is linked back to the deep clone, not to the source.
    EXPECT_TRUE(deep->children()[0]->hasParent(deep));
}

TEST_F(ModelBaseTest, ClonesRegisterOnlyWhenAskedAndTheSourceIsRegistered)
{
    auto registered = makeRegistered(1);
    auto child = makeRegistered(2);
    registered->addChild(child, true);
    auto loose = make(3);

    auto copy = registered->clone(true, true);
    EXPECT_TRUE(controller().isRegistered(*copy));
    EXPECT_TRUE(controller().isRegistered(*copy->children()[0]));
    // A clone of a registered source is not registered unless asked.
    EXPECT_FALSE(controller().isRegistered(*registered->clone(false, false)));
    // Asking is not enough: the source must be registered too.
    EXPECT_FALSE(controller().isRegistered(*loose->clone(false, true)));

    auto unregisteredCopy = registered->clone(true, false);
    EXPECT_FALSE(controller().isRegistered(*unregisteredCopy));
    EXPECT_TRUE(controller().isRegistered(*unregisteredCopy->children()[0]))
        << "children are cloned with registration whatever the top asks";
}

TEST_F(ModelBaseTest, ChildLinksComeInPairsAndAppearOnce)
{
    auto parent = make(1);
    auto first = make(2);
    auto second = make(3);
    parent->addChild(first, true);
    // Adding an existing child again is ignored, and so is adding the same link from the child's
    // side.
    parent->addChild(first, true);
    first->addParent(parent, true);
    // addParent also puts the child in the parent's list, so `second` follows `first` there.
    second->addParent(parent, true);
    second->addParent(parent, true);
    ASSERT_EQ(parent->children(), (std::vector<std::shared_ptr<VqModel>>{first, second}));
    EXPECT_EQ(first->parents().size(), 1u);
    EXPECT_EQ(second->parent(), parent);

    auto front = make(4);
    parent->insertChild(front, 0, true);
    // An index past the end is accepted; only the front insert's position is checked.
    parent->insertChild(make(5), 99, true);
    EXPECT_EQ(parent->indexOfChild(front), 0u);
    // A model that is not a child gives size() as its index, one past the last.
    EXPECT_EQ(parent->indexOfChild(make(6)), parent->children().size());

    // Removing from the child's side drops the link on both sides.
    second->removeParent(parent, true);
    EXPECT_FALSE(parent->hasChild(second));
    EXPECT_FALSE(second->hasParent(parent));
}

TEST_F(ModelBaseTest, TheGeneralSettingsAreNeverAChildFromEitherSide)
{
    auto settings = make<TestSettingsModel>(1);
    auto model = make(2);
    // While TestSettingsModel is the general settings class, links to it are refused from both
    // sides. The class is reset to 0 before the checks, and the refused links stay absent.
    controller().setGeneralSettingsClass(typeHashOf<TestSettingsModel>(), nullptr);
    model->addChild(settings, false);
    settings->addParent(model, false);
    controller().setGeneralSettingsClass(0, nullptr);
    EXPECT_TRUE(model->children().empty());
    EXPECT_TRUE(settings->parents().empty());
}

TEST_F(ModelBaseTest, CyclesAreRefusedSoDeepClonesEnd)
{
    auto a = makeRegistered(1);
    auto b = makeRegistered(2);
    // a's own id 1 is in its list, so that self-link is refused and only b is added.
    unpackChildren(*a, {1, 2});
    // b's link back to its parent a would close a cycle, so it is refused.
    unpackChildren(*b, {1});
    auto c = make(3);
    b->addChild(c, true);
    // c gains a as a second parent, so c is shared by b and a.
    c->addParent(a, true);
    // a is already above c through both parents, so c cannot take a as a child.
    c->addChild(a, true);

    EXPECT_EQ(a->children(), (std::vector<std::shared_ptr<VqModel>>{b, c})) << "a itself refused";
    EXPECT_TRUE(b->parents() == (std::vector<std::shared_ptr<VqModel>>{a}));
    EXPECT_EQ(b->children(), (std::vector<std::shared_ptr<VqModel>>{c})) << "the back link to a refused";
    EXPECT_TRUE(c->children().empty());
    EXPECT_EQ(c->parents().size(), 2u) << "shared children (a graph without cycles) stay allowed";

    auto copy = a->clone(true, false);
    ASSERT_EQ(copy->children().size(), 2u);
    // The copy of b has its own copy of c, so the shared c is copied once under each parent.
    EXPECT_EQ(copy->children()[0]->children().size(), 1u) << "a shared child is copied under each parent";

    std::weak_ptr<VqModel> weakA = a, weakB = b;
    a.reset();
    b.reset();
    c.reset();
    copy.reset();
    // After every handle is dropped and the controller is cleared, a and b must expire, which
    // shows no link cycle keeps them alive.
    controller().clear();
    EXPECT_TRUE(weakA.expired());
    EXPECT_TRUE(weakB.expired());
}

TEST_F(ModelBaseTest, RemovingTheFrontChildByReferenceKeepsTheOthersLinked)
{
    auto parent = make(1);
    parent->addChild(make(2), true);
    parent->addChild(make(3), true);
    std::weak_ptr<VqModel> first = parent->children()[0];
    // The argument is an element of the very list being changed. The test checks that the child
    // left, id 3, keeps its parent link.
    parent->removeChild(parent->children().front(), true);
    EXPECT_TRUE(first.expired()) << "the list held the only reference";
    ASSERT_EQ(parent->children().size(), 1u);
    EXPECT_EQ(parent->children()[0]->id(), 3u);
    EXPECT_TRUE(parent->children()[0]->hasParent(parent));
}

TEST_F(ModelBaseTest, ConnectionsAddKnownChildrenAndSkipUnknownIds)
{
    auto parent = makeRegistered(1);
    auto child = makeRegistered(2);
    auto other = makeRegistered(4);
    // Id 3 names no registered model and is skipped, so the children are 2 and 4 in the order
    // given.
    unpackChildren(*parent, {2, 3, 4});
    EXPECT_EQ(parent->children(), (std::vector<std::shared_ptr<VqModel>>{child, other}));

    PackedRecord written = roundTrip([&](VqMessagePack& map) { parent->packConnections(map); });
    std::vector<unsigned> ids;
    ASSERT_TRUE(written.map.read(VqKeyName("children"), ids));
    // Packing writes the ids of the children that were actually linked.
    EXPECT_EQ(ids, (std::vector<unsigned>{2, 4}));
}

TEST_F(ModelBaseTest, BadChildrenEntriesThrowAndKeepWhatCameBefore)
{
    auto parent = makeRegistered(1);
    makeRegistered(2);
    RawMap notArray;
    // "children" holding a single number instead of an array throws a msgpack type error.
    notArray.add("children", 2u);
    EXPECT_THROW(parent->unpackConnections(notArray.record().map), msgpack::type_error);

    RawMap badElement;
    // The first element is valid and the second is negative, so reading throws at the second.
    std::vector<msgpack::object> elements{msgpack::object(2u), msgpack::object(-1)};
    badElement.add("children", elements);
    EXPECT_THROW(parent->unpackConnections(badElement.record().map), msgpack::type_error);
    // The child linked from the valid element stays, so a failed record is not rolled back.
    EXPECT_EQ(parent->children().size(), 1u);
}

TEST_F(ModelBaseTest, ObserversHearEachChangeAndNothingWhenNothingChanged)
{
    auto model = make(1);
    CountingObserver observer;
    model->addObserver(&observer);
    // Clearing a model that has no children tells no observer anything.
    model->removeAllChildren(false);
    EXPECT_EQ(observer.changed + observer.allRemoved, 0);

    model->addChild(make(2), false);
    // Trace with `true` as the silent flag: childAdded fires for both adds (added 2), but
    // modelChanged fires only for the non-silent add, the removal and the clear (changed 3).
    model->addChild(make(3), true);
    model->removeChild(model->children()[0], false);
    model->setName("Renamed");
    // The second setName with an unchanged value adds no attributeChanged, so attributes stays at
    // 1.
    model->setName("Renamed");
    model->removeAllChildren(false);
    EXPECT_EQ(observer.added, 2);
    EXPECT_EQ(observer.removed, 1);
    EXPECT_EQ(observer.allRemoved, 1);
    EXPECT_EQ(observer.changed, 3) << "one per non-silent link change";
    EXPECT_EQ(observer.attributes, 1) << "an unchanged name tells nobody";
    model->removeObserver(&observer);
}

TEST_F(ModelBaseTest, DictionaryFormsRoundTripLargeIdsAndChildren)
{
    // 3000000000 lies above the signed 32-bit range, so the dictionary form must keep it as the
    // decimal string "3000000000".
    auto source = make(3000000000u);
    source->setName("Big");
    auto child = makeRegistered(3000000001u);
    // The child is registered so that initConnectionsWithDictionary can find it again by id.
    source->addChild(child, true);

    CCDictionary* attributes = source->dictionary();
    EXPECT_EQ(attributes->valueForKey("id")->getString(), "3000000000");
    // The dictionary form uses the key "className", while the packed form uses "Class Name".
    EXPECT_EQ(attributes->valueForKey("className")->getString(), "TestModel");
    CCDictionary* connections = source->connectionsDictionary();
    auto* children = dynamic_cast<CCArray*>(connections->objectForKey("children"));
    ASSERT_NE(children, nullptr);
    EXPECT_EQ(static_cast<CCString*>(children->objectAtIndex(0))->getString(), "3000000001");

    auto loaded = make();
    loaded->initWithDictionary(attributes);
    loaded->initConnectionsWithDictionary(connections);
    EXPECT_EQ(loaded->id(), 3000000000u);
    EXPECT_EQ(loaded->name(), "Big");
    EXPECT_EQ(loaded->children(), (std::vector<std::shared_ptr<VqModel>>{child}));
}

TEST_F(ModelBaseTest, AttributesKeepTheirOwnerInStep)
{
    auto first = make();
    auto second = make();
    auto* moving = new VqAttributeString(VqKeyName("Moving"), first.get());
    first->addAttribute(moving, 0);
    // Construction already placed "Moving" third, after "Name" and "Text", so adding it again at 0
    // leaves it there.
    EXPECT_EQ(first->indexOfAttribute(moving), 2) << "already in the list: nothing moves";
    // setModel moves the attribute: it leaves first's list and joins second's.
    moving->setModel(second.get());
    EXPECT_EQ(first->indexOfAttribute(moving), -1);
    EXPECT_EQ(second->attribute("Moving"), moving);
    second->removeAttribute(moving);
    // Removal clears the owner, so it can then be added again elsewhere.
    EXPECT_EQ(moving->model(), nullptr);
    first->addAttribute(moving, 1);
    // Adding at index 1 places it there and sets first as its owner again.
    EXPECT_EQ(first->indexOfAttribute(moving), 1);
    EXPECT_EQ(moving->model(), first.get());
}

} // namespace
