/*
 * Checks how sprites map their texture and frame onto the four corners of their quad. SetUp writes
 * a 16 by 8 PNG and loads it into the texture cache as the shared sheet. Frames are cut from the
 * sheet by rect, and the helpers read corner texture coordinates and positions back in the order
 * bl, br, tl, tr. Tests cover creation by frame name and by file, a one-texel colour texture,
 * rotation and flips, trimmed offsets, display frames, frame animation, and premultiplied colour
 * and opacity.
 */
#include "CleanRun.h"
#include "PngFixture.h"

#include "actions/CCAnimate.h"
#include "actions/CCAnimation.h"
#include "base/CCArray.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

#include <gtest/gtest.h>

namespace {

class SpriteTest : public CleanRunInFolderTest {
protected:
    void SetUp() override
    {
        CleanRunInFolderTest::SetUp();
        writeSolidPng(dir, "sheet.png", 16, 8);
        // Registering the sheet under "sheet.png" is what lets CCSprite::create("sheet.png") below
        // return this same texture object.
        sheet = CCTextureCache::sharedTextureCache()->addImage("sheet.png");
        ASSERT_NE(sheet, nullptr);
    }

    CCTexture2D* sheet = nullptr;
};

std::vector<CCPoint> texCoords(const CCSprite& sprite)
{
    const CCSpriteQuad& q = sprite.getQuad();
    // The order bl, br, tl, tr matches the expected vectors in the tests.
    return {q.bl.texCoord, q.br.texCoord, q.tl.texCoord, q.tr.texCoord};
}

std::vector<CCPoint> positions(const CCSprite& sprite)
{
    const CCSpriteQuad& q = sprite.getQuad();
    return {q.bl.position, q.br.position, q.tl.position, q.tr.position};
}

TEST_F(SpriteTest, FramesFromTheCacheBecomeCentredSprites)
{
    // Before the frame is added, the name lookup fails and create returns null rather than an
    // empty sprite.
    EXPECT_EQ(CCSprite::createWithSpriteFrameName("VqModelSprite_ID9"), nullptr);
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        CCSpriteFrame::createWithTexture(sheet, CCRect(2, 1, 3, 4)), "VqModelSprite_ID9");
    CCSprite* sprite = CCSprite::createWithSpriteFrameName("VqModelSprite_ID9");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), sheet);
    EXPECT_EQ(sprite->getTextureRect(), CCRect(2, 1, 3, 4));
    EXPECT_EQ(sprite->getContentSize(), CCSize(3, 4));
    EXPECT_EQ(sprite->getAnchorPoint(), CCPoint(0.5f, 0.5f));
}

