// The background layer on a headless director: how far its strip reaches, how many tiles
// it lays, how they drift and scroll with the camera and wrap at both ends, and the
// backgrounds that give no tiles.
#include "CleanRun.h"
#include "SpriteFixture.h"

#include "catalogue/gameobjects/VqModelObjectBackground.h"
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeSimpleValues.h"
#include "model/VqAttributeSprite.h"
#include "model/VqModelController.h"
#include "screens/VqPObjectBackgroundLayer.h"

#include "base/CCArray.h"
#include "parallax/CCParallaxScrollNode.h"
#include "sprites/CCSprite.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// One frame at 60 per second; 60 updates of it make one second.
constexpr float kFrame = 1.0f / 60.0f;

class BackgroundLayerTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        // Every test runs against a 1136 by 640 design size, on which the expected distances,
        // ranges and tile counts depend.
        VqModelGeneralSettings::sharedInstance()->attributeOfClass<VqAttributeSize>("Design Size")->setValue(
            CCSize(1136, 640), true);
    }

    // A background of 100 by 50 tiles at (568, 320), unturned, at scale 1.
    static std::shared_ptr<VqModelObjectBackground> background(float tileWidth = 100.0f)
    {
        auto model = VqModelController::createModel<VqModelObjectBackground>();
        const CCSize tile(tileWidth, 50.0f);
        // The fixture shares pictures by size, so the tile width picks the picture.
        auto image = cachedSpriteContainer(1, tile);
        // The layer measures tiles by SourceSize; a width of 0 here gives a background with no
        // tile.
        image->sprites().front()->attributeOfClass<VqAttributeSize>("SourceSize")->setValue(tile, true);
        model->attributeOfClass<VqAttributeSprite>("Image")->setValue(image, true);
        place(*model, CCPoint(568, 320), 0.0f);
        return model;
    }
    static void place(VqModelObjectBackground& model, const CCPoint& position, float rotation)
    {
        model.attributeOfClass<VqAttributePoint>("Position")->setValue(position, true);
        model.attributeOfClass<VqAttributeFloat>("Rotation")->setValue(rotation);
    }
    static void setFloat(VqModelObjectBackground& model, const char* name, float value)
    {
        model.attributeOfClass<VqAttributeFloat>(name)->setValue(value);
    }
    static std::vector<float> tileXs(const VqPObjectBackgroundLayer& layer)
    {
        // Positions in child order; an empty list when the parallax node has no children.
        std::vector<float> xs;
        CCArray* tiles = layer.parallaxNode()->getChildren();
        for (unsigned i = 0; tiles != nullptr && i < tiles->count(); ++i) {
            xs.push_back(static_cast<CCNode*>(tiles->objectAtIndex(i))->getPositionX());
        }
        return xs;
    }
};

TEST_F(BackgroundLayerTest, CentredLayerSpansTheDesignAreaWithFifteenTiles)
{
    auto model = background();
    const CCSize design(1136, 640);
    // Centred at x 568 in a 1136-wide design, the layer reaches 568 to each side.
    EXPECT_FLOAT_EQ(VqPObjectBackgroundLayer::edgeDistance(*model, design, -1), 568.0f);
    EXPECT_FLOAT_EQ(VqPObjectBackgroundLayer::edgeDistance(*model, design, 1), 568.0f);
    VqPObjectBackgroundLayer* layer = VqPObjectBackgroundLayer::create(model);
    EXPECT_EQ(layer->typeFlags(), kVqTypeBackgroundLayer);
    // Here the start x equals minus one 100-point tile width.
    EXPECT_FLOAT_EQ(layer->startPosition().x, -100.0f);
    EXPECT_FLOAT_EQ(layer->startPosition().y, 320.0f);
    EXPECT_EQ(layer->getPosition(), layer->startPosition());
    ASSERT_EQ(layer->parallaxNode()->getParent(), layer);
    // 1436 is 1136 plus 300, three tile widths; at 99 points per tile, 15 is the first count
    // reaching it.
    EXPECT_FLOAT_EQ(layer->parallaxNode()->getRange().width, 1436.0f);
    EXPECT_EQ(layer->parallaxNode()->getChildrenCount(), 15u);

    layer->setPosition(CCPoint(7, 9));
    // reset returns the layer to its start position wherever it was moved.
    layer->reset();
    EXPECT_EQ(layer->getPosition(), layer->startPosition());
}

