// The trail's ribbon and the flag's cloth, read as vertex arrays without a display: a
// still trail, a far jump, the per-frame drift, a trail without length or before its
// first step, a flat flag and a flag waving for ten minutes.
#include "CleanRun.h"

#include "catalogue/fieldobjects/VqModelObjectTrail.h"
#include "catalogue/gameobjects/VqModelObjectFlag.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqModelController.h"
#include "objects/effects/VqPObjectAssetFlag.h"
#include "objects/effects/VqPObjectAssetTrail.h"

#include "nodes/CCNode.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TrailFlagTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        // A fresh layer for each test, made after the base setup.
        m_layer = CCNode::create();
    }
    // Model is a dependent type, so `template` is needed to call the member template.
    template <class Model>
    static void setFloat(Model& model, const char* name, float value)
    {
        model.template attributeOfClass<VqAttributeFloat>(name)->setValue(value);
    }
    // A trail of "Length" `length` standing in a holding layer at (100, 100).
    VqPObjectAssetTrail* trail(float length, float speed = 0.0f)
    {
        auto model = VqModelController::createModel<VqModelObjectTrail>();
        setFloat(*model, "Length", length);
        setFloat(*model, "Speed", speed);
        auto* made = dynamic_cast<VqPObjectAssetTrail*>(VqPObjectAsset::create(model));
        m_layer->addChild(made);
        made->setWorldLayer(m_layer);
        made->setPosition(CCPoint(100, 100));
        made->createPhysicsBody(nullptr, true);
        return made;
    }
    // The texture coordinates are scratch space and are thrown away; the return value is the
    // number of strip vertices.
    static int strip(const VqPObjectAssetTrail& made, CCPoint* vertices)
    {
        CCPoint texCoords[VqPObjectAssetTrail::kMaxVertices];
        return made.buildStrip(vertices, texCoords);
    }

    CCNode* m_layer = nullptr;
};

TEST_F(TrailFlagTest, StillTrailKeepsTwoPointsAndAFarJumpInsertsAtMostThirtyOne)
{
    VqPObjectAssetTrail* made = trail(400.0f);
    CCPoint vertices[VqPObjectAssetTrail::kMaxVertices];
    // Before any update the strip is empty, and draw must cope with that.
    EXPECT_EQ(strip(*made, vertices), 0) << "nothing to draw before the first step";
    made->draw();
    for (int frame = 0; frame < 10; ++frame) {
        made->update(kFrame);
    }
    // Ten updates without moving leave exactly two points.
    EXPECT_EQ(made->count(), 2);
    EXPECT_EQ(strip(*made, vertices), 2);

    // A jump of 5000 points in x, then two steps, adds 31 points to the two already there, for 33.
    made->setPosition(CCPoint(5100, 100));
    made->update(kFrame);
    made->update(kFrame);
    EXPECT_EQ(made->count(), 2 + 31);
}

TEST_F(TrailFlagTest, TrailWithoutLengthGathersNothingAndStaysFinite)
{
    VqPObjectAssetTrail* made = trail(0.0f);
    for (int frame = 0; frame < 3; ++frame) {
        // Moves 50 points a frame, yet with no length no points are gathered.
        made->setPosition(CCPoint(100.0f + 50.0f * static_cast<float>(frame), 100));
        made->update(kFrame);
    }
    EXPECT_EQ(made->count(), 2);
    CCPoint vertices[VqPObjectAssetTrail::kMaxVertices];
    const int count = strip(*made, vertices);
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(std::isfinite(vertices[i].x) && std::isfinite(vertices[i].y)) << i;
    }
}

TEST_F(TrailFlagTest, DriftIsPerFrameWhateverTheFrameTime)
{
    // The frame times 1/60 and 4/60 must give the same drift: 60 × 0.0166 ≈ 0.996 in x between two
    // updates, and none in y.
    for (float dt : {kFrame, 4 * kFrame}) {
        VqPObjectAssetTrail* made = trail(400.0f, 60.0f);
        made->update(dt);
        const CCPoint before = made->pointAt(1);
        made->update(dt);
        EXPECT_NEAR(made->pointAt(1).x - before.x, 60.0f * 0.0166f, 1e-4f) << dt;
        EXPECT_NEAR(made->pointAt(1).y - before.y, 0.0f, 1e-4f) << dt;
    }
}

TEST_F(TrailFlagTest, FlatFlagTapersAndAWavingOneStaysFiniteForTenMinutes)
{
    auto model = VqModelController::createModel<VqModelObjectFlag>();
    setFloat(*model, "Start Width", 20.0f);
    setFloat(*model, "End Width", 10.0f);
    setFloat(*model, "Length", 200.0f);
    setFloat(*model, "Wave Height", 0.0f);
    auto* flag = dynamic_cast<VqPObjectAssetFlag*>(VqPObjectAsset::create(model));
    ASSERT_NE(flag, nullptr);
    CCPoint vertices[VqPObjectAssetFlag::kVertices];
    CCPoint texCoords[VqPObjectAssetFlag::kVertices];
    flag->buildCloth(vertices, texCoords);
    // With t = i / 20, column i sits at x = 200t with half-width 20 − 10t. For example, i = 10
    // gives x 100 and y ±15, with the bottom vertex mirroring the top.
    for (int i = 0; i < VqPObjectAssetFlag::kColumns; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        EXPECT_FLOAT_EQ(vertices[2 * i].x, 200.0f * t);
        EXPECT_FLOAT_EQ(vertices[2 * i].y, 20.0f - 10.0f * t);
        EXPECT_FLOAT_EQ(vertices[2 * i + 1].y, -(20.0f - 10.0f * t));
    }

    setFloat(*model, "Wave Height", 30.0f);
    setFloat(*model, "Wave Length", 50.0f);
    setFloat(*model, "Speed", 1000.0f);
    // 36000 updates at 1/60 s is ten minutes at speed 1000.
    for (int frame = 0; frame < 10 * 60 * 60; ++frame) {
        flag->update(kFrame);
    }
    EXPECT_LT(flag->phase(), -500.0f) << "far past the noise table's first wrap";
    flag->buildCloth(vertices, texCoords);
    for (const CCPoint& v : vertices) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
        // A vertex may stray no further than wave height 30 plus start width 20.
        EXPECT_LE(std::fabs(v.y), 30.0f + 20.0f);
    }
}

} // namespace
