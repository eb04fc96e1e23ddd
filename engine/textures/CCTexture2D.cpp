#include "textures/CCTexture2D.h"

#include "platform/CCEngineLog.h"
#include "textures/CCImage.h"

namespace {

bool sizeInRange(unsigned int wide, unsigned int high)
{
    return wide > 0 && high > 0 && wide <= CCImage::kMaxSide && high <= CCImage::kMaxSide;
}

void premultiplyAlpha(std::vector<unsigned char>& rgba)
{
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned int alpha = rgba[i + 3];
        for (size_t c = 0; c < 3; ++c) {
            rgba[i + c] = static_cast<unsigned char>((rgba[i + c] * alpha + 127) / 255);
        }
    }
}

} // namespace

bool CCTexture2D::initWithImage(const CCImage& image)
{
    if (!sizeInRange(image.getWidth(), image.getHeight())) {
        ccEngineLog("CCTexture2D: image size %ux%u out of range", image.getWidth(), image.getHeight());
        return false;
    }
    m_pixels = image.getData();
    premultiplyAlpha(m_pixels);
    m_pixelsWide = image.getWidth();
    m_pixelsHigh = image.getHeight();
    m_contentSize = CCSize(static_cast<float>(m_pixelsWide), static_cast<float>(m_pixelsHigh));
    m_pixelFormat = kCCTexture2DPixelFormat_RGBA8888;
    m_premultipliedAlpha = true;
    return true;
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                               unsigned int pixelsHigh, const CCSize& contentSize)
{
    if (pixelFormat != kCCTexture2DPixelFormat_RGBA8888) {
        ccEngineLog("CCTexture2D: unsupported pixel format %d", static_cast<int>(pixelFormat));
        return false;
    }
    if (!data || !sizeInRange(pixelsWide, pixelsHigh)) {
        ccEngineLog("CCTexture2D: no pixels or size %ux%u out of range", pixelsWide, pixelsHigh);
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_pixels.assign(bytes, bytes + static_cast<size_t>(pixelsWide) * pixelsHigh * 4);
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_contentSize = contentSize;
    m_pixelFormat = pixelFormat;
    m_premultipliedAlpha = false;
    return true;
}
