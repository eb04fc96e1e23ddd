/*
 * Puts the game field back to its start, or to the checkpoint saved for its screen, on each entry
 * and on every restart. resetField keeps a fixed order: it clears the camera, timers, effects,
 * world objects and queues, then streams the start sections and restores a checkpoint if one is
 * stored. After that it rolls scores back and refills power-ups, then runs the field's update
 * until the streamed sections cover the opening stretch. Checkpoint numbers are checked before
 * use, so a damaged record falls back to the start. livesModel answers with the first character's
 * health model, or with the one kept at the last reset.
 */
#include "screens/VqPScreenScene.h"

#include "catalogue/VqSaturatingInt.h"
#include "catalogue/assets/VqModelAssetPowerup.h"
#include "catalogue/buttons/VqModelObjectButtonPowerup.h"
#include "catalogue/components/VqModelComponentHealth.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "model/VqModelController.h"
#include "objects/base/VqPObject.h"
#include "screens/VqPGameFieldCamera.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqPScreensController.h"
#include "screens/field/VqSectionStreamingRules.h"
#include "services/VqLog.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"
#include "services/VqSound.h"

#include "base/CCArray.h"

#include <cfloat>
#include <cmath>

// The field reset: on entry and on every restart the field goes back to its start, or to
// the checkpoint of its screen, with the opening stretch streamed before the first frame.

namespace {
// The opening stretch that sections must cover before the first frame.
constexpr float kStartTravelledDistance = 1400.0f;
// Type flags of the world children a reset keeps.
constexpr int kKeptTypeFlags = 8;
// A stored value beyond this comes from a damaged store, not from play.
constexpr float kCheckpointValueLimit = 1e8f;

// Fails for NaN, for infinities, and for any magnitude above 1e8.
bool usableValue(float value)
{
    return std::isfinite(value) && std::fabs(value) <= kCheckpointValueLimit;
}

// All five stored numbers must pass; one bad value rejects the whole record.
bool usableCheckpoint(const CheckpointRecord& record)
{
    for (float value : {record.position.x, record.position.y, record.cameraOffset.x, record.cameraOffset.y,
                        record.distance}) {
        if (!usableValue(value)) {
            return false;
        }
    }
    return true;
}

// A width that is not finite and positive would push the streamed distance the wrong way or turn
// it into NaN when it is subtracted.
bool usableWidth(float width)
{
    return std::isfinite(width) && width > 0.0f;
}
} // namespace

void VqPScreenScene::onEnter()
{
    VqPScreen::onEnter();
    // A field that was never built (no world) has nothing to reset.
    if (m_physicsWorld) {
        resetField();
    }
    // Lives start full on every entry, after the field reset.
    if (const auto health = livesModel()) {
        health->setRemainingLives(health->lives());
    }
}

void VqPScreenScene::resetField()
{
    // Marks the span of the reset; it is cleared only at the very end.
    m_resetting = true;
    m_inputController->reset();
    m_worldLayer->refreshFrame();
    m_worldLayer->setPosition(CCPoint(0.0f, 0.0f));
    m_worldLayer->setCameraSmooth(1.0f);

    m_deathSlowdown = 0.0f;
    // The lowest finite float, so that any progress a character reports compares greater.
    m_lastCharacterProgress = -FLT_MAX;
    armDeathTimer(VqModelGeneralSettings::selectedCharacterGameOverDelay());
    flash(0.0f);
    shake(0.0f);
    setPosition(CCPoint(0.0f, 0.0f));

    // Objects, background layers, joints, action objects and sounds of the last run are all
    // cleared before anything of the new run is streamed.
    clearWorld();
    resetBackgroundLayers();
    m_inputController->clearMotorJoints();
    m_inputController->clearActionObjects();
    coolDownLevelSections();
    VqSound::stopAll(nullptr, false);

    // Pause and game over are cleared directly rather than through setPaused, so no resume step
    // runs here.
    m_paused = false;
    m_requestedPause = false;
    m_gameOver = false;
    // Streaming runs until m_streamedDistance reaches m_travelledDistance. Starting at 1400 and 0,
    // the opening stretch is the 1400 units catchUpStreaming fills.
    m_travelledDistance = kStartTravelledDistance;
    m_streamedDistance = 0.0f;
    // Start sections come first; a checkpoint restore then continues streaming from the distance
    // they reach.
    const std::uint32_t startSectionId = streamStartSections();
    if (const CheckpointRecord* record = currentCheckpointRecord()) {
        restoreCheckpoint(*record);
    }
    // Both the current screen's record and the global record drop whatever was gathered since
    // their last commit.
    scoreRecordRollback(currentScoreRecord());
    scoreRecordRollback(scoreRecord(""));
    m_gameplaySettings->setGameSpeed(m_gameplaySettings->gameSpeedMin());
    m_magnetActive = false;
    refillPowerupsAtStart();

    // Catch-up runs only once the checkpoint and power-ups are in place. Queued objects are then
    // created and the start section's characters placed.
    catchUpStreaming();
    workOffCreationQueue("updaing object creation queue");
    createInitSectionCharacters(startSectionId);
    m_worldLayer->takeModelCameraSmooth();
    VqPSettingsController::sharedInstance()->save();
    // Kept for livesModel, which falls back to it once the character has left the controller.
    if (auto health = m_inputController->firstCharacterHealthModel()) {
        m_healthModel = std::move(health);
    }
    m_resetting = false;
}

