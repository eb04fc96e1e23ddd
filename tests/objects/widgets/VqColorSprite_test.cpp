// One-colour sprites: the size asked for, drawn from one texel of the colour.
#include "CleanRun.h"

#include "objects/widgets/VqColorSprite.h"

#include "base/ccTypes.h"
#include "sprites/CCSprite.h"
#include "textures/CCTexture2D.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ColorSpriteTest = CleanRunTest;

// Two cases, one square and one tall and thin, so a swapped width and height or a texture-sized
// quad shows up as a mismatch.
TEST_F(ColorSpriteTest, TheSizeComesFromOneTexelOfTheColour)
{
    const struct {
        CCSize size;
        ccColor4B colour;
    } cases[] = {
        {CCSize(100, 100), ccColor4B{0, 0, 0, 0}},
        {CCSize(3, 250), ccColor4B{255, 128, 1, 200}},
    };
    for (const auto& c : cases) {
        // The heights 100 and 250 differ, so the height alone tells which case failed.
        SCOPED_TRACE(c.size.height);
        CCSprite* sprite = createColorSprite(c.size, c.colour);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.size);
        EXPECT_EQ(sprite->getTextureRect().size, c.size) << "the quad covers the whole size";
        const CCTexture2D& texture = *sprite->getTexture();
        EXPECT_EQ(texture.getPixelsWide(), 1u);
        EXPECT_EQ(texture.getPixelsHigh(), 1u);
        // The 1x1 texture holds exactly four bytes, r, g, b, a in that order, copied straight from
        // the colour with no premultiplying.
        EXPECT_EQ(texture.getPixels(), (std::vector<unsigned char>{c.colour.r, c.colour.g, c.colour.b, c.colour.a}));
        EXPECT_EQ(sprite->retainCount(), 1u) << "autoreleased, owned by no one else";
    }
}

} // namespace
