// CCSpriteFrame: one picture inside a texture: the rectangle it occupies, whether the
// packer stored it turned a quarter turn clockwise, and how it sits inside its original
// (untrimmed) picture. Holds a reference to its texture.
#pragma once

#include "base/CCGeometry.h"
#include "base/CCObject.h"

class CCTexture2D;

class CCSpriteFrame : public CCObject {
public:
    CCSpriteFrame() = default;
    ~CCSpriteFrame() override;

    // The whole rectangle is the picture: no offset, original size = rect size.
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize);

    bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    // `rect` is in texture pixels with the picture's own (unrotated) size; `offset` is the
    // trimmed rectangle's centre relative to the original picture's centre, y up.
    bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated, const CCPoint& offset,
                         const CCSize& originalSize);

    CCTexture2D* getTexture() const { return m_texture; }
    const CCRect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const CCPoint& getOffset() const { return m_offset; }
    void setOffset(const CCPoint& offset) { m_offset = offset; }
    const CCSize& getOriginalSize() const { return m_originalSize; }

private:
    CCTexture2D* m_texture = nullptr;
    CCRect m_rect;
    bool m_rotated = false;
    CCPoint m_offset;
    CCSize m_originalSize;
};
