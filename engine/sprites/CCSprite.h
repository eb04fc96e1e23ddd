// CCSprite: a node that shows a rectangle of a texture. It keeps its quad (corners,
// colours and texture coordinates) up to date as the rectangle, frame, flips, colour
// and opacity change, and draws it with its blend function and shader program.
#pragma once

#include "actions/CCAnimate.h"
#include "base/ccTypes.h"
#include "nodes/CCNodeRGBA.h"
#include "sprites/CCSpriteQuad.h"

#include <string>

class CCSpriteFrame;
class CCTexture2D;

class CCSprite : public CCNodeRGBA, public CCFrameDisplaying {
public:
    CCSprite();
    ~CCSprite() override;

    // An empty sprite (no texture, zero rectangle).
    static CCSprite* create();
    // The sprite of an image file through the texture cache; null (logged) when the
    // file is missing or not a picture.
    static CCSprite* create(const std::string& fileName);
    static CCSprite* createWithTexture(CCTexture2D* texture);
    static CCSprite* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    static CCSprite* createWithSpriteFrame(CCSpriteFrame* frame);
    // Null when the shared frame cache has no frame of this name.
    static CCSprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithTexture(CCTexture2D* texture);
    bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated = false);
    bool initWithSpriteFrame(CCSpriteFrame* frame);
    bool initWithFile(const std::string& fileName);

    // Changes the texture only; the rectangle stays. Resets the blend function to the
    // one the texture's alpha calls for.
    virtual void setTexture(CCTexture2D* texture);
    CCTexture2D* getTexture() const { return m_texture; }

    // Shows `rect` of the texture untrimmed: the content size becomes the rect's size.
    void setTextureRect(const CCRect& rect);
    // `rect` is in texture pixels with the picture's own size; a rotated rect lies a
    // quarter turn clockwise in the texture. The content size becomes `untrimmedSize`.
    void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    const CCRect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }

    // Shows a frame: its texture, rectangle, rotation, offset and original size. Frame
    // animations (CCAnimate) show their frames through this.
    void setDisplayFrame(CCSpriteFrame* frame) override;
    // A new (autoreleased) frame describing what the sprite shows now.
    CCSpriteFrame* displayFrame() const;
    // True when the sprite shows this frame's rectangle of this frame's texture.
    bool isFrameDisplayed(CCSpriteFrame* frame) const;

    void setFlipX(bool flipX);
    bool isFlipX() const { return m_flipX; }
    void setFlipY(bool flipY);
    bool isFlipY() const { return m_flipY; }

    void setBlendFunc(const ccBlendFunc& blendFunc) { m_blendFunc = blendFunc; }
    const ccBlendFunc& getBlendFunc() const { return m_blendFunc; }

    const CCSpriteQuad& getQuad() const { return m_quad; }
    // Where the shown rectangle starts inside the content area (trimmed frames and flips).
    const CCPoint& getOffsetPosition() const { return m_offsetPosition; }

    void setColor(const ccColor3B& color) override;
    void setOpacity(GLubyte opacity) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;

    // Draws the quad; a sprite without a texture draws nothing.
    void draw() override;

private:
    void updateQuadPositions();
    void updateQuadTexCoords();
    void updateQuadColors();

    CCTexture2D* m_texture = nullptr;
    CCRect m_rect;
    bool m_rectRotated = false;
    // The frame's offset as authored; flips mirror it.
    CCPoint m_unflippedOffset;
    CCPoint m_offsetPosition;
    bool m_flipX = false;
    bool m_flipY = false;
    ccBlendFunc m_blendFunc;
    CCSpriteQuad m_quad;
};
