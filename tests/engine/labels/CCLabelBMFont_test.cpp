/*
 * Tests bitmap-font layout on its own and through the label node built on it. The layout turns a
 * parsed font, text, an optional wrap width, an alignment and a tracking value into glyph centres
 * and an overall size, with y growing upwards from the bottom line. The label turns that layout
 * into sprite children tagged by character index, each textured from the font's page image. The
 * tests cover kerning, tracking, alignment, wrapping, broken text, tracking overflow, sprite
 * reuse, colour and opacity, anchoring and missing files.
 */
#include "CleanRun.h"
#include "PngFixture.h"

#include "labels/CCBMFontConfiguration.h"
#include "labels/CCBMFontLayout.h"
#include "labels/CCLabelBMFont.h"
#include "sprites/CCSprite.h"
#include "textures/CCTextureCache.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// 'A' and 'B' with a kerning pair, a blank, and nothing else.
const char* const kFont = "info face=\"Tiny\" size=10\n"
                          "common lineHeight=10 base=8 scaleW=32 scaleH=16 pages=1\n"
                          "page id=0 file=\"tiny.png\"\n"
                          "chars count=3\n"
                          "char id=65 x=0 y=0 width=6 height=8 xoffset=1 yoffset=2 xadvance=8 page=0\n"
                          "char id=66 x=8 y=0 width=5 height=7 xoffset=0 yoffset=1 xadvance=6 page=0\n"
                          "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0\n"
                          "kernings count=1\n"
                          "kerning first=65 second=66 amount=-2\n";

// One layout expectation: a width of -1 means no wrap width, and centres lists the glyphs in
// order, including blanks that stay on a line.
struct LayoutCase {
    const char* name;
    std::string text;
    float width;
    CCTextAlignment alignment;
    int tracking;
    std::vector<CCPoint> centres;
    CCSize size;
};

TEST(BMFontLayoutTest, PlacesGlyphsByMetricsKerningTrackingAlignmentAndWrapping)
{
    CCBMFontConfiguration font;
    std::string error;
    ASSERT_TRUE(font.initWithText(kFont, "", error)) << error;
    // In the kerned pair, A sits at pen 0 plus xoffset 1 plus half its width 3, giving x 4. Its y
    // is line height 10 minus yoffset 2 minus half its height 4, giving 4. The pen then moves by
    // xadvance 8 and kerning -2 to 6, so B's centre is at 6 + 2.5 = 8.5 and B ends at 6 + 6 = 12.
    const LayoutCase cases[] = {
        {"kerned pair", "AB", -1, kCCTextAlignmentLeft, 0, {{4, 4}, {8.5f, 5.5f}}, {12, 10}},
        {"tracking", "AB", -1, kCCTextAlignmentLeft, 3, {{4, 4}, {11.5f, 5.5f}}, {15, 10}},
        {"two lines", "A\nB", -1, kCCTextAlignmentLeft, 0, {{4, 14}, {2.5f, 5.5f}}, {8, 20}},
        {"centred", "A\nB", -1, kCCTextAlignmentCenter, 0, {{4, 14}, {3.5f, 5.5f}}, {8, 20}},
        {"right", "A\nB", -1, kCCTextAlignmentRight, 0, {{4, 14}, {4.5f, 5.5f}}, {8, 20}},
        {"right in a fixed width", "B", 10, kCCTextAlignmentRight, 0, {{6.5f, 5.5f}}, {10, 10}},
        {"wrapped at a blank", "AB AB AB", 30, kCCTextAlignmentLeft, 0,
         {{4, 14}, {8.5f, 15.5f}, {12, 20}, {20, 14}, {24.5f, 15.5f}, {4, 4}, {8.5f, 5.5f}}, {30, 20}},
        {"long word broken", "AAA", 10, kCCTextAlignmentLeft, 0, {{4, 24}, {4, 14}, {4, 4}}, {10, 30}},
        {"unknown and malformed characters left out", "A\xff" "Z\xc3" "B", -1, kCCTextAlignmentLeft, 0,
         {{4, 4}, {8.5f, 5.5f}}, {12, 10}},
        {"empty text keeps one line", "", -1, kCCTextAlignmentLeft, 0, {}, {0, 10}},
    };
    // Missing and malformed characters are reported on stderr, which is captured here so the
    // report can be checked.
    testing::internal::CaptureStderr();
    // The other cases follow the same sums. Tracking 3 moves B to 11.5 and widens the text to 15.
    // On a second line B is at 2.5, shifted by 1 or 2 to centre or right-align it in the 8-wide
    // block. With width 30, the first blank stays at (12, 20) and the line breaks at the second
    // blank, which gets no glyph. AAA at width 10 puts each A on its own line, because two As need
    // 16.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CCBMFontLayout layout = CCBMFontLayout::layoutText(font, c.text, c.width, c.alignment, c.tracking);
        std::vector<CCPoint> centres;
        for (const auto& placed : layout.glyphs) {
            centres.push_back(placed.centre);
        }
        EXPECT_EQ(centres, c.centres);
        EXPECT_EQ(layout.size, c.size);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // Z is the only character the font lacks, so its code point must appear in the log exactly
    // once.
    EXPECT_NE(log.find("U+005A"), std::string::npos) << log;
    EXPECT_EQ(log.find("U+005A"), log.rfind("U+005A")) << "each missing character is reported once";
}

