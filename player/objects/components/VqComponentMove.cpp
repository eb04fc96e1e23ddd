/*
 * Each move turns its triggers (control press or release, collision, field start) into request
 * flags, and update acts on them in a fixed order: stop sibling moves, start, stop, then drive the
 * body and count down the timeout. Starting disables the owner's movement, may flip every switch,
 * installs the move override and computes velocities by replacing, adding to or multiplying the
 * body's current ones per axis. A pending start waits while any iso jump of the owner is active.
 * Stopping removes the override and re-enables movement.
 */
#include "objects/components/VqComponentMove.h"

#include "catalogue/assets/VqModelObjectAsset.h"
#include "catalogue/behaviour/VqModelComponentMove.h"
#include "catalogue/media/VqModelPolygon.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/base/VqPObjectAsset.h"
#include "objects/components/VqComponentIsoJump.h"
#include "objects/components/VqControlTrigger.h"
#include "objects/components/VqMoveEvent.h"
#include "screens/VqGameplayValueRanges.h"
#include "screens/VqSwitchStates.h"
#include "services/VqPInputController.h"
#include "services/VqSound.h"

#include <box2d/b2_body.h>

namespace {

// A collision starts the move only when both objects carry one of these flags.
constexpr int kCharacterOrEnemy = kVqTypeCharacter | kVqTypeUnit;
// Negative affected-asset ids select a group of objects instead of a single asset id.
constexpr int kAnyAsset = -1;
constexpr int kCharacters = -2;
constexpr int kEnemies = -3;

// An overflowing sum or product would reach the body as infinity and Box2D would turn the
// positions into NaN: the velocity stays as it was.
float combine(int operation, float current, float value)
{
    // Any operation other than add or multiply replaces: with current 3 and value 2, add gives 5,
    // multiply 6 and replace 2.
    float result = value;
    if (operation == VqComponentMove::kAdd) {
        result = current + value;
    } else if (operation == VqComponentMove::kMultiply) {
        result = current * value;
    }
    return vqUsableGameplayValue(result, current, kVqAnyNumber);
}

} // namespace

VqComponentMove::VqComponentMove() = default;

VqComponentMove::~VqComponentMove()
{
    // The field purges the shared controller before its objects go: never make a new one.
    if (VqPInputController* controller = VqPInputController::existingController()) {
        controller->unsubscribeAction(this);
    }
    if (m_animation != nullptr) {
        m_animation->release();
    }
}

// --- triggers ---------------------------------------------------------------------------

void VqComponentMove::setModel(std::shared_ptr<VqModel> model)
{
    VqComponent::setModel(model);
    m_move = modelCast<VqModelComponentMove>(model);
    if (!m_move) {
        return;
    }
    subscribeToEvent();
    const std::string& operation = m_move->mathematicalOperation();
    // An unrecognised operation string falls back to replace.
    m_operation = operation == "kAdd" ? kAdd : operation == "kMultiply" ? kMultiply : kReplace;
    if (m_move->sound()) {
        m_sound = std::make_unique<VqSound>(m_move->sound(), this);
    }
}

void VqComponentMove::subscribeToEvent()
{
    subscribeToControl(VqMoveEvent::parse(m_move->event()), this, callfuncO_selector(VqComponentMove::onPress),
                       callfuncO_selector(VqComponentMove::onRelease));
}

void VqComponentMove::setOwner(VqPObject* owner)
{
    VqComponent::setOwner(owner);
    if (!m_move || owner == nullptr) {
        return;
    }
    const std::shared_ptr<VqModelAnimation> animation = m_move->animation();
    if (animation && !animation->frames().empty()) {
        // Built only when the animation has frames; otherwise the move runs with no animation of
        // its own.
        m_animation = new VqPAnimationObject(animation, owner, true);
        m_animation->setZOrder(owner->getZOrder());
        m_animation->setVisible(false);
    }
    const VqMoveEvent event = VqMoveEvent::parse(m_move->event());
    if (event.isCollision()) {
        if (auto* asset = dynamic_cast<VqPObjectAsset*>(owner)) {
            asset->addObserver(kVqAssetContactBegan, this, static_cast<VqAssetEventHandler>(&VqComponentMove::onCollision));
        }
    } else if (event.isStart()) {
        // The start is only requested here; the first update performs it.
        m_startRequested = true;
    }
}

bool VqComponentMove::isOwnControl(CCObject* sender) const
{
    return isControlNamed(sender, VqMoveEvent::parse(m_move->event()).name);
}

void VqComponentMove::onPress(CCObject* sender)
{
    // With activate-on-release the press does nothing, and a running move ignores further presses.
    if (!isOwnControl(sender) || m_move->activateOnRelease() || isActive()) {
        return;
    }
    m_startRequested = true;
    m_stopOthersRequested = true;
}

