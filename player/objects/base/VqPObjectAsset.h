// VqPObjectAsset: a scene object built from an asset placement (characters, units,
// power-ups). Units that spawn copies on a game action start and stop spawning
// through setSpawning, which the input controller calls while the action is held.
#pragma once

#include "objects/base/VqPObject.h"

class VqPObjectAsset : public VqPObject {
public:
    // While true, a spawner unit makes copies at its own pace.
    virtual void setSpawning(bool spawning);
    bool isSpawning() const { return m_spawning; }

protected:
    explicit VqPObjectAsset(std::shared_ptr<VqModel> model);

private:
    bool m_spawning = false;
};
