/*
 * Counts character contacts on a trigger body. Once more contacts have begun than the model's
 * passed amount, it queues the finished state on each further character.
 */
#include "objects/field/VqPObjectAssetGatekeeper.h"

#include "catalogue/fieldobjects/VqModelObjectGatekeeper.h"
#include "services/VqLog.h"

VqPObjectAssetGatekeeper::VqPObjectAssetGatekeeper(std::shared_ptr<VqModel> model)
    : VqPObjectAsset(std::move(model))
{
    setTypeFlags(kVqTypeLogic);
    setCollisionType(kCharacterCollision);
}

void VqPObjectAssetGatekeeper::createPhysicsBody(b2World* world, bool onlyWhenNeeded)
{
    createTriggerBody(world, onlyWhenNeeded);
}

void VqPObjectAssetGatekeeper::beginContact(VqPObject* other, b2Contact*, bool)
{
    VqLog("gatekeeper begin contact");
    if (other == nullptr || (other->typeFlags() & kVqTypeCharacter) == 0) {
        return;
    }
    ++m_passedCount;
    const auto gate = modelCast<VqModelObjectGatekeeper>(model());
    const float passedAmount = gate != nullptr ? gate->passedAmount() : 0.0f;
    // Example: an amount of 2 lets two contacts through and finishes from the third. Without a
    // gate model the amount is 0.
    if (static_cast<float>(m_passedCount) > passedAmount) {
        other->setPendingState(kVqStateFinished);
    }
}
