/*
 * Tests for VqAnimationCurve and the helpers for maps of curves keyed by state. A curve can be
 * built in two ways: addKey keeps keys in time order and sets their controls itself, while unpack
 * appends the file's points exactly as read. Both kinds of curve are checked through the same
 * valueAt: empty curves, a single key, and times before, between and after the keys. The rest
 * covers the "{x,y}" dictionary text, copies, malformed input that throws msgpack::type_error, and
 * the pack, unpack, dictionary and clone helpers for curve maps.
 */
#include "ModelTestSupport.h"

#include "model/VqAnimationCurveMap.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <gtest/gtest.h>

using namespace model_test;

namespace {

// Key under which packAnimations writes the curve records and unpackAnimations reads them back.
const VqKeyName kAnimations("animations");

class CurveTest : public ModelTest {
protected:
    // A curve read from a file: keys with controls of their own, in file order.
    static VqAnimationCurve curveFromFile(const std::vector<CCPoint>& points, int preset)
    {
        // Points pair up: an even entry is a key (time, value) and the odd entry after it holds
        // that key's (inControl, outControl).
        RawMap raw;
        std::vector<std::vector<float>> pairs;
        for (const CCPoint& point : points) {
            pairs.push_back({point.x, point.y});
        }
        // add returns the map itself, so the points and the preset go into one record.
        raw.add("points", pairs).add("preset", preset);
        VqAnimationCurve curve;
        // unpack is the file path, so the keys keep the order and the controls given in `points`.
        curve.unpack(raw.record().map);
        return curve;
    }
};

TEST_F(CurveTest, EvaluatesAtAroundAndBetweenKeys)
{
    // An empty curve evaluates to 0 at any time.
    VqAnimationCurve empty;
    VqAnimationCurve single;
    // addKey takes the value first and then the time, so this is value 7 at time 2.
    single.addKey(7.0f, 2.0f);
    // Keys at t=1 (value 2) and t=3 (value 6), controls chosen so the curve is linear.
    VqAnimationCurve linear = curveFromFile({{1, 2}, {0, 10.0f / 3.0f}, {3, 6}, {14.0f / 3.0f, 0}}, 4);
    // The cases hold raw pointers to the curves above, which live until the loop ends.
    struct Case {
        const VqAnimationCurve* curve;
        float time;
        float expected;
    };
    // Outside the keys the nearest key's value holds: t=0 gives 2 and t=100 gives 6. Inside, the
    // values 2, 10/3, 14/3 and 6 are evenly spaced by 4/3, so t=2 gives 4 and t=2.5 gives 5.
    const Case cases[] = {
        {&empty, 5, 0},   {&single, -1, 7},  {&single, 9, 7},  {&linear, 0, 2},   {&linear, 1, 2},
        {&linear, 2, 4},  {&linear, 2.5f, 5}, {&linear, 3, 6}, {&linear, 100, 6},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve->valueAt(c.time), c.expected, 1e-5f) << "t=" << c.time;
    }
}

TEST_F(CurveTest, AddedKeysEaseBetweenTheirValuesAndSmoothInteriorControls)
{
    VqAnimationCurve ease;
    ease.addKey(0.0f, 0.0f);
    ease.addKey(10.0f, 1.0f);
    // With value 0 at t=0 and value 10 at t=1, the midpoint lands at 5, but the ends are flat: the
    // curve is still below 0.01 at t=0.01 and above 9.99 at t=0.99.
    EXPECT_NEAR(ease.valueAt(0.5f), 5.0f, 1e-5f);
    EXPECT_LT(ease.valueAt(0.01f), 0.01f) << "zero slope at the start";
    EXPECT_GT(ease.valueAt(0.99f), 9.99f) << "zero slope at the end";

    VqAnimationCurve peak;
    peak.addKey(0.0f, 2.0f);
    // Added out of order at times 2, 0 and 1, the keys end up sorted, and the interior key at t=1
    // gets both controls equal to its value 10.
    peak.addKey(0.0f, 0.0f);
    peak.addKey(10.0f, 1.0f);
    ASSERT_EQ(peak.keys().size(), 3u);
    EXPECT_EQ(peak.keys()[1].time, 1.0f) << "kept in time order";
    EXPECT_EQ(peak.keys()[1].inControl, 10.0f);
    EXPECT_EQ(peak.keys()[1].outControl, 10.0f);

    // A second key at time 2 replaces the value of the existing key without adding one. It leaves
    // the neighbour's controls as they were.
    peak.addKey(4.0f, 2.0f);
    EXPECT_EQ(peak.keys().size(), 3u);
    EXPECT_EQ(peak.keys()[2].value, 4.0f);
    EXPECT_EQ(peak.keys()[1].inControl, 10.0f) << "overwriting a key does not smooth again";
}

TEST_F(CurveTest, FileKeysAreAppendedAsReadAndCopiesKeepThemVerbatim)
{
    // Five points make two complete key/control pairs, so {7,7} is dropped. The keys stay at times
    // 2 then 0, as read.
    VqAnimationCurve curve = curveFromFile({{2, 5}, {1, 9}, {0, 3}, {4, 6}, {7, 7}}, 7);
    ASSERT_EQ(curve.keys().size(), 2u) << "an odd last point is ignored";
    EXPECT_EQ(curve.keys()[0].time, 2.0f) << "no sorting";
    EXPECT_EQ(curve.keys()[0].inControl, 1.0f);
    EXPECT_EQ(curve.keys()[0].outControl, 9.0f);
    EXPECT_EQ(curve.preset(), 7);

    // The copy must match key for key, including the unsorted order, the controls and the preset,
    // and must evaluate the same at each sample time.
    VqAnimationCurve copy(curve);
    ASSERT_EQ(copy.keys().size(), curve.keys().size());
    for (std::size_t i = 0; i < curve.keys().size(); ++i) {
        EXPECT_EQ(copy.keys()[i].inControl, curve.keys()[i].inControl);
        EXPECT_EQ(copy.keys()[i].outControl, curve.keys()[i].outControl);
        EXPECT_EQ(copy.keys()[i].time, curve.keys()[i].time);
    }
    EXPECT_EQ(copy.preset(), 7);
    for (float t : {-1.0f, 0.5f, 1.0f, 2.0f, 3.0f}) {
        EXPECT_EQ(copy.valueAt(t), curve.valueAt(t));
    }
}