// Removes every world child except VqPObjects whose type flags equal kKeptTypeFlags exactly; an
// object with 8 plus other flags is removed too.
void VqPScreenScene::clearWorld()
{
    // The collected children stay held until all are finished: finishing one may free
    // another that it owned.
    CCArray* collected = new CCArray();
    CCArray* children = m_worldLayer->getChildren();
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
        CCObject* child = children->objectAtIndex(i);
        const auto* object = dynamic_cast<VqPObject*>(child);
        if (object == nullptr || object->typeFlags() != kKeptTypeFlags) {
            collected->addObject(child);
        }
    }
    // Each object is set finished only after it has left its parent.
    for (unsigned i = 0; i < collected->count(); ++i) {
        auto* node = static_cast<CCNode*>(collected->objectAtIndex(i));
        node->removeFromParentAndCleanup(true);
        if (auto* object = dynamic_cast<VqPObject*>(node)) {
            object->setState(kVqStateFinished);
        }
    }
    collected->release();
    // Entries of the last run would make objects of a world that is gone.
    releaseQueues();
}

void VqPScreenScene::resetBackgroundLayers()
{
    // Only layers that are VqPObjects are reset; other nodes stay as they are.
    for (unsigned i = 0; m_backgroundLayers != nullptr && i < m_backgroundLayers->count(); ++i) {
        if (auto* layer = dynamic_cast<VqPObject*>(m_backgroundLayers->objectAtIndex(i))) {
            layer->reset();
        }
    }
}

// Adds every section whose id matches the controller's, one after another from m_streamedDistance.
// With id 0 or no match, the normal creation queue update runs instead.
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
    // The id is read again after streaming, and this is what createInitSectionCharacters receives.
    return screens->levelSectionId();
}

void VqPScreenScene::restoreCheckpoint(const CheckpointRecord& record)
{
    // A position of exactly (0, 0) is treated as no checkpoint, and the field keeps its start.
    if (record.position.x == 0.0f && record.position.y == 0.0f) {
        return;
    }
    if (!usableCheckpoint(record)) {
        VqLog("[VqPScreenScene] damaged checkpoint record ignored");
        return;
    }
    // Kept so the distance can be restored if the checkpoint's own section cannot be added.
    const float startDistance = m_streamedDistance;
    m_streamedDistance = record.distance;
    // The section found 100 units before the checkpoint is streamed so that it ends at the
    // checkpoint distance. For example, distance 5000 and a width of 800 start it at 4200.
    const auto before = chooseLevelSection(record.distance - 100.0f);
    if (before && !before->initSection() && usableWidth(before->width())) {
        m_streamedDistance -= before->width();
        m_streamedDistance += addLevelSection(before, m_streamedDistance);
    }
    workOffCreationQueue("updaing object creation queue");
    const auto section = VqModelController::sharedInstance()->getModelAs<VqModelLevelSection>(
        static_cast<std::uint32_t>(record.sectionId));
    // An init section or an unknown id puts m_streamedDistance back to its value before the
    // restore, though the section before it may already be queued.
    if (section && !section->initSection()) {
        m_streamedDistance += addLevelSection(section, m_streamedDistance);
    } else {
        m_streamedDistance = startDistance;
    }
    workOffCreationQueue("updaing object creation queue");
    // Characters are placed only after the objects of both sections exist.
    m_inputController->placeCharacters(record.position);
    restoreCamera(record.cameraOffset);
}

