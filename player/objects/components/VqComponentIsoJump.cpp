/*
 * Gives an object a jump drawn as height alone: the owner's visual nodes are offset upward while
 * its movement is switched off. A control press or release sets a request that update consumes.
 * jump pushes an animation override and shows a ground animation; fly moves the visuals each frame
 * and detects landing; land removes the overrides and turns movement back on. Further jumps in the
 * air are allowed up to jumpCount, each adding one override that removeJumpOverrides later takes
 * off. If the owner is gone mid-flight, stateChanged lifts its body and node by the height
 * reached.
 */
#include "objects/components/VqComponentIsoJump.h"

#include "catalogue/VqSaturatingInt.h"
#include "catalogue/behaviour/VqModelComponentIsoJump.h"
#include "catalogue/media/VqPhysicsScale.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/base/VqPObjectAsset.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/components/VqControlTrigger.h"
#include "services/VqPInputController.h"
#include "services/VqSound.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

namespace {

// The jump animation is drawn above the owner's other looks.
constexpr int kJumpAnimationZOffset = 500;

// Sounds are optional in the model, so both helpers accept an empty pointer.
void play(const std::unique_ptr<VqSound>& sound)
{
    if (sound) {
        sound->play(false, false);
    }
}

void stop(const std::unique_ptr<VqSound>& sound)
{
    if (sound) {
        sound->stop();
    }
}

void hideAndHalt(VqPAnimationObject* animation)
{
    if (animation != nullptr) {
        animation->setVisible(false);
        animation->haltAnimations();
    }
}

} // namespace

VqComponentIsoJump::VqComponentIsoJump() = default;

VqComponentIsoJump::~VqComponentIsoJump()
{
    // The field purges the shared controller before its objects go: never make a new one.
    if (VqPInputController* controller = VqPInputController::existingController()) {
        controller->unsubscribeAction(this);
    }
    // Releases the references setOwner took with new; the owner keeps its own reference to the
    // ground animation as a child.
    for (VqPAnimationObject* animation : {m_jumpAnimation, m_groundAnimation}) {
        if (animation != nullptr) {
            animation->release();
        }
    }
}

const VqModelComponentIsoJump& VqComponentIsoJump::jumpModel() const
{
    return static_cast<const VqModelComponentIsoJump&>(*model());
}

VqPObjectAsset* VqComponentIsoJump::ownerAsset() const
{
    return dynamic_cast<VqPObjectAsset*>(owner());
}

// --- triggers ---------------------------------------------------------------------------

void VqComponentIsoJump::setModel(std::shared_ptr<VqModel> model)
{
    VqComponent::setModel(std::move(model));
    const VqModelComponentIsoJump& jump = jumpModel();
    // The same parsed event name is checked again in onPress and onRelease to ignore other
    // controls.
    subscribeToControl(VqMoveEvent::parse(jump.event()), this, callfuncO_selector(VqComponentIsoJump::onPress),
                       callfuncO_selector(VqComponentIsoJump::onRelease));
    if (const auto sound = jump.jumpSound()) {
        m_jumpSound = std::make_unique<VqSound>(sound, this);
    }
    if (const auto sound = jump.doubleJumpSound()) {
        m_doubleJumpSound = std::make_unique<VqSound>(sound, this);
    }
}

void VqComponentIsoJump::setOwner(VqPObject* owner)
{
    VqComponent::setOwner(owner);
    if (owner == nullptr) {
        return;
    }
    const VqModelComponentIsoJump& jump = jumpModel();
    // The references `new` gives are the component's own.
    if (const auto ground = jump.ground()) {
        // The ground animation is added as a child right away and stays hidden until a jump shows
        // it.
        m_groundAnimation = new VqPAnimationObject(ground, owner, true);
        m_groundAnimation->setZOrder(owner->getZOrder());
        owner->addChild(m_groundAnimation);
        m_groundAnimation->setVisible(false);
    }
    if (const auto animation = jump.animation()) {
        // Not a child yet: the override puts it on the owner at each jump.
        m_jumpAnimation = new VqPAnimationObject(animation, owner, true);
        m_jumpAnimation->setZOrder(owner->getZOrder() + kJumpAnimationZOffset);
        m_jumpAnimation->setVisible(false);
        // When synchronised, the animation is halted so syncAnimation picks each frame from the
        // vertical speed.
        if (jump.syncronizeAnimation()) {
            m_jumpAnimation->haltAnimations();
        }
    }
}

