#include "objects/powerups/VqPObjectAssetTeleport.h"

#include "catalogue/fieldobjects/VqModelObjectTeleport.h"
#include "screens/VqPGameFieldServices.h"

namespace {

bool isCharacter(const VqPObject& object)
{
    return (object.typeFlags() & kVqTypeCharacter) != 0 && (object.typeFlags() & kVqTypeSpawnedCopy) == 0;
}

} // namespace

VqPObjectAssetTeleport::VqPObjectAssetTeleport(std::shared_ptr<VqModelObjectTeleport> model)
    : VqPObjectAsset(model), m_teleportModel(std::move(model))
{
    setCollisionType(kCharacterCollision);
    VqPObjectAssetTeleport::setTypeFlags(kVqTypeTeleport);
}

VqPObjectAssetTeleport::~VqPObjectAssetTeleport()
{
    forgetOccupant();
    // Its contacts end while it is whole.
    destroyBodyWhileWhole();
}

float VqPObjectAssetTeleport::groupId() const
{
    return m_teleportModel->groupId();
}

// A trigger body: a copy made at this teleport must not start inside a solid box.
void VqPObjectAssetTeleport::createPhysicsBody(b2World* world, bool onlyWhenNeeded)
{
    createTriggerBody(world, onlyWhenNeeded);
}

void VqPObjectAssetTeleport::beginContact(VqPObject* other, b2Contact* contact, bool began)
{
    VqPObjectAsset::beginContact(other, contact, began);
    if (m_teleportModel->exitOnly() || !isMovementEnabled() || other == nullptr) {
        return;
    }
    if (state() == kVqStateMoving || state() == kVqStateDying || !isCharacter(*other) ||
        other->isGone()) {
        return;
    }
    auto* occupant = dynamic_cast<VqPObjectAsset*>(other);
    if (occupant == nullptr) {
        return;
    }
    forgetOccupant();
    m_occupant = occupant;
    m_occupant->addObserver(kVqAssetRemoved, this,
                            static_cast<VqAssetEventHandler>(&VqPObjectAssetTeleport::onOccupantRemoved));
}

// The character that arrived here has left: the teleport works as an entrance again.
// Box2D began that character's contact while the teleport was disabled, and begins a
// contact only once, so the arrival is never sent back.
void VqPObjectAssetTeleport::endContact(VqPObject* other, b2Contact* contact)
{
    VqPObjectAsset::endContact(other, contact);
    if (!isMovementEnabled() && other != nullptr && isCharacter(*other)) {
        m_enablePending = true;
    }
}

void VqPObjectAssetTeleport::update(float)
{
    if (m_enablePending) {
        m_enablePending = false;
        setMovementEnabled(true);
    }
    if (m_occupant != nullptr) {
        setState(kVqStateMoving);
    }
}

void VqPObjectAssetTeleport::setState(int newState)
{
    VqPObjectAsset::setState(newState);
    if (newState == kVqStateFinished) {
        forgetOccupant();
    } else if (newState == kVqStateMoving && VqPGameFieldServices::running() != nullptr) {
        transfer();
    }
}

void VqPObjectAssetTeleport::transfer()
{
    VqPGameFieldServices* field = VqPGameFieldServices::running();
    const VqModelObjectTeleport& model = *m_teleportModel;
    bool found = false;
    for (VqPObject* target : field->teleportsInGroup(model.groupId())) {
        if (target != this && getPosition().getDistance(target->getPosition()) < model.searchRadius()) {
            // The field finishes a deleted occupant only once its copy stands at the exit.
            field->queueTeleport(m_occupant, target, model.deleteInputObject());
            target->setMovementEnabled(false);
            found = true;
        }
    }
    if (!found) {
        return;
    }
    if (m_occupant != nullptr) {
        // Sent once per touch: the next copy needs a new begin-contact.
        releaseOccupant();
    }
    if (model.singleUse()) {
        setState(kVqStateFinished);
    }
}

void VqPObjectAssetTeleport::onOccupantRemoved(VqPObjectAsset*, VqPObject*)
{
    m_occupant = nullptr;
    becomeFree();
}

void VqPObjectAssetTeleport::releaseOccupant()
{
    forgetOccupant();
    becomeFree();
}

void VqPObjectAssetTeleport::becomeFree()
{
    setMovementEnabled(true);
    VqPObjectAsset::setState(kVqStateIdle);
}

void VqPObjectAssetTeleport::forgetOccupant()
{
    if (m_occupant != nullptr) {
        m_occupant->removeObserver(this);
        m_occupant = nullptr;
    }
}
