/*
 * Checks how the sprite frame cache reads sheet property lists: a "frames" dictionary of named
 * frame dictionaries, plus an optional "metadata" dictionary that gives the format number and the
 * texture file name. The fixture writes a 16 by 8 PNG beside the sheets. load writes the sheet
 * text into the test folder, captures stderr while the shared cache reads it, and returns that log
 * so tests can check what was reported. Tests cover sheet formats 0 to 3, how the texture is
 * located, format-3 aliases, rejected sheets, missing textures, per-frame skipping, and frames
 * added and removed by hand.
 */
#include "CleanRun.h"
#include "PngFixture.h"

#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

#include <gtest/gtest.h>

namespace {

// The frames text is spliced raw into the inner dictionary, so callers pass key and dict pairs;
// metadata follows as a sibling of "frames", and an empty string leaves the sheet with no metadata
// key.
std::string sheet(const std::string& frames, const std::string& metadata)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames
           + "</dict>" + metadata + "</dict></plist>";
}

// The texture is a bare file name; the tests show it is resolved in the sheet's own folder,
// data/atlases.
std::string metadataFor(int format, const std::string& textureKey = "textureFileName",
                        const std::string& texture = "sheet.png")
{
    return "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) + "</integer><key>"
           + textureKey + "</key><string>" + texture + "</string></dict>";
}

class SpriteFrameCacheTest : public CleanRunInFolderTest {
protected:
    void SetUp() override
    {
        CleanRunInFolderTest::SetUp();
        // The 16-pixel width lets tests tell this texture apart from the 4-pixel real.png by width
        // alone.
        writeSolidPng(dir, "data/atlases/sheet.png", 16, 8);
    }

    CCSpriteFrameCache* cache() { return CCSpriteFrameCache::sharedSpriteFrameCache(); }

    // Loads a sheet and returns what was logged meanwhile.
    std::string load(const std::string& plistText, const std::string& name = "data/atlases/atlas_ID1.plist")
    {
        // The same relative name is used to write the file and to load it, so both resolve in the
        // test folder.
        dir.write(name, plistText);
        // Capturing starts only now, so the returned log holds just what this one load reported.
        testing::internal::CaptureStderr();
        cache()->addSpriteFramesWithFile(name);
        return testing::internal::GetCapturedStderr();
    }
};

// One sheet format, the body of its frame dictionary, and whether that body should give a rotated
// frame.
struct FormatCase {
    int format;
    std::string frame;
    bool rotated;
};

TEST_F(SpriteFrameCacheTest, ReadsEachSheetFormat)
{
    // All four bodies describe the same frame: rect (2,1,3,4), offset (1,-1) and original size
    // (5,6). Formats 0 and 1 have no rotation key, so rotated is false for them. Format 0 gives
    // originalWidth as -5 and still expects width 5, so the reader takes its magnitude.
    const FormatCase cases[] = {
        {0,
         "<key>x</key><integer>2</integer><key>y</key><integer>1</integer><key>width</key><integer>3</integer>"
         "<key>height</key><integer>4</integer><key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>"
         "<key>originalWidth</key><integer>-5</integer><key>originalHeight</key><integer>6</integer>",
         false},
        {1,
         "<key>frame</key><string>{{2,1},{3,4}}</string><key>offset</key><string>{1,-1}</string>"
         "<key>sourceSize</key><string>{5,6}</string>",
         false},
        {2,
         "<key>frame</key><string>{{2,1},{3,4}}</string><key>offset</key><string>{1,-1}</string>"
         "<key>rotated</key><true/><key>sourceColorRect</key><string>{{0,0},{3,4}}</string>"
         "<key>sourceSize</key><string>{5,6}</string>",
         true},
        {3,
         "<key>aliases</key><array/><key>spriteOffset</key><string>{1,-1}</string>"
         "<key>spriteSize</key><string>{3,4}</string><key>spriteSourceSize</key><string>{5,6}</string>"
         "<key>textureRect</key><string>{{2,1},{3,4}}</string><key>textureRotated</key><true/>",
         true},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format);
        // Every case uses the same frame name, so the cache is emptied first; a frame left by the
        // previous format must not satisfy the lookup.
        cache()->removeSpriteFrames();
        load(sheet("<key>VqModelSprite_ID7</key><dict>" + c.frame + "</dict>", metadataFor(c.format)));
        CCSpriteFrame* frame = cache()->spriteFrameByName("VqModelSprite_ID7");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRect(), CCRect(2, 1, 3, 4));
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOffset(), CCPoint(1, -1));
        EXPECT_EQ(frame->getOriginalSize(), CCSize(5, 6));
        // The frame must hold the very texture object the texture cache keeps under the sheet's
        // folder joined with the metadata name.
        EXPECT_EQ(frame->getTexture(), CCTextureCache::sharedTextureCache()->textureForKey("data/atlases/sheet.png"));
    }
}

