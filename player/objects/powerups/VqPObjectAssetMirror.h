// VqPObjectAssetMirror: a water-reflection surface of the game field. Around the field's
// extra drawing of the world, the mirror captures the world, mirrored about its line,
// into a render texture, and draws that texture flipped at its own place with the game's
// tint shader ("/shaders/WaterReflection.fsh"; untinted without a usable one). A pass
// fills the texture that the next frame shows.
#pragma once

#include "objects/base/VqPObjectAsset.h"

class CCRenderTexture;
class VqModelObjectMirror;
class VqPGameFieldServices;

class VqPObjectAssetMirror : public VqPObjectAsset {
public:
    explicit VqPObjectAssetMirror(std::shared_ptr<VqModel> model);
    ~VqPObjectAssetMirror() override;

    // The field that lists the mirror for its reflection passes; the mirror leaves that
    // field's list when it goes, even once another field has become current.
    void setRegisteringField(VqPGameFieldServices& field);

    // Opens the pass into the mirror's texture; false when the engine made none, and the
    // caller then draws nothing for it: that drawing would reach the screen.
    virtual bool beginReflectionPass();
    virtual void endReflectionPass();

    // Nothing: neither the asset object's frame nor components run for a mirror.
    void update(float dt) override;
    void visit() override;

    CCRenderTexture* renderTexture() const { return m_renderTexture; }

private:
    void prepare();
    void applyTintShader();
    // The model's "Scale", each axis held to [0, the mirror's maximum], not a number as 0.
    CCPoint clampedScale() const;

    std::shared_ptr<VqModelObjectMirror> m_mirrorModel;
    // Expired once that field has gone, so a mirror that outlives it calls nothing.
    std::weak_ptr<VqPGameFieldServices> m_registeringField;
    CCRenderTexture* m_renderTexture = nullptr;
    int m_shadeColorLocation = -1;
    bool m_prepared = false;
};
