// VqPObjectAssetPowerup: a power-up placed in the game field. So far it only waits to be
// collected; collecting and its effects come with the power-ups' own behaviour.
#pragma once

#include "objects/base/VqPObjectAsset.h"

class VqPObjectAssetPowerup : public VqPObjectAsset {
public:
    explicit VqPObjectAssetPowerup(std::shared_ptr<VqModel> model);

    // True once collected and running.
    bool isActivated() const { return m_activated; }

private:
    bool m_activated = false;
};
