/*
 * Builds and draws one textured quad per sprite. The factories allocate with new, run one init
 * path, and return either an autoreleased sprite or null. Every successful init passes through the
 * three-argument initWithTexture, which resets anchor, flips and offset before setting the texture
 * and the rectangle. Each setter then rebuilds only the parts of m_quad it affects: corner
 * positions from content size, rectangle and mirrored offset; texture coordinates from rectangle,
 * rotation and flips; vertex colours from displayed colour, opacity and the texture's alpha mode.
 */
#include "sprites/CCSprite.h"

#include "director/CCDirector.h"
#include "gl/ccDrawTextured.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

#include <utility>

namespace {

// GL's own blend factor values.
constexpr GLenum kBlendOne = 1;
constexpr GLenum kBlendSrcAlpha = 0x0302;
constexpr GLenum kBlendOneMinusSrcAlpha = 0x0303;

// Premultiplied colour already carries its alpha, so the source factor is one; otherwise source
// alpha scales the colour. A null texture gets the straight-alpha pair.
ccBlendFunc blendFuncFor(const CCTexture2D* texture)
{
    if (texture && texture->hasPremultipliedAlpha()) {
        return {kBlendOne, kBlendOneMinusSrcAlpha};
    }
    return {kBlendSrcAlpha, kBlendOneMinusSrcAlpha};
}

// Texture coordinates of a span of texels. A texture one texel across is sampled at
// that texel's centre, so a one-pixel colour texture stretched over a larger rect stays
// one flat colour whatever the wrap mode.
std::pair<float, float> texCoordSpan(float start, float length, unsigned int texels)
{
    // Zero texels also land here, which keeps the divisions below away from zero. Otherwise each
    // end is divided by the texel count: start 32 and length 64 on 256 texels give 0.125 to 0.375.
    if (texels <= 1) {
        return {0.5f, 0.5f};
    }
    const auto size = static_cast<float>(texels);
    return {start / size, (start + length) / size};
}

// Takes over the single reference from new: on a failed init it is released and the factory
// returns null; on success it is autoreleased.
template <typename T>
T* autoreleasedOrNull(T* object, bool initialised)
{
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace

CCSprite::CCSprite()
{
    m_blendFunc = blendFuncFor(nullptr);
}

CCSprite::~CCSprite()
{
    releaseHeld(m_texture);
}

CCSprite* CCSprite::create()
{
    auto* sprite = new CCSprite();
    return autoreleasedOrNull(sprite, sprite->init());
}

CCSprite* CCSprite::create(const std::string& fileName)
{
    auto* sprite = new CCSprite();
    return autoreleasedOrNull(sprite, sprite->initWithFile(fileName));
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture)
{
    auto* sprite = new CCSprite();
    return autoreleasedOrNull(sprite, sprite->initWithTexture(texture));
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    auto* sprite = new CCSprite();
    return autoreleasedOrNull(sprite, sprite->initWithTexture(texture, rect));
}

CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* frame)
{
    auto* sprite = new CCSprite();
    return autoreleasedOrNull(sprite, sprite->initWithSpriteFrame(frame));
}

CCSprite* CCSprite::createWithSpriteFrameName(const std::string& frameName)
{
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

bool CCSprite::init()
{
    // With no texture, setTexture leaves texture coordinates untouched and draw returns early, so
    // this sprite draws nothing.
    return initWithTexture(nullptr, CCRectZero);
}

bool CCSprite::initWithTexture(CCTexture2D* texture)
{
    // Unlike init, a null texture fails here, so createWithTexture(nullptr) and initWithFile on a
    // missing image both yield null.
    if (!texture) {
        return false;
    }
    const CCSize& size = texture->getContentSize();
    return initWithTexture(texture, CCRect(0.0f, 0.0f, size.width, size.height));
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated)
{
    if (!CCNodeRGBA::init()) {
        return false;
    }
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_flipX = false;
    m_flipY = false;
    m_unflippedOffset = CCPointZero;
    // Texture before rectangle: setTexture's coordinate pass still sees the old rectangle, and
    // setTextureRect then recomputes the coordinates against the new texture's size.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* frame)
{
    // initWithTexture has already set the frame's texture, so setDisplayFrame finds it equal and
    // only adds the offset and the original size as content size.
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) {
        return false;
    }
    setDisplayFrame(frame);
    return true;
}

bool CCSprite::initWithFile(const std::string& fileName)
{
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileName);
    return texture && initWithTexture(texture);
}

void CCSprite::setTexture(CCTexture2D* texture)
{
    assignRetained(m_texture, texture);
    m_blendFunc = blendFuncFor(texture);
    updateQuadTexCoords();
    updateQuadColors();
}

void CCSprite::setTextureRect(const CCRect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize)
{
    m_rect = rect;
    m_rectRotated = rotated;
    // Content size is set first because updateQuadPositions centres the rectangle inside it.
    setContentSize(untrimmedSize);
    updateQuadPositions();
    updateQuadTexCoords();
}

void CCSprite::setDisplayFrame(CCSpriteFrame* frame)
{
    if (!frame) {
        return;
    }
    m_unflippedOffset = frame->getOffset();
    // An unchanged texture skips setTexture, so a blend function given through setBlendFunc
    // survives frame changes within one texture.
    if (frame->getTexture() != m_texture) {
        setTexture(frame->getTexture());
    }
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

CCSpriteFrame* CCSprite::displayFrame() const
{
    // The current content size serves as the original size, and the offset is the unflipped one,
    // so the returned frame does not record flips.
    return CCSpriteFrame::createWithTexture(m_texture, m_rect, m_rectRotated, m_unflippedOffset, getContentSize());
}

bool CCSprite::isFrameDisplayed(CCSpriteFrame* frame) const
{
    return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect;
}

void CCSprite::setFlipX(bool flipX)
{
    if (flipX != m_flipX) {
        m_flipX = flipX;
        updateQuadPositions();
        updateQuadTexCoords();
    }
}

void CCSprite::setFlipY(bool flipY)
{
    if (flipY != m_flipY) {
        m_flipY = flipY;
        updateQuadPositions();
        updateQuadTexCoords();
    }
}

void CCSprite::setColor(const ccColor3B& color)
{
    // The base class is updated first; updateQuadColors then reads the displayed colour and
    // opacity it holds.
    CCNodeRGBA::setColor(color);
    updateQuadColors();
}

void CCSprite::setOpacity(GLubyte opacity)
{
    CCNodeRGBA::setOpacity(opacity);
    updateQuadColors();
}

void CCSprite::updateDisplayedColor(const ccColor3B& parentColor)
{
    CCNodeRGBA::updateDisplayedColor(parentColor);
    updateQuadColors();
}

void CCSprite::updateDisplayedOpacity(GLubyte parentOpacity)
{
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateQuadColors();
}

void CCSprite::updateQuadPositions()
{
    // The offset mirrors with each flip, so a trimmed frame stays mirrored about the content
    // centre. Example: content 100x80, rect 60x40, offset (5,-3), no flip: offset position
    // (25,17), corners x 25..85 and y 17..57; with flipX the x range becomes 15..75.
    const CCSize& content = getContentSize();
    const CCPoint offset(m_flipX ? -m_unflippedOffset.x : m_unflippedOffset.x,
                         m_flipY ? -m_unflippedOffset.y : m_unflippedOffset.y);
    m_offsetPosition = CCPoint(offset.x + (content.width - m_rect.size.width) / 2.0f,
                               offset.y + (content.height - m_rect.size.height) / 2.0f);
    const float x1 = m_offsetPosition.x;
    const float y1 = m_offsetPosition.y;
    const float x2 = x1 + m_rect.size.width;
    const float y2 = y1 + m_rect.size.height;
    m_quad.bl.position = CCPoint(x1, y1);
    m_quad.br.position = CCPoint(x2, y1);
    m_quad.tl.position = CCPoint(x1, y2);
    m_quad.tr.position = CCPoint(x2, y2);
}

void CCSprite::updateQuadTexCoords()
{
    if (!m_texture) {
        return;
    }
    // A rotated picture lies a quarter turn clockwise: its width runs down the texture.
    const float wide = m_rectRotated ? m_rect.size.height : m_rect.size.width;
    const float high = m_rectRotated ? m_rect.size.width : m_rect.size.height;
    // Texture rows count down from the top, so the span starting at origin.y is the top edge and
    // the bottom-left vertex takes the larger coordinate. Example: rect (0,0,32,64) rotated in a
    // 128x128 texture gives u 0..0.5 and v 0..0.25.
    const auto [left, right] = texCoordSpan(m_rect.origin.x, wide, m_texture->getPixelsWide());
    const auto [top, bottom] = texCoordSpan(m_rect.origin.y, high, m_texture->getPixelsHigh());
    CCSpriteQuad& q = m_quad;
    if (m_rectRotated) {
        q.bl.texCoord = CCPoint(left, top);
        q.br.texCoord = CCPoint(left, bottom);
        q.tl.texCoord = CCPoint(right, top);
        q.tr.texCoord = CCPoint(right, bottom);
    } else {
        q.bl.texCoord = CCPoint(left, bottom);
        q.br.texCoord = CCPoint(right, bottom);
        q.tl.texCoord = CCPoint(left, top);
        q.tr.texCoord = CCPoint(right, top);
    }
    // Flips swap coordinates between corners after the rotation mapping, so they mirror the
    // picture as shown rather than as stored.
    if (m_flipX) {
        std::swap(q.bl.texCoord, q.br.texCoord);
        std::swap(q.tl.texCoord, q.tr.texCoord);
    }
    if (m_flipY) {
        std::swap(q.bl.texCoord, q.tl.texCoord);
        std::swap(q.br.texCoord, q.tr.texCoord);
    }
}

void CCSprite::updateQuadColors()
{
    const ccColor3B& color = getDisplayedColor();
    const GLubyte opacity = getDisplayedOpacity();
    ccColor4B vertexColor = ccc4(color.r, color.g, color.b, opacity);
    // For premultiplied textures each channel is scaled by opacity with rounding: colour 200 at
    // opacity 128 gives (25600+127)/255 = 100. The arithmetic runs in int, so 255 times 255 cannot
    // overflow before the division.
    if (m_texture && m_texture->hasPremultipliedAlpha()) {
        const auto scale = [opacity](GLubyte c) { return static_cast<GLubyte>((c * opacity + 127) / 255); };
        vertexColor = ccc4(scale(color.r), scale(color.g), scale(color.b), opacity);
    }
    m_quad.bl.color = m_quad.br.color = m_quad.tl.color = m_quad.tr.color = vertexColor;
}

void CCSprite::draw()
{
    if (!m_texture) {
        return;
    }
    // The four corners are passed as one strip starting at bl, with the blend function chosen from
    // the texture.
    ccDrawTexturedStrip(getShaderProgram(), m_texture, m_blendFunc, &m_quad.bl, 4);
    CCDirector::sharedDirector()->addDraws(1);
}
