// VqPObjectAssetParticles: a particle effect placed in the game field or inside an
// animation. It owns one quad particle system per emitter of its model and steps them
// itself: while the object has a holding layer the systems stand in that layer (so free
// particles stay where they were born as the object moves), otherwise they stand, still,
// under the object.
#pragma once

#include "objects/base/VqPObjectAsset.h"

#include <memory>
#include <unordered_map>

class CCParticleSystem;
class VqModelObjectParticlesEmitter;

class VqPObjectAssetParticles : public VqPObjectAsset {
public:
    explicit VqPObjectAssetParticles(std::shared_ptr<VqModel> model);
    ~VqPObjectAssetParticles() override;

    // Stores the holding layer, then moves every system there (or back under the object).
    void setWorldLayer(CCNode* layer) override;
    // Scales all four components of every emitter colour.
    void setOpacityFactor(float factor) override;
    // Hidden, the systems stop emitting; live particles play out.
    void setVisible(bool visible) override;
    void update(float dt) override;

    // Every particle system starts emitting again from its beginning.
    void resetAll();
    // Every particle system stops emitting; live particles finish their lives.
    void stopAll();

    // The system of `emitter`, or null when it has none.
    CCParticleSystem* systemOf(const std::shared_ptr<VqModelObjectParticlesEmitter>& emitter) const;

private:
    using Emitter = std::shared_ptr<VqModelObjectParticlesEmitter>;

    void createEmitters();
    void createEmitter(const Emitter& emitter);
    void configureEmitter(const VqModelObjectParticlesEmitter& emitter, CCParticleSystem& system) const;
    void placeSystem(const VqModelObjectParticlesEmitter& emitter, CCParticleSystem& system);
    void applyColours(const VqModelObjectParticlesEmitter& emitter, CCParticleSystem& system) const;
    // The emitter's "Position", from this object's space into the holding layer's.
    CCPoint positionInLayer(const VqModelObjectParticlesEmitter& emitter);
    void raiseSystemsInLayer();
    void compensateScale();

    std::unordered_map<Emitter, CCParticleSystem*> m_emitters;
    bool m_systemsInLayer = false;
};