TEST_F(CurveTest, BadPointsThrowTheLibrarysTypeError)
{
    RawMap raw;
    // A three-number point cannot be read as a pair, so unpack throws msgpack::type_error.
    raw.add("points", std::vector<std::vector<float>>{{1, 2, 3}});
    VqAnimationCurve curve;
    EXPECT_THROW(curve.unpack(raw.record().map), msgpack::type_error);
}

TEST_F(CurveTest, DictionaryFormShowsThreeDecimalsAndReadsBack)
{
    // One key at time 1 with value 0.5, whose controls are 0.25 and 0.75.
    VqAnimationCurve curve = curveFromFile({{1, 0.5f}, {0.25f, 0.75f}}, 3);
    CCDictionary* form = curve.dictionary();
    auto* points = dynamic_cast<CCArray*>(form->objectForKey("points"));
    ASSERT_NE(points, nullptr);
    // Each point is written as a string of two numbers with three decimals, key first and then its
    // controls.
    EXPECT_EQ(static_cast<CCString*>(points->objectAtIndex(0))->getString(), "{1.000,0.500}");
    EXPECT_EQ(static_cast<CCString*>(points->objectAtIndex(1))->getString(), "{0.250,0.750}");
    EXPECT_EQ(form->valueForKey("preset")->getString(), "3");

    VqAnimationCurve loaded;
    // Reading the dictionary back rebuilds the single key and its controls from those strings.
    loaded.setFromDictionary(form);
    ASSERT_EQ(loaded.keys().size(), 1u);
    EXPECT_EQ(loaded.keys()[0].outControl, 0.75f);
    EXPECT_EQ(loaded.preset(), 3);
}

TEST_F(CurveTest, CurveMapsRoundTripAndALaterStateWins)
{
    VqAnimationCurveMap curves;
    // States may be negative. A null entry in the map stands for a state with no curve.
    curves[-2] = std::make_unique<VqAnimationCurve>();
    curves[-2]->addKey(1.0f, 0.0f);
    curves[3] = std::make_unique<VqAnimationCurve>();
    curves[5] = nullptr;

    // Null curves are skipped when packing, so only states -2 and 3 come back.
    PackedRecord record = roundTrip([&](VqMessagePack& map) { packAnimations(map, kAnimations, curves); });
    auto read = unpackAnimations(record.map, kAnimations);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), 2u) << "null curves are not written";
    EXPECT_EQ((*read)[-2]->valueAt(0), 1.0f);

    // The dictionary form is an array with one dictionary per curve, each carrying its state as
    // text.
    CCArray* form = animationsDictionary(curves);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(static_cast<CCDictionary*>(form->objectAtIndex(0))->valueForKey("state")->getString(), "-2");
    EXPECT_EQ(animationsFromDictionary(form).size(), 2u);
    // An empty map yields no array at all, rather than an empty one.
    EXPECT_EQ(animationsDictionary({}), nullptr);
    EXPECT_EQ(cloneAnimationMap(curves).size(), 2u);

    // Two records of state 2 (the second with a key), one without a state, one of -1.
    RawMap first, second, stateless, none, withKey;
    // A key at time 0 with value 8 and both controls 8, so the curve reads 8 at t=0.
    withKey.add("points", std::vector<std::vector<float>>{{0, 8}, {8, 8}});
    first.add("state", 2);
    second.add("state", 2).addObject("animation", withKey.object());
    none.add("state", -1);
    stateless.add("preset", 1);
    std::vector<msgpack::object> records{first.object(), second.object(), stateless.object(), none.object()};
    RawMap holder;
    holder.add("animations", records);
    // Of the four records, only state 2 survives. The stateless record and the state -1 record
    // leave no entry, and the later state 2 record, the one with a curve, is the one kept.
    auto duplicates = unpackAnimations(holder.record().map, kAnimations);
    ASSERT_TRUE(duplicates.has_value());
    ASSERT_EQ(duplicates->size(), 1u);
    EXPECT_EQ(duplicates->at(2)->valueAt(0), 8.0f);

    RawMap empty;
    // An empty animations array makes unpackAnimations return nullopt rather than an empty map.
    empty.add("animations", std::vector<int>{});
    EXPECT_FALSE(unpackAnimations(empty.record().map, kAnimations).has_value());
}

TEST_F(CurveTest, ABadRecordMidArrayFreesWhatWasBuilt)
{
    RawMap good, bad;
    good.add("state", 1);
    // A string where the state number belongs makes the whole read throw, even though one good
    // record came before it.
    bad.add("state", std::string("one"));
    std::vector<msgpack::object> records{good.object(), bad.object()};
    RawMap holder;
    holder.add("animations", records);
    EXPECT_THROW(unpackAnimations(holder.record().map, kAnimations), msgpack::type_error);
}

} // namespace