// A label's "Tracking" of -1e30 arrives as INT_MIN; with the pair's kerning of -2 it
// still draws B to the left of A instead of wrapping round to the far right.
TEST(BMFontLayoutTest, TrackingAtIntsLowEndAddsNoOverflow)
{
    CCBMFontConfiguration font;
    std::string error;
    ASSERT_TRUE(font.initWithText(kFont, "", error)) << error;
    const CCBMFontLayout layout = CCBMFontLayout::layoutText(font, "AB", -1, kCCTextAlignmentLeft, INT_MIN);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_LT(layout.glyphs[1].centre.x, layout.glyphs[0].centre.x);
}

class LabelTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        // The page image matches the font's 32 by 16 scale and sits beside the .fnt file, so the
        // page path resolves to it.
        writeSolidPng(dir, "fonts/tiny.png", 32, 16);
        fontFile = dir.write("fonts/VqModelFont_ID1.fnt", kFont).string();
    }

    static CCSprite* glyph(CCLabelBMFont* label, int index)
    {
        // Glyph sprites are tagged with their character index; the cast gives null if the child is
        // not a sprite.
        return dynamic_cast<CCSprite*>(label->getChildByTag(index));
    }

    TempDir dir;
    std::string fontFile;
};

TEST_F(LabelTest, EachCharacterIsAGlyphSpriteChild)
{
    // The last argument offsets every glyph's texture rectangle, so B's rectangle (8, 0, 5, 7)
    // becomes (9, 2, 5, 7), while its placement stays (8.5, 5.5).
    CCLabelBMFont* label = CCLabelBMFont::create("AB", fontFile, kCCLabelAutomaticWidth, kCCTextAlignmentLeft,
                                                 CCPoint(1, 2));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), CCSize(12, 10));
    ASSERT_EQ(label->getChildrenCount(), 2u);
    EXPECT_EQ(glyph(label, 1)->getPosition(), CCPoint(8.5f, 5.5f));
    EXPECT_EQ(glyph(label, 1)->getTextureRect(), CCRect(9, 2, 5, 7));
    EXPECT_EQ(glyph(label, 1)->getTexture(), CCTextureCache::sharedTextureCache()->textureForKey(dir.path() / "fonts/tiny.png"));

    // A shorter string hides the unused sprite rather than dropping it, and the size shrinks to
    // B's advance of 6.
    label->setString("B");
    EXPECT_EQ(label->getString(), "B");
    EXPECT_EQ(label->getContentSize(), CCSize(6, 10));
    EXPECT_TRUE(glyph(label, 0)->isVisible());
    EXPECT_FALSE(glyph(label, 1)->isVisible());

    // Tracking 5 applies to the next layout, which is 8 - 2 + 5 + 6 = 17 wide.
    label->setTracking(5);
    label->setString("AB");
    EXPECT_EQ(label->getContentSize(), CCSize(17, 10));
    EXPECT_TRUE(glyph(label, 1)->isVisible());
}

TEST_F(LabelTest, ColourAndOpacityReachTheGlyphs)
{
    CCLabelBMFont* label = CCLabelBMFont::create("AB", fontFile);
    ASSERT_NE(label, nullptr);
    label->setOpacity(100);
    label->setColor(ccc3(10, 20, 30));
    // Colour and opacity are set before the third glyph exists, so the new sprite must pick them
    // up too.
    label->setString("ABA");
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(glyph(label, index)->getDisplayedOpacity(), 100);
        EXPECT_EQ(glyph(label, index)->getDisplayedColor(), ccc3(10, 20, 30));
    }
}

TEST_F(LabelTest, TheAnchorPlacesTheWholeText)
{
    CCLabelBMFont* label = CCLabelBMFont::create("AB", fontFile);
    ASSERT_NE(label, nullptr);
    // The label is 12 by 10, so anchor (0, 0.5) puts its origin at world (100, 95) and A's centre
    // (4, 4) at (104, 99). Anchor (1, 0.5) moves the origin to (88, 95), which gives (92, 99).
    label->setAnchorPoint(CCPoint(0, 0.5f));
    label->setPosition(CCPoint(100, 100));
    EXPECT_EQ(label->convertToWorldSpace(glyph(label, 0)->getPosition()), CCPoint(104, 99));
    label->setAnchorPoint(CCPoint(1, 0.5f));
    EXPECT_EQ(label->convertToWorldSpace(glyph(label, 0)->getPosition()), CCPoint(92, 99));
}

TEST_F(LabelTest, AMissingFontGivesNoLabelAndAMissingPageImageShowsThePlaceholder)
{
    const std::string missing = (dir.path() / "fonts/missing.fnt").string();
    testing::internal::CaptureStderr();
    // A missing .fnt yields null from create and false from init, with the class name in the log.
    // The hand-made label is released by its owner.
    EXPECT_EQ(CCLabelBMFont::create("0", missing), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("CCLabelBMFont"), std::string::npos);
    auto* owned = new CCLabelBMFont();
    EXPECT_FALSE(owned->initWithString("0", missing, kCCLabelAutomaticWidth, kCCTextAlignmentLeft, CCPointZero));
    owned->release();

    // Copies the font with its 8-character page file name replaced by one that does not exist.
    const std::string noPage = dir.write("fonts/nopage.fnt", std::string(kFont).replace(
                                                                 std::string(kFont).find("tiny.png"), 8, "gone.png"))
                                   .string();
    testing::internal::CaptureStderr();
    CCLabelBMFont* label = CCLabelBMFont::create("AB", noPage);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("gone.png"), std::string::npos);
    ASSERT_NE(label, nullptr);
    // The label is still built, with the cache's placeholder texture standing in for the missing
    // page.
    EXPECT_EQ(glyph(label, 0)->getTexture(), CCTextureCache::sharedTextureCache()->placeholderTexture());
    EXPECT_EQ(glyph(label, 1)->getContentSize(), CCSize(5, 7)) << "glyphs keep their sizes";
}

} // namespace