void VqComponentIsoJump::onPress(CCObject* sender)
{
    if (!isControlNamed(sender, VqMoveEvent::parse(jumpModel().event()).name)) {
        return;
    }
    m_held = true;
    // activateOnRelease decides whether the press or the release requests the jump; holding is
    // tracked either way for continuous jumps.
    if (!jumpModel().activateOnRelease()) {
        m_jumpRequested = true;
    }
}

void VqComponentIsoJump::onRelease(CCObject* sender)
{
    if (!isControlNamed(sender, VqMoveEvent::parse(jumpModel().event()).name)) {
        return;
    }
    m_held = false;
    if (jumpModel().activateOnRelease()) {
        m_jumpRequested = true;
    }
}

// --- the flight -------------------------------------------------------------------------

bool VqComponentIsoJump::canJump() const
{
    // Example: with jumpCount 2, jumps are allowed while m_jumpsDone is 0 or 1 and refused at 2.
    return m_jumpAnimation != nullptr && m_jumpAnimation->frameCount() > 0 &&
           static_cast<float>(m_jumpsDone) < jumpModel().jumpCount() && ownerAsset() != nullptr &&
           !owner()->isGone();
}

void VqComponentIsoJump::jump()
{
    if (!canJump()) {
        return;
    }
    const VqModelComponentIsoJump& jump = jumpModel();
    // A jump from the ground resets the animation offset and plays the jump sound; a jump in the
    // air plays the double-jump sound.
    if (!m_inAir) {
        m_jumpAnimation->setPosition(CCPoint());
        play(m_jumpSound);
    } else {
        play(m_doubleJumpSound);
    }
    // Each jump, mid-air ones included, restores the full jump velocity and rises again.
    m_velocity = jump.jumpVelocity();
    ++m_jumpsDone;
    m_inAir = true;
    m_rising = true;
    m_sinceJump = 0.0f;
    m_jumpAnimation->restartAnimations();
    // One override per jump; removeJumpOverrides counts m_jumpsDone to take them all off.
    ownerAsset()->setAnimation(kVqOverrideIsoJump, m_jumpAnimation, jump.collisionShape());
    if (m_groundAnimation != nullptr) {
        m_groundAnimation->setZOrder(owner()->getZOrder());
        m_groundAnimation->restartAnimations();
        m_groundAnimation->setVisible(true);
    }
    owner()->setMovementEnabled(false);
}

void VqComponentIsoJump::update(float dt)
{
    // A request is consumed once, even when canJump refuses it.
    if (m_jumpRequested) {
        m_jumpRequested = false;
        jump();
    }
    // The active flag mirrors whether the object is airborne.
    VqComponent::setActive(m_inAir);
    if (!m_inAir) {
        if (m_jumpAnimation != nullptr) {
            m_jumpAnimation->setVisible(false);
        }
        // With continuous jump, a held control jumps again on the first grounded update.
        if (jumpModel().continuousJump() && m_held) {
            jump();
        }
        return;
    }
    VqPObjectAsset* asset = ownerAsset();
    // If something else removed the override, so no animation is current, the flight ends.
    if (asset == nullptr || asset->currentAnimation() == nullptr) {
        land();
        return;
    }
    fly(dt, *asset);
}

void VqComponentIsoJump::fly(float dt, VqPObjectAsset& asset)
{
    const VqModelComponentIsoJump& jump = jumpModel();
    // The per-frame step scales both the move and the gravity by jumpSpeed * dt.
    const float scaled = jump.jumpSpeed() * dt;
    m_elapsed += dt;
    m_sinceJump += dt;
    moveVisualNodes(m_velocity * scaled);
    // The landing test runs after the move: a flight that reaches the ground in this
    // frame ends in it.
    if (m_elapsed > jump.jumpDuration() || asset.currentAnimation()->getPositionY() <= 0.0f) {
        resetVisualNodes();
        land();
        return;
    }
    // Velocity stays constant while rising and only decays under gravity once jumpTimeout has
    // passed since the latest jump.
    if (!m_rising) {
        m_velocity = m_velocity - jump.jumpGravity() * scaled;
    }
    if (m_sinceJump > jump.jumpTimeout()) {
        m_rising = false;
    }
    if (jump.syncronizeAnimation() && m_jumpAnimation == asset.currentAnimation()) {
        syncAnimation();
    }
}

