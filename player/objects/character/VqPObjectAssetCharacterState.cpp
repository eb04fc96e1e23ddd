// The character's states and the animation each shows: shooting, jumping, and dying on
// to finished, when it leaves the input controller.
#include "objects/character/VqPObjectAssetCharacter.h"

#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/character/VqCharacterUnits.h"
#include "screens/VqPGameFieldServices.h"
#include "services/VqLog.h"
#include "services/VqPInputController.h"
#include "services/VqSound.h"

#include "base/CCArray.h"

#include <vector>

using namespace character_units;

namespace {

// A null animation or one with no children counts as missing, so chooseAnimation falls back to the
// default.
bool hasChildren(const VqPAnimationObject* animation)
{
    return animation != nullptr && animation->getChildrenCount() > 0;
}

bool isShown(const VqPAnimationObject* animation)
{
    return animation != nullptr && animation->isVisible();
}

// Null-safe, so states can restart animations the model never supplied.
void restart(VqPAnimationObject* animation)
{
    if (animation != nullptr) {
        animation->restartAnimations();
    }
}

} // namespace

// Three guards: dying is refused while any powerup is active, a dying character accepts only
// finished, and a finished one accepts nothing. The base state is set before the side effects, so
// everything they call sees the new state.
void VqPObjectAssetCharacter::setState(int state)
{
    const int current = this->state();
    if ((state == kVqStateDying && hasActivePowerups()) || (current == kVqStateDying && state != kVqStateFinished) ||
        current == kVqStateFinished) {
        return;
    }
    VqPObjectAsset::setState(state);
    switch (state) {
    case kVqStateIdle:
        if (m_shootSound != nullptr) {
            // Idle ends the looping shoot sound that shooting started.
            m_shootSound->finishLoop();
        }
        break;
    case kVqStateShooting:
        restart(m_shootingAnimation);
        if (m_shootSound != nullptr) {
            m_shootSound->play(true, false);
        }
        break;
    case kVqStateJumping:
        restart(m_jumpAnimation);
        break;
    case kVqStateDying:
        // Dying may reach finished inside this call, which the guard above allows because the
        // request is kVqStateFinished.
        startDying();
        break;
    case kVqStateFinished:
        finish();
        break;
    default:
        break;
    }
}

// existingController never creates a controller, so a character dying with none around skips the
// shoot release.
void VqPObjectAssetCharacter::startDying()
{
    // Every character stops shooting, as a released shoot key does.
    if (VqPInputController* controller = VqPInputController::existingController()) {
        controller->actionReleased(kVqActionShoot, nullptr);
    }
    // A zero direction stops the movement the keys had set.
    setMoveDirection(CCPoint());
    const auto placed = characterModel();
    showDefeatedAnimation();
    // With no defeated animation, or one with no frames, no end callback will fire, so the
    // character finishes at once. The flash, shake, fall flag and sound below still run after
    // that.
    if (m_defeatedAnimation == nullptr || m_defeatedAnimation->frameCount() == 0) {
        deathAnimationDidEnd();
    }
    if (VqPGameFieldServices* field = VqPGameFieldServices::running(); field != nullptr && placed != nullptr) {
        field->flash(placed->cameraFlash());
        field->shake(placed->cameraShake());
    }
    if (placed != nullptr && placed->fallAttribute() > 0.0f) {
        // The frame update sees this flag and starts the death fall.
        m_deathFallPending = true;
    }
    if (placed != nullptr && placed->defeatedSound() != nullptr) {
        VqSound::playAndForget(placed->defeatedSound(), kDefeatedSoundOwner, false, false);
    }
    if (m_shootSound != nullptr) {
        m_shootSound->finishLoop();
    }
}

// The defeated animation starts hidden; setVisible(true) at the end picks which animation to show.
void VqPObjectAssetCharacter::showDefeatedAnimation()
{
    const auto placed = characterModel();
    if (placed == nullptr || placed->defeatedAnimation() == nullptr) {
        return;
    }
    auto* animation = new VqPAnimationObject(placed->defeatedAnimation(), nullptr, true);
    animation->setVisible(false);
    animation->setOpacityFactor(placed->opacity(kPlacementTime, kVqStateIdle));
    // Autoreleased here; addChild keeps it alive as a child of the character.
    animation->autorelease();
    animation->restartAnimations();
    addChild(animation, placed->zDepth());
    m_defeatedAnimation = animation;
    // The end callback is set only when there are frames to end; otherwise startDying finishes
    // directly.
    if (animation->frameCount() > 0) {
        animation->setEndCallback(&VqPObjectAssetCharacter::deathAnimationDidEnd, this);
    }
    setVisible(true);
}

