// VqPObjectAssetGatekeeper: an invisible gate that lets "Passed Amount" character
// contacts through and finishes every character that touches it after them.
#pragma once

#include "objects/base/VqPObjectAsset.h"

class VqPObjectAssetGatekeeper : public VqPObjectAsset {
public:
    explicit VqPObjectAssetGatekeeper(std::shared_ptr<VqModel> model);

    void createPhysicsBody(b2World* world, bool onlyWhenNeeded) override;
    // Counts every contact a character begins, so a character with several fixtures
    // counts more than once; the finish waits for the character's next update.
    void beginContact(VqPObject* other, b2Contact* contact, bool began) override;

    int passedCount() const { return m_passedCount; }

private:
    int m_passedCount = 0;
};
