/*
 * A node that draws into its own texture through a framebuffer object and shows the result through
 * a flipped sprite. begin and end bracket a pass. begin pushes an orthographic projection and
 * saves the viewport, scissor and bound framebuffer onto m_saved before binding this texture's
 * framebuffer, and end restores them in reverse order, so passes can nest. ensureFramebuffer
 * builds the framebuffer lazily and tags it with the GL context generation, so a new context gets
 * a new framebuffer. When no framebuffer can be had, a zero scissor keeps the pass from drawing
 * anywhere.
 */
#include "rendertexture/CCRenderTexture.h"

#include "base/MatrixStack.h"
#include "gl/CCFrameImage.h"
#include "gl/CCGL.h"
#include "gl/CCGLContext.h"
#include "gl/ccGLFramebuffer.h"
#include "platform/CCEngineLog.h"
#include "sprites/CCSprite.h"
#include "textures/CCImage.h"
#include "textures/CCTexture2D.h"

#include <algorithm>

namespace {

int boundedSide(int side)
{
    // Sides are clamped to 0..CCImage::kMaxSide; -5 becomes 0 with a log line, and a zero side
    // gives an empty node.
    const int largest = static_cast<int>(CCImage::kMaxSide);
    if (side < 0 || side > largest) {
        ccEngineLog("CCRenderTexture: a side of %d pixels becomes %d", side, std::clamp(side, 0, largest));
    }
    return std::clamp(side, 0, largest);
}

void pushProjection(int width, int height)
{
    // An empty texture still gets a finite projection; the scissor keeps it from drawing.
    selectMatrixStack(MatrixStack::Projection);
    kmGLPushMatrix();
    // max(side, 1) keeps a 0x0 texture from getting an orthographic projection of zero width,
    // which would divide by zero.
    loadMatrix(orthographicProjection(0.0f, static_cast<float>(std::max(width, 1)), 0.0f,
                                      static_cast<float>(std::max(height, 1)), -1024.0f, 1024.0f));
    selectMatrixStack(MatrixStack::ModelView);
    kmGLPushMatrix();
}

void popProjection()
{
    selectMatrixStack(MatrixStack::Projection);
    kmGLPopMatrix();
    selectMatrixStack(MatrixStack::ModelView);
    kmGLPopMatrix();
}

} // namespace

CCRenderTexture* CCRenderTexture::create(int width, int height)
{
    return ccCreateAutoreleasedWith<CCRenderTexture>(
        [&](CCRenderTexture* texture) { return texture->initWithWidthAndHeight(width, height); });
}

CCRenderTexture::~CCRenderTexture()
{
    // Only names made in the current context generation are deleted; one from an earlier
    // generation is left alone.
    if (m_framebuffer != 0 && m_framebufferGeneration == ccGLContextGeneration()) {
        ccGLDeleteFramebuffer(m_framebuffer);
    }
    releaseHeld(m_sprite);
    releaseHeld(m_texture);
}

bool CCRenderTexture::initWithWidthAndHeight(int width, int height)
{
    if (!CCNode::init()) {
        return false;
    }
    m_width = boundedSide(width);
    m_height = boundedSide(height);
    // Releases earlier objects, so a repeated init replaces the old texture and sprite.
    releaseHeld(m_texture);
    releaseHeld(m_sprite);
    if (m_width > 0 && m_height > 0) {
        m_texture = new CCTexture2D();
        m_texture->initAsRenderTarget(static_cast<unsigned int>(m_width), static_cast<unsigned int>(m_height));
        m_sprite = CCSprite::createWithTexture(m_texture);
        // GL keeps the bottom row first; the sprite shows the top row at the top.
        m_sprite->setFlipY(true);
    } else {
        // A sprite without a texture keeps draw working for an empty node.
        m_sprite = CCSprite::create();
    }
    // Retained so the sprite lives until the destructor's releaseHeld.
    m_sprite->retain();
    setContentSize(CCSize(static_cast<float>(m_width), static_cast<float>(m_height)));
    return true;
}

// --- passes ------------------------------------------------------------------------------------