// Called when the defeated animation ends; setState accepts finished because the current state is
// dying.
void VqPObjectAssetCharacter::deathAnimationDidEnd()
{
    VqLog("deathAnimationDidEnd --- ");
    setState(kVqStateFinished);
}

void VqPObjectAssetCharacter::finish()
{
    // The controller may hold the last reference; the character outlives this call.
    retain();
    if (VqPInputController* controller = VqPInputController::existingController()) {
        controller->removeCharacter(this);
    }
    // Children are copied and retained first, so the loop never walks the live child array while
    // each child's setState runs. Children that are not VqPObject are skipped.
    std::vector<VqPObject*> objects;
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        if (auto* object = dynamic_cast<VqPObject*>(getChildren()->objectAtIndex(i))) {
            object->retain();
            objects.push_back(object);
        }
    }
    for (VqPObject* object : objects) {
        object->setState(kVqStateFinished);
        object->release();
    }
    autorelease();
}

bool VqPObjectAssetCharacter::castsShadow()
{
    // A gone character never casts a shadow, whatever its model says.
    if (isGone()) {
        return false;
    }
    const auto placed = characterModel();
    return placed != nullptr && placed->castShadow();
}

void VqPObjectAssetCharacter::onJumpAnimationEnd()
{
    if (m_jumpAnimation != nullptr) {
        m_jumpAnimation->setVisible(false);
    }
    if (m_defaultAnimation != nullptr) {
        m_defaultAnimation->setVisible(true);
    }
}

// While hidden, or while an override animation is current, all five own animations are hidden.
// States outside the Idle to Dying range leave them as they are.
void VqPObjectAssetCharacter::setVisible(bool visible)
{
    VqPObjectAsset::setVisible(visible);
    if (!visible || currentAnimation() != nullptr) {
        showOnly(nullptr);
        return;
    }
    if (state() < kVqStateIdle || state() > kVqStateDying) {
        return;
    }
    showOnly(chooseAnimation());
}

// Visibility is only written when it differs from the wanted value; a null choice hides all five.
void VqPObjectAssetCharacter::showOnly(VqPAnimationObject* chosen)
{
    for (VqPAnimationObject* animation :
         {m_defaultAnimation, m_shootingAnimation, m_jumpAnimation, m_defeatedAnimation, m_moveAnimation}) {
        if (animation != nullptr && animation->isVisible() != (animation == chosen)) {
            animation->setVisible(animation == chosen);
        }
    }
}

VqPAnimationObject* VqPObjectAssetCharacter::jumpAnimationInAir() const
{
    // The jump animation keeps priority only while the character is airborne and it is still
    // showing.
    return !isOnGround() && isShown(m_jumpAnimation) ? m_jumpAnimation : nullptr;
}

// Per state, an airborne jump animation wins first, then movement, then shooting, then the
// default. Any other state, dying included, shows the defeated animation.
VqPAnimationObject* VqPObjectAssetCharacter::chooseAnimation() const
{
    switch (state()) {
    case kVqStateIdle:
        if (VqPAnimationObject* inAir = jumpAnimationInAir()) {
            return inAir;
        }
        // Example: idle on the ground with kMoving set and a move animation that has children
        // gives the move animation.
        if (hasFlag(kMoving) && hasChildren(m_moveAnimation)) {
            return m_moveAnimation;
        }
        return isShooting() && hasChildren(m_shootingAnimation) ? m_shootingAnimation : m_defaultAnimation;
    case kVqStateMoving:
        if (VqPAnimationObject* inAir = jumpAnimationInAir()) {
            return inAir;
        }
        return hasChildren(m_moveAnimation) ? m_moveAnimation : m_defaultAnimation;
    case kVqStateShooting:
        if (VqPAnimationObject* inAir = jumpAnimationInAir()) {
            return inAir;
        }
        if (isShown(m_moveAnimation)) {
            return m_moveAnimation;
        }
        return hasChildren(m_shootingAnimation) ? m_shootingAnimation : m_defaultAnimation;
    case kVqStateJumping:
        return hasChildren(m_jumpAnimation) ? m_jumpAnimation : m_defaultAnimation;
    default:
        return hasChildren(m_defeatedAnimation) ? m_defeatedAnimation : m_defaultAnimation;
    }
}