TEST_F(BackgroundLayerTest, EdgeDistanceFollowsTheTurnedAxisAndIsZeroWithoutACrossing)
{
    struct Case {
        CCPoint position;
        float rotation;
        int side;
        float expected;
    };
    // At y 1000 a level axis never crosses the 640-high design area, so both sides give 0; turned
    // 90 degrees, one side reaches 360.
    const Case cases[] = {
        {{568, 1000}, 0.0f, -1, 0.0f},  {{568, 1000}, 0.0f, 1, 0.0f},   {{568, 1000}, 90.0f, -1, 0.0f},
        {{568, 1000}, 90.0f, 1, 360.0f}, {{-500, 320}, 0.0f, -1, 0.0f}, {{-500, 320}, 0.0f, 1, 500.0f},
    };
    auto model = background();
    for (const Case& c : cases) {
        place(*model, c.position, c.rotation);
        EXPECT_NEAR(VqPObjectBackgroundLayer::edgeDistance(*model, CCSize(1136, 640), c.side), c.expected, 0.01f)
            << c.position.x << "," << c.position.y << " turned " << c.rotation << " side " << c.side;
    }
}

TEST_F(BackgroundLayerTest, TilingOffsetThatGivesNoStepKeepsOneTile)
{
    struct Case {
        float offset;
        unsigned tiles;
    };
    // Offsets of -100 and -150 give no forward step, so one tile is kept; -2 still gives 15.
    const Case cases[] = {{-100.0f, 1u}, {-150.0f, 1u}, {-2.0f, 15u}, {0.0f, 15u}};
    for (const Case& c : cases) {
        auto model = background();
        setFloat(*model, "Tiling Offset", c.offset);
        VqPObjectBackgroundLayer* layer = VqPObjectBackgroundLayer::create(model);
        EXPECT_EQ(layer->parallaxNode()->getChildrenCount(), c.tiles) << "offset " << c.offset;
    }
}

TEST_F(BackgroundLayerTest, BackgroundsThatGiveNoTileLeaveTheLayerEmpty)
{
    auto withoutImage = VqModelController::createModel<VqModelObjectBackground>();
    // One model has no image and the other a tile of zero width.
    const std::shared_ptr<VqModelObjectBackground> models[] = {withoutImage, background(0.0f)};
    for (const auto& model : models) {
        VqPObjectBackgroundLayer* layer = VqPObjectBackgroundLayer::create(model);
        EXPECT_EQ(layer->getChildrenCount(), 0u);
        // Update and camera scrolling must still run on a layer without tiles.
        layer->update(kFrame);
        layer->scrollWithCamera(10.0f, kFrame);
    }
}

TEST_F(BackgroundLayerTest, SpeedDriftsTheTilesAndZeroSpeedHoldsThemStill)
{
    struct Case {
        float speed;
        float moved;
    };
    // Speed 60 over 60 frames of 1/60 drifts each tile 60 points left; at speed 0 the camera
    // sweeps from -750 to 725 and the tiles still do not move.
    for (const Case c : {Case{60.0f, -60.0f}, Case{0.0f, 0.0f}}) {
        auto model = background();
        setFloat(*model, "Speed", c.speed);
        VqPObjectBackgroundLayer* layer = VqPObjectBackgroundLayer::create(model);
        const std::vector<float> before = tileXs(*layer);
        for (int frame = 0; frame < 60; ++frame) {
            layer->update(kFrame);
            if (c.speed == 0.0f) {
                layer->scrollWithCamera(25.0f * static_cast<float>(frame - 30), kFrame);
            }
        }
        const std::vector<float> after = tileXs(*layer);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_NEAR(after[i] - before[i], c.moved, 0.01f) << "speed " << c.speed << " tile " << i;
        }
    }
}

// The model's opacity, held to 0..1 before it becomes a byte; no number shows fully.
TEST_F(BackgroundLayerTest, TileOpacityIsTheModelsHeldToItsRange)
{
    // 0.5 of 255 is 127.5 and comes out 127; NaN shows fully at 255; the infinities go to the
    // range's ends.
    const struct {
        float opacity;
        GLubyte byte;
    } cases[] = {
        {0.5f, 127},
        {1.5f, 255},
        {-0.5f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 255},
        {std::numeric_limits<float>::infinity(), 255},
        {-std::numeric_limits<float>::infinity(), 0},
    };
    for (const auto& c : cases) {
        auto model = background();
        setFloat(*model, "Opacity", c.opacity);
        VqPObjectBackgroundLayer* layer = VqPObjectBackgroundLayer::create(model);
        CCArray* tiles = layer->parallaxNode()->getChildren();
        ASSERT_NE(tiles, nullptr);
        for (unsigned i = 0; i < tiles->count(); ++i) {
            EXPECT_EQ(static_cast<CCSprite*>(tiles->objectAtIndex(i))->getOpacity(), c.byte) << c.opacity;
        }
    }
}

