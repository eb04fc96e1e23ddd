// The path steering real bodies at 1/60 s: the points in order, the play modes' ends,
// a path without points, the attraction's extremes and a follower that finishes.
#include "../AssetTestSupport.h"

#include "catalogue/fieldobjects/VqModelObjectPath.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"
#include "objects/field/VqPObjectAssetPath.h"
#include "screens/VqPGameplaySettings.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"

#include "CleanRun.h"

#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using asset_test::kFrameTime;
using asset_test::TestAsset;

namespace {

// The spot each path is placed at and the default start of every follower; with no points,
// followers are expected to be held near here, and a loop is expected to put the body back near
// it.
const CCPoint kOrigin(100.0f, 100.0f);
// Three points that give Single mode the expected run of point indices 1, 2, 3.
const std::vector<CCPoint> kThreePoints = {{100.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 100.0f}};

// The defaults make a Single-mode path over the three points, with no kept velocity, no image
// turning and an attraction of 100; each test changes only the fields it exercises.
struct PathSettings {
    std::vector<CCPoint> points = kThreePoints;
    const char* playMode = "kPlayModeSingle";
    bool keepVelocity = false;
    bool imageDirection = false;
    const char* imageTransition = "";
    // 100 acts as the full pull, which replaces a body's old velocity in AttractionExtremes, and 0
    // as no pull at all.
    float attractionForce = 100.0f;
};

// A path model whose points come in as a saved record would bring them.
std::shared_ptr<VqModelObjectPath> pathModel(const PathSettings& settings)
{
    auto model = makeModel<VqModelObjectPath>();
    CCDictionary* record = CCDictionary::create();
    CCArray* texts = CCArray::create();
    for (const CCPoint& point : settings.points) {
        // Each point becomes the text "{x,y}" through %g; for example, (100, 0) becomes "{100,0}".
        texts->addObject(CCString::createWithFormat("{%g,%g}", point.x, point.y));
    }
    record->setObject(texts, "points");
    // The points come in through initWithDictionary rather than a setter, so the path's reading of
    // a saved record is what gets exercised.
    model->initWithDictionary(record);
    model->attributeOfClass<VqAttributeStringList>("Play Mode")->setValue(settings.playMode, false);
    model->attributeOfClass<VqAttributeStringList>("Image Transition")->setValue(settings.imageTransition, false);
    model->attributeOfClass<VqAttributeBool>("Keep Velocity")->setValue(settings.keepVelocity);
    model->attributeOfClass<VqAttributeBool>("Image Direction")->setValue(settings.imageDirection);
    model->attributeOfClass<VqAttributeFloat>("Attraction Force")->setValue(settings.attractionForce);
    // Every test runs at speed 10; AttractionExtremes expects a velocity of exactly length 10
    // toward the target.
    model->attributeOfClass<VqAttributeFloat>("Speed")->setValue(10.0f);
    return model;
}

class PathRunTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        // The velocity scale is pinned to 1 so that expected velocities, such as the -10 in
        // AttractionExtremes, equal the model's speed.
        VqPGameplaySettings::shared().setVelocityScale(1.0f);
        // A plain node that stands in for the field's world layer; frame() updates its children in
        // the order they were added.
        layer = CCNode::create();
    }

    // The path stands in a layer with movement enabled, as once its section exists.
    VqPObjectAssetPath* placePath(const PathSettings& settings)
    {
        auto* path = static_cast<VqPObjectAssetPath*>(VqPObjectAsset::create(pathModel(settings)));
        path->setPosition(kOrigin);
        // Movement is switched on by hand, since no section exists here to do it.
        path->setMovementEnabled(true);
        add(path);
        return path;
    }
    TestAsset* follower(const CCPoint& position = kOrigin)
    {
        TestAsset* object = TestAsset::create(asset_test::placedModel(20.0f, position));
        object->setPosition(position);
        // The body goes into the test's own gravity-free world and is then made dynamic, so only
        // the path's steering moves it.
        object->createPhysicsBody(&world, false);
        object->body()->SetType(b2_dynamicBody);
        add(object);
        return object;
    }
    void add(VqPObjectAsset* object)
    {
        layer->addChild(object);
        // Each object is told its layer, and the children of that layer are the objects frame()
        // drives.
        object->setWorldLayer(layer);
    }
    // One field frame: the objects' updates in order, then the world's step.
    void frame()
    {
        // Objects update before the step, in insertion order, so a path placed before its
        // followers steers them before the world moves them.
        CCArray* children = layer->getChildren();
        for (unsigned i = 0; i < children->count(); ++i) {
            static_cast<VqPObjectAsset*>(children->objectAtIndex(i))->update(kFrameTime);
        }
        // In Box2D's Step, 8 and 3 are the velocity and position iteration counts.
        world.Step(kFrameTime, 8, 3);
    }
    static const VqPathFollower* entryOf(const VqPObjectAssetPath& path, const VqPObjectAsset* object)
    {
        // A linear search by pointer; nullptr means the object is not on the path, whether it was
        // never attached, was let go or has finished.
        for (const VqPathFollower& entry : path.followers()) {
            if (entry.object == object) {
                return &entry;
            }
        }
        return nullptr;
    }
    // Runs until the object is let go or `limit` frames pass; the point indices in the
    // order they were taken.
    std::vector<int> runUntilReleased(VqPObjectAssetPath& path, VqPObjectAsset* object, int limit = 600)
    {
        std::vector<int> indices;
        for (int i = 0; i < limit; ++i) {
            frame();
            const VqPathFollower* entry = entryOf(path, object);
            if (entry == nullptr) {
                break;
            }
            // Only changes are recorded, so indices of 1,1,1,2,2,3 over successive frames come out
            // as {1,2,3}.
            if (indices.empty() || indices.back() != entry->pointIndex) {
                indices.push_back(entry->pointIndex);
            }
        }
        return indices;
    }

    // With zero gravity nothing but the path moves the bodies; the gravity-scale check after
    // release still tests what the path restores.
    b2World world{b2Vec2(0.0f, 0.0f)};
    CCNode* layer = nullptr;
};

