/*
 * Tests for the int, unsigned, float and bool attributes and for enum attributes. They check round
 * trips through packed bytes and CCDictionary forms, clamping by setters and dictionary loads, and
 * which calls notify, counted by the fixture's changes. They also cover the isEmpty mark, the
 * msgpack type errors that stop an unpack, per-state animation curves read through valueAtFrame,
 * and the spread of randomValue. The copies are built with a null owner and filled through
 * throughBytes, so their values can only come from the packed data.
 */
#include "AttributeTestSupport.h"

#include "model/VqAttributeEnum.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqModelObserver.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "services/VqRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>

using namespace model_test;

namespace {

using FundamentalTest = AttributeTest;

TEST_F(FundamentalTest, EachTypeRoundTripsThroughBytesAndDictionaries)
{
    RawMap raw;
    // value, variableValue and isEmpty are the three keys a scalar attribute reads.
    raw.add("value", -7).add("variableValue", 2).add("isEmpty", true);
    VqAttributeInt integer(VqKeyName("Number"), owner.get());
    integer.unpack(raw.record().map);
    VqAttributeInt integerCopy(VqKeyName("Number"), nullptr);
    throughBytes(integer, integerCopy);
    EXPECT_EQ(integerCopy.value(), -7);
    EXPECT_EQ(integerCopy.variableValue(), 2);

    VqAttributeUInt unsignedNumber(VqKeyName("Count"), owner.get());
    // 4000000000 does not fit in a signed 32-bit int, so this checks that the unsigned range
    // survives bytes and dictionaries.
    unsignedNumber.setValue(4000000000u);
    VqAttributeUInt unsignedCopy(VqKeyName("Count"), nullptr);
    throughBytes(unsignedNumber, unsignedCopy);
    EXPECT_EQ(unsignedCopy.value(), 4000000000u);
    // The copy is reset to 0 first, so the next check only passes if the dictionary really carries
    // the value.
    unsignedCopy.setValue(0);
    unsignedCopy.setFromDictionary(unsignedNumber.dictionary());
    EXPECT_EQ(unsignedCopy.value(), 4000000000u);

    VqAttributeFloat real(VqKeyName("Speed"), owner.get());
    real.setValue(2.5f);
    VqAttributeFloat realCopy(VqKeyName("Speed"), nullptr);
    throughBytes(real, realCopy);
    EXPECT_EQ(realCopy.value(), 2.5f);
    // No minimum or maximum was set, so a value as large as 1e30 is stored unchanged.
    realCopy.setFromDictionary(dictionaryOf({{"value", "1e30"}}));
    EXPECT_EQ(realCopy.value(), 1e30f) << "default bounds let any float through";

    VqAttributeBool flag(VqKeyName("Flag"), owner.get());
    flag.setValue(true);
    VqAttributeBool flagCopy(VqKeyName("Flag"), nullptr);
    throughBytes(flag, flagCopy);
    EXPECT_TRUE(flagCopy.value());
    // Bools are written to and read from dictionaries as "1" and "0".
    EXPECT_EQ(flag.dictionary()->valueForKey("value")->getString(), "1");
    flagCopy.setFromDictionary(dictionaryOf({{"value", "0"}}));
    EXPECT_FALSE(flagCopy.value());
    EXPECT_EQ(flagCopy.dictionary()->valueForKey("value")->getString(), "0");
}

TEST_F(FundamentalTest, AttributesWithoutCurvesWriteExactlyThreeEntries)
{
    VqAttributeFloat real(VqKeyName("Speed"), owner.get());
    // With no curves set, the packed map and the dictionary each hold exactly three entries.
    PackedRecord record = roundTrip([&](VqMessagePack& map) { real.pack(map); });
    EXPECT_EQ(record.map.entries().size(), 3u);
    EXPECT_EQ(real.dictionary()->count(), 3u);
}

TEST_F(FundamentalTest, DictionaryLoadsClampButUnpackingStoresAsIs)
{
    VqAttributeFloat bounded(VqKeyName("Speed"), owner.get());
    bounded.setMinimum(0.0f);
    bounded.setMaximum(1.0f);
    struct Case {
        const char* value;
        const char* variable;
        float expectedValue;
        float expectedVariable;
    };
    // With bounds 0 to 1, "-2" clamps to 0 and "3" clamps to 1. Empty strings change nothing, so
    // the last case keeps the 1 and 0.5 left by the second case.
    const Case cases[] = {{"-2", "3", 0.0f, 1.0f}, {"5", "0.5", 1.0f, 0.5f}, {"", "", 1.0f, 0.5f}};
    for (const Case& c : cases) {
        bounded.setFromDictionary(dictionaryOf({{"value", c.value}, {"variableValue", c.variable}}));
        EXPECT_EQ(bounded.value(), c.expectedValue) << c.value;
        EXPECT_EQ(bounded.variableValue(), c.expectedVariable) << c.variable;
    }
    RawMap raw;
    raw.add("value", 7.5f);
    // unpack applies no bounds: 7.5 is stored even though the maximum is 1.
    bounded.unpack(raw.record().map);
    EXPECT_EQ(bounded.value(), 7.5f);
    // Neither the dictionary loads nor the unpack reached the observer.
    EXPECT_EQ(changes.count, 0) << "loading never notifies";
}

TEST_F(FundamentalTest, SettersClampAndNotifyOnlyOnChange)
{
    VqAttributeInt number(VqKeyName("Number"), owner.get());
    number.setMinimum(-10);
    number.setMaximum(10);
    // 50 clamps to 10, which is a change and notifies. 12 clamps to 10 again, which is no change,
    // and -3 notifies, so the total is 2.
    number.setValue(50);
    EXPECT_EQ(number.value(), 10);
    number.setValue(12);
    number.setValue(-3);
    EXPECT_EQ(changes.count, 2);
}

TEST_F(FundamentalTest, TheEmptyMarkCountsOnlyWhereAllowed)
{
    RawMap raw;
    // The record says isEmpty, but empty values are not allowed yet.
    raw.add("isEmpty", true);
    VqAttributeFloat real(VqKeyName("Speed"), owner.get());
    real.unpack(raw.record().map);
    // Starts at true so the check below fails unless pack really wrote false.
    bool written = true;
    PackedRecord record = roundTrip([&](VqMessagePack& map) { real.pack(map); });
    record.map.read(VqKeyName("isEmpty"), written);
    // While empty values are not allowed, pack writes the mark as false and the dictionary shows
    // "0".
    EXPECT_FALSE(written);
    EXPECT_EQ(real.dictionary()->valueForKey("isEmpty")->getString(), "0");

    // Allowing empty values reveals the mark that was read earlier, and a clone keeps it.
    real.setEmptyAllowed(true);
    EXPECT_TRUE(real.isEmpty());
    auto* clone = static_cast<VqAttributeFloat*>(real.clone(VqKeyName("Clone"), nullptr));
    EXPECT_TRUE(clone->isEmpty());
    delete clone;
}

TEST_F(FundamentalTest, WrongObjectTypesEndTheUnpack)
{
    struct Case {
        const char* what;
        msgpack::object value;
    };
    msgpack::zone zone;
    // A string, a value of 2 to the power 40, and a float each make an int attribute throw
    // msgpack::type_error.
    const Case cases[] = {
        {"string for an int", msgpack::object(std::string("7"), zone)},
        {"int beyond 32 bits", msgpack::object(int64_t(1) << 40)},
        {"float for an int", msgpack::object(1.5f)},
    };
    for (const Case& c : cases) {
        RawMap raw;
        raw.addObject("value", c.value);
        VqAttributeInt number(VqKeyName("Number"), nullptr);
        EXPECT_THROW(number.unpack(raw.record().map), msgpack::type_error) << c.what;
    }
    RawMap negative;
    negative.add("value", -1);
    VqAttributeUInt count(VqKeyName("Count"), nullptr);
    // An unsigned attribute refuses -1 and a bool refuses the integer 1. A float accepts the
    // integer 1 and stores 1.0.
    EXPECT_THROW(count.unpack(negative.record().map), msgpack::type_error);
    RawMap number;
    number.add("value", 1);
    VqAttributeBool flag(VqKeyName("Flag"), nullptr);
    EXPECT_THROW(flag.unpack(number.record().map), msgpack::type_error);
    VqAttributeFloat real(VqKeyName("Speed"), nullptr);
    real.unpack(number.record().map);
    EXPECT_EQ(real.value(), 1.0f) << "floats take integers";
}

TEST_F(FundamentalTest, CurvesAreCopiedPerCloneAndReadAsOffsets)
{
    auto* source = new VqAttributeFloat(VqKeyName("Speed"), owner.get());
    auto* curve = new VqAnimationCurve();
    curve->addKey(4.0f, 0.0f);
    // Stores the curve for state 2. Each call notifies, even when the same curve is set again.
    source->setCurves({curve}, 2);
    EXPECT_EQ(changes.count, 1);
    source->setCurves({curve}, 2);
    EXPECT_EQ(changes.count, 2) << "the same curve again only notifies";

    // The clone gets its own copy of the curve, at a different address from the source's.
    VqBaseAttribute* clone = source->cloneWithName(VqKeyName("Copy"));
    ASSERT_EQ(clone->curvesForState(2).size(), 1u);
    EXPECT_NE(clone->curvesForState(2)[0], curve);
    delete clone;
    // With a curve for state 2 that reads 4, frame 1 of state 2 gives 4. State 3 has no curve and
    // gives the plain value 0.
    EXPECT_EQ(source->valueAtFrame(1.0f, 2), 4.0f);
    EXPECT_EQ(source->valueAtFrame(1.0f, 3), 0.0f);
    EXPECT_TRUE(source->curvesForState(3).empty());

    // Curves survive both pack/unpack and a dictionary load, so state 2 still reads 4 afterwards.
    PackedRecord record = roundTrip([&](VqMessagePack& map) { source->pack(map); });
    VqAttributeFloat loaded(VqKeyName("Speed"), nullptr);
    loaded.unpack(record.map);
    EXPECT_EQ(loaded.valueAtFrame(0.0f, 2), 4.0f);
    loaded.setFromDictionary(source->dictionary());
    EXPECT_EQ(loaded.valueAtFrame(0.0f, 2), 4.0f);
}

TEST_F(FundamentalTest, TooFewCurvesAreRefusedBeforeAnythingChanges)
{
    VqAttributeInt number(VqKeyName("Number"), owner.get());
    // An empty curve list for state 1 throws std::out_of_range before anything is stored or any
    // observer is told.
    EXPECT_THROW(number.setCurves({}, 1), std::out_of_range);
    EXPECT_TRUE(number.curvesForState(1).empty());
    EXPECT_EQ(changes.count, 0);
}

TEST_F(FundamentalTest, RandomValuesSpreadOverTheWholeRange)
{
    VqAttributeFloat real(VqKeyName("Speed"), owner.get());
    RawMap raw;
    // Value 10 with variableValue 1, so every draw should fall within 9 to 11.
    raw.add("value", 10.0f).add("variableValue", 1.0f);
    real.unpack(raw.record().map);
    // The fixed seed makes the 10000 draws repeatable. Both ends of the range must be reached to
    // within 0.1.
    vqSeedRandom(1234);
    float lowest = 100.0f, highest = -100.0f;
    for (int i = 0; i < 10000; ++i) {
        const float drawn = real.randomValue();
        lowest = std::min(lowest, drawn);
        highest = std::max(highest, drawn);
    }
    EXPECT_GE(lowest, 9.0f);
    EXPECT_LE(highest, 11.0f);
    EXPECT_LT(lowest, 9.1f);
    EXPECT_GT(highest, 10.9f);
}

TEST_F(FundamentalTest, EnumerationsCarryTheirNumberAndResetWhenMissing)
{
    RawMap two;
    // Enum attributes read their number from the "enum" key: 2 maps to kKillingEdge.
    two.add("enum", 2);
    VqAttributeFrameEdgeState edge(VqKeyName("Edge"), owner.get());
    edge.unpack(two.record().map);
    EXPECT_EQ(edge.value(), VqObjectFrameEdgeState::kKillingEdge);
    VqAttributeFrameEdgeState edgeCopy(VqKeyName("Edge"), nullptr);
    throughBytes(edge, edgeCopy);
    EXPECT_EQ(edgeCopy.number(), 2);

    VqAttributeScreenAdjustment adjustment(VqKeyName("Adjustment"), owner.get());
    // A number with no matching enumerator is still kept, written back as "7" and carried over by
    // cloneForModel.
    adjustment.setFromDictionary(dictionaryOf({{"value", "7"}}));
    EXPECT_EQ(adjustment.number(), 7) << "unknown numbers are kept";
    EXPECT_EQ(adjustment.dictionary()->valueForKey("value")->getString(), "7");
    auto* clone = static_cast<VqAttributeScreenAdjustment*>(adjustment.cloneForModel(nullptr));
    EXPECT_EQ(clone->number(), 7);
    delete clone;

    RawMap nothing;
    nothing.add("Other", 1);
    // A record without an "enum" key resets the number to 0.
    adjustment.unpack(nothing.record().map);
    EXPECT_EQ(adjustment.number(), 0);

    VqAttributeOrientation orientation(VqKeyName("Orientation"), owner.get());
    orientation.setFromDictionary(dictionaryOf({{"value", "1"}}));
    EXPECT_EQ(orientation.value(), VqOrientation::kLandscape);
}

} // namespace