TEST_F(BackgroundLayerTest, TileLeavingEitherEndJumpsByTheStripLength)
{
    auto model = background();
    setFloat(*model, "Speed", 1.0f);
    VqPObjectBackgroundLayer* layer = VqPObjectBackgroundLayer::create(model);
    // 15 tiles of 100 points overlapping by one: the strip is 1485 points long.
    const float strip = 15.0f * 99.0f;
    const std::vector<float> start = tileXs(*layer);
    // The camera amount a over time t moves each tile by -a x 32 x t x "Speed".
    layer->scrollWithCamera(160.0f, 1.0f / 32.0f);
    // The front tile moved 160 points left past the end, so it jumps forward by the strip length;
    // the next tile stays inside.
    EXPECT_NEAR(tileXs(*layer).front(), start.front() - 160.0f + strip, 0.01f);
    EXPECT_NEAR(tileXs(*layer)[1], start[1] - 160.0f, 0.01f) << "still inside";

    // A fresh layer from the same model, so the right-end check starts from start positions.
    VqPObjectBackgroundLayer* right = VqPObjectBackgroundLayer::create(model);
    const std::vector<float> rightStart = tileXs(*right);
    // A camera amount of -10 moves the tiles 10 points right, past the right end for the last
    // tile, which jumps back by the strip length.
    right->scrollWithCamera(-10.0f, 1.0f / 32.0f);
    EXPECT_NEAR(tileXs(*right).back(), rightStart.back() + 10.0f - strip, 0.01f);
}

// A tile that moves the strip on by less than a point adds nothing that shows: the strip
// stops at a tile for each point of the longest reach, and the log names the layer and
// the values to change. Values that are no number or past any screen build a few tiles.
TEST_F(BackgroundLayerTest, TilesAreBoundedWhateverTheScaleAndOffset)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        float scaleX;
        float offset;
        bool sourceWithoutWidth;
        bool tooMany;
    } cases[] = {
        {"scale 1e-6 across", 1e-6f, 0.0f, false, true},
        {"a source of no width, offset 0.001", 1.0f, 0.001f, true, true},
        {"scale no number", kNaN, 0.0f, false, false},
        {"scale infinite", kInf, 0.0f, false, false},
        {"scale minus infinite", -kInf, 0.0f, false, false},
        {"scale huge", 1e30f, 0.0f, false, false},
        {"scale huge below 0", -1e30f, 0.0f, false, false},
        {"offset no number", 1.0f, kNaN, false, false},
        {"offset infinite", 1.0f, kInf, false, false},
        {"offset minus infinite", 1.0f, -kInf, false, false},
        {"offset huge", 1.0f, 1e30f, false, false},
        {"offset huge below 0", 1.0f, -1e30f, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A width no other test uses: the fixture's pictures are shared by size.
        auto model = background(101.0f);
        model->setName(c.what);
        // A zero source width with offset 0.001 gives steps too small to show.
        model->spriteContainer()->sprites().front()->attributeOfClass<VqAttributeSize>("SourceSize")->setValue(
            CCSize(c.sourceWithoutWidth ? 0.0f : 101.0f, 50.0f), true);
        auto* scale = model->attributeOfClass<VqAttributePoint>("Scale");
        // Range opened so NaN, infinite and huge scales reach the layer unchanged.
        scale->setMinimum(CCPoint(-kInf, -kInf));
        scale->setMaximum(CCPoint(kInf, kInf));
        scale->setValue(CCPoint(c.scaleX, 1.0f), true);
        setFloat(*model, "Tiling Offset", c.offset);

        testing::internal::CaptureStderr();
        VqPObjectBackgroundLayer* layer = VqPObjectBackgroundLayer::create(model);
        const std::string log = testing::internal::GetCapturedStderr();
        // No case builds more than 4096 tiles.
        EXPECT_LE(layer->parallaxNode()->getChildrenCount(), 4096u);
        // Only the two cases that build too many tiles log the line, naming the layer by its model
        // name.
        EXPECT_EQ(log.find("tiles of '" + std::string(c.what) + "' move the strip on by") != std::string::npos,
                  c.tooMany)
            << log;
        // Update and scrolling must still run on whatever was built.
        layer->update(kFrame);
        layer->scrollWithCamera(10.0f, kFrame);
    }
}

} // namespace