TEST_F(SpriteTest, SpritesFromFilesNeedAReadablePicture)
{
    CCSprite* sprite = CCSprite::create("sheet.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), sheet);
    EXPECT_EQ(sprite->getContentSize(), CCSize(16, 8));

    testing::internal::CaptureStderr();
    // Default.png is never written, so creation fails and the log names the file.
    EXPECT_EQ(CCSprite::create("Default.png"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Default.png"), std::string::npos);
}

TEST_F(SpriteTest, AOnePixelColourTextureStaysFlatOverALargerRect)
{
    const unsigned char colour[4] = {255, 255, 255, 40};
    auto* texture = new CCTexture2D();
    // The texture holds one texel but reports a content size of 300 by 20.
    ASSERT_TRUE(texture->initWithData(colour, static_cast<CCTexture2DPixelFormat>(7), 1, 1, CCSize(300, 20)));
    CCSprite* sprite = CCSprite::create();
    sprite->setTexture(texture);
    texture->release();
    sprite->setTextureRect(CCRect(0, 0, 300, 20));

    EXPECT_EQ(sprite->getContentSize(), CCSize(300, 20));
    // Corner positions span the whole 300 by 20 rect.
    EXPECT_EQ(positions(*sprite), (std::vector<CCPoint>{{0, 0}, {300, 0}, {0, 20}, {300, 20}}));
    // All four corners sample the centre of the single texel, (0.5, 0.5), so the whole rect shows
    // that one colour.
    for (const CCPoint& coord : texCoords(*sprite)) {
        EXPECT_EQ(coord, CCPoint(0.5f, 0.5f));
    }
    // The colour lives in the texel, not premultiplied, so it blends by its own alpha.
    EXPECT_EQ(sprite->getQuad().bl.color, ccc4(255, 255, 255, 255));
    // The texel's alpha of 40 is kept as given and not folded into the colour channels.
    EXPECT_EQ(sprite->getTexture()->getPixels()[3], 40);
    // These factors differ from the source factor 1 that a file-loaded texture gets in the colour
    // test below.
    EXPECT_EQ(sprite->getBlendFunc().src, 0x0302u);
    EXPECT_EQ(sprite->getBlendFunc().dst, 0x0303u);
}

TEST_F(SpriteTest, TextureCoordinatesFollowRotationAndFlips)
{
    // Coordinates are texel over texture size: u = x / 16 and v = y / 8. Unrotated, rect (2,1,3,4)
    // spans u 2/16 to 5/16 and v 1/8 to 5/8, with the bottom corners at the larger v. flipX swaps
    // the left and right values, and flipY swaps the top and bottom values.
    const float l = 2 / 16.0f;
    struct Case {
        bool rotated;
        bool flipX;
        bool flipY;
        std::vector<CCPoint> expected; // bl, br, tl, tr
    } cases[] = {
        {false, false, false, {{l, 5 / 8.0f}, {5 / 16.0f, 5 / 8.0f}, {l, 1 / 8.0f}, {5 / 16.0f, 1 / 8.0f}}},
        {false, true, false, {{5 / 16.0f, 5 / 8.0f}, {l, 5 / 8.0f}, {5 / 16.0f, 1 / 8.0f}, {l, 1 / 8.0f}}},
        {false, false, true, {{l, 1 / 8.0f}, {5 / 16.0f, 1 / 8.0f}, {l, 5 / 8.0f}, {5 / 16.0f, 5 / 8.0f}}},
        // Stored a quarter turn clockwise: 4 texels wide and 3 high in the texture.
        {true, false, false, {{l, 1 / 8.0f}, {l, 4 / 8.0f}, {6 / 16.0f, 1 / 8.0f}, {6 / 16.0f, 4 / 8.0f}}},
        {true, true, false, {{l, 4 / 8.0f}, {l, 1 / 8.0f}, {6 / 16.0f, 4 / 8.0f}, {6 / 16.0f, 1 / 8.0f}}},
    };
    // For the rotated cases, the region is 4 texels wide and 3 high. That gives u 2/16 to (2+4)/16
    // = 6/16 and v 1/8 to (1+3)/8 = 4/8, with left and bottom traded against the unrotated layout.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotated << c.flipX << c.flipY);
        CCSprite* sprite = CCSprite::createWithSpriteFrame(
            CCSpriteFrame::createWithTexture(sheet, CCRect(2, 1, 3, 4), c.rotated, CCPointZero, CCSize(3, 4)));
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        EXPECT_EQ(texCoords(*sprite), c.expected);
        // Rotation and flips change only the texture coordinates; the content size stays the
        // rect's 3 by 4.
        EXPECT_EQ(sprite->getContentSize(), CCSize(3, 4));
    }
}

TEST_F(SpriteTest, TrimmedFramesSitAtTheirOffsetAndFlipsMirrorIt)
{
    CCSprite* sprite = CCSprite::createWithSpriteFrame(
        CCSpriteFrame::createWithTexture(sheet, CCRect(2, 1, 3, 4), false, CCPoint(1, -1), CCSize(5, 6)));
    EXPECT_EQ(sprite->getContentSize(), CCSize(5, 6));
    EXPECT_EQ(sprite->getOffsetPosition(), CCPoint(2, 0));
    EXPECT_EQ(positions(*sprite), (std::vector<CCPoint>{{2, 0}, {5, 0}, {2, 4}, {5, 4}}));
    sprite->setFlipX(true);
    sprite->setFlipY(true);
    // Flipping mirrors the offset: x = (5-3)/2 - 1 = 0 and y = (6-4)/2 + 1 = 2.
    EXPECT_EQ(sprite->getOffsetPosition(), CCPoint(0, 2));
}

TEST_F(SpriteTest, DisplayFramesSwitchAndReportWhatIsShown)
{
    CCSpriteFrame* first = CCSpriteFrame::createWithTexture(sheet, CCRect(0, 0, 4, 4));
    CCSpriteFrame* second = CCSpriteFrame::createWithTexture(sheet, CCRect(4, 0, 4, 4), false, CCPoint(1, 0),
                                                             CCSize(6, 4));
    CCSprite* sprite = CCSprite::createWithSpriteFrame(first);
    EXPECT_TRUE(sprite->isFrameDisplayed(first));
    sprite->setDisplayFrame(second);
    EXPECT_FALSE(sprite->isFrameDisplayed(first));
    EXPECT_TRUE(sprite->isFrameDisplayed(second));
    // The frame reported for display carries the texture, rect, offset and original size that were
    // set, and isFrameDisplayed accepts it.
    CCSpriteFrame* shown = sprite->displayFrame();
    EXPECT_EQ(shown->getTexture(), sheet);
    EXPECT_EQ(shown->getRect(), CCRect(4, 0, 4, 4));
    EXPECT_EQ(shown->getOffset(), CCPoint(1, 0));
    EXPECT_EQ(shown->getOriginalSize(), CCSize(6, 4));
    EXPECT_TRUE(sprite->isFrameDisplayed(shown));
}

TEST_F(SpriteTest, FrameAnimationsShowTheirFramesOnTheSprite)
{
    CCArray* frames = CCArray::create();
    for (float x : {0.0f, 4.0f, 8.0f}) {
        frames->addObject(CCSpriteFrame::createWithTexture(sheet, CCRect(x, 0, 4, 4)));
    }
    // The sprite starts on the last frame, so the first update visibly changes it.
    CCSprite* sprite = CCSprite::createWithSpriteFrame(static_cast<CCSpriteFrame*>(frames->lastObject()));
    CCAnimate* animate = CCAnimate::create(CCAnimation::createWithSpriteFrames(frames, 0.1f));
    animate->startWithTarget(sprite);
    // Three frames share the normalized time: t = 0 falls in the first third and shows x = 0, and
    // t = 0.5 falls in the second third and shows x = 4.
    animate->update(0.0f);
    EXPECT_EQ(sprite->getTextureRect(), CCRect(0, 0, 4, 4));
    animate->update(0.5f);
    EXPECT_EQ(sprite->getTextureRect(), CCRect(4, 0, 4, 4));
    animate->stop();
    // After stop the sprite keeps the frame last shown; the starting frame is not restored.
    EXPECT_TRUE(sprite->isFrameDisplayed(static_cast<CCSpriteFrame*>(frames->objectAtIndex(1))));
}

TEST_F(SpriteTest, ColourAndOpacityReachTheCornersPremultiplied)
{
    CCSprite* sprite = CCSprite::createWithTexture(sheet);
    // A file-loaded texture gets source factor 1, so corner colours are premultiplied by opacity.
    EXPECT_EQ(sprite->getBlendFunc().src, 1u);
    sprite->setColor(ccc3(128, 255, 0));
    sprite->setOpacity(128);
    // Each channel is multiplied by 128/255: 128 gives 64, 255 gives 128 and 0 stays 0, and alpha
    // is the opacity, 128.
    EXPECT_EQ(sprite->getQuad().tr.color, ccc4(64, 128, 0, 128));

    // A cascading parent's opacity multiplies in.
    CCNodeRGBA* parent = CCNodeRGBA::create();
    parent->setCascadeOpacityEnabled(true);
    parent->addChild(sprite);
    // With cascading on, the parent's opacity of 0 multiplies into the sprite and zeroes every
    // channel at its corners.
    parent->setOpacity(0);
    EXPECT_EQ(sprite->getQuad().bl.color, ccc4(0, 0, 0, 0));
}

} // namespace
