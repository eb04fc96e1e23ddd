/*
 * Tests how value attributes store, limit and carry their values along three routes: setters,
 * packed bytes (`throughBytes`, or hand-built `RawMap` records passed to `unpack`), and dictionary
 * forms. Each test sets values on an attribute owned by the fixture's `owner`. It then usually
 * copies them into an attribute with a null owner and compares. The fixture's `changes.count`
 * shows which steps reported a change. The counts show that a `false` second argument to a setter
 * reports and `true` stays silent. Malformed packed records are expected to throw
 * `msgpack::type_error`.
 */
#include "AttributeTestSupport.h"

#include "model/VqAttributeColor.h"
#include "model/VqAttributeGradient.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeSimpleValues.h"
#include "model/VqModelObserver.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "services/VqRandom.h"

#include <gtest/gtest.h>

using namespace model_test;

namespace {

// Adds one helper for reading an attribute's text form.
class ValueAttributeTest : public AttributeTest {
protected:
    static std::string valueText(const VqBaseAttribute& attribute)
    {
        // Reads the `"value"` entry of the attribute's dictionary form, so it only suits attribute
        // kinds whose dictionary carries that key.
        return attribute.dictionary()->valueForKey("value")->getString();
    }
};

TEST_F(ValueAttributeTest, StringsAreCutBySettersButNotByFiles)
{
    VqAttributeString text(VqKeyName("Text"), owner.get());
    // With a limit of 3, the setter keeps the first three characters: "abcdef" becomes "abc".
    text.setMaximumLength(3);
    text.setValue("abcdef", false);
    EXPECT_EQ(text.value(), "abc");
    // Setting the value it already holds reports nothing, so the count stays at the single report
    // from the cut.
    text.setValue("abc", false);
    EXPECT_EQ(changes.count, 1);

    RawMap raw;
    raw.add("value", std::string("longer than three"));
    // `unpack` neither applies the length limit nor reports a change.
    text.unpack(raw.record().map);
    EXPECT_EQ(text.value(), "longer than three");

    VqAttributeString copy(VqKeyName("Text"), nullptr);
    throughBytes(text, copy);
    EXPECT_EQ(copy.value(), "longer than three");
    copy.setFromDictionary(dictionaryOf({{"value", ""}}));
    EXPECT_EQ(copy.value(), "longer than three") << "an empty text changes nothing";
    // `copy` has no owner, so this read cannot reach the owner's counter whatever it changes.
    copy.setFromDictionary(text.dictionary());
    EXPECT_EQ(changes.count, 1);
}

TEST_F(ValueAttributeTest, StringListsAreStringsOfTheirOwnClass)
{
    VqAttributeStringList choice(VqKeyName("Choice"), owner.get());
    choice.setValue("kEnemyObjectType", true);
    // A clone must keep the list subclass, not fall back to a plain string attribute, or lists
    // would save and load as ordinary texts.
    VqBaseAttribute* clone = choice.cloneWithName(VqKeyName("Copy"));
    EXPECT_STREQ(clone->className(), "VqAttributeStringList");
    EXPECT_NE(clone->typeHash(), typeHashOf<VqAttributeString>());
    EXPECT_EQ(static_cast<VqAttributeStringList*>(clone)->value(), "kEnemyObjectType");
}

TEST_F(ValueAttributeTest, StringMapsReplaceTheirWholeContent)
{
    VqAttributeStringMap map(VqKeyName("Map"), owner.get());
    // Even an empty map packs a `"value"` entry, as a map of size zero.
    PackedRecord empty = roundTrip([&](VqMessagePack& packed) { map.pack(packed); });
    ASSERT_NE(empty.map.find(VqKeyName("value")), nullptr);
    EXPECT_EQ(empty.map.find(VqKeyName("value"))->type, msgpack::type::MAP);
    EXPECT_EQ(empty.map.find(VqKeyName("value"))->via.map.size, 0u);

    map.setValue({{"a", "1"}, {"b", "2"}}, true);
    VqAttributeStringMap copy(VqKeyName("Map"), nullptr);
    // The entry set here must be gone after the copy, since the unpacked map replaces the content
    // rather than merging into it.
    copy.setValue({{"old", "x"}}, true);
    throughBytes(map, copy);
    EXPECT_EQ(copy.value(), map.value());
    // Maps only travel as packed bytes; their dictionary form is empty.
    EXPECT_EQ(map.dictionary()->count(), 0u) << "no dictionary form";

    RawMap bad;
    // A `"value"` that is an array instead of a map must throw, not be read as an empty map.
    bad.add("value", std::vector<int>{1});
    EXPECT_THROW(copy.unpack(bad.record().map), msgpack::type_error);
}

TEST_F(ValueAttributeTest, RectanglesAndSizesUseTheirTextForms)
{
    VqAttributeRect rect(VqKeyName("Rect"), owner.get());
    rect.setValue(CCRect(1, 2, 3, 4), true);
    // Rectangles write two decimals per number in the nested-brace text form.
    EXPECT_EQ(valueText(rect), "{{1.00,2.00},{3.00,4.00}}");
    VqAttributeRect rectCopy(VqKeyName("Rect"), nullptr);
    throughBytes(rect, rectCopy);
    EXPECT_EQ(rectCopy.value(), CCRect(1, 2, 3, 4));
    // Reading accepts whole numbers without decimals.
    rectCopy.setFromDictionary(dictionaryOf({{"value", "{{5,6},{7,8}}"}}));
    EXPECT_EQ(rectCopy.value(), CCRect(5, 6, 7, 8));

    RawMap three;
    // A rectangle needs four numbers, so a three-element array is refused.
    three.add("value", std::vector<float>{1, 2, 3});
    EXPECT_THROW(rectCopy.unpack(three.record().map), msgpack::type_error);

    VqAttributeSize size(VqKeyName("Size"), owner.get());
    size.setValue(CCSize(1, 2), true);
    EXPECT_EQ(valueText(size), "{1.00,2.00}");
    VqAttributeSize sizeCopy(VqKeyName("Size"), nullptr);
    throughBytes(size, sizeCopy);
    EXPECT_EQ(sizeCopy.value(), CCSize(1, 2));
    sizeCopy.setFromDictionary(dictionaryOf({{"value", "{3,4}"}}));
    EXPECT_EQ(sizeCopy.value(), CCSize(3, 4));
    // Every setter above passed `true`, so nothing was reported.
    EXPECT_EQ(changes.count, 0);
}

TEST_F(ValueAttributeTest, PointsClampPerAxisAndRoundTrip)
{
    VqAttributePoint point(VqKeyName("Point"), owner.get());
    point.setMinimum(CCPoint(0, 0));
    point.setMaximum(CCPoint(10, 10));
    // Each axis is clamped on its own: x -5 rises to the minimum 0, y 20 falls to the maximum 10.
    point.setValue(CCPoint(-5, 20), false);
    EXPECT_EQ(point.value(), CCPoint(0, 10));
    // (-1, 11) clamps to (0, 10) again, the value already held, so no second report.
    point.setValue(CCPoint(-1, 11), false);
    EXPECT_EQ(changes.count, 1);
    // Points write three decimals, unlike rectangles and sizes with two.
    EXPECT_EQ(valueText(point), "{0.000,10.000}");

    RawMap raw;
    // A record carrying the value, the random spread and the x empty mark together.
    raw.add("value", std::vector<float>{-3, 4}).add("variableValue", std::vector<float>{1, 2}).add("isXEmpty", true);
    point.unpack(raw.record().map);
    EXPECT_EQ(point.value(), CCPoint(-3, 4)) << "files are not clamped";
    EXPECT_TRUE(point.isXEmpty());

    VqAttributePoint copy(VqKeyName("Point"), nullptr);
    throughBytes(point, copy);
    EXPECT_EQ(copy.value(), CCPoint(-3, 4));
    EXPECT_EQ(copy.variableValue(), CCPoint(1, 2));
    EXPECT_TRUE(copy.isXEmpty());

    // The dictionary form written by a point reads back to the same value.
    copy.setFromDictionary(point.dictionary());
    EXPECT_EQ(copy.value(), CCPoint(-3, 4));
}

TEST_F(ValueAttributeTest, PointDictionariesReadTheYMarkOnlyWhereEmptyIsAllowed)
{
    VqAttributePoint point(VqKeyName("Point"), owner.get());
    // While empty values are not allowed (the default), only the x mark is read; the y mark in the
    // same dictionary is ignored.
    point.setFromDictionary(dictionaryOf({{"isXEmpty", "1"}, {"isYEmpty", "1"}}));
    EXPECT_TRUE(point.isXEmpty());
    EXPECT_FALSE(point.isYEmpty());
    point.setEmptyAllowed(true, true);
    // "true" is accepted as well as "1".
    point.setFromDictionary(dictionaryOf({{"isYEmpty", "true"}}));
    EXPECT_TRUE(point.isYEmpty());
    EXPECT_FALSE(point.isXEmpty()) << "a missing mark reads as false";
}

TEST_F(ValueAttributeTest, EmptyMarksNotifyOnlyWhereTheyCount)
{
    VqAttributePoint point(VqKeyName("Point"), owner.get());
    // The marks are stored (the y mark is still set below), but with empty values not allowed the
    // change is not reported.
    point.setEmpty(true, false);
    EXPECT_EQ(changes.count, 0) << "empty values not allowed";
    point.setEmptyAllowed(false, false);
    EXPECT_FALSE(point.isXEmpty());
    EXPECT_TRUE(point.isYEmpty()) << "switching off while off returns after the x mark";

    // From here on, exactly one report is counted across allowing empty values and setting the
    // mark.
    point.setEmptyAllowed(true, false);
    point.setEmpty(true, false);
    EXPECT_EQ(changes.count, 1);
    // Setting the same marks again reports nothing.
    point.setEmpty(true, false);
    EXPECT_EQ(changes.count, 1);
    // Switching off while on clears both marks and the allowed flag and adds two reports, bringing
    // the count from 1 to 3.
    point.setEmptyAllowed(false, false);
    EXPECT_FALSE(point.isXEmpty());
    EXPECT_FALSE(point.isYEmpty());
    EXPECT_FALSE(point.emptyAllowed());
    EXPECT_EQ(changes.count, 3);
}

TEST_F(ValueAttributeTest, PointCurvesAreReadPerStateAndPerAxis)
{
    VqAttributePoint point(VqKeyName("Point"), owner.get());
    auto* x = new VqAnimationCurve();
    x->addKey(3.0f, 0.0f);
    auto* y = new VqAnimationCurve();
    y->addKey(5.0f, 0.0f);
    // Both curves are stored under state 2 only.
    point.setCurves({x, y}, 2);
    EXPECT_EQ(changes.count, 2) << "once per axis";
    EXPECT_EQ(point.valueAtFrame(1.0f, 2), CCPoint(3, 5));
    // A state with no curves gives (0, 0) for the point.
    EXPECT_EQ(point.valueAtFrame(1.0f, 3), CCPoint(0, 0));
    EXPECT_EQ(point.curvesForState(2).size(), 2u);

    auto lonely = std::make_unique<VqAnimationCurve>();
    // Both an empty list and a single curve are refused, since a point needs one curve per axis.
    for (const auto& tooFew : {std::vector<VqAnimationCurve*>{}, std::vector<VqAnimationCurve*>{lonely.get()}}) {
        EXPECT_THROW(point.setCurves(tooFew, 4), std::out_of_range) << tooFew.size() << " curves";
        EXPECT_TRUE(point.curvesForState(4).empty()) << "a refused call stores nothing";
        EXPECT_EQ(changes.count, 2);
    }

    VqAttributePoint copy(VqKeyName("Point"), nullptr);
    // Curves travel through bytes with their state, so the copy reads (3, 5) from state 2 at frame
    // 0 as well.
    throughBytes(point, copy);
    EXPECT_EQ(copy.valueAtFrame(0.0f, 2), CCPoint(3, 5));
}

TEST_F(ValueAttributeTest, RandomPointsStayWithinTheRange)
{
    VqAttributePoint point(VqKeyName("Point"), owner.get());
    RawMap raw;
    // Value (5, -5) with spread (1, 1) means x must fall in [4, 6] and y in [-6, -4].
    raw.add("value", std::vector<float>{5, -5}).add("variableValue", std::vector<float>{1, 1});
    point.unpack(raw.record().map);
    // A fixed seed makes any failing draw repeat on the next run.
    vqSeedRandom(99);
    for (int i = 0; i < 10000; ++i) {
        const CCPoint drawn = point.randomValue();
        ASSERT_TRUE(drawn.x >= 4.0f && drawn.x <= 6.0f && drawn.y >= -6.0f && drawn.y <= -4.0f)
            << drawn.x << "," << drawn.y;
    }
    vqSeedRandom(7);
    const float firstDraw = vqRandomUnit();
    vqSeedRandom(7);
    // The y axis uses the first unit draw u as -5 + (2u - 1) * 1, so x takes the second draw. For
    // u = 0.75, y is -4.5.
    EXPECT_FLOAT_EQ(point.randomValue().y, -5.0f + (2.0f * firstDraw - 1.0f)) << "y takes the first draw";
}

TEST_F(ValueAttributeTest, ColoursAreStoredOnTheScaleTheyCameIn)
{
    // One colour on the 0..1 scale and one on the 0..255 scale: both must come back unscaled
    // through bytes and through dictionaries.
    for (const ccColor4F colour : {ccc4f(1, 0.5f, 0, 1), ccc4f(255, 128, 0, 255)}) {
        VqAttributeColor source(VqKeyName("Color"), owner.get());
        source.setValue(colour, true);
        VqAttributeColor packed(VqKeyName("Color"), nullptr);
        throughBytes(source, packed);
        EXPECT_EQ(packed.value(), colour);
        VqAttributeColor fromDictionary(VqKeyName("Color"), nullptr);
        fromDictionary.setFromDictionary(source.dictionary());
        EXPECT_EQ(fromDictionary.value(), colour);
    }
    VqAttributeColor half(VqKeyName("Color"), owner.get());
    half.setValue(ccc4f(0.5f, 0, 0, 0), true);
    // Components are written as text with six decimals.
    EXPECT_EQ(half.dictionary()->valueForKey("r")->getString(), "0.500000");
    // Every component left out of the dictionary, alpha included, becomes 0, so r drops from 0.5
    // to 0.
    half.setFromDictionary(dictionaryOf({{"g", "1"}}));
    EXPECT_EQ(half.value(), ccc4f(0, 1, 0, 0)) << "missing components read as 0";
    EXPECT_EQ(changes.count, 0);
}

TEST_F(ValueAttributeTest, GradientsKeyStopsByExactPosition)
{
    VqAttributeGradient gradient(VqKeyName("Gradient"), owner.get());
    // With no stops, `pack` writes no entry at all, not even an empty list.
    PackedRecord none = roundTrip([&](VqMessagePack& map) { gradient.pack(map); });
    EXPECT_TRUE(none.map.empty()) << "no stops, no record";

    gradient.setStop(0.0f, ccc4f(1, 1, 1, 1), false);
    // -0.0f compares equal to 0.0f, so this call replaces the colour of the stop at 0 instead of
    // adding one.
    gradient.setStop(-0.0f, ccc4f(0, 0, 0, 1), true);
    gradient.setStop(1.0f, ccc4f(0, 0, 0, 1), true);
    EXPECT_EQ(gradient.stops().size(), 2u) << "0 and -0 are one position";
    // Only the first `setStop` (passed `false`) reported a change.
    EXPECT_EQ(changes.count, 1);

    VqAttributeGradient copy(VqKeyName("Gradient"), nullptr);
    copy.setStop(0.5f, ccc4f(1, 0, 0, 1), true);
    // Unpacking merges by position: `copy` keeps its stop at 0.5 and gains those at 0 and 1.
    throughBytes(gradient, copy);
    EXPECT_EQ(copy.stops().size(), 3u) << "stops the file does not list stay";
    EXPECT_EQ(copy.stops().at(0.0f), ccc4f(0, 0, 0, 1));

    RawMap first, second;
    first.add("pos", 0.25f).add("color", std::vector<float>{1, 0, 0, 1});
    second.add("pos", 0.25f).add("color", std::vector<float>{0, 1, 0, 1});
    RawMap twice;
    // Two list elements with the same position.
    twice.add("gradients", std::vector<msgpack::object>{first.object(), second.object()});
    copy.unpack(twice.record().map);
    // For stops the later element wins, unlike repeated keys in a packed map, where the first
    // value stays.
    EXPECT_EQ(copy.stops().at(0.25f), ccc4f(0, 1, 0, 1)) << "the later element wins";

    VqAttributeGradient fromDictionary(VqKeyName("Gradient"), nullptr);
    fromDictionary.setFromDictionary(gradient.dictionary());
    EXPECT_EQ(fromDictionary.stops(), gradient.stops());

    RawMap notMaps;
    // List elements that are not maps must throw.
    notMaps.add("gradients", std::vector<int>{1});
    EXPECT_THROW(copy.unpack(notMaps.record().map), msgpack::type_error);
}

TEST_F(ValueAttributeTest, TheGradientFlagTravelsWithClonesButNotFiles)
{
    VqAttributeGradient gradient(VqKeyName("Gradient"), owner.get());
    gradient.setFlag(true);
    VqBaseAttribute* clone = gradient.cloneWithName(VqKeyName("Copy"));
    EXPECT_TRUE(static_cast<VqAttributeGradient*>(clone)->flag());
    VqAttributeGradient loaded(VqKeyName("Gradient"), nullptr);
    // A stop is added first, because a gradient without stops packs nothing and the round trip
    // would carry no record.
    gradient.setStop(0.0f, ccc4f(1, 1, 1, 1), true);
    throughBytes(gradient, loaded);
    EXPECT_FALSE(loaded.flag());
}

} // namespace
