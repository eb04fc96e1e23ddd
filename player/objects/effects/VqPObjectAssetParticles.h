// VqPObjectAssetParticles: a particle effect placed in the game field or inside an
// animation. So far it holds no particle systems; an animation object already resets
// and stops whatever systems it will hold.
#pragma once

#include "objects/base/VqPObjectAsset.h"

class VqPObjectAssetParticles : public VqPObjectAsset {
public:
    explicit VqPObjectAssetParticles(std::shared_ptr<VqModel> model);

    // Every particle system starts emitting again from its beginning.
    void resetAll();
    // Every particle system stops emitting; live particles finish their lives.
    void stopAll();
};
