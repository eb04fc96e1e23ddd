// A spawner unit: an invisible template that makes copies of itself on the field's
// world layer, at once and for good, or while the shoot or jump action is pressed.
#include "objects/units/VqPObjectAssetUnit.h"

#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "objects/units/VqUnitCodes.h"
#include "screens/VqPGameFieldServices.h"
#include "services/VqLog.h"
#include "services/VqPInputController.h"

#include <box2d/b2_world.h>

using namespace unit_codes;

void VqPObjectAssetUnit::setSpawner(bool spawner)
{
    VqPObjectAsset::setSpawner(spawner);
    if (!spawner) {
        leaveActionLists();
        setAnimationShown(m_idleAnimation, true);
        setAnimationShown(m_defeatedAnimation, false);
        return;
    }
    setAnimationShown(m_idleAnimation, false);
    setAnimationShown(m_defeatedAnimation, false);
    registerTrigger();
}

// A new set-up replaces the old registration.
void VqPObjectAssetUnit::registerTrigger()
{
    leaveActionLists();
    const std::string action = m_unitModel->spawnAction();
    if (action == "kPermanentSpawning") {
        setSpawning(true);
    } else if (action == "kShootingSpawning") {
        setResetsCountdown(true);
        VqPInputController::sharedController()->addActionObject(this, kVqActionShoot);
    } else if (action == "kJumpingSpawning") {
        VqPInputController::sharedController()->addActionObject(this, kVqActionJump);
    } else if (action == "kNonResetShootingSpawning") {
        setResetsCountdown(false);
        VqPInputController::sharedController()->addActionObject(this, kVqActionShoot);
    }
}

// The field may have purged the shared controller already: none is made again for this.
void VqPObjectAssetUnit::leaveActionLists()
{
    if (VqPInputController* controller = VqPInputController::existingController()) {
        controller->removeActionObject(this);
    }
}

void VqPObjectAssetUnit::spawnCopy()
{
    if (!mayMakeCopy()) {
        return;
    }
    auto* copy = new VqPObjectAssetUnit(m_unitModel);
    copy->autorelease();
    copy->setTypeFlags(typeFlags() | kVqTypeSpawnedCopy);
    copy->setSpawner(false);
    copy->setZOrder(followsNode() ? getZOrder() : m_unitModel->zDepth());
    placeCopy(copy);
    copy->wakeUp();
    if (resetsCountdown()) {
        setSpawnCountdown(m_unitModel->spawnInterval());
    } else {
        setSpawning(false);
    }
}

// Refused while counting down, off the field, inside a physics step or while the field
// holds as many copies as it allows: tried again next frame.
bool VqPObjectAssetUnit::mayMakeCopy() const
{
    if (spawnCountdown() > 0.0f) {
        return false;
    }
    VqPGameFieldServices* field = VqPGameFieldServices::running();
    if (field == nullptr || field->physicsWorld() == nullptr || field->physicsWorld()->IsLocked()) {
        return false;
    }
    if (field->liveSpawnedCopies() >= kMaxLiveSpawnedCopies) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            VqLog("VqPObjectAssetUnit: %u spawned copies alive; spawning waits until some go",
                  kMaxLiveSpawnedCopies);
        }
        return false;
    }
    return true;
}

// The copy stands where the spawner stands, seen from the world layer.
void VqPObjectAssetUnit::placeCopy(VqPObjectAssetUnit* copy)
{
    copy->setPosition(getPosition());
    copy->setRotation(getRotation());
    copy->setScaleX(getScaleX());
    copy->setScaleY(getScaleY());
    CCNode* parent = getParent();
    if (parent != nullptr) {
        parent->addChild(copy, copy->getZOrder());
    }
    VqPGameFieldServices::running()->moveObjectToWorld(copy, parent != nullptr ? this : nullptr);
}
