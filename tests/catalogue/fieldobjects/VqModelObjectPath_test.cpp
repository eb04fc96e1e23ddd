/*
 * Tests how a path's points move between two record forms. One form is a CCDictionary array of
 * "{x,y}" strings, read by initWithDictionary and written back by dictionary(); the other is a
 * packed key map, read by unpack. The tests also check that dictionary points append to existing
 * ones, that clones keep them, and how attraction force and the object asset id are read from
 * their attributes.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/fieldobjects/VqModelObjectPath.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

class PathTest : public CatalogueTest {
protected:
    static std::shared_ptr<VqModelObjectPath> pathWithPoints(const std::vector<CCPoint>& points)
    {
        auto path = VqModelController::createModel<VqModelObjectPath>();
        CCDictionary* record = CCDictionary::create();
        CCArray* texts = CCArray::create();
        for (const CCPoint& point : points) {
            // Points are written with %g, so {1, 2.5} becomes the text "{1,2.5}".
            texts->addObject(CCString::createWithFormat("{%g,%g}", point.x, point.y));
        }
        record->setObject(texts, "points");
        path->initWithDictionary(record);
        return path;
    }
    static std::vector<std::string> dictionaryPoints(const VqModelObjectPath& path)
    {
        std::vector<std::string> texts;
        // Each entry is read as a CCString, the form dictionary() writes.
        auto* points = dynamic_cast<CCArray*>(path.dictionary()->objectForKey("points"));
        EXPECT_NE(points, nullptr);
        for (CCObject* entry : *points) {
            texts.push_back(static_cast<CCString*>(entry)->getString());
        }
        return texts;
    }
};

TEST_F(PathTest, PointsTravelInBothRecordForms)
{
    auto path = pathWithPoints({{1, 2.5f}, {-3, 0}});
    // The points are written back with three decimals: 2.5 becomes "2.500" and -3 becomes
    // "-3.000". A new path gives an empty array.
    EXPECT_EQ(dictionaryPoints(*path), (std::vector<std::string>{"{1.000,2.500}", "{-3.000,0.000}"}));
    EXPECT_TRUE(dictionaryPoints(*VqModelController::createModel<VqModelObjectPath>()).empty());

    installKeysFor({path.get()});
    // The loaded path starts with its own point {7,7}, and unpacking must replace it rather than
    // append to it.
    auto loaded = pathWithPoints({{7, 7}});
    loaded->unpack(packed(*path).map);
    EXPECT_EQ(loaded->points(), path->points()) << "a record replaces the points";

    auto empty = VqModelController::createModel<VqModelObjectPath>();
    auto emptyRecord = packed(*empty);
    // An empty path still packs a points key, so unpacking it clears the loaded path's points.
    ASSERT_NE(emptyRecord.map.find(VqKeyName("points")), nullptr) << "an empty path still writes its points";
    loaded->unpack(emptyRecord.map);
    EXPECT_TRUE(loaded->points().empty());
}

TEST_F(PathTest, DictionaryPointsAppendAndCopiesKeepThem)
{
    auto path = pathWithPoints({{1, 2}});
    CCDictionary* more = CCDictionary::create();
    CCArray* texts = CCArray::create();
    texts->addObject(CCString::create("{3,4}"));
    // A dictionary in the middle stops the reading, so {5,6} after it is not added.
    texts->addObject(CCDictionary::create());
    texts->addObject(CCString::create("{5,6}"));
    more->setObject(texts, "points");
    path->initWithDictionary(more);
    EXPECT_EQ(path->points(), (std::vector<CCPoint>{{1, 2}, {3, 4}})) << "appended up to the first entry that is no text";

    auto copy = std::static_pointer_cast<VqModelObjectPath>(path->clone(false, false));
    EXPECT_EQ(copy->points(), path->points());
}

TEST_F(PathTest, AttractionForceIsAPercentageAndObjectAssetAnId)
{
    auto path = VqModelController::createModel<VqModelObjectPath>();
    auto* force = static_cast<VqAttributeFloat*>(path->attribute("Attraction Force"));
    force->setValue(150.0f);
    // A value of 150 is capped at 100.
    EXPECT_EQ(path->attractionForce(), 100.0f);
    // The "Object Asset" text is read as an integer id; empty or non-numeric text gives 0.
    const std::pair<const char*, int> ids[] = {{"", 0}, {"42", 42}, {"x", 0}};
    for (const auto& [text, id] : ids) {
        static_cast<VqAttributeStringList*>(path->attribute("Object Asset"))->setValue(text, true);
        EXPECT_EQ(path->objectAssetId(), id) << text;
    }
}

} // namespace
