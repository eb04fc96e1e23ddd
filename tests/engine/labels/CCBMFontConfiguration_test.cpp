/*
 * Tests the parser for the text form of bitmap-font descriptions, together with its per-file cache
 * and its error reporting. A well-formed font with two pages, two glyphs and one kerning pair
 * checks that metrics, page paths, glyph rectangles and offsets, and one-way kerning come out as
 * written. A table of broken inputs checks that each one is refused with a message naming the
 * problem. A font written to a temporary directory checks that loading by path is cached and that
 * missing files are logged.
 */
#include "CleanRun.h"
#include "TempDir.h"

#include "labels/CCBMFontConfiguration.h"
#include "platform/CCFileUtils.h"

#include <gtest/gtest.h>

namespace {

// Mixes CRLF and LF line endings, extra spaces between fields, quoted values containing spaces, a
// negative offset and a second page, so the parser must handle each of these.
const char* const kFont = "info face=\"Vq Sans\" size=16 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0\r\n"
                          "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=2 packed=0\n"
                          "page id=0 file=\"my font.png\"\n"
                          "page id=1 file=\"second.png\"\n"
                          "chars count=2\n"
                          "char id=65   x=1 y=2 width=8 height=10 xoffset=1 yoffset=3 xadvance=9 page=0 chnl=15\n"
                          "char id=86 x=11 y=2 width=7 height=10 xoffset=-1 yoffset=4 xadvance=8 page=1 chnl=15\n"
                          "kernings count=1\n"
                          "kerning first=65 second=86 amount=-2\n";

using BMFontConfigurationTest = CleanRunTest;

TEST_F(BMFontConfigurationTest, ReadsMetricsPagesGlyphsAndKerning)
{
    CCBMFontConfiguration font;
    std::string error;
    ASSERT_TRUE(font.initWithText(kFont, "fonts", error)) << error;
    EXPECT_EQ(font.getLineHeight(), 20);
    EXPECT_EQ(font.getBase(), 16);
    // Page file names are joined to the directory passed to initWithText.
    EXPECT_EQ(font.getPageFiles(), (std::vector<std::string>{"fonts/my font.png", "fonts/second.png"}));
    const CCBMFontChar* a = font.charFor('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect, CCRect(1, 2, 8, 10));
    EXPECT_EQ(a->xOffset, 1);
    EXPECT_EQ(a->yOffset, 3);
    EXPECT_EQ(a->xAdvance, 9);
    ASSERT_NE(font.charFor('V'), nullptr);
    EXPECT_EQ(font.charFor('V')->xOffset, -1);
    EXPECT_EQ(font.charFor('V')->page, 1u);
    EXPECT_EQ(font.charFor('B'), nullptr);
    // Kerning is one-way: A followed by V gets -2, while V followed by A has no entry and gives 0.
    EXPECT_EQ(font.kerningAmount('A', 'V'), -2);
    EXPECT_EQ(font.kerningAmount('V', 'A'), 0);
}

TEST_F(BMFontConfigurationTest, MalformedFontsAreRefusedWithAReason)
{
    const std::string common = "common lineHeight=20 base=16\n";
    const std::string page = "page id=0 file=\"a.png\"\n";
    const std::string glyph = "char id=65 x=0 y=0 width=1 height=1 xadvance=1\n";
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"BMF\3binary", "binary"},
        {page + glyph, "common"},
        {common + glyph, "no page"},
        {common + page, "no characters"},
        {common + page + "char id=66 width=1 page=3\n", "missing page 3"},
        {common + "page id=1 file=\"b.png\"\n" + glyph, "page 0 has no file"},
        {common + "page id=0\n" + glyph, "line 2: page without a file"},
        {common + page + "char id=65 x=abc\n", "line 3: bad value for \"x\""},
        {common + page + "char id=65 width=-4\n", "bad value for \"width\""},
        {common + page + "char id=99999999999\n", "bad value for \"id\""},
        {common + page + "char x=1\n", "char without an id"},
    };
    for (const auto& c : cases) {
        CCBMFontConfiguration font;
        std::string error;
        EXPECT_FALSE(font.initWithText(c.text, "", error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(BMFontConfigurationTest, FilesAreParsedOnceAndMissingOnesLogged)
{
    TempDir dir;
    const auto file = dir.write("fonts/VqModelFont_ID3.fnt", kFont);
    CCBMFontConfiguration* font = CCBMFontConfiguration::configurationForFile(file.string());
    ASSERT_NE(font, nullptr);
    // Page paths resolve against the directory of the .fnt file.
    EXPECT_EQ(font->getPageFiles().front(), (dir.path() / "fonts/my font.png").string());
    // A path spelled with ./ returns the same pointer, so the cache key is a normalised path and
    // the file is parsed once.
    EXPECT_EQ(CCBMFontConfiguration::configurationForFile((dir.path() / "fonts/./VqModelFont_ID3.fnt").string()), font);

    testing::internal::CaptureStderr();
    // A missing file gives null, and its name is written to stderr.
    EXPECT_EQ(CCBMFontConfiguration::configurationForFile((dir.path() / "missing.fnt").string()), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("missing.fnt"), std::string::npos);
}

} // namespace
