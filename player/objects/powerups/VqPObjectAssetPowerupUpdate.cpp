// A power-up's collection, its state machine and its frame: reward labels, placement on
// the collector or the screen, the duration, and the field requests its effects left.
#include "objects/powerups/VqPObjectAssetPowerup.h"

#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/media/VqPhysicsScale.h"
#include "director/CCDirector.h"
#include "labels/CCLabelBMFont.h"
#include "objects/base/VqBodyPlacement.h"
#include "objects/base/VqPAnimationObject.h"
#include "screens/VqPGameFieldServices.h"
#include "services/VqPInputController.h"
#include "services/VqSound.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Passed as the time argument whenever the model's idle scale is read below, so the scale used is
// always the value the model gives at time 0.
constexpr float kPlacementTime = 0.0f;
// Reward labels: one second to rise and fade.
constexpr float kLabelRise = 60.0f;
// The label's downward drift per second, on top of its arc: at t = 0.5 a label sits at (30,
// sin(π/2)·60 − 10) = (30, 50), and at t = 1 it sits at (60, about −20).
constexpr float kLabelDrift = 20.0f;

// `value / divisor` for a divisor above 0 (and finite results only), else `fallback`.
float ratioOr(float value, float divisor, float fallback)
{
    // A negative or zero divisor gives `fallback`, and so does an infinite or NaN quotient:
    // ratioOr(3, 0, 1) and ratioOr(3, -2, 1) both return 1.
    const float ratio = divisor > 0.0f ? value / divisor : fallback;
    return std::isfinite(ratio) ? ratio : fallback;
}

} // namespace

// False when no input controller exists yet, as well as when the controller has no live character.
bool VqPObjectAssetPowerup::hasLiveCharacter()
{
    const VqPInputController* controller = VqPInputController::existingController();
    return controller != nullptr && controller->hasLiveCharacter();
}

// The base handler runs first. A collection is then taken only from an original character: not a
// spawned copy, not gone, and castable to VqPObjectAsset so that it can carry an observer. A
// powerup that is already moving or gone ignores the contact. The state change is requested
// through setPendingState instead of calling setState from inside the contact handler.
void VqPObjectAssetPowerup::beginContact(VqPObject* other, b2Contact* contact, bool began)
{
    VqPObjectAsset::beginContact(other, contact, began);
    const int own = state();
    if (own == kVqStateMoving || isGoneState(own) || other == nullptr) {
        return;
    }
    if ((other->typeFlags() & kVqTypeCharacter) == 0 || (other->typeFlags() & kVqTypeSpawnedCopy) != 0 ||
        other->isGone()) {
        return;
    }
    auto* collector = dynamic_cast<VqPObjectAsset*>(other);
    if (collector == nullptr) {
        return;
    }
    // Drops the registration on a previous collector, so that collector's later removal can no
    // longer clear the new m_collector.
    if (m_collector != nullptr) {
        m_collector->removeObserver(this);
    }
    m_collector = collector;
    m_collector->addObserver(kVqAssetRemoved, this,
                             static_cast<VqAssetEventHandler>(&VqPObjectAssetPowerup::onCollectorRemoved));
    setPendingState(kVqStateMoving);
}

// The collector is being removed, so only the pointer is cleared here and removeObserver is not
// called on it; the start sound goes with it.
void VqPObjectAssetPowerup::onCollectorRemoved(VqPObjectAsset*, VqPObject*)
{
    m_collector = nullptr;
    deleteStartSound();
}

void VqPObjectAssetPowerup::forgetCollector()
{
    if (m_collector != nullptr) {
        m_collector->removeObserver(this);
        m_collector = nullptr;
    }
}

// The member is cleared before the delete, so a second call, or a call reached during the
// deletion, finds nothing to delete.
void VqPObjectAssetPowerup::deleteStartSound()
{
    if (m_startSound != nullptr) {
        VqSound* sound = m_startSound;
        m_startSound = nullptr;
        sound->finishHook = nullptr;
        delete sound;
    }
}

// Setting the current state again does nothing, so activate and deactivate never run twice for one
// transition. deactivate pairs with the Moving entry: it runs on Moving→Dying, or on reaching
// Finished by another route while m_activated is set. Finished always drops the collector's
// observer.
void VqPObjectAssetPowerup::setState(int newState)
{
    const int previous = state();
    if (newState == previous) {
        return;
    }
    VqPObjectAsset::setState(newState);
    switch (newState) {
    case kVqStateIdle: {
        const CCPoint scale = m_powerupModel->scale(kPlacementTime, kVqStateIdle);
        setScaleX(scale.x);
        setScaleY(scale.y);
        break;
    }
    case kVqStateMoving:
        // Only an exclusive powerup replaces another: the field's linked powerup of the same type
        // name is sent to Dying, which deactivates it if it was moving.
        if (VqPGameFieldServices* field = VqPGameFieldServices::running(); field != nullptr && m_exclusive) {
            if (VqPObject* older = field->findLinkedPowerup(this, powerupTypeName())) {
                older->setState(kVqStateDying);
            }
        }
        activate();
        break;
    case kVqStateDying:
        // A powerup that dies without ever moving was never activated, so there is nothing to
        // undo.
        if (previous == kVqStateMoving) {
            deactivate();
        }
        break;
    case kVqStateFinished:
        // Coming from Dying, the Dying case has already deactivated a moving powerup. m_activated
        // covers the other routes, such as Idle→Finished.
        if (previous != kVqStateDying && m_activated) {
            deactivate();
        }
        forgetCollector();
        break;
    default:
        break;
    }
}

