/*
 * Shows the owner's body angle as a frame of a halted animation that overrides the owner's look,
 * while postUpdate keeps the owner's own node unrotated. It activates itself on the first update
 * with a positive time step, and turns off for spawners and when the owner starts dying.
 * Activation installs the animation as the owner's override; deactivation removes it and hides the
 * animation.
 */
#include "objects/components/VqComponentRotationMapper.h"

#include "catalogue/VqSaturatingInt.h"
#include "catalogue/behaviour/VqModelComponentRotationMapper.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/base/VqPObjectAsset.h"

#include "base/CCGeometry.h"

#include <box2d/b2_body.h>

#include <cmath>

namespace {

constexpr double kFullTurn = 360.0;

} // namespace

VqComponentRotationMapper::~VqComponentRotationMapper()
{
    if (m_animation != nullptr) {
        m_animation->release();
    }
}

VqPObjectAsset* VqComponentRotationMapper::assetOwner() const
{
    return dynamic_cast<VqPObjectAsset*>(owner());
}

void VqComponentRotationMapper::setOwner(VqPObject* owner)
{
    VqComponent::setOwner(owner);
    const auto mapper = modelCast<VqModelComponentRotationMapper>(model());
    const auto animation = mapper != nullptr ? mapper->animation() : nullptr;
    if (owner == nullptr || animation == nullptr) {
        return;
    }
    // Created hidden; setActive installs it as the owner's override.
    m_animation = new VqPAnimationObject(animation, owner, true);
    m_animation->setZOrder(owner->getZOrder());
    m_animation->setVisible(false);
    // Only this component picks its frame.
    m_animation->haltAnimations();
}

void VqComponentRotationMapper::setActive(bool active)
{
    if (active == isActive()) {
        return;
    }
    VqComponent::setActive(active);
    if (!active) {
        removeOverride();
    } else if (VqPObjectAsset* asset = assetOwner()) {
        asset->setAnimation(kVqOverrideRotationMapper, m_animation, nullptr);
    }
}

void VqComponentRotationMapper::removeOverride()
{
    if (VqPObjectAsset* asset = assetOwner()) {
        asset->removeAnimation(kVqOverrideRotationMapper, m_animation, nullptr);
    }
    if (m_animation != nullptr) {
        m_animation->setVisible(false);
    }
}

void VqComponentRotationMapper::update(float dt)
{
    // A zero time step does not count, so activation waits for a frame in which time has passed.
    if (m_firstUpdate && dt > 0.0f) {
        m_firstUpdate = false;
        setActive(true);
    }
    if (!isActive() || owner() == nullptr) {
        return;
    }
    // A spawner loses the override on its first active update.
    if (owner()->isSpawner()) {
        setActive(false);
        return;
    }
    showAngle();
}

void VqComponentRotationMapper::showAngle()
{
    if (m_animation == nullptr) {
        return;
    }
    const int frames = m_animation->durationInFrames();
    if (frames <= 0) {
        return;
    }
    const b2Body* body = owner()->body();
    // Without a body the angle is 0, which shows frame 0.
    const double degrees = body != nullptr ? body->GetAngle() * kDegreesPerRadian : 0.0;
    m_animation->showFrame(frameForAngle(degrees, frames));
}

int VqComponentRotationMapper::frameForAngle(double degrees, int frames)
{
    // A NaN angle shows frame 0; index `frames` (a whole number of turns backwards)
    // wraps to frame 0 in the frame lookup.
    const int index = saturatingInt(std::fabs(degrees) / kFullTurn * frames) % frames;
    return degrees < 0.0 ? frames - index : index;
}

void VqComponentRotationMapper::postUpdate()
{
    if (owner() != nullptr) {
        // The turn shows only through the chosen frame, so the node's own rotation is set back to
        // 0 after every update.
        owner()->setRotation(0.0f);
    }
}

void VqComponentRotationMapper::stateChanged()
{
    if (owner() == nullptr || owner()->state() != kVqStateDying) {
        return;
    }
    VqComponent::setActive(false);
    if (m_animation != nullptr && m_animation->frameCount() > 0) {
        removeOverride();
    }
}
