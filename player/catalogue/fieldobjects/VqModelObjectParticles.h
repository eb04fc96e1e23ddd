// VqModelObjectParticles: a particles object of the game field: one engine particle
// system per emitter, the emitters being its children of the emitter class (kept in
// the order they were added). Its "Emitters" entry only names that list in the editor.
#pragma once

#include "catalogue/fieldobjects/VqAttributeParticlesEmitters.h"
#include "catalogue/VqChildListModel.h"
#include "catalogue/fieldobjects/VqModelObjectParticlesEmitter.h"
#include "catalogue/fieldobjects/VqModelShapedObject.h"

#include <memory>
#include <string>
#include <vector>

class VqModelObjectParticles
    : public VqModelClass<
          VqModelObjectParticles,
          VqChildListModel<VqModelShapedObject, VqModelObjectParticlesEmitter, &modelCast<VqModelObjectParticlesEmitter>>,
          VqModelObjectAsset> {
public:
    static constexpr const char kClassName[] = "VqModelObjectParticles";

    explicit VqModelObjectParticles(const std::string& name = "Particle");
    VqModelObjectParticles(const VqModelObjectParticles& source);

    const std::vector<std::shared_ptr<VqModelObjectParticlesEmitter>>& emitters() const { return typedChildren(); }
};
