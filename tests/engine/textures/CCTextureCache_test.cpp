/*
 * Checks CCTextureCache through its shared instance, using files written into the fixture's folder
 * dir. Every spelling of one path maps to one cached texture. Unreadable files give null, a log
 * line naming them and no entry. Removal drops only the cache's hold on a texture. Relative paths
 * resolve inside dir, as the absolute spelling in the first test shows.
 */
#include "CleanRun.h"
#include "PngFixture.h"

#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

#include <gtest/gtest.h>

namespace {

class TextureCacheTest : public CleanRunInFolderTest {
protected:
    CCTextureCache* cache() { return CCTextureCache::sharedTextureCache(); }
};

TEST_F(TextureCacheTest, OneFileUnderEverySpellingIsOneTexture)
{
    writeSolidPng(dir, "data/images/a.png", 3, 2);
    CCTexture2D* texture = cache()->addImage("data/images/a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3u);
    // data/fonts is never written, so this spelling can only match if the '..' is folded away in
    // the text of the path.
    const std::string spellings[] = {"data//images/a.png", "./data/images/./a.png", "data/fonts/../images/a.png",
                                     (dir.path() / "data/images/a.png").string()};
    for (const std::string& spelling : spellings) {
        EXPECT_EQ(cache()->textureForKey(spelling), texture) << spelling;
        EXPECT_EQ(cache()->addImage(spelling), texture) << spelling;
    }
}

TEST_F(TextureCacheTest, MissingAndCorruptFilesGiveNullAndALogLine)
{
    // Starts with the PNG signature, so only the bytes after it are wrong.
    dir.write("broken.png", "\x89PNG\r\n\x1a\n garbage");
    for (const char* path : {"missing.png", "broken.png"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(cache()->addImage(path), nullptr);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(path), std::string::npos) << path;
        EXPECT_EQ(cache()->textureForKey(path), nullptr);
    }
}

TEST_F(TextureCacheTest, RemovalDropsTheCacheReferenceOnly)
{
    writeSolidPng(dir, "a.png", 1, 1);
    writeSolidPng(dir, "b.png", 1, 1);
    CCTexture2D* a = cache()->addImage("a.png");
    ASSERT_NE(cache()->addImage("b.png"), nullptr);
    // The extra retain keeps the texture alive after removal; a count of 1 afterwards means the
    // cache held the only other reference.
    a->retain();
    cache()->removeTexture(a);
    EXPECT_EQ(cache()->textureForKey("a.png"), nullptr);
    EXPECT_EQ(a->retainCount(), 1u);
    a->release();

    // Removal by key normalises the spelling too, so "./b.png" drops the entry stored for "b.png".
    cache()->removeTextureForKey("./b.png");
    EXPECT_EQ(cache()->textureForKey("b.png"), nullptr);

    // Adding a removed path again must load a fresh texture rather than return null.
    CCTexture2D* reloaded = cache()->addImage("a.png");
    ASSERT_NE(reloaded, nullptr);
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->textureForKey("a.png"), nullptr);
}

} // namespace
