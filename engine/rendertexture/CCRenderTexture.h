// CCRenderTexture: a node holding a texture to draw into. Between begin and end,
// everything drawn lands in the texture, one point per pixel with (0,0) at its lower
// left; the node shows the texture upright through its sprite, centred on the node's
// position. Passes nest, and end restores the framebuffer, viewport and matrices that
// its begin found, so a pass may run in the middle of drawing the scene. Headless, and
// for a size of 0 on an axis, begin and end keep the matrices balanced and nothing is
// drawn anywhere.
#pragma once

#include "base/ccTypes.h"
#include "nodes/CCNode.h"

#include <vector>

class CCFrameImage;
class CCSprite;
class CCTexture2D;

class CCRenderTexture : public CCNode {
public:
    CCRenderTexture() = default;
    ~CCRenderTexture() override;

    // Sizes in pixels; negative sizes count as 0 and sizes above CCImage::kMaxSide are
    // cut down to it, each with a log line.
    static CCRenderTexture* create(int width, int height);
    bool initWithWidthAndHeight(int width, int height);

    void begin();
    // Begins and clears the texture to the colour (premultiplied, 0..1).
    void beginWithClear(float r, float g, float b, float a);
    // Ends the innermost pass; an end without a begin is logged and ignored.
    void end();
    void clear(float r, float g, float b, float a);

    // Never null; shows the texture (an empty sprite when the size is 0).
    CCSprite* getSprite() const { return m_sprite; }
    // The texture's pixels, rows from the top; empty headless.
    CCFrameImage readPixels();

    void draw() override;

private:
    struct SavedTarget {
        GLuint framebuffer = 0;
        GLint viewport[4] = {0, 0, 0, 0};
        bool scissor = false;
    };

    bool drawsIntoTexture() const;
    // Makes the framebuffer once per context; false when there is no texture, no
    // context, or the framebuffer could not be made (logged once).
    bool ensureFramebuffer();
    static void clearToTransparent();
    void bindTarget(SavedTarget& saved);
    void restoreTarget(const SavedTarget& saved);

    int m_width = 0;
    int m_height = 0;
    CCTexture2D* m_texture = nullptr;
    CCSprite* m_sprite = nullptr;
    GLuint m_framebuffer = 0;
    unsigned int m_framebufferGeneration = 0;
    std::vector<SavedTarget> m_saved;
};
