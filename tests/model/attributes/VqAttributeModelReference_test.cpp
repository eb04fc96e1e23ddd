/*
 * Tests for attributes that refer to other models, using the TestHolder model and its Sound,
 * Shape, Reference, Animation and Sprite attributes. Ids in a connections record are resolved to
 * models registered with controller() of the kind each attribute accepts. References are written
 * only by packConnections and connectionsDictionary, never by pack. Deep clones share sounds and
 * sprite containers but duplicate shapes and animations, and held models are registered and
 * unregistered along with their owner. The rest covers animations built from a sprite container, a
 * copy through a reference cycle, and each attribute class's own typeHash and className.
 */
#include "AttributeTestSupport.h"
#include "ReferenceTestModels.h"

#include "model/VqAttributeColor.h"
#include "model/VqAttributeEnum.h"
#include "model/VqAttributeGradient.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeSimpleValues.h"
#include "model/VqModelObserver.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <gtest/gtest.h>

#include <set>

using namespace model_test;

namespace {

class ReferenceTest : public ModelTest {
protected:
    // Reads a connections record that names `id` (or nothing) for one attribute.
    static void connect(VqModel& holder, const char* attribute, std::optional<unsigned> id)
    {
        // The "value" entry is written only when an id is given. A record without it clears the
        // reference, which is different from asking for id 0.
        RawMap record;
        if (id) {
            record.add("value", *id);
        }
        RawMap connections;
        // The outer record carries the holder's id plus one nested record named after the
        // attribute.
        connections.add("id", holder.id()).addObject(attribute, record.object());
        holder.unpackConnections(connections.record().map);
    }
    // Counts the controller's registered models whose type hash is typeHash.
    static std::size_t registeredCount(unsigned typeHash) { return controller().modelsOfType(typeHash).size(); }
};

TEST_F(ReferenceTest, ConnectionsResolveIdsToModelsOfTheRightKind)
{
    auto holder = makeRegistered<TestHolder>(1);
    auto sound = makeRegistered<TestSound>(10);
    auto circle = makeRegistered<TestCircle>(11);
    auto derived = makeRegistered<TestDerivedModel>(12);
    struct Case {
        const char* attribute;
        unsigned id;
        std::shared_ptr<VqModel> expected;
    };
    // Each attribute accepts only its own kind: Sound takes the sound (10) but not the circle (11)
    // or the unknown id 99, Shape takes only the circle, and Reference takes the derived model but
    // not the sound.
    const Case cases[] = {
        {"Sound", 10, sound},     {"Sound", 11, nullptr},       {"Sound", 99, nullptr},
        {"Shape", 10, nullptr},   {"Shape", 11, circle},        {"Reference", 12, derived},
        {"Reference", 10, nullptr},
    };
    for (const Case& c : cases) {
        // All cases reuse one holder, so a failed lookup has to replace the previous reference
        // with null.
        connect(*holder, c.attribute, c.id);
        auto* attribute = static_cast<VqAttributeModelReference*>(holder->attribute(c.attribute));
        EXPECT_EQ(attribute->referencedModel(), c.expected) << c.attribute << " -> " << c.id;
    }
    // The last Sound case (99) cleared the reference, so the sound lists no referencing
    // attributes. The circle is still held by Shape.
    EXPECT_TRUE(sound->referencingAttributes().empty()) << "left when the sound attribute was cleared";
    EXPECT_EQ(circle->referencingAttributes().size(), 1u);
}

TEST_F(ReferenceTest, AMissingValueMeansNoReferenceEvenWhenModelZeroExists)
{
    auto holder = makeRegistered<TestHolder>(1);
    auto soundZero = makeRegistered<TestSound>(5);
    // The model is given id 0 after creation, so a missing value cannot be confused with a lookup
    // of id 0.
    soundZero->setId(0);
    connect(*holder, "Sound", std::nullopt);
    EXPECT_EQ(holder->sound().value(), nullptr);
    connect(*holder, "Sound", 0u);
    EXPECT_EQ(holder->sound().value(), soundZero);
    connect(*holder, "Sound", std::nullopt);
    EXPECT_EQ(holder->sound().value(), nullptr);

    RawMap wrongType;
    wrongType.add("value", std::string("5"));
    // A string id makes unpackConnections throw msgpack::type_error.
    EXPECT_THROW(holder->sound().unpackConnections(wrongType.record().map), msgpack::type_error);
}

TEST_F(ReferenceTest, ReferencesTravelOnlyInTheConnectionsFile)
{
    auto holder = makeRegistered<TestHolder>(1);
    // The id 3000000000 exceeds the signed 32-bit range, so it must travel as an unsigned value.
    auto sound = makeRegistered<TestSound>(3000000000u);
    PackedRecord nothing = roundTrip([&](VqMessagePack& map) { holder->packConnections(map); });
    // With no reference set, packConnections writes the id and nothing else.
    EXPECT_EQ(nothing.map.entries().size(), 1u) << "only the id";

    holder->sound().setValue(sound, true);
    PackedRecord attributes = roundTrip([&](VqMessagePack& map) { holder->pack(map); });
    // pack writes no Sound entry. The reference comes back only from the connections record.
    EXPECT_EQ(attributes.map.find(VqKeyName("Sound")), nullptr);
    PackedRecord connections = roundTrip([&](VqMessagePack& map) { holder->packConnections(map); });
    holder->sound().setValue(nullptr, true);
    holder->unpackConnections(connections.map);
    EXPECT_EQ(holder->sound().value(), sound);

    // While key collection is on, collectKeys reports the attribute's single "value" key.
    VqMessagePack::setCollectingKeys(true);
    holder->sound().collectKeys();
    EXPECT_EQ(VqMessagePack::collectedKeys(), std::set<std::string>{"value"});
    VqMessagePack::setCollectingKeys(false);

    CCDictionary* form = holder->sound().connectionsDictionary();
    // The dictionary shows the id as unsigned decimal text. A null reference leaves the dictionary
    // empty.
    EXPECT_EQ(form->valueForKey("value")->getString(), "3000000000");
    holder->sound().setValue(nullptr, true);
    EXPECT_EQ(holder->sound().connectionsDictionary()->count(), 0u);
    holder->sound().initConnectionsWithDictionary(form);
    EXPECT_EQ(holder->sound().value(), sound);
    CCDictionary* empty = CCDictionary::create();
    empty->setObject(CCString::create(""), "value");
    // An empty "value" string leaves the current reference as it was.
    holder->sound().initConnectionsWithDictionary(empty);
    EXPECT_EQ(holder->sound().value(), sound) << "an empty text leaves the reference";
}

TEST_F(ReferenceTest, SettingTheSameModelAgainSendsNothing)
{
    auto holder = make<TestHolder>(1);
    auto sound = make<TestSound>(2);
    AttributeChanges changes;
    holder->addObserver(&changes);
    // The first set notifies. Setting the same sound again sends nothing, and the change to null
    // with true sends nothing either, so the total is one.
    holder->sound().setValue(sound, false);
    holder->sound().setValue(sound, false);
    holder->sound().setValue(nullptr, true);
    EXPECT_EQ(changes.count, 1);
    holder->removeObserver(&changes);
}

TEST_F(ReferenceTest, CopiesShareSoundsAndSpritesButDuplicateShapesAndAnimations)
{
    auto holder = make<TestHolder>(1);
    auto sound = make<TestSound>(2);
    auto shape = make<TestPolygon>(3);
    auto animation = make<TestAnimation>(4);
    auto container = make<TestContainer>(5);
    holder->sound().setValue(sound, true);
    holder->shape().setValue(shape, true);
    holder->animation().setValue(animation, true);
    holder->sprite().setValue(container, true);

    {
        // clone(true, false) makes a deep copy that shares the sound and the container but gives
        // the shape and animation new models.
        auto copy = std::static_pointer_cast<TestHolder>(holder->clone(true, false));
        EXPECT_EQ(copy->sound().value(), sound);
        // The sound is now referenced by both the original's attribute and the copy's. The
        // original shape keeps only its first referrer.
        EXPECT_EQ(sound->referencingAttributes().size(), 2u);
        EXPECT_EQ(copy->sprite().value(), container);
        ASSERT_NE(copy->shape().value(), nullptr);
        EXPECT_NE(copy->shape().value(), shape);
        ASSERT_NE(copy->animation().value(), nullptr);
        EXPECT_NE(copy->animation().value(), animation);
        EXPECT_EQ(shape->referencingAttributes().size(), 1u);
    }
    // Once the copy goes out of scope, its attributes no longer appear among the shared models'
    // referencing attributes.
    EXPECT_EQ(sound->referencingAttributes(), std::vector<VqBaseAttribute*>{&holder->sound()});
    EXPECT_EQ(container->referencingAttributes().size(), 1u);
}

TEST_F(ReferenceTest, HeldModelsFollowTheirOwnerIntoAndOutOfTheController)
{
    auto holder = make<TestHolder>(1);
    auto sound = make<TestSound>(2);
    auto shape = make<TestPolygon>(3);
    auto animation = make<TestAnimation>(4);
    auto container = make<TestContainer>(5);
    holder->sound().setValue(sound, true);
    holder->shape().setValue(shape, true);
    holder->animation().setValue(animation, true);
    holder->sprite().setValue(container, true);

    // Registering the holder brings in the shape, animation and container it holds, but not the
    // sound.
    controller().addModel(holder);
    EXPECT_FALSE(controller().isRegistered(*sound)) << "shared models have a life of their own";
    EXPECT_TRUE(controller().isRegistered(*shape));
    EXPECT_TRUE(controller().isRegistered(*animation));
    EXPECT_TRUE(controller().isRegistered(*container));

    // Removing the holder drops the shape and animation, while the container stays registered.
    controller().removeModel(holder);
    EXPECT_FALSE(controller().isRegistered(*shape));
    EXPECT_FALSE(controller().isRegistered(*animation));
    EXPECT_TRUE(controller().isRegistered(*container)) << "containers are shared";
}

TEST_F(ReferenceTest, DuplicatesAreRegisteredOnlyWithARegisteredOwner)
{
    auto holder = makeRegistered<TestHolder>(1);
    holder->animation().setValue(make<TestAnimation>(2), true);
    controller().addModel(holder->animation().value());
    // Baseline count of registered animations before the holder is copied.
    const auto before = registeredCount(typeHashOf<TestAnimation>());

    // A shallow clone of a registered holder is itself unregistered, so the animation it
    // duplicates is not registered yet.
    auto copy = std::static_pointer_cast<TestHolder>(holder->clone(false, false));
    EXPECT_EQ(registeredCount(typeHashOf<TestAnimation>()), before) << "the copy is not registered";
    controller().addModel(copy);
    EXPECT_TRUE(controller().isRegistered(*copy->animation().value())) << "it comes in with its owner";

    // Cloning the attribute on the registered holder registers the duplicated animation at once.
    VqBaseAttribute* renamed = holder->animation().cloneWithName(VqKeyName("Animation 2"));
    EXPECT_TRUE(controller().isRegistered(*static_cast<TestAnimationAttribute*>(renamed)->value()));
}

TEST_F(ReferenceTest, ResolvedAnimationsGiveTheirLoopToTheAttribute)
{
    auto holder = makeRegistered<TestHolder>(1);
    auto animation = makeRegistered<TestAnimation>(2);
    // The attribute takes its loop flag from the animation when the id is resolved.
    animation->setLoop(false);
    connect(*holder, "Animation", 2u);
    EXPECT_EQ(holder->animation().value(), animation);
    EXPECT_FALSE(holder->animation().loop());
}

TEST_F(ReferenceTest, ASpriteContainerAnimationIsBuiltAndRegisteredOnlyWithItsOwner)
{
    auto loose = make<TestHolder>(1);
    auto container = make<TestContainer>(2);
    container->addChild(make<TestSound>(3), true);
    const auto animations = registeredCount(typeHashOf<TestAnimation>());
    const auto images = registeredCount(typeHashOf<TestImage>());
    // Rebuilding from the same container 100 times must neither register anything for an
    // unregistered holder nor pile up frames.
    for (int i = 0; i < 100; ++i) {
        loose->animation().setSpriteContainer(container);
    }
    EXPECT_EQ(registeredCount(typeHashOf<TestAnimation>()), animations);
    EXPECT_EQ(registeredCount(typeHashOf<TestImage>()), images);

    auto animation = std::static_pointer_cast<TestAnimation>(loose->animation().value());
    // Only one frame is left: an image frame named "Container" that shows the container. The
    // animation's duration is 1/30.
    ASSERT_EQ(animation->children().size(), 1u) << "one frame, the old ones cleared";
    auto image = std::static_pointer_cast<TestImage>(animation->children()[0]);
    EXPECT_EQ(image->image(), container);
    EXPECT_EQ(image->name(), "Container");
    EXPECT_FLOAT_EQ(animation->duration(), 1.0f / 30.0f);
    EXPECT_EQ(loose->animation().spriteContainer(), container);

    auto registered = makeRegistered<TestHolder>(10);
    // With a registered holder, both the built animation and its frame are registered.
    registered->animation().setSpriteContainer(container);
    EXPECT_TRUE(controller().isRegistered(*registered->animation().value()));
    EXPECT_TRUE(controller().isRegistered(*registered->animation().value()->children()[0]));
}

TEST_F(ReferenceTest, AnEmptyContainerGivesAnEmptyAnimationAndOneNotification)
{
    auto holder = make<TestHolder>(1);
    AttributeChanges changes;
    holder->addObserver(&changes);
    auto& attribute = holder->animation();
    // A null container still gives a non-null animation, with loop on, duration 3 and no frames,
    // and sends one notification.
    attribute.setSpriteContainer(nullptr);
    auto animation = attribute.value();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->loop());
    EXPECT_FLOAT_EQ(animation->duration(), 3.0f);
    EXPECT_TRUE(animation->children().empty());
    EXPECT_EQ(changes.count, 1);
    holder->removeObserver(&changes);
}

