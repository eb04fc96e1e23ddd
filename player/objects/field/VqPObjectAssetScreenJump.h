// VqPObjectAssetScreenJump: an invisible trigger that leaves the game field for the
// screen named like its model when a living character touches it.
#pragma once

#include "objects/base/VqPObjectAsset.h"

class VqPObjectAssetScreenJump : public VqPObjectAsset {
public:
    explicit VqPObjectAssetScreenJump(std::shared_ptr<VqModel> model);

    // The game field's restart flags for a "Function" value.
    static int restartFlagsFor(const std::string& function);

    void createPhysicsBody(b2World* world, bool onlyWhenNeeded) override;
    // Arms the jump for the next update; the contact itself changes nothing.
    void beginContact(VqPObject* other, b2Contact* contact, bool began) override;
    // Moving (1) jumps, then goes back to idle at the next update, ready again.
    void setState(int state) override;

private:
    void jump();
};