void CCRenderTexture::begin()
{
    pushProjection(m_width, m_height);
    // Pushed even without a context, so every end has a matching entry to pop.
    SavedTarget saved;
    bindTarget(saved);
    m_saved.push_back(saved);
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a)
{
    begin();
    // Clears only when the pass really targets the texture, never whatever lies behind a failed
    // bind.
    if (drawsIntoTexture()) {
        glClearColor(r, g, b, a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void CCRenderTexture::end()
{
    // An unmatched end would pop matrices pushed by someone else, so it is ignored.
    if (m_saved.empty()) {
        ccEngineLog("CCRenderTexture::end without begin; ignored");
        return;
    }
    restoreTarget(m_saved.back());
    m_saved.pop_back();
    popProjection();
}

void CCRenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    end();
}

bool CCRenderTexture::drawsIntoTexture() const
{
    return ccGLHasContext() && m_framebuffer != 0 && m_framebufferGeneration == ccGLContextGeneration();
}

void CCRenderTexture::bindTarget(SavedTarget& saved)
{
    if (!ccGLHasContext()) {
        return;
    }
    glGetIntegerv(GL_VIEWPORT, saved.viewport);
    saved.scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    if (ensureFramebuffer()) {
        saved.framebuffer = ccGLBoundFramebuffer();
        ccGLBindFramebuffer(m_framebuffer);
        glViewport(0, 0, m_width, m_height);
        // The scissor is switched off so the whole texture can be drawn to; restoreTarget puts the
        // saved state back.
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Nothing may reach whatever framebuffer is bound.
    glEnable(GL_SCISSOR_TEST);
    // A zero-size scissor box rejects every fragment.
    glScissor(0, 0, 0, 0);
}

void CCRenderTexture::restoreTarget(const SavedTarget& saved)
{
    if (!ccGLHasContext()) {
        return;
    }
    // Matches bindTarget, which bound the framebuffer only when ensureFramebuffer succeeded.
    if (drawsIntoTexture()) {
        ccGLBindFramebuffer(saved.framebuffer);
    }
    glViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
    if (saved.scissor) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

bool CCRenderTexture::ensureFramebuffer()
{
    if (!ccGLHasContext() || m_texture == nullptr) {
        return false;
    }
    // The current generation with m_framebuffer at 0 means an attempt already failed in this
    // context, so it is neither retried nor logged again.
    if (m_framebufferGeneration == ccGLContextGeneration()) {
        return m_framebuffer != 0; // made, or failed and logged, in this context
    }
    m_framebuffer = 0;
    // Set before trying, so a failure is also recorded for this context.
    m_framebufferGeneration = ccGLContextGeneration();
    const GLuint texture = m_texture->getName();
    if (texture == 0 || !ccGLFramebuffersAvailable()) {
        ccEngineLog("CCRenderTexture: no framebuffer objects; nothing is drawn into the texture");
        return false;
    }
    // The earlier binding is restored after the attach, so building a framebuffer during another
    // pass leaves that pass's target bound.
    const GLuint previous = ccGLBoundFramebuffer();
    const GLuint framebuffer = ccGLGenFramebuffer();
    ccGLBindFramebuffer(framebuffer);
    const bool complete = ccGLAttachColorTexture(texture);
    if (complete) {
        // Cleared while still bound, so the new texture starts fully transparent.
        clearToTransparent();
    }
    ccGLBindFramebuffer(previous);
    if (!complete) {
        ccGLDeleteFramebuffer(framebuffer);
        return false;
    }
    m_framebuffer = framebuffer;
    return true;
}

// A fresh texture holds whatever GL left there.
void CCRenderTexture::clearToTransparent()
{
    // The scissor is off during the clear so the whole texture is cleared, then set back as it
    // was.
    const bool scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
    }
}

CCFrameImage CCRenderTexture::readPixels()
{
    if (!ensureFramebuffer()) {
        return {};
    }
    // Reads from this framebuffer and then rebinds whatever was bound, so it works inside or
    // outside a pass.
    const GLuint previous = ccGLBoundFramebuffer();
    ccGLBindFramebuffer(m_framebuffer);
    CCFrameImage image = CCFrameImage::readFramebuffer(0, 0, m_width, m_height);
    ccGLBindFramebuffer(previous);
    return image;
}

void CCRenderTexture::draw()
{
    // The flipped sprite shows the texture's contents in this node's place.
    m_sprite->visit();
}