void VqComponentMove::onRelease(CCObject* sender)
{
    if (!isOwnControl(sender)) {
        return;
    }
    // With activate-on-release the release starts the move, without asking sibling moves to stop.
    if (m_move->activateOnRelease()) {
        if (!isActive()) {
            m_startRequested = true;
        }
    } else if (isActive()) {
        m_stopRequested = true;
    } else {
        // Released before an update acted on the press, for instance while an iso jump held it
        // back: the pending start is dropped.
        m_startRequested = false;
        m_stopOthersRequested = false;
    }
}

void VqComponentMove::onCollision(VqPObjectAsset*, VqPObject* other)
{
    if (isActive() || other == nullptr || !acceptsCollisionWith(*other)) {
        return;
    }
    m_startRequested = true;
    m_stopOthersRequested = true;
}

bool VqComponentMove::acceptsCollisionWith(const VqPObject& other) const
{
    // Only character or enemy owners react, and only to character or enemy objects.
    if ((owner()->typeFlags() & kCharacterOrEnemy) == 0 || (other.typeFlags() & kCharacterOrEnemy) == 0) {
        return false;
    }
    const int affected = m_move->affectedAssetId();
    if (affected == kAnyAsset || (affected == kCharacters && (other.typeFlags() & kVqTypeCharacter) != 0) ||
        (affected == kEnemies && (other.typeFlags() & kVqTypeUnit) != 0)) {
        return true;
    }
    const auto placement = modelKindCast<VqModelObjectAsset>(other.model());
    const auto asset = placement ? placement->asset() : nullptr;
    // Widening to long long keeps the negative group ids from ever equalling an unsigned asset id.
    return asset && static_cast<long long>(asset->id()) == affected;
}

// --- frame ------------------------------------------------------------------------------

void VqComponentMove::update(float dt)
{
    // Siblings are stopped before this move starts, so the move that asked for it ends up the only
    // active one.
    if (m_stopOthersRequested) {
        stopOtherMoves(dt);
    }
    if (m_startRequested) {
        // Returning early keeps the request for a later frame and also skips this frame's stop
        // request, driving and countdown.
        if (isIsoJumpInAir()) {
            return;
        }
        m_startRequested = false;
        setActive(true);
    }
    if (m_stopRequested) {
        m_stopRequested = false;
        setActive(false);
    }
    if (isActive()) {
        driveBody();
        countDown(dt);
    }
}

void VqComponentMove::stopOtherMoves(float dt)
{
    // Each sibling clears its own flag before it runs, so the nesting stays shallow.
    m_stopOthersRequested = false;
    // Each sibling first runs its own update so its pending requests are handled, then every move,
    // this one included, is deactivated; the caller then starts this one.
    for (VqComponent* component : owner()->components()) {
        if (auto* move = dynamic_cast<VqComponentMove*>(component)) {
            if (move != this) {
                move->update(dt);
            }
            move->setActive(false);
        }
    }
}

bool VqComponentMove::isIsoJumpInAir() const
{
    for (VqComponent* component : owner()->components()) {
        if (dynamic_cast<VqComponentIsoJump*>(component) != nullptr && component->isActive()) {
            return true;
        }
    }
    return false;
}

void VqComponentMove::driveBody()
{
    const auto* asset = dynamic_cast<const VqPObjectAsset*>(owner());
    b2Body* body = owner()->body();
    if (!owner()->isAwake() || (asset != nullptr && asset->isAsleep()) || body == nullptr ||
        body->GetType() == b2_staticBody) {
        return;
    }
    b2Vec2 linear = body->GetLinearVelocity();
    // Only driven axes are overwritten; the others keep what physics gave the body.
    linear.x = m_move->hasLinearVelocityX() ? m_velocities[0] : linear.x;
    linear.y = m_move->hasLinearVelocityY() ? m_velocities[1] : linear.y;
    if (linear.LengthSquared() > 0.0f) {
        body->SetAwake(true);
    }
    body->SetLinearVelocity(linear);
    if (m_move->hasAngularVelocity()) {
        if (m_velocities[2] * m_velocities[2] > 0.0f) {
            body->SetAwake(true);
        }
        body->SetAngularVelocity(m_velocities[2]);
    }
}

void VqComponentMove::countDown(float dt)
{
    // A time left of zero or less means no timeout is running, so a model timeout of 0 never ends
    // the move by itself.
    if (m_timeLeft <= 0.0f) {
        return;
    }
    m_timeLeft -= dt;
    if (m_timeLeft <= 0.0f) {
        // Timeout 1.0 with dt 0.4 leaves 0.6, 0.2, then -0.2, so the third frame requests the stop
        // and the next update performs it.
        m_stopRequested = true;
    }
}

