/*
 * Tests the particles object and its emitters. The emitter list is derived from the children and
 * follows adds, removals and deep copies. The "Emitters" entry is left out of a packed record. The
 * total particle count turns a float attribute into an unsigned count with clamping. Colours are
 * read at exact key stops, and the position type is parsed from its name.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/buttons/VqModelObjectImage.h"
#include "catalogue/fieldobjects/VqModelObjectParticles.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

using namespace catalogue_test;

namespace {

using ParticlesTest = CatalogueTest;

// Creates an emitter without registering it with the controller.
std::shared_ptr<VqModelObjectParticlesEmitter> makeEmitter()
{
    return VqModelController::createModel<VqModelObjectParticlesEmitter>();
}

TEST_F(ParticlesTest, EmittersAreTheEmitterChildrenInTheOrderAdded)
{
    auto particles = VqModelController::createModel<VqModelObjectParticles>();
    auto first = makeEmitter();
    auto second = makeEmitter();
    particles->addChild(first, true);
    // The image child in between must not appear in the emitter list, and the two emitters must
    // come back in the order they were added.
    particles->addChild(VqModelController::createModel<VqModelObjectImage>(), true);
    particles->addChild(second, true);
    EXPECT_EQ(particles->emitters(), (std::vector{first, second}));

    // A deep clone keeps two emitters, but they are new objects, not the originals.
    auto copy = std::static_pointer_cast<VqModelObjectParticles>(particles->clone(true, false));
    ASSERT_EQ(copy->emitters().size(), 2u);
    EXPECT_NE(copy->emitters()[0], first) << "a deep copy has copied emitters";

    particles->removeChild(first, true);
    EXPECT_EQ(particles->emitters(), (std::vector{second}));
    particles->removeAllChildren(true);
    EXPECT_TRUE(particles->emitters().empty());
}

TEST_F(ParticlesTest, TheEmittersEntryWritesNothing)
{
    auto particles = VqModelController::createModel<VqModelObjectParticles>();
    particles->addChild(makeEmitter(), true);
    // Keys are installed before packing because the packed record is searched by key name.
    installKeysFor({particles.get()});
    auto record = packed(*particles);
    EXPECT_EQ(record.map.find(VqKeyName("Emitters")), nullptr);
}

TEST_F(ParticlesTest, TotalParticlesIsACountThatNeverWrapsAround)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each pair is the value set and the count expected: fractions truncate (2.9 gives 2),
    // negatives and NaN give 0, and a value above the unsigned range gives UINT_MAX instead of
    // wrapping.
    const std::pair<float, unsigned> cases[] = {{150, 150}, {2.9f, 2}, {0, 0}, {-1, 0}, {nan, 0}, {1e12f, UINT_MAX}};
    auto emitter = makeEmitter();
    for (const auto& [value, count] : cases) {
        static_cast<VqAttributeFloat*>(emitter->attribute("Total Particles"))->setValue(value);
        EXPECT_EQ(emitter->totalParticles(), count) << value;
    }
}

TEST_F(ParticlesTest, ColoursAreReadAtExactStopsAndPositionTypesByName)
{
    auto emitter = makeEmitter();
    // The default colours are white at stop 0 and black at stops 1 and 0.5; -0.0 is read as stop 0
    // and gives the same white.
    const std::pair<float, ccColor4F> colours[] = {
        {0.0f, {1, 1, 1, 1}}, {1.0f, {0, 0, 0, 1}}, {0.5f, {0, 0, 0, 1}}, {-0.0f, {1, 1, 1, 1}}};
    for (const auto& [key, colour] : colours) {
        const ccColor4F found = emitter->colorAt(key);
        EXPECT_TRUE(found.r == colour.r && found.g == colour.g && found.b == colour.b && found.a == colour.a) << key;
    }
    // The default colour variation at stop 0 has an alpha of 0.
    EXPECT_EQ(emitter->colorVariationAt(0.0f).a, 0.0f);

    const std::pair<const char*, VqModelObjectParticlesEmitter::PositionType> types[] = {
        {"kCCPositionTypeRelative", VqModelObjectParticlesEmitter::kRelative},
        {"kCCPositionTypeGrouped", VqModelObjectParticlesEmitter::kGrouped},
        {"kCCPositionTypeFree", VqModelObjectParticlesEmitter::kFree},
        {"", VqModelObjectParticlesEmitter::kFree}};
    for (const auto& [text, type] : types) {
        static_cast<VqAttributeStringList*>(emitter->attribute("Position Type"))->setValue(text, true);
        EXPECT_EQ(emitter->positionType(), type) << text;
    }
}

} // namespace
