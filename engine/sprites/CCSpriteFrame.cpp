/*
 * Stores one picture's texture reference, rectangle, rotation, offset and original size. The short
 * create and init forms pass no rotation, a zero offset and the rectangle's own size;
 * createWithTexture always returns an autoreleased frame, since init cannot fail.
 */
#include "sprites/CCSpriteFrame.h"

#include "textures/CCTexture2D.h"

CCSpriteFrame::~CCSpriteFrame()
{
    releaseHeld(m_texture);
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    return createWithTexture(texture, rect, false, CCPointZero, rect.size);
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                                const CCPoint& offset, const CCSize& originalSize)
{
    auto* frame = new CCSpriteFrame();
    frame->initWithTexture(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    return initWithTexture(texture, rect, false, CCPointZero, rect.size);
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                    const CCPoint& offset, const CCSize& originalSize)
{
    // Re-initialising replaces the held texture; the destructor's releaseHeld drops whichever one
    // is held last.
    assignRetained(m_texture, texture);
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    m_originalSize = originalSize;
    return true;
}