TEST_F(PathRunTest, SingleRunTakesThePointsInOrderAndStopsOrKeepsItsVelocity)
{
    for (bool keepVelocity : {false, true}) {
        PathSettings settings;
        settings.keepVelocity = keepVelocity;
        VqPObjectAssetPath* path = placePath(settings);
        TestAsset* object = follower();
        const std::vector<int> indices = runUntilReleased(*path, object);
        EXPECT_EQ(indices, (std::vector<int>{1, 2, 3})) << keepVelocity;
        // A Single path drops its follower once it reaches the last point.
        ASSERT_TRUE(path->followers().empty()) << "let go at the last point";
        EXPECT_LT(object->getPosition().getDistance(path->pointAt(2)), 30.0f);
        // After release, the on-path flag is cleared, movement is enabled again and the gravity
        // scale is back to 1.
        EXPECT_EQ(object->typeFlags() & kVqTypeOnPath, 0);
        EXPECT_TRUE(object->isMovementEnabled());
        EXPECT_EQ(object->body()->GetGravityScale(), 1.0f);
        // The body still moves only when keepVelocity is set.
        EXPECT_EQ(object->body()->GetLinearVelocity().Length() > 0.0f, keepVelocity);
        // The layer is emptied so the second round's path and follower are the only objects
        // frame() updates.
        layer->removeAllChildren();
    }
}

TEST_F(PathRunTest, LoopStartsAgainAtTheOrigin)
{
    PathSettings settings;
    settings.playMode = "kPlayModeLoop";
    VqPObjectAssetPath* path = placePath(settings);
    TestAsset* object = follower();
    int laps = 0;
    int previous = 0;
    for (int i = 0; i < 600 && laps < 2; ++i) {
        frame();
        const VqPathFollower* entry = entryOf(*path, object);
        ASSERT_NE(entry, nullptr) << "a loop keeps its followers";
        // A drop in pointIndex, such as 3 to 1, counts as one lap; the body's position in metres
        // is converted to points before it is compared with the origin.
        if (entry->pointIndex < previous) {
            ++laps;
            const b2Vec2 at = object->body()->GetPosition();
            EXPECT_NEAR(at.x * asset_test::kPointsPerMetre, kOrigin.x, 20.0f) << "the body jumps back";
            EXPECT_NEAR(at.y * asset_test::kPointsPerMetre, kOrigin.y, 20.0f);
        }
        previous = entry->pointIndex;
    }
    EXPECT_EQ(laps, 2);
}