TEST_F(SpriteFrameCacheTest, TheTextureIsFoundBesideTheSheet)
{
    writeSolidPng(dir, "data/atlases/real.png", 4, 4);
    const std::string frame = "<key>a</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>";

    // With the realTextureFileName key, the frame's texture is 4 pixels wide, so real.png was used
    // and not the 16-wide sheet.png.
    load(sheet(frame, metadataFor(2, "realTextureFileName", "real.png")));
    ASSERT_NE(cache()->spriteFrameByName("a"), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("a")->getTexture()->getPixelsWide(), 4u);

    // Without metadata the texture is the sheet's own name with ".png".
    load(sheet("<key>b</key><dict><key>x</key><integer>1</integer></dict>", ""), "data/atlases/sheet.plist");
    ASSERT_NE(cache()->spriteFrameByName("b"), nullptr);
    // Width 16 shows that sheet.plist fell back to sheet.png in the same folder.
    EXPECT_EQ(cache()->spriteFrameByName("b")->getTexture()->getPixelsWide(), 16u);
}

TEST_F(SpriteFrameCacheTest, FormatThreeAliasesNameTheSameFrame)
{
    load(sheet("<key>a</key><dict><key>aliases</key><array><string>b</string><string>c</string></array>"
               "<key>spriteSize</key><string>{1,1}</string><key>textureRect</key><string>{{0,0},{1,1}}</string></dict>",
               metadataFor(3)));
    ASSERT_NE(cache()->spriteFrameByName("a"), nullptr);
    // An alias lookup returns the same frame pointer as the main name, not a copy.
    EXPECT_EQ(cache()->spriteFrameByName("b"), cache()->spriteFrameByName("a"));
    EXPECT_EQ(cache()->spriteFrameByName("c"), cache()->spriteFrameByName("a"));
}

TEST_F(SpriteFrameCacheTest, BadSheetsAddNothingAndSayWhy)
{
    const std::string frame = "<key>a</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>";
    // Each bad input is paired with a fragment its log must contain: the sheet's file name for
    // unreadable text, the format number for format 4, and the quoted "frames" key when that key
    // is missing.
    const struct {
        std::string text;
        const char* logged;
    } cases[] = {
        {"this is not a property list", "atlas_ID1.plist"},
        {sheet(frame, metadataFor(4)), "unsupported format 4"},
        {"<plist><dict><key>metadata</key><dict/></dict></plist>", "\"frames\""},
    };
    for (const auto& c : cases) {
        const std::string log = load(c.text);
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // The format-4 sheet holds a valid frame named "a", so this proves that nothing at all is
        // added when the sheet is rejected.
        EXPECT_EQ(cache()->spriteFrameByName("a"), nullptr);
    }
}

TEST_F(SpriteFrameCacheTest, ASheetWithoutItsPictureShowsThePlaceholder)
{
    // This file exists but cannot be decoded as a picture, unlike missing.png, which is never
    // written.
    dir.write("data/atlases/corrupt.png", "not a picture");
    for (const char* texture : {"missing.png", "corrupt.png"}) {
        const std::string frame = "<key>a</key><dict><key>frame</key><string>{{2,3},{4,5}}</string></dict>";
        const std::string log = load(sheet(frame, metadataFor(2, "textureFileName", texture)));
        EXPECT_NE(log.find(texture), std::string::npos) << log;
        CCSpriteFrame* placeholder = cache()->spriteFrameByName("a");
        ASSERT_NE(placeholder, nullptr) << texture;
        // A missing or unreadable texture still yields the frame, bound to the texture cache's
        // placeholder texture.
        EXPECT_EQ(placeholder->getTexture(), CCTextureCache::sharedTextureCache()->placeholderTexture());
        EXPECT_EQ(placeholder->getRect(), CCRect(2, 3, 4, 5)) << "the frame keeps its size";
        // The cache is cleared so the next texture name loads its own "a" instead of finding this
        // one.
        cache()->removeSpriteFrames();
    }
}

TEST_F(SpriteFrameCacheTest, MalformedFramesAreSkippedAndTheRestKept)
{
    // A frame with negative width and a value that is not a dictionary come before a good frame;
    // the bad entries are skipped without stopping the loop, and each is logged under its quoted
    // name.
    const std::string log = load(sheet("<key>bad</key><dict><key>frame</key><string>{{0,0},{-3,4}}</string></dict>"
                                       "<key>notADict</key><string>x</string>"
                                       "<key>good</key><dict><key>frame</key><string>{{1,1},{2,2}}</string></dict>",
                                       metadataFor(2)));
    EXPECT_EQ(cache()->spriteFrameByName("bad"), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("notADict"), nullptr);
    ASSERT_NE(cache()->spriteFrameByName("good"), nullptr);
    // A frame without a source size keeps its own size as the original.
    EXPECT_EQ(cache()->spriteFrameByName("good")->getOriginalSize(), CCSize(2, 2));
    EXPECT_NE(log.find("\"bad\""), std::string::npos);
    EXPECT_NE(log.find("\"notADict\""), std::string::npos);
}

TEST_F(SpriteFrameCacheTest, FramesAddedByHandCanBeRemoved)
{
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage("data/atlases/sheet.png");
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, 2, 2));
    // One frame object is stored under two names; removing one name leaves the other in place.
    cache()->addSpriteFrame(frame, "one");
    cache()->addSpriteFrame(frame, "two");
    EXPECT_EQ(cache()->spriteFrameByName("one"), frame);
    // A frame made from only a rect takes that rect's size, 2 by 2, as its original size.
    EXPECT_EQ(frame->getOriginalSize(), CCSize(2, 2));
    cache()->removeSpriteFrameByName("one");
    EXPECT_EQ(cache()->spriteFrameByName("one"), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("two"), frame);
    cache()->removeSpriteFrames();
    EXPECT_EQ(cache()->spriteFrameByName("two"), nullptr);
}

} // namespace
