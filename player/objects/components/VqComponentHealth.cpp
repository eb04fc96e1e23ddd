/*
 * Hit points for a scene object. takeDamage lowers them and opens an invulnerability window
 * measured on the monotonic clock. The next update either shows the hit with a sound and an
 * override animation, or, at zero, counts down the model's death delay and then marks the owner
 * killed. setModel seeds the points and setOwner builds the damage animation. That animation hides
 * itself through its end callback, or hides when the owner starts dying.
 */
#include "objects/components/VqComponentHealth.h"

#include "catalogue/VqSaturatingInt.h"
#include "catalogue/components/VqModelComponentHealth.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/base/VqPObjectAsset.h"
#include "services/VqClock.h"
#include "services/VqSound.h"

#include <algorithm>
#include <climits>

namespace {

// Integer division: ticks per millisecond on the monotonic clock.
constexpr std::int64_t kTicksPerMillisecond = kVqTicksPerSecond / 1000;

// The window in ticks, cut to whole milliseconds; NaN gives none, a huge window
// saturates instead of overflowing.
std::int64_t windowTicks(float window)
{
    // Example: a window of 0.25 s gives 250 ms, then 250 * kTicksPerMillisecond ticks.
    const int milliseconds = saturatingInt(static_cast<double>(window) * 1000.0);
    return static_cast<std::int64_t>(milliseconds) * kTicksPerMillisecond;
}

} // namespace

VqComponentHealth::~VqComponentHealth()
{
    if (m_damageAnimation != nullptr) {
        m_damageAnimation->clearEndCallback();
        m_damageAnimation->release();
    }
}

std::shared_ptr<VqModelComponentHealth> VqComponentHealth::healthModel() const
{
    return modelCast<VqModelComponentHealth>(model());
}

VqPObjectAsset* VqComponentHealth::assetOwner() const
{
    return dynamic_cast<VqPObjectAsset*>(owner());
}

void VqComponentHealth::setModel(std::shared_ptr<VqModel> model)
{
    VqComponent::setModel(std::move(model));
    const auto health = healthModel();
    // A missing model or a health of zero or less still starts at 1 point, so the first lethal hit
    // is what kills.
    m_health = std::max(health != nullptr ? health->health() : 0, 1);
}

void VqComponentHealth::setOwner(VqPObject* owner)
{
    VqComponent::setOwner(owner);
    const auto health = healthModel();
    const auto animation = health != nullptr ? health->takingDamageAnimation() : nullptr;
    if (owner == nullptr || animation == nullptr || animation->frames().empty()) {
        return;
    }
    // The reference from new is the component's own; the destructor clears the end callback and
    // then releases it.
    m_damageAnimation = new VqPAnimationObject(animation, owner, true);
    m_damageAnimation->setZOrder(owner->getZOrder());
    m_damageAnimation->setEndCallback(&VqComponentHealth::damageAnimationEnded, this);
    m_damageAnimation->setVisible(false);
}

bool VqComponentHealth::takeDamage(int amount, float window)
{
    // A hit on a dead object, or one inside the window, is refused and reported as false.
    if (m_health <= 0 || vqMonotonicTicks() < m_invulnerableUntil) {
        return false;
    }
    // In 64 bits: a negative amount must not overflow the hit points.
    const std::int64_t left = static_cast<std::int64_t>(m_health) - amount;
    // Example: 5 points and amount 8 gives -3, clamped to 0, so the object dies; amount -2 gives
    // 7.
    m_health = static_cast<int>(std::clamp<std::int64_t>(left, 0, INT_MAX));
    // The window also starts on the lethal hit.
    m_invulnerableUntil = vqMonotonicTicks() + windowTicks(window);
    if (m_health == 0) {
        startDying();
    } else {
        m_damaged = true;
    }
    return true;
}

void VqComponentHealth::startDying()
{
    // A second lethal path cannot restart the death delay.
    if (m_dying) {
        return;
    }
    m_dying = true;
    const auto health = healthModel();
    // With no model the delay is 0, so the owner is marked killed on the next update.
    m_deathTimer = health != nullptr ? health->deathDelay() : 0.0f;
}

void VqComponentHealth::update(float dt)
{
    if (m_dying) {
        // A NaN delay never runs out.
        m_deathTimer -= dt;
        if (m_deathTimer <= 0.0f) {
            m_dying = false;
            if (VqPObjectAsset* asset = assetOwner()) {
                asset->setKilled();
            }
        }
        // While dying, pending damage is not shown.
        return;
    }
    if (m_damaged) {
        m_damaged = false;
        showDamage();
    }
}

void VqComponentHealth::showDamage()
{
    const auto health = healthModel();
    if (health != nullptr && health->takingDamageSound() != nullptr) {
        VqSound::playAndForget(health->takingDamageSound(), this, false, false);
    }
    VqPObjectAsset* asset = assetOwner();
    if (m_damageAnimation == nullptr || asset == nullptr) {
        return;
    }
    // Taken out and put back, so it shows over every other override from its first
    // frame even while it was already showing.
    m_damageAnimation->restartAnimations();
    // Removing before setting moves the override back to its place, even when it was already
    // current.
    asset->removeAnimation(kVqOverrideHealth, m_damageAnimation, nullptr);
    asset->setAnimation(kVqOverrideHealth, m_damageAnimation, nullptr);
}

void VqComponentHealth::hideDamageAnimation()
{
    if (VqPObjectAsset* asset = assetOwner()) {
        asset->removeAnimation(kVqOverrideHealth, m_damageAnimation, nullptr);
    }
    m_damageAnimation->setVisible(false);
}

void VqComponentHealth::damageAnimationEnded()
{
    hideDamageAnimation();
}

void VqComponentHealth::stateChanged()
{
    // A damage animation still showing is taken off the moment the owner starts dying.
    if (owner() != nullptr && owner()->state() == kVqStateDying && m_damageAnimation != nullptr &&
        m_damageAnimation->frameCount() > 0) {
        hideDamageAnimation();
    }
}