TEST_F(PathRunTest, PingPongTurnsBackThroughTheOriginAndFlipsTheImage)
{
    PathSettings settings;
    settings.playMode = "kPlayModePingPong";
    settings.imageDirection = true;
    settings.imageTransition = "kFlip";
    VqPObjectAssetPath* path = placePath(settings);
    TestAsset* object = follower();
    std::vector<int> directions{1};
    std::vector<float> scalesAtTurns;
    float closestToOriginGoingBack = 1e9f;
    // The directions list starts at {1}, and each change of direction is appended together with
    // the image's scaleX in that frame: out, back, then out again.
    for (int i = 0; i < 900 && directions.size() < 3; ++i) {
        frame();
        const VqPathFollower* entry = entryOf(*path, object);
        ASSERT_NE(entry, nullptr) << "ping-pong keeps its followers";
        if (entry->direction != directions.back()) {
            directions.push_back(entry->direction);
            scalesAtTurns.push_back(object->getScaleX());
        }
        if (entry->direction < 0) {
            // The distance is tracked only while the follower heads back, to show the return
            // reaches the origin.
            closestToOriginGoingBack = std::min(closestToOriginGoingBack, object->getPosition().getDistance(kOrigin));
        }
    }
    EXPECT_EQ(directions, (std::vector<int>{1, -1, 1}));
    EXPECT_EQ(scalesAtTurns, (std::vector<float>{-1.0f, 1.0f})) << "mirrored going back";
    EXPECT_LT(closestToOriginGoingBack, 20.0f) << "back through the origin";
}

TEST_F(PathRunTest, PathWithoutPointsHoldsItsFollowersAtTheOriginInEveryMode)
{
    for (const char* mode : {"kPlayModeSingle", "kPlayModeLoop", "kPlayModePingPong"}) {
        PathSettings settings;
        settings.points.clear();
        settings.playMode = mode;
        VqPObjectAssetPath* path = placePath(settings);
        // The follower starts 10 to the right of the origin; within 60 frames it must be within 20
        // of it.
        TestAsset* object = follower(kOrigin + CCPoint(10.0f, 0.0f));
        for (int i = 0; i < 60; ++i) {
            frame();
        }
        EXPECT_LT(object->getPosition().getDistance(kOrigin), 20.0f) << mode;
        // Only Single mode lets its followers go; Loop and PingPong keep them even with no points.
        EXPECT_EQ(path->followers().empty(), std::string(mode) == "kPlayModeSingle") << mode;
        layer->removeAllChildren();
    }
}

TEST_F(PathRunTest, AttractionExtremes)
{
    PathSettings none;
    none.attractionForce = 0.0f;
    none.imageDirection = true;
    VqPObjectAssetPath* path = placePath(none);
    TestAsset* drifting = follower();
    for (int i = 0; i < 120; ++i) {
        frame();
        // With zero pull and image direction on, the angle and position must stay finite on every
        // frame.
        EXPECT_TRUE(std::isfinite(drifting->body()->GetAngle()));
        EXPECT_TRUE(std::isfinite(drifting->getPositionX()) && std::isfinite(drifting->getPositionY()));
    }
    // The follower started at rest in a world without gravity, so with no pull its velocity stays
    // 0.
    EXPECT_EQ(drifting->body()->GetLinearVelocity().Length(), 0.0f) << "no pull: the body keeps its velocity";
    layer->removeAllChildren();

    PathSettings full;
    path = placePath(full);
    TestAsset* pulled = follower(kOrigin + CCPoint(0.0f, 10.0f));
    pulled->body()->SetLinearVelocity(b2Vec2(30.0f, 30.0f));
    // The follower is attached and moved once without any world step; it sits 10 above the origin
    // moving at (30,30), so a full pull should leave (0,-10), which is speed 10 straight down
    // toward the target.
    path->attachObject(pulled);
    path->moveFollowers();
    const b2Vec2 velocity = pulled->body()->GetLinearVelocity();
    EXPECT_NEAR(velocity.x, 0.0f, 1e-5f) << "full pull: the old velocity is gone";
    EXPECT_NEAR(velocity.y, -10.0f, 1e-5f) << "speed 10 towards the target";
}

TEST_F(PathRunTest, FinishedFollowerLeavesAndThePathGoesOn)
{
    VqPObjectAssetPath* path = placePath(PathSettings());
    TestAsset* finishing = follower();
    TestAsset* staying = follower(kOrigin + CCPoint(0.0f, 5.0f));
    frame();
    ASSERT_EQ(path->followers().size(), 2u);
    // Finishing takes the follower off the path at once, without waiting for a frame.
    finishing->setState(kVqStateFinished);
    EXPECT_EQ(path->followers().size(), 1u);
    EXPECT_EQ(entryOf(*path, finishing), nullptr);
    EXPECT_EQ(runUntilReleased(*path, staying), (std::vector<int>{1, 2, 3}));
}

} // namespace
