// CCTexture2D: an image held for drawing. The pixels stay in memory (RGBA8888, rows from
// the top) so textures work without a GL context; they are uploaded when the GL name is
// first asked for in a context, and again when that context has gone and another one
// asks. A render target texture has no pixels of its own: GL holds its content.
#pragma once

#include "base/CCGeometry.h"
#include "base/CCObject.h"

#include <vector>

class CCImage;

// Pixel formats of raw texture data. Only 32-bit RGBA is used by the player, which passes
// it as the number 7, so that is its value here.
enum CCTexture2DPixelFormat {
    kCCTexture2DPixelFormat_RGBA8888 = 7,
};

// How texture coordinates outside 0..1 are treated. Clamping is the default.
enum class CCTextureWrap { ClampToEdge, Repeat };

class CCTexture2D : public CCObject {
public:
    CCTexture2D() = default;
    ~CCTexture2D() override;

    // Takes the image's pixels and premultiplies them by alpha, as images are drawn.
    bool initWithImage(const CCImage& image);
    // Raw pixels as given (not premultiplied); `data` holds pixelsWide x pixelsHigh
    // pixels of the format. False for an unknown format or a size of 0 or above
    // CCImage::kMaxSide.
    bool initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const CCSize& contentSize);
    // A texture for drawing into (premultiplied, cleared by its user); false for a size
    // of 0 or above CCImage::kMaxSide.
    bool initAsRenderTarget(unsigned int pixelsWide, unsigned int pixelsHigh);

    unsigned int getPixelsWide() const { return m_pixelsWide; }
    unsigned int getPixelsHigh() const { return m_pixelsHigh; }
    // Size in points (one point is one pixel in this engine).
    const CCSize& getContentSize() const { return m_contentSize; }
    CCTexture2DPixelFormat getPixelFormat() const { return m_pixelFormat; }
    bool hasPremultipliedAlpha() const { return m_premultipliedAlpha; }
    const std::vector<unsigned char>& getPixels() const { return m_pixels; }

    // The GL texture name, uploading the pixels first when a context exists and this
    // texture has no name in it yet; 0 without a context or when the upload fails.
    unsigned int getName() const;

    CCTextureWrap getWrap() const { return m_wrap; }
    void setWrap(CCTextureWrap wrap);

private:
    bool hasNameInCurrentContext() const;
    void upload() const;
    void applyParameters() const;
    void releaseName() const;

    std::vector<unsigned char> m_pixels;
    unsigned int m_pixelsWide = 0;
    unsigned int m_pixelsHigh = 0;
    CCSize m_contentSize;
    CCTexture2DPixelFormat m_pixelFormat = kCCTexture2DPixelFormat_RGBA8888;
    bool m_premultipliedAlpha = false;
    // The GL side, made lazily by getName().
    mutable unsigned int m_name = 0;
    mutable unsigned int m_generation = 0;
    CCTextureWrap m_wrap = CCTextureWrap::ClampToEdge;
};