TEST_F(ReferenceTest, SpriteChangesSkipTheEmptySideAndPassTheFlag)
{
    auto holder = make<TestHolder>(1);
    auto container = make<TestContainer>(2);
    holder->sprite().setExcludedFromAtlas(true);
    struct Case {
        const char* what;
        std::shared_ptr<TestContainer> from, to;
    };
    const Case cases[] = {
        {"empty to empty", nullptr, nullptr},
        {"empty to container", nullptr, container},
        {"container to empty", container, nullptr},
        {"container to container", container, container},
    };
    for (const Case& c : cases) {
        holder->sprite().setValue(c.from, true);
        // The flag is reset each round, so each check reflects only the second setValue of that
        // case.
        container->setExcludedFromAtlas(false);
        holder->sprite().setValue(c.to, true);
        EXPECT_EQ(holder->sprite().value(), c.to) << c.what;
        EXPECT_EQ(container->referencingAttributes().size(), c.to ? 1u : 0u) << c.what;
        // A container that is set receives the attribute's excluded-from-atlas flag, even when it
        // was already the value. Null sets nothing, and the unreferenced container keeps false.
        EXPECT_EQ(container->excludedFromAtlas(), c.to != nullptr) << c.what;
    }
}

TEST_F(ReferenceTest, SpritesResolveOnlyContainersOfTheExactClass)
{
    auto holder = makeRegistered<TestHolder>(1);
    makeRegistered<TestContainer>(2);
    makeRegistered<TestSound>(3);
    connect(*holder, "Sprite", 2u);
    EXPECT_NE(holder->sprite().value(), nullptr);
    // Id 3 names a sound, so the sprite reference resolves to null.
    connect(*holder, "Sprite", 3u);
    EXPECT_EQ(holder->sprite().value(), nullptr);
}

