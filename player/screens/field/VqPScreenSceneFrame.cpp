// The game field's frame: pending restart and pause, the game-over pass, the camera, the
// one fixed physics step and the step's work, flash and shake, the teleport and creation
// queues, the death timer; and the drawing of the field into its mirrors.
#include "screens/VqPScreenScene.h"

#include "catalogue/screens/VqModelScreen.h"
#include "objects/base/VqPObjectAsset.h"
#include "objects/powerups/VqPObjectAssetMirror.h"
#include "screens/VqPGameFieldCamera.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqPScreenUi.h"
#include "screens/field/VqFieldFrameRules.h"
#include "services/VqLog.h"

#include "base/CCArray.h"
#include "sprites/CCSprite.h"

#include <box2d/b2_world.h>

namespace {
constexpr int kVelocityIterations = 6;
constexpr int kPositionIterations = 6;
// The game speed falls by this much a step while the death timer runs.
constexpr float kDeathSlowdown = 0.1f;
}

void VqPScreenScene::update(float dt)
{
    VqPScreen::update(dt);
    // A reset's catch-up frames leave a restart they caused to the next real frame.
    if (m_pendingRestartFlags != 0 && !m_resetting) {
        const std::uint32_t flags = m_pendingRestartFlags;
        m_pendingRestartFlags = 0;
        applyPendingRestart(static_cast<int>(flags));
    }
    if (m_requestedPause != m_paused) {
        setPaused(m_requestedPause);
    }
    if (m_gameOver) {
        updateLoopSoundsAfterGameOver(dt);
    }
    // A field that was never built (no world) has nothing more to run.
    if (m_paused || m_gameOver || !m_physicsWorld) {
        return;
    }
    pointCamera();
    m_smoothedFrameTime = vqSmoothedFrameTime(m_smoothedFrameTime, dt);
    stepPhysics();
    updateFlash(dt);
    updateShake(dt);
    processTeleportQueue();
    processObjectCreationQueue();
    runDeathTimer(dt);
}

void VqPScreenScene::updateLoopSoundsAfterGameOver(float dt)
{
    // Only flags exactly 2 or 4: a spawned enemy (0x12) falls silent with the rest.
    CCArray* children = m_worldLayer->getChildren();
    for (unsigned i = 0; i < children->count(); ++i) {
        auto* object = dynamic_cast<VqPObjectAsset*>(children->objectAtIndex(i));
        if (object && (object->typeFlags() == kVqTypeUnit || object->typeFlags() == kVqTypePowerup)) {
            object->updateLoopSound(dt);
        }
    }
}

void VqPScreenScene::pointCamera()
{
    const CCPoint centre = m_inputController->charactersCenter();
    m_worldLayer->setTargetPoint(centre.x, centre.y);
    m_worldLayer->setTargetRect(m_inputController->charactersBounds());
    m_worldLayer->update(kVqFieldStepTime);
}

void VqPScreenScene::stepPhysics()
{
    // One step a frame whatever the frame time: a slow machine plays slower rather than
    // taking several steps; the smoothed excess is kept but never spent.
    m_physicsWorld->Step(kVqFieldStepTime * m_gameplaySettings->simulationTimeScale(), kVelocityIterations,
                         kPositionIterations);
    stepWorld(kVqFieldStepTime);
}

void VqPScreenScene::updateFlash(float dt)
{
    const int opacity = vqFlashOpacity(m_flashTimeLeft, m_flashDuration);
    if (m_flashTimeLeft > 0.0f && m_flashDuration > 0.0f) {
        m_flashTimeLeft -= dt;
    }
    if (m_flashLayer) {
        m_flashLayer->setOpacity(static_cast<GLubyte>(opacity));
    }
}

void VqPScreenScene::updateShake(float dt)
{
    if (!(m_shakeTimeLeft > 0.0f)) {
        return;
    }
    // When the time runs out the scene keeps its last, small offset.
    setPosition(vqShakeOffset(m_shakeTimeLeft));
    m_shakeTimeLeft -= dt;
}

void VqPScreenScene::runDeathTimer(float dt)
{
    if (m_paused || m_inputController->hasLiveCharacter() || !(m_deathTimer >= 0.0f)) {
        return;
    }
    m_deathSlowdown = kDeathSlowdown;
    quietOverlayOnDeath();
    m_deathTimer -= dt;
    // The timer is negative from here on, so game over comes once per arming.
    if (m_deathTimer < 0.0f) {
        setGameOver(true);
    }
}

void VqPScreenScene::quietOverlayOnDeath()
{
    auto* overlay = dynamic_cast<VqPScreenUi*>(m_overlayUi);
    if (!overlay) {
        return;
    }
    overlay->setButtonsEnabled(false);
    if (overlay->model() && overlay->model()->stopBgmOnDeath()) {
        overlay->stopBackgroundMusic();
    }
}

void VqPScreenScene::armDeathTimer(float gameOverDelay)
{
    // A negative or NaN delay would never run out and the run would never end.
    m_deathTimer = gameOverDelay > 0.0f ? gameOverDelay : 0.0f;
}

void VqPScreenScene::flash(float seconds)
{
    VqLog("[VqPScreenScene] - flash: %f", static_cast<double>(seconds));
    m_flashTimeLeft = seconds;
    m_flashDuration = seconds;
    if (seconds == 0.0f && m_flashLayer) {
        m_flashLayer->setOpacity(0);
    }
}

void VqPScreenScene::shake(float seconds)
{
    VqLog("[VqPScreenScene] - shake: %f", static_cast<double>(seconds));
    m_shakeTimeLeft = seconds;
    if (seconds == 0.0f) {
        setPosition(CCPoint(0.0f, 0.0f));
    }
}

void VqPScreenScene::visit()
{
    VqPScreen::visit();
    // By index, the size read each time: nothing here assumes drawing leaves the list alone.
    for (std::size_t i = 0; i < m_mirrors.size(); ++i) {
        drawIntoMirror(m_mirrors[i]);
    }
}

void VqPScreenScene::drawIntoMirror(VqPObject* object)
{
    auto* mirror = dynamic_cast<VqPObjectAssetMirror*>(object);
    if (!mirror) {
        return;
    }
    // The overlay is never part of a reflection.
    const bool overlayVisible = m_overlayUi && m_overlayUi->isVisible();
    if (m_overlayUi) {
        m_overlayUi->setVisible(false);
    }
    if (mirror->beginReflectionPass()) {
        VqPScreen::visit();
        mirror->endReflectionPass();
    }
    if (m_overlayUi) {
        m_overlayUi->setVisible(overlayVisible);
    }
}
