/*
 * Checks how media models build file paths under the data folder from their numeric id, and which
 * file a sprite's texture is loaded from. The path checks read no files. The texture test writes
 * PNGs into the fixture's temporary folder, which is the engine's search root, so the relative
 * paths resolve there.
 */
#include "MediaTestSupport.h"

#include "catalogue/media/VqModelAtlas.h"
#include "catalogue/media/VqModelFont.h"
#include "catalogue/media/VqModelSound.h"

#include <gtest/gtest.h>

#include <functional>

using namespace catalogue_test;

namespace {

using MediaPathTest = MediaTest;

TEST_F(MediaPathTest, EveryMediaFileIsNamedAfterItsModelId)
{
    struct Case {
        const char* kind;
        std::function<std::string(unsigned id)> path;
        const char* expected;
    };
    // The model is taken as auto so one helper serves every model type. It is handed back so the
    // path getter can be called in the same expression.
    const auto withId = [](auto model, unsigned id) {
        model->setId(id);
        return model;
    };
    // Most names are the class name, then _ID and the id. Atlases use the fixed stem atlas_ID
    // instead. Images and effects share the .png extension but sit in different folders.
    const Case cases[] = {
        {"image", [&](unsigned id) { return withId(VqModelController::createModel<VqModelSprite>(), id)->imagePath(); },
         "data/images/VqModelSprite_ID17.png"},
        {"effect", [&](unsigned id) { return withId(VqModelController::createModel<VqModelSprite>(), id)->effectPath(); },
         "data/effects/VqModelSprite_ID17.png"},
        {"sound", [&](unsigned id) { return withId(VqModelController::createModel<VqModelSound>(), id)->soundPath(); },
         "data/sounds/VqModelSound_ID17.mp3"},
        {"font", [&](unsigned id) { return withId(VqModelController::createModel<VqModelFont>(), id)->fontPath(); },
         "data/fonts/VqModelFont_ID17.fnt"},
        {"atlas image", [&](unsigned id) { return withId(VqModelController::createModel<VqModelAtlas>(), id)->imagePath(); },
         "data/atlases/atlas_ID17.png"},
        {"atlas list", [&](unsigned id) { return withId(VqModelController::createModel<VqModelAtlas>(), id)->plistPath(); },
         "data/atlases/atlas_ID17.plist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.path(17), c.expected);
    }
    auto sprite = VqModelController::createModel<VqModelSprite>();
    // 4000000000 is above the largest 32-bit signed int, so a signed conversion would print a
    // negative number. frameName is the same stem without folder or extension.
    sprite->setId(4000000000u);
    EXPECT_EQ(sprite->imagePath(), "data/images/VqModelSprite_ID4000000000.png") << "ids are unsigned";
    EXPECT_EQ(sprite->frameName(), "VqModelSprite_ID4000000000");
}

TEST_F(MediaPathTest, TheEffectImageWinsOverThePlainImage)
{
    // sprite(false) leaves the frame cache empty, so texture() has to load from the files written
    // below.
    auto withBoth = sprite(false);
    withBoth->setId(3);
    writeSolidPng(dir, "data/images/VqModelSprite_ID3.png", 2, 2);
    writeSolidPng(dir, "data/effects/VqModelSprite_ID3.png", 4, 4);
    auto imageOnly = sprite(false);
    imageOnly->setId(5);
    writeSolidPng(dir, "data/images/VqModelSprite_ID5.png", 2, 2);
    auto withNone = sprite(false);
    withNone->setId(6);

    CCTexture2D* effect = withBoth->texture();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect, CCTextureCache::sharedTextureCache()->textureForKey("data/effects/VqModelSprite_ID3.png"));
    EXPECT_EQ(withBoth->texture(), effect) << "loaded once, then cached";
    CCTexture2D* image = imageOnly->texture();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image, CCTextureCache::sharedTextureCache()->textureForKey("data/images/VqModelSprite_ID5.png"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(withNone->texture(), nullptr);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << "a missing picture is logged";
}

} // namespace