// --- start and stop ---------------------------------------------------------------------

void VqComponentMove::setActive(bool active)
{
    activate(active, false);
}

void VqComponentMove::activate(bool on, bool carryOver)
{
    // Repeating the current state does nothing, so the start and stop side effects never run twice
    // in a row.
    if (on == isActive()) {
        return;
    }
    if (!m_move || owner() == nullptr) {
        // Without a model or owner only the flag changes.
        VqComponent::setActive(on);
        return;
    }
    // A gone owner refuses both starting and stopping, and the flag is left as it is.
    if (owner()->isGone()) {
        return;
    }
    VqComponent::setActive(on);
    if (on) {
        start(carryOver);
    } else {
        stop(true);
    }
}

void VqComponentMove::start(bool carryOver)
{
    if (m_move->forcedSwitchButton()) {
        // Every switch state is flipped, not just one.
        for (auto& [id, switchedOn] : switchStates()) {
            switchedOn = !switchedOn;
        }
    }
    if (m_sound) {
        m_sound->play(false, false);
    }
    owner()->setMovementEnabled(false);
    m_timeLeft = m_move->timeout();
    if (showsOwnAnimation()) {
        m_animation->restartAnimations();
    }
    if (auto* asset = dynamic_cast<VqPObjectAsset*>(owner())) {
        // With no animation of its own a null animation goes in together with the placement's
        // collision shape.
        asset->setAnimation(kVqOverrideMove, showsOwnAnimation() ? m_animation : nullptr, overrideShape());
    }
    computeVelocities(carryOver);
}

void VqComponentMove::stop(bool haltAnimations)
{
    if (auto* asset = dynamic_cast<VqPObjectAsset*>(owner())) {
        asset->removeAnimation(kVqOverrideMove, showsOwnAnimation() ? m_animation : nullptr, overrideShape());
    }
    if (showsOwnAnimation()) {
        m_animation->setVisible(false);
        if (haltAnimations) {
            // stateChanged passes false, so a move stopped by death leaves its animations running.
            m_animation->haltAnimations();
        }
    }
    owner()->setMovementEnabled(true);
}

bool VqComponentMove::showsOwnAnimation() const
{
    return m_animation != nullptr && m_animation->frameCount() > 0;
}

std::shared_ptr<VqModelPolygon> VqComponentMove::overrideShape() const
{
    if (showsOwnAnimation()) {
        return m_move->collisionShape();
    }
    const auto placement = modelKindCast<VqModelObjectAsset>(owner()->model());
    return placement ? placement->collisionShape() : nullptr;
}

void VqComponentMove::computeVelocities(bool carryOver)
{
    const b2Body* body = owner()->body();
    Velocities current = m_velocities;
    if (body != nullptr) {
        current = {body->GetLinearVelocity().x, body->GetLinearVelocity().y, body->GetAngularVelocity()};
    }
    if (carryOver) {
        // Carry-over ignores the model: the body's velocities are taken, or zeros when there is no
        // body.
        m_velocities = body != nullptr ? current : Velocities{};
        return;
    }
    // Without a body there is nothing to multiply, so the previous velocities stay.
    if (body == nullptr && m_operation == kMultiply) {
        return;
    }
    // A value that is no number changes nothing when added or multiplied by, and is the
    // default 0 when it replaces.
    const float neutral = m_operation == kMultiply ? 1.0f : 0.0f;
    const CCPoint linear = vqCheckedValue(m_move->linearVelocity(), CCPoint(neutral, neutral), kVqAnyNumber,
                                          {"Linear Velocity", m_move->name()});
    const float angular = vqCheckedValue(m_move->angularVelocity(), neutral, kVqAnyNumber,
                                         {"Angular Velocity", m_move->name()});
    // Multiply with model (1.5, 2) on a body moving at (4, 1) with only x driven gives (6, 1): y
    // keeps the body's value.
    const Velocities values = {linear.x, linear.y, angular};
    const std::array<bool, 3> driven = {m_move->hasLinearVelocityX(), m_move->hasLinearVelocityY(),
                                        m_move->hasAngularVelocity()};
    for (std::size_t axis = 0; axis < values.size(); ++axis) {
        if (!driven[axis]) {
            m_velocities[axis] = current[axis];
        } else if (body == nullptr) {
            // Reached only for add and replace, which both use the model value as it stands.
            m_velocities[axis] = values[axis];
        } else {
            m_velocities[axis] = combine(m_operation, current[axis], values[axis]);
        }
    }
}

void VqComponentMove::stateChanged()
{
    if (owner()->state() != kVqStateDying || !isActive()) {
        return;
    }
    // The base setActive and stop are called directly, not activate, so the gone check there does
    // not apply.
    VqComponent::setActive(false);
    stop(false);
}
