#include "objects/effects/VqPObjectAssetParticles.h"

VqPObjectAssetParticles::VqPObjectAssetParticles(std::shared_ptr<VqModel> model) : VqPObjectAsset(std::move(model))
{
    setTypeFlags(kVqTypeEffect);
}

void VqPObjectAssetParticles::resetAll() {}

void VqPObjectAssetParticles::stopAll() {}
