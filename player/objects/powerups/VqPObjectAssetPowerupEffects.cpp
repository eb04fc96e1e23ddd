// A power-up's activation and deactivation: the start and end sounds, where the start
// animation shows, the rewards, the camera effects and the table of effects by type with
// their undos. Effects that need the game field do nothing without one.
#include "objects/powerups/VqPObjectAssetPowerup.h"

#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "labels/CCLabelBMFont.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPGameFieldServices.h"
#include "screens/VqPGameplaySettings.h"
#include "services/VqCoins.h"
#include "services/VqPInputController.h"
#include "services/VqScoreStore.h"
#include "services/VqSound.h"

#include <box2d/b2_world.h>

#include <string>

namespace {

// Sounds of power-ups share one owner value, apart from any object.
const void* const kSoundOwner = reinterpret_cast<const void*>(1);
// On a strike, each character gets this speed along x when the orientation setting is 1, and along
// y otherwise.
constexpr float kStrikeSpeed = 30.0f;

// Every character of the existing input controller; none when it is gone.
template <class Call>
void forEachCharacter(Call call)
{
    // With no input controller there are no characters, and the call is never made.
    if (VqPInputController* controller = VqPInputController::existingController()) {
        controller->characters().forEach(call);
    }
}

void playOnce(const std::shared_ptr<VqModelSound>& model)
{
    if (model != nullptr) {
        VqSound::playAndForget(model, kSoundOwner, false, false);
    }
}

void setWorldGravity(VqPGameFieldServices* field)
{
    // The gravity is read after the settings change, so the world follows whichever settings are
    // now in force.
    if (field != nullptr && field->physicsWorld() != nullptr) {
        const CCPoint gravity = VqPGameplaySettings::shared().gravity();
        field->physicsWorld()->SetGravity(b2Vec2(gravity.x, gravity.y));
    }
}

bool isCharacter(const VqPObjectAsset* object)
{
    // dynamic_cast of a null pointer yields null, so a missing collector counts as no character.
    return dynamic_cast<const VqPObjectAssetCharacter*>(object) != nullptr;
}

} // namespace

void VqPObjectAssetPowerup::activate()
{
    // A second collection while active does nothing until the power-up is deactivated.
    if (m_activated) {
        return;
    }
    m_activated = true;
    showStartAnimation();
    playStartSound();
    if (m_followsCharacter) {
        // When the animation follows the character, the idle animation leaves the spot where it
        // was collected.
        detach(m_idleAnimation);
    }
    applyAnimationBehaviour();
    showRewardLabels();
    applyCameraEffects();
    addRewards();
    applyEffect();
}

void VqPObjectAssetPowerup::showStartAnimation()
{
    if (m_startAnimation == nullptr) {
        return;
    }
    if (m_followsCharacter && !hasLiveCharacter()) {
        return;
    }
    // Restarted on each activation; it is re-added because a former deactivation's detach took it
    // off this node.
    m_startAnimation->restartAnimations();
    if (m_startAnimation->getParent() == nullptr) {
        addChild(m_startAnimation);
    }
    m_startAnimation->setVisible(true);
}

void VqPObjectAssetPowerup::playStartSound()
{
    const auto model = m_powerupModel->startSound();
    if (model == nullptr) {
        return;
    }
    // Any earlier start sound is deleted first, so at most one is tracked.
    deleteStartSound();
    m_startSound = new VqSound(model, kSoundOwner);
    m_startSound->autoDelete = true;
    // The sound deletes itself when done. The hook clears the pointer then, so the power-up never
    // touches a deleted sound.
    m_startSound->finishHook = [this] { m_startSound = nullptr; };
    m_startSound->play(false, false);
}

void VqPObjectAssetPowerup::applyAnimationBehaviour()
{
    const std::string& behaviour = m_powerupModel->animationBehaviour();
    // Replace: the idle animation goes, and a character collector gets the start animation in its
    // slot 1. Overlay: a following animation is adopted by the collector's node.
    if (behaviour == "kReplaceBehaviour") {
        detach(m_idleAnimation);
        if (m_followsCharacter && isCharacter(m_collector)) {
            m_collector->setAnimation(1, m_startAnimation, nullptr);
        }
    } else if (m_followsCharacter && m_collector != nullptr && behaviour == "kOverlayBehaviour") {
        m_collector->adoptNode(m_startAnimation);
    }
}

void VqPObjectAssetPowerup::showRewardLabels()
{
    // Labels exist only if construction made them (reward of at least 1 and shown). The shown flag
    // later keeps the power-up from finishing until the label runs out.
    const auto show = [](RewardLabel& label, int reward) {
        if (label.label != nullptr) {
            label.label->setString(std::to_string(reward).c_str());
            label.label->setVisible(true);
            label.shown = true;
        }
    };
    show(m_coinLabel, m_powerupModel->rewardCoins());
    show(m_pointsLabel, m_powerupModel->rewardPoints());
}

void VqPObjectAssetPowerup::applyCameraEffects()
{
    VqPGameFieldServices* field = VqPGameFieldServices::running();
    if (field == nullptr) {
        return;
    }
    // Only a positive flash or shake reaches the field.
    if (m_powerupModel->cameraFlash() > 0.0f) {
        field->flash(m_powerupModel->cameraFlash());
    }
    if (m_powerupModel->cameraShake() > 0.0f) {
        field->shake(m_powerupModel->cameraShake());
    }
}