// Order per frame: base update, sound fade, both reward labels, following, countdown, and field
// requests last. Requests raised earlier in this frame are therefore served in the same frame.
void VqPObjectAssetPowerup::update(float dt)
{
    VqPObjectAsset::update(dt);
    fadeStartSound(dt);
    updateLabel(m_coinLabel, dt);
    updateLabel(m_pointsLabel, dt);
    // An idle powerup stays where it was placed; only a collected one follows its collector or the
    // screen.
    if (state() != kVqStateIdle) {
        if (m_followsCharacter) {
            followCollector();
        } else if (m_followsScreen) {
            followScreen();
        }
    }
    countDown(dt);
    runPendingRequests();
}

// Without a live character the start sound dies away.
void VqPObjectAssetPowerup::fadeStartSound(float dt)
{
    // Volume falls by dt per second. From 0.5 with dt 0.2 it goes 0.3, then 0.1, then clamps to 0,
    // and the sound is deleted.
    if (m_startSound == nullptr || hasLiveCharacter()) {
        return;
    }
    const float volume = std::max(0.0f, m_startSound->getVolume() - dt);
    if (volume <= 0.0f) {
        deleteStartSound();
    } else {
        m_startSound->setVolume(volume);
    }
}

void VqPObjectAssetPowerup::updateLabel(RewardLabel& label, float dt)
{
    if (!label.shown || label.label == nullptr) {
        return;
    }
    // Opacity falls linearly over the second: at t = 0.5 it is int(0.5·255) = 127.
    label.time += dt;
    const float t = label.time;
    label.label->setPosition(CCPoint(t * kLabelRise, std::sin(t * std::numbers::pi_v<float>) * kLabelRise - t * kLabelDrift));
    label.label->setOpacity(static_cast<GLubyte>(static_cast<int>((1.0f - t) * 255.0f)));
    // A dying powerup finishes when the first of its shown labels passes one second, so the
    // label's animation delays Finished.
    if (t > 1.0f) {
        if (state() == kVqStateDying) {
            setState(kVqStateFinished);
        }
        label.label->setVisible(false);
        label.shown = false;
    }
}

void VqPObjectAssetPowerup::followCollector()
{
    if (m_collector == nullptr) {
        return;
    }
    CCNode* parent = getParent();
    const bool inWorld = parent == nullptr || parent == worldLayer();
    const CCPoint position = inWorld ? m_collector->getPosition()
                                     : parent->convertToNodeSpace(m_collector->convertToWorldSpace(CCPoint()));
    setPosition(position);
    if (body() != nullptr) {
        vqPlaceBody(*body(), b2Vec2(position.x * kMetresPerPoint, position.y * kMetresPerPoint), body()->GetAngle());
    }
    const float scaleX = m_collector->getScaleX();
    const float scaleY = m_collector->getScaleY();
    setScaleX(inWorld ? scaleX : ratioOr(scaleX, std::fabs(parent->getScaleX()), getScaleX()));
    setScaleY(inWorld ? scaleY : ratioOr(scaleY, std::fabs(parent->getScaleY()), getScaleY()));
    // Once the collector is dying, the start animation is taken off it and detached.
    if (m_collector->state() == kVqStateDying && m_startAnimation != nullptr) {
        takeStartAnimationOffCollector();
        detach(m_startAnimation);
    }
}

// At the window's centre in world-layer space, the start animation filling the window.
void VqPObjectAssetPowerup::followScreen()
{
    // The position takes half the window, less the director's content offset, less the world
    // layer's position. With a 480×320 window, no offset and the layer at (−100, 0), it gives
    // (340, 160). The scale fits the start animation inside the window: a 240×80 frame gives
    // min(2, 4) = 2.
    CCDirector* director = CCDirector::sharedDirector();
    const CCSize window = director->getWinSize();
    const CCPoint offset = director->getContentOffset();
    const CCPoint layer = worldLayer() != nullptr ? worldLayer()->getPosition() : CCPoint();
    setPosition(CCPoint(window.width * 0.5f - offset.x - layer.x, window.height * 0.5f - offset.y - layer.y));
    if (m_startAnimation == nullptr) {
        return;
    }
    const CCSize frame = m_startAnimation->boundingRect().size;
    const float byWidth = ratioOr(window.width, frame.width, -1.0f);
    const float byHeight = ratioOr(window.height, frame.height, -1.0f);
    // A frame without width or height (labels, particles only) keeps the scale it has.
    const float scale = byWidth < 0.0f ? byHeight : byHeight < 0.0f ? byWidth : std::min(byWidth, byHeight);
    if (scale >= 0.0f) {
        setScale(scale);
    }
}

// Counts down only while moving. A time already at or below 0, or NaN, sends the powerup to Dying
// on its first moving frame. With 0.05 s left and dt 0.016, Dying comes on the fourth frame.
void VqPObjectAssetPowerup::countDown(float dt)
{
    if (state() != kVqStateMoving) {
        return;
    }
    if (m_remainingTime > 0.0f) {
        m_remainingTime -= dt;
    }
    if (!(m_remainingTime > 0.0f)) {
        setState(kVqStateDying);
    }
}

// Each flag is cleared even when no field is running, so a request is dropped rather than kept for
// a later frame. A checkpoint request first activates the checkpoint powerup, then asks for a
// restart back to the field.
void VqPObjectAssetPowerup::runPendingRequests()
{
    VqPGameFieldServices* field = VqPGameFieldServices::running();
    if (m_nextCheckpointPending) {
        m_nextCheckpointPending = false;
        if (field != nullptr) {
            field->activateCheckpointPowerup();
            field->requestRestart(kVqRestartBackToField);
        }
    }
    if (m_endGamePending) {
        m_endGamePending = false;
        if (field != nullptr) {
            field->endGame();
        }
    }
}
