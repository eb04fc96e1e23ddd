/*
 * Checks that CCImage decodes PNG bytes into straight RGBA rows from the top, and that it refuses
 * malformed input with an error text. Also checks that CCTexture2D premultiplies an image's pixels
 * but keeps raw pixels as given. Pictures come from encodePng, so each expected buffer is the
 * exact input. Raw-data cases pass numeric pixel formats through a cast. Refusals are checked both
 * by the false return and by a stderr line naming CCTexture2D.
 */
#include "PngFixture.h"

#include "textures/CCImage.h"
#include "textures/CCTexture2D.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageTest, DecodesPngIntoStraightRgbaRowsFromTheTop)
{
    // Four pixels, including a half-transparent green and a fully transparent pixel whose colour
    // is not zero; getting them back byte for byte shows no premultiplying and top-first rows.
    const RgbaPixels rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 10, 20, 30, 0};
    const std::string png = encodePng(2, 2, rgba);
    CCImage image;
    std::string error;
    ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size(), error));
    EXPECT_EQ(image.getWidth(), 2u);
    EXPECT_EQ(image.getHeight(), 2u);
    EXPECT_EQ(image.getData(), rgba);
}

TEST(ImageTest, RefusesDataThatIsNotAReasonablePicture)
{
    std::string forged = encodePng(1, 1, {1, 2, 3, 4});
    // IHDR width (bytes 16..19, big-endian) claims 100000 pixels: refused before decoding.
    forged[17] = 0x01;
    forged[18] = static_cast<char>(0x86);
    forged[19] = static_cast<char>(0xA0);
    // Only the first 40 bytes of a valid file: the signature is right but the rest is cut off.
    const std::string truncated = encodePng(4, 4, RgbaPixels(64, 7)).substr(0, 40);
    // The empty string is among the inputs; each one must fail and also leave a message in error.
    for (const std::string& bytes : {std::string("not a picture at all"), forged, truncated, std::string()}) {
        CCImage image;
        std::string error;
        EXPECT_FALSE(image.initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(Texture2DTest, ImagesArePremultipliedAndClampedUntilUploaded)
{
    CCImage image;
    std::string error;
    const std::string png = encodePng(1, 1, {200, 100, 50, 128});
    ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size(), error));
    CCTexture2D texture;
    ASSERT_TRUE(texture.initWithImage(image));
    EXPECT_TRUE(texture.hasPremultipliedAlpha());
    // Alpha 128 scales each colour by about half, so 200, 100, 50 become 100, 50, 25, while alpha
    // stays 128.
    EXPECT_EQ(texture.getPixels(), (std::vector<unsigned char>{100, 50, 25, 128}));
    EXPECT_EQ(texture.getContentSize(), CCSize(1, 1));
    // A name of 0 shows that no GPU texture has been made by initWithImage.
    EXPECT_EQ(texture.getName(), 0u);
    EXPECT_EQ(texture.getWrap(), CCTextureWrap::ClampToEdge);
}

TEST(Texture2DTest, RawPixelsOfFormatSevenAreOneRgbaPixelWithTheGivenContentSize)
{
    const unsigned char colour[4] = {255, 255, 255, 40};
    CCTexture2D texture;
    // Format 7 is taken as RGBA8888. The buffer is 1 by 1 while the content size is 300 by 20, so
    // the content size is stored as given rather than taken from the pixels, and raw data is not
    // premultiplied.
    ASSERT_TRUE(texture.initWithData(colour, static_cast<CCTexture2DPixelFormat>(7), 1, 1, CCSize(300, 20)));
    EXPECT_EQ(texture.getPixelFormat(), kCCTexture2DPixelFormat_RGBA8888);
    EXPECT_FALSE(texture.hasPremultipliedAlpha());
    EXPECT_EQ(texture.getPixels(), (std::vector<unsigned char>{255, 255, 255, 40}));
    EXPECT_EQ(texture.getPixelsWide(), 1u);
    EXPECT_EQ(texture.getContentSize(), CCSize(300, 20));
}

TEST(Texture2DTest, RawPixelsOfAnUnknownFormatOrSizeAreRefused)
{
    const unsigned char colour[4] = {1, 2, 3, 4};
    struct Case {
        int format;
        unsigned int wide;
        unsigned int high;
    };
    // Format 2 is refused, as are a width of 0 and a height one past CCImage::kMaxSide, so
    // textures share the image's side limit.
    for (const Case& c : {Case{2, 1, 1}, Case{7, 0, 1}, Case{7, 1, CCImage::kMaxSide + 1}}) {
        CCTexture2D texture;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(texture.initWithData(colour, static_cast<CCTexture2DPixelFormat>(c.format), c.wide, c.high,
                                          CCSize(1, 1)));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("CCTexture2D"), std::string::npos);
    }
}

} // namespace