void VqPObjectAssetPowerup::addRewards()
{
    const auto asset = m_powerupModel->powerupAsset();
    if (asset == nullptr) {
        return;
    }
    // This always reaches the score table's entry keyed by the empty name. The current record is
    // added to only while a field is running.
    addPowerupReward(scoreTable()[""], *asset);
    if (VqPGameFieldServices::running() != nullptr) {
        addPowerupReward(currentScoreRecord(), *asset);
    }
}

void VqPObjectAssetPowerup::applyEffect()
{
    VqPGameFieldServices* field = VqPGameFieldServices::running();
    const std::string type = powerupTypeName();
    if (type == "kPowerupStrike") {
        const auto settings = VqModelGeneralSettings::sharedInstance();
        const bool across = settings != nullptr && settings->orientation() == 1;
        forEachCharacter([this, across](VqPObjectAssetCharacter& character) {
            character.addPowerup(this);
            // Example: with orientation 1 each character gets velocity (30, 0); otherwise it gets
            // (0, 30). Each also records this power-up, which undoEffect removes.
            character.applyPowerupVelocity(across ? kStrikeSpeed : 0.0f, across ? 0.0f : kStrikeSpeed);
        });
    } else if (type == "kPowerupInvincibility") {
        forEachCharacter([this](VqPObjectAssetCharacter& character) { character.addPowerup(this); });
    } else if (type == "kPowerupGameplay") {
        if (const auto asset = m_powerupModel->powerupAsset()) {
            asset->applyGameplaySettings();
            setWorldGravity(field);
            if (m_collector != nullptr) {
                m_collector->update(0.0f);
                m_collector->update(0.0f);
            }
        }
    } else if (field == nullptr) {
        // Every type below needs the running field; without one they do nothing.
        return;
    } else if (type == "kPowerupMagnet") {
        field->setMagnet(true);
    } else if (type == "kPowerupKillAllEnemies") {
        field->killAllEnemies();
    } else if (type == "kPowerupCheckpoint") {
        // The checkpoint is the power-up's own position in the world layer, with its section.
        field->storeCheckpoint(positionInWorldLayer(), sectionId());
    } else if (type == "kPowerupRestartCheckpoint") {
        field->requestRestart(kVqRestartBackToField);
    } else if (type == "kPowerupNextCheckpoint") {
        // Nothing here acts on this; it only marks the request.
        m_nextCheckpointPending = true;
    } else if (type == "kPowerupEndGame") {
        m_endGamePending = true;
    }
}

void VqPObjectAssetPowerup::undoEffect()
{
    VqPGameFieldServices* field = VqPGameFieldServices::running();
    const std::string type = powerupTypeName();
    // Undoes the types that keep something on. Kill-all, checkpoints and end game have nothing to
    // undo.
    if (type == "kPowerupMagnet") {
        if (field != nullptr) {
            field->setMagnet(false);
        }
    } else if (type == "kPowerupStrike" || type == "kPowerupInvincibility") {
        forEachCharacter([this](VqPObjectAssetCharacter& character) { character.removePowerup(this); });
    } else if (type == "kPowerupGameplay" && m_powerupModel->powerupAsset() != nullptr) {
        VqPGameplaySettings::shared().popSettings();
        setWorldGravity(field);
    }
}

void VqPObjectAssetPowerup::deactivate()
{
    // Deactivating an inactive power-up plays no sound and changes nothing.
    if (!m_activated) {
        return;
    }
    playOnce(m_powerupModel->endSound());
    endEffect();
    finishUnlessLabelsShow();
}

// Cleared first: the finish test of a deactivation may set state 5, which must not
// deactivate again.
void VqPObjectAssetPowerup::endEffect()
{
    m_activated = false;
    undoEffect();
    detach(m_idleAnimation);
    if (m_startAnimation != nullptr) {
        // Taken off the collector before detaching, while m_collector still names the node that
        // holds it.
        takeStartAnimationOffCollector();
        detach(m_startAnimation);
    }
}

// A showing label finishes the power-up when it runs out (the frame's label step).
void VqPObjectAssetPowerup::finishUnlessLabelsShow()
{
    if (!m_coinLabel.shown && !m_pointsLabel.shown) {
        // With no label showing, the power-up finishes at once.
        setState(kVqStateFinished);
    }
}

// Only through a collector: without one (it died, or none ever was) nothing holds the
// start animation but the power-up.
void VqPObjectAssetPowerup::takeStartAnimationOffCollector()
{
    if (m_collector == nullptr || m_startAnimation == nullptr) {
        return;
    }
    const std::string& behaviour = m_powerupModel->animationBehaviour();
    // Replace with a following animation: it leaves the character's slot 1 and is hidden. Overlay:
    // the collector gives the node back. Replace without following needs nothing here.
    if (behaviour == "kReplaceBehaviour" && m_followsCharacter) {
        if (isCharacter(m_collector)) {
            m_collector->removeAnimation(1, m_startAnimation, nullptr);
        }
        m_startAnimation->setVisible(false);
    } else if (behaviour == "kOverlayBehaviour") {
        m_collector->releaseNode(m_startAnimation);
    }
}

void VqPObjectAssetPowerup::detach(VqPAnimationObject* animation)
{
    if (animation != nullptr) {
        animation->haltAnimations();
        // The node is halted and unparented. The power-up's own reference keeps it alive for reuse
        // until the destructor releases it.
        animation->removeFromParentAndCleanup(true);
    }
}

void VqPObjectAssetPowerup::onStartAnimationEnd()
{
    // Called only for a start animation that does not loop, because only those get this callback.
    // The animation stays owned by the power-up, only hidden and taken off the collector.
    m_startAnimation->setVisible(false);
    takeStartAnimationOffCollector();
}