void VqPScreenScene::restoreCamera(const CCPoint& cameraOffset)
{
    // The offset's length is added to the travelled distance. For example, an offset of (-3000,
    // -400) adds about 3027 units to stream. Background layers shift the opposite way.
    VqLog("Restore Camera Positon: %f %f", static_cast<double>(cameraOffset.x), static_cast<double>(cameraOffset.y));
    m_worldLayer->setPosition(cameraOffset);
    m_travelledDistance += std::hypot(cameraOffset.x, cameraOffset.y);
    for (unsigned i = 0; m_backgroundLayers != nullptr && i < m_backgroundLayers->count(); ++i) {
        auto* layer = static_cast<CCNode*>(m_backgroundLayers->objectAtIndex(i));
        layer->setPosition(layer->getPosition() - cameraOffset);
    }
    // One zero-step update comes first, so the camera target takes the characters' centre and
    // bounds at their placed positions.
    m_inputController->update(0.0f);
    const CCPoint centre = m_inputController->charactersCenter();
    m_worldLayer->setTargetPoint(centre.x, centre.y);
    m_worldLayer->setTargetRect(m_inputController->charactersBounds());
}

// For each power-up button that refills at start and sits on some screen, raises the inventory to
// maxRefill (saturated to int) and drops any pending refill. A count already at or above the
// maximum is left; for example, a max of 3 with 1 held becomes 3.
void VqPScreenScene::refillPowerupsAtStart()
{
    VqModelController* models = VqModelController::sharedInstance();
    VqPSettingsController* settings = VqPSettingsController::sharedInstance();
    for (const auto& button : models->getModels<VqModelObjectButtonPowerup>()) {
        if (!button->refillAtStart() || !findScreenContainingModel(button)) {
            continue;
        }
        const auto powerup = models->getModelAs<VqModelAssetPowerup>(button->powerupSelectionId());
        const int maxRefill = saturatingInt(button->maxRefill());
        if (powerup && settings->inventoryCount(powerup) < maxRefill) {
            settings->setInventoryCount(powerup, maxRefill);
            settings->removeRefill(powerup->id());
        }
    }
}

void VqPScreenScene::catchUpStreaming()
{
    // Runs the field's update with a zero step until the streamed distance reaches the travelled
    // distance. It stops early when a frame adds nothing or when the progress tracker reports no
    // gain on the remaining gap.
    VqCatchUpProgress progress(m_travelledDistance - m_streamedDistance);
    for (int frame = 1; m_travelledDistance > m_streamedDistance; ++frame) {
        const float before = m_streamedDistance;
        update(0.0f);
        // Only growth counts: sections that add nothing would loop for ever.
        if (!(m_streamedDistance > before)) {
            return;
        }
        if (!progress.gains(m_travelledDistance - m_streamedDistance)) {
            // Play goes on streaming a section a frame from where this stops.
            VqLog("[VqPScreenScene] sections stopped short of %f at %f after %d frames",
                  static_cast<double>(m_travelledDistance), static_cast<double>(m_streamedDistance), frame);
            return;
        }
    }
}

// Logs the given line each time and processes again until processObjectCreationQueue returns true.
void VqPScreenScene::workOffCreationQueue(const char* logLine)
{
    do {
        VqLog("%s", logLine);
    } while (!processObjectCreationQueue());
}

std::shared_ptr<VqModelComponentHealth> VqPScreenScene::livesModel() const
{
    // A character that died without a defeated animation has left the controller by the
    // time its lives are counted: the model found at the last reset answers then.
    auto health = m_inputController != nullptr ? m_inputController->firstCharacterHealthModel() : nullptr;
    return health ? health : m_healthModel;
}

// Returns -1 when there is no health model at all, so callers can tell that case from 0 lives
// left.
int VqPScreenScene::livesLeft() const
{
    const auto health = livesModel();
    return health ? health->remainingLives() : -1;
}
