#include "screens/VqPScreenScene.h"

#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "screens/VqPGameFieldCamera.h"
#include "screens/VqPScreensController.h"
#include "services/VqLog.h"

#include <cfloat>

// The field reset on entry; restart, lives, game over and checkpoints of the field, until
// they are built.

namespace {
// The opening stretch that sections must cover before the first frame.
constexpr float kStartTravelledDistance = 1400.0f;
}

void VqPScreenScene::onEnter()
{
    VqPScreen::onEnter();
    // A field that was never built (no world) has nothing to reset.
    if (m_physicsWorld) {
        resetField();
    }
}

void VqPScreenScene::resetField()
{
    m_worldLayer->refreshFrame();
    m_worldLayer->setPosition(CCPoint(0.0f, 0.0f));
    m_worldLayer->setCameraSmooth(1.0f);

    m_deathSlowdown = 0.0f;
    m_lastCharacterProgress = -FLT_MAX;
    armDeathTimer(VqModelGeneralSettings::selectedCharacterGameOverDelay());
    flash(0.0f);
    shake(0.0f);

    m_paused = false;
    m_gameOver = false;
    m_travelledDistance = kStartTravelledDistance;
    m_streamedDistance = 0.0f;
    const std::uint32_t startSectionId = streamStartSections();

    catchUpStreaming();
    workOffCreationQueue("updaing object creation queue");
    createInitSectionCharacters(startSectionId);
    if (const auto scene = sceneModel()) {
        m_worldLayer->setCameraSmooth(scene->cameraSmooth());
    }
}

std::uint32_t VqPScreenScene::streamStartSections()
{
    VqPScreensController* screens = VqPScreensController::sharedInstance();
    const std::uint32_t wanted = screens->levelSectionId();
    bool found = false;
    if (wanted != 0) {
        for (const auto& section : m_levelSections) {
            if (section && section->id() == wanted) {
                m_streamedDistance += addLevelSection(section, m_streamedDistance);
                workOffCreationQueue("[destinetion] updaing object creation queue");
                found = true;
            }
        }
    }
    if (!found) {
        updateObjectCreationQueue();
    }
    return screens->levelSectionId();
}

void VqPScreenScene::catchUpStreaming()
{
    while (m_travelledDistance > m_streamedDistance) {
        const float before = m_streamedDistance;
        update(0.0f);
        if (m_streamedDistance == before) {
            return;
        }
    }
}

void VqPScreenScene::workOffCreationQueue(const char* logLine)
{
    do {
        VqLog("%s", logLine);
    } while (!processObjectCreationQueue());
}

void VqPScreenScene::applyPendingRestart(int flags)
{
    m_pendingRestartFlags = static_cast<std::uint32_t>(flags);
}

void VqPScreenScene::requestRestart(unsigned flags)
{
    m_pendingRestartFlags = flags;
}

void VqPScreenScene::setGameOver(bool gameOver)
{
    m_gameOver = gameOver;
}

void VqPScreenScene::resetScoreComponents() {}

void VqPScreenScene::killAllEnemies() {}

void VqPScreenScene::storeCheckpoint(const CCPoint&, std::uint32_t) {}

void VqPScreenScene::activateCheckpointPowerup() {}

void VqPScreenScene::onRestartButton(CCObject*) {}