TEST_F(ReferenceTest, ADeepCopyThroughACycleOfReferencesEnds)
{
    // An animation whose frame refers back to that animation.
    auto holder = make<TestHolder>(1);
    auto animation = make<TestAnimation>(2);
    auto frame = make<TestHolder>(3);
    animation->addChild(frame, true);
    frame->animation().setValue(animation, true);
    holder->animation().setValue(animation, true);

    // The deep copy must end even though the animation's frame refers back to that animation.
    auto copy = std::static_pointer_cast<TestHolder>(holder->clone(true, false));
    auto copiedAnimation = copy->animation().value();
    ASSERT_NE(copiedAnimation, nullptr);
    ASSERT_EQ(copiedAnimation->children().size(), 1u);
    auto copiedFrame = std::static_pointer_cast<TestHolder>(copiedAnimation->children()[0]);
    // The copied frame's back reference is left empty instead of being copied again.
    EXPECT_EQ(copiedFrame->animation().value(), nullptr) << "the animation being copied is not copied again";
    // Clears the frame's back reference to the animation before the test ends.
    frame->animation().setValue(nullptr, true);
}

TEST(AttributeIdentity, EveryAttributeClassHasItsOwnHash)
{
    const std::vector<std::pair<const char*, unsigned>> classes = {
        {"VqBaseAttribute", typeHashOf<VqBaseAttribute>()},
        {"VqAttribute", typeHashOf<VqAttribute>()},
        {"VqAttributeString", typeHashOf<VqAttributeString>()},
        {"VqAttributeStringList", typeHashOf<VqAttributeStringList>()},
        {"VqAttributeStringMap", typeHashOf<VqAttributeStringMap>()},
        {"VqAttributeRect", typeHashOf<VqAttributeRect>()},
        {"VqAttributeSize", typeHashOf<VqAttributeSize>()},
        {"VqAttributePoint", typeHashOf<VqAttributePoint>()},
        {"VqAttributeInt", typeHashOf<VqAttributeInt>()},
        {"VqAttributeKey", typeHashOf<VqAttributeKey>()},
        {"VqAttributeUInt", typeHashOf<VqAttributeUInt>()},
        {"VqAttributeFloat", typeHashOf<VqAttributeFloat>()},
        {"VqAttributeBool", typeHashOf<VqAttributeBool>()},
        {"VqAttributeFrameEdgeState", typeHashOf<VqAttributeFrameEdgeState>()},
        {"VqAttributeOrientation", typeHashOf<VqAttributeOrientation>()},
        {"VqAttributeScreenAdjustment", typeHashOf<VqAttributeScreenAdjustment>()},
        {"VqAttributeColor", typeHashOf<VqAttributeColor>()},
        {"VqAttributeGradient", typeHashOf<VqAttributeGradient>()},
        {"VqAttributeSprite", typeHashOf<VqAttributeSprite>()},
        {"VqAttributeObject", typeHashOf<VqAttributeObject>()},
        {"VqAttributeSound", typeHashOf<VqAttributeSound>()},
        {"VqAttributeAsset", typeHashOf<VqAttributeAsset>()},
        {"VqAttributeObjectAsset", typeHashOf<VqAttributeObjectAsset>()},
        {"VqAttributeShape", typeHashOf<VqAttributeShape>()},
        {"VqAttributeAnimation", typeHashOf<VqAttributeAnimation>()},
    };
    std::set<unsigned> seen;
    for (const auto& [name, hash] : classes) {
        // set::insert returns false for a hash already seen, which names the class that repeats
        // it.
        EXPECT_TRUE(seen.insert(hash).second) << name << " shares a hash";
    }
}

TEST(AttributeIdentity, ClassNamesAndClonesKeepTheConcreteClass)
{
    VqAttributeKey key(VqKeyName("Key"), nullptr);
    VqAttributeColor colour(VqKeyName("Color"), nullptr);
    VqAttributePoint point(VqKeyName("Point"), nullptr);
    for (VqBaseAttribute* attribute : std::initializer_list<VqBaseAttribute*>{&key, &colour, &point}) {
        // A clone keeps its source's class name and hash but takes the new name.
        std::unique_ptr<VqBaseAttribute> clone(attribute->clone(VqKeyName("Clone"), nullptr));
        EXPECT_STREQ(clone->className(), attribute->className());
        EXPECT_EQ(clone->typeHash(), attribute->typeHash());
        EXPECT_EQ(clone->name(), "Clone");
    }
    EXPECT_STREQ(key.className(), "VqAttributeKey");
    // VqAttributeKey reports its own class name and a hash different from VqAttributeInt's.
    EXPECT_NE(key.typeHash(), typeHashOf<VqAttributeInt>());
}

} // namespace
