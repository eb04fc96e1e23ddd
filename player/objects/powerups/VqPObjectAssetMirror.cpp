/*
 * Draws a water reflection around the field's extra drawing of the world. beginReflectionPass
 * hides the mirror, clears its render texture and moves the model-view matrix so the world drawn
 * next lands in the texture. endReflectionPass closes the texture and shows the mirror again.
 * visit then draws the texture flipped at the mirror's place. The texture and its tint shader are
 * built once, on the first pass, sized from the clamped model scale. A weak link to the
 * registering field lets the destructor untrack the mirror only while that field lives.
 */
#include "objects/powerups/VqPObjectAssetMirror.h"

#include "catalogue/fieldobjects/VqModelObjectMirror.h"
#include "model/VqModelController.h"
#include "screens/VqPGameFieldServices.h"

#include "base/CCGeometry.h"
#include "base/MatrixStack.h"
#include "gl/CCGLProgram.h"
#include "gl/ccShaders.h"
#include "platform/CCFileUtils.h"
#include "rendertexture/CCRenderTexture.h"
#include "sprites/CCSprite.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float kPlacementTime = 0.0f;
// "Scale" 1 is 100 pixels of texture.
constexpr float kPixelsPerScale = 100.0f;
constexpr const char* kShaderFile = "/shaders/WaterReflection.fsh";

// NaN compares false with everything, so std::clamp would let it through; it is mapped to 0 first.
// For example, -2 gives 0 and 0.5 stays 0.5.
float clampScale(float value)
{
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, VqModelObjectMirror::kMaximumScale);
}

} // namespace

VqPObjectAssetMirror::VqPObjectAssetMirror(std::shared_ptr<VqModel> model)
    : VqPObjectAsset(model), m_mirrorModel(modelKindCast<VqModelObjectMirror>(model))
{
    setCollisionType(kNoCollision);
    setLinearMovement(true);
    VqPObjectAssetMirror::setTypeFlags(kVqTypeMirror);
}

VqPObjectAssetMirror::~VqPObjectAssetMirror()
{
    // lock() yields empty once the field is destroyed, so no call reaches a freed field.
    if (const std::shared_ptr<VqPGameFieldServices> field = m_registeringField.lock()) {
        field->untrackObject(this);
    }
    // This balances the retain taken when the texture was made.
    releaseHeld(m_renderTexture);
}

void VqPObjectAssetMirror::setRegisteringField(VqPGameFieldServices& field)
{
    m_registeringField = field.weakReference();
}

void VqPObjectAssetMirror::update(float) {}

CCPoint VqPObjectAssetMirror::clampedScale() const
{
    // A mirror without its model reads a zero scale on both axes.
    const CCPoint scale = m_mirrorModel != nullptr ? m_mirrorModel->scale(kPlacementTime, kVqStateIdle) : CCPoint();
    return CCPoint(clampScale(scale.x), clampScale(scale.y));
}

void VqPObjectAssetMirror::prepare()
{
    // Set before the attempt, so a failed creation is not retried each pass: the texture stays
    // null and every later pass returns false.
    m_prepared = true;
    const CCPoint scale = clampedScale();
    // Example: scale (2.5, 1) gives a 250 × 100 pixel texture. The cast truncates, so 1.234 gives
    // 123.
    m_renderTexture = CCRenderTexture::create(static_cast<int>(scale.x * kPixelsPerScale),
                                              static_cast<int>(scale.y * kPixelsPerScale));
    if (m_renderTexture == nullptr) {
        return;
    }
    // create returns an autoreleased object; the retain keeps it for the mirror's lifetime.
    m_renderTexture->retain();
    applyTintShader();
}

// Without a readable, non-empty shader file the texture keeps the engine's own program:
// the reflection is drawn untinted. A source that fails to build is logged by the engine
// and drawn the same way.
void VqPObjectAssetMirror::applyTintShader()
{
    const std::string path = VqModelController::sharedInstance()->dataPath() + kShaderFile;
    const auto bytes = CCFileUtils::sharedFileUtils()->getFileData(path, "rt");
    // The tint colour comes from the model, so without one the engine's program stays.
    if (!bytes || bytes->empty() || m_mirrorModel == nullptr) {
        return;
    }
    const std::string source(bytes->begin(), bytes->end());
    auto* program = new CCGLProgram();
    program->initWithVertexShaderByteArray(ccPositionTextureA8Color_vert, source.c_str());
    // Locations 0 and 2 are the engine's position and texture-coordinate slots. They must be bound
    // before link() to take effect.
    program->addAttribute("a_position", 0);
    program->addAttribute("a_texCoord", 2);
    program->link();
    program->updateUniforms();
    program->use();
    m_renderTexture->getSprite()->setShaderProgram(program);
    // The sprite now holds the program, so dropping the creator's reference still leaves it alive
    // for the uniform calls below.
    program->release();
    m_shadeColorLocation = program->getUniformLocationForName("u_shadeColor");
    const ccColor4F& color = m_mirrorModel->color();
    // The model's channels are taken as 0–255. For example, (255, 128, 0, 255) becomes (1, 0.502,
    // 0, 1).
    program->setUniformLocationWith4f(m_shadeColorLocation, color.r / 255.0f, color.g / 255.0f, color.b / 255.0f,
                                      color.a / 255.0f);
}

bool VqPObjectAssetMirror::beginReflectionPass()
{
    if (!m_prepared) {
        prepare();
    }
    if (m_renderTexture == nullptr) {
        return false;
    }
    // Hidden so the mirror is not drawn into its own reflection.
    setVisible(false);
    // A transparent clear leaves no colour where nothing of the world is drawn.
    m_renderTexture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    const CCPoint scale = clampedScale();
    const float halfX = scale.x * kPixelsPerScale / 2;
    const float halfY = scale.y * kPixelsPerScale / 2;
    const float rotation = getRotation();
    const CCPoint at = getPosition();
    const CCPoint layer = worldLayer() != nullptr ? worldLayer()->getPosition() : CCPoint();
    // These three steps rotate about the texture's centre: move to the centre, rotate, move back.
    kmGLTranslatef(halfX, halfY, 0.0f);
    kmGLRotatef(rotation, 0.0f, 0.0f, 1.0f);
    kmGLTranslatef(-halfX, -halfY, 0.0f);
    // Example: rotation 0 and scale (2, 1) give d = (0, 1), halfX 100, halfY 50 and height 100.
    // The final shift is then (100 − at.x − layer.x, −50 − at.y − layer.y).
    const CCPoint d = CCPoint::forAngle((90.0f - rotation) * kRadiansPerDegree);
    const float height = scale.y * kPixelsPerScale;
    kmGLTranslatef(halfX - height * d.x - at.x - layer.x, halfY - height * d.y - at.y - layer.y, 0.0f);
    return true;
}

void VqPObjectAssetMirror::endReflectionPass()
{
    // There is no null check, so this may only follow a beginReflectionPass that returned true.
    m_renderTexture->end();
    setVisible(true);
}

void VqPObjectAssetMirror::visit()
{
    VqPObjectAsset::visit();
    // During a pass the mirror is hidden, so the texture is never drawn while it is being filled.
    if (!isVisible() || m_renderTexture == nullptr) {
        return;
    }
    m_renderTexture->setPosition(getPosition());
    m_renderTexture->setRotation(getRotation());
    // The Y scale of −1 shows the captured world upside down, as a reflection.
    m_renderTexture->setScaleY(-1.0f);
    m_renderTexture->visit();
}