// Maps vertical speed to a frame: full upward speed gives frame 0 and full downward speed gives
// frames. Example: jumpSpeed 10, speed 5, 20 frames gives (1 - 15/20) * 20 = 5.
int VqComponentIsoJump::syncedFrame(float jumpSpeed, float speed, int frames)
{
    // A jump that does not rise has no speed to follow: dividing by it gives NaN.
    if (!(jumpSpeed > 0.0f) || !std::isfinite(jumpSpeed)) {
        return -1;
    }
    const float clamped = std::clamp(speed, -jumpSpeed, jumpSpeed);
    return saturatingInt((1.0f - (jumpSpeed + clamped) / (2.0f * jumpSpeed)) * static_cast<float>(frames));
}

void VqComponentIsoJump::syncAnimation()
{
    const int frame = syncedFrame(jumpModel().jumpVelocity().y, m_velocity.y, m_jumpAnimation->durationInFrames());
    // -1 means no usable speed, so the current frame is kept.
    if (frame >= 0) {
        m_jumpAnimation->showFrame(frame);
    }
}

void VqComponentIsoJump::moveVisualNodes(const CCPoint& offset)
{
    if (VqPObjectAsset* asset = ownerAsset()) {
        for (VqPAnimationObject* node : asset->visualNodes()) {
            node->setPosition(node->getPosition() + offset);
        }
    }
}

void VqComponentIsoJump::resetVisualNodes()
{
    if (VqPObjectAsset* asset = ownerAsset()) {
        for (VqPAnimationObject* node : asset->visualNodes()) {
            node->setPosition(CCPoint());
        }
    }
}

void VqComponentIsoJump::removeJumpOverrides(VqPObjectAsset& asset)
{
    // One override was added per jump of the flight.
    for (; m_jumpsDone > 0; --m_jumpsDone) {
        asset.removeAnimation(kVqOverrideIsoJump, m_jumpAnimation, jumpModel().collisionShape());
    }
}

void VqComponentIsoJump::land()
{
    // Only flights that jump could start are undone, and jump needs a jump animation with frames.
    if (m_jumpAnimation == nullptr || m_jumpAnimation->frameCount() == 0) {
        return;
    }
    m_elapsed = 0.0f;
    m_inAir = false;
    m_rising = false;
    if (VqPObjectAsset* asset = ownerAsset()) {
        removeJumpOverrides(*asset);
    }
    m_jumpsDone = 0;
    hideAndHalt(m_jumpAnimation);
    owner()->setMovementEnabled(true);
    // A character's ground contact is switched off and then on, so it always passes through a
    // change to grounded. Any other owner returns to idle.
    if (auto* character = dynamic_cast<VqPObjectAssetCharacter*>(owner())) {
        character->setGroundContact(false);
        character->setGroundContact(true);
    } else {
        owner()->setState(kVqStateIdle);
    }
    hideAndHalt(m_groundAnimation);
    stop(m_doubleJumpSound);
    stop(m_jumpSound);
}

void VqComponentIsoJump::stateChanged()
{
    // Acts only when the owner is gone while still in the air.
    if (owner() == nullptr || !owner()->isGone() || !m_inAir) {
        return;
    }
    m_inAir = false;
    // The jump animation's offset is the height the flight had reached.
    const float height = m_jumpAnimation->getPositionY();
    // A height made of non-finite model values would abort Box2D: the object stays put.
    if (std::isfinite(height)) {
        if (b2Body* body = owner()->body()) {
            // Body and node are both raised, so the object stays where it was drawn instead of
            // dropping to the ground.
            body->SetTransform(body->GetPosition() + b2Vec2(0.0f, height * kMetresPerPoint), body->GetAngle());
        }
        owner()->setPositionY(owner()->getPositionY() + height);
    }
    if (VqPObjectAsset* asset = ownerAsset()) {
        removeJumpOverrides(*asset);
    }
    m_jumpsDone = 0;
    m_jumpAnimation->setPosition(CCPoint());
    m_jumpAnimation->setVisible(false);
    if (m_groundAnimation != nullptr) {
        m_groundAnimation->setVisible(false);
    }
}
