/*
 * Keeps texture pixels in CPU memory and makes the GL texture lazily. The init methods fill pixels
 * and sizes and drop any old name, and getName uploads on demand. A stored context generation
 * tells a name made in a lost context from a live one. releaseName deletes only names of the
 * current context; a stale name is just forgotten.
 */
#include "textures/CCTexture2D.h"

#include "gl/CCGL.h"
#include "gl/CCGLContext.h"
#include "gl/ccGLState.h"
#include "platform/CCEngineLog.h"
#include "textures/CCImage.h"

namespace {

bool sizeInRange(unsigned int wide, unsigned int high)
{
    return wide > 0 && high > 0 && wide <= CCImage::kMaxSide && high <= CCImage::kMaxSide;
}

void premultiplyAlpha(std::vector<unsigned char>& rgba)
{
    // `i + 3 < size` leaves any trailing bytes that do not form a whole pixel untouched; alpha
    // itself is never changed.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned int alpha = rgba[i + 3];
        for (size_t c = 0; c < 3; ++c) {
            // Rounds to nearest: a channel of 255 at alpha 128 gives (32640 + 127) / 255 = 128.
            rgba[i + c] = static_cast<unsigned char>((rgba[i + c] * alpha + 127) / 255);
        }
    }
}

} // namespace

CCTexture2D::~CCTexture2D()
{
    releaseName();
}

bool CCTexture2D::initWithImage(const CCImage& image)
{
    if (!sizeInRange(image.getWidth(), image.getHeight())) {
        ccEngineLog("CCTexture2D: image size %ux%u out of range", image.getWidth(), image.getHeight());
        return false;
    }
    // The old GL name is dropped before the pixels change, so the next getName uploads the new
    // ones.
    releaseName();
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
    releaseName();
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Copies exactly wide * high * 4 bytes, so the caller must supply at least that many.
    m_pixels.assign(bytes, bytes + static_cast<size_t>(pixelsWide) * pixelsHigh * 4);
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_contentSize = contentSize;
    m_pixelFormat = pixelFormat;
    m_premultipliedAlpha = false;
    return true;
}

bool CCTexture2D::initAsRenderTarget(unsigned int pixelsWide, unsigned int pixelsHigh)
{
    if (!sizeInRange(pixelsWide, pixelsHigh)) {
        ccEngineLog("CCTexture2D: render target size %ux%u out of range", pixelsWide, pixelsHigh);
        return false;
    }
    releaseName();
    m_pixels.clear();
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_contentSize = CCSize(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    m_pixelFormat = kCCTexture2DPixelFormat_RGBA8888;
    m_premultipliedAlpha = true;
    return true;
}

// --- GL side -------------------------------------------------------------------------------

unsigned int CCTexture2D::getName() const
{
    // m_pixelsWide is nonzero only after a successful init. A render target has no pixels and is
    // uploaded with null data, so GL allocates its storage unfilled.
    if (ccGLHasContext() && !hasNameInCurrentContext() && m_pixelsWide > 0) {
        upload();
    }
    return hasNameInCurrentContext() ? m_name : 0;
}

void CCTexture2D::setWrap(CCTextureWrap wrap)
{
    m_wrap = wrap;
    if (hasNameInCurrentContext()) {
        ccGLBindTexture2D(m_name);
        applyParameters();
    }
}

bool CCTexture2D::hasNameInCurrentContext() const
{
    // A name from an earlier context has a different generation and counts as absent, so it is
    // neither used nor deleted.
    return m_name != 0 && ccGLHasContext() && m_generation == ccGLContextGeneration();
}

void CCTexture2D::upload() const
{
    GLuint name = 0;
    glGenTextures(1, &name);
    m_name = name;
    m_generation = ccGLContextGeneration();
    ccGLBindTexture2D(m_name);
    // Rows are read tightly packed, with no padding assumed between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(m_pixelsWide), static_cast<GLsizei>(m_pixelsHigh), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.empty() ? nullptr : m_pixels.data());
    applyParameters();
    // Only out-of-memory is checked. The name is deleted so getName returns 0, and the next
    // getName tries the upload again.
    if (glGetError() == GL_OUT_OF_MEMORY) {
        ccEngineLog("CCTexture2D: no GL memory for a %ux%u texture", m_pixelsWide, m_pixelsHigh);
        releaseName();
    }
}

void CCTexture2D::applyParameters() const
{
    // Filtering is always linear; only the wrap mode follows m_wrap.
    const GLint wrap = m_wrap == CCTextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void CCTexture2D::releaseName() const
{
    if (hasNameInCurrentContext()) {
        const GLuint name = m_name;
        glDeleteTextures(1, &name);
    }
    // Cleared even when the name belonged to a lost context, so a new context uploads afresh.
    m_name = 0;
}
