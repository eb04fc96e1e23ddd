/*
 * Helpers shared by the trail and flag effects. They look up a texture with a fallback image, give
 * a fixed 100-point bounding box, and issue one triangle-strip draw with the position, texture and
 * uniform-colour shader.
 */
#include "objects/effects/VqTexturedStrip.h"

#include "catalogue/media/VqModelSpriteContainer.h"
#include "model/VqModelController.h"

#include "director/CCDirector.h"
#include "gl/CCGL.h"
#include "gl/CCGLContext.h"
#include "gl/CCGLProgram.h"
#include "gl/CCShaderCache.h"
#include "gl/ccGLState.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

namespace {

constexpr float kBoundingSide = 100.0f;

} // namespace

CCTexture2D* vqEffectTexture(const std::shared_ptr<VqModelSpriteContainer>& image, const char* fallback)
{
    if (image != nullptr) {
        if (CCTexture2D* own = image->textureAt(0)) {
            return own;
        }
    }
    // The fallback is the controller's data path with `fallback` appended, such as the trail's
    // "/fx/trailMap.png".
    return CCTextureCache::sharedTextureCache()->addImage(VqModelController::sharedInstance()->dataPath() + fallback);
}

CCRect vqEffectBounds(const CCPoint& centre)
{
    // Example: centre (10, 10) gives the box from (-40, -40) to (60, 60).
    return CCRect(centre.x - kBoundingSide / 2, centre.y - kBoundingSide / 2, kBoundingSide, kBoundingSide);
}

void vqDrawTexturedStrip(const CCPoint* vertices, const CCPoint* texCoords, int count, float alpha,
                         CCTexture2D* texture)
{
    // Fewer than three vertices make no triangle.
    if (!ccGLHasContext() || texture == nullptr || count < 3) {
        return;
    }
    CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture_uColor);
    program->use();
    program->setUniformsForBuiltins();
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords);
    // Stride 0 reads each array as packed pairs of floats, one pair per vertex.
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
    program->setUniformLocationWith4f(program->getUniformLocationForName("u_color"), alpha, alpha, alpha, alpha);
    ccGLBindTexture2D(texture->getName());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
    CCDirector::sharedDirector()->addDraws(1);
}
