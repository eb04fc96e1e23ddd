// The game field's physics-step work: the object pass, the game speed, the distance
// meter, level-section streaming and choice, the background layers, the magnet and the
// removal of finished objects; and the first section of a (re)started field.
#include "screens/VqPScreenScene.h"

#include "catalogue/media/VqPhysicsScale.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "objects/base/VqPObject.h"
#include "screens/VqPGameFieldCamera.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqPObjectBackgroundLayer.h"
#include "screens/VqPScreensController.h"
#include "screens/field/VqSectionStreamingRules.h"
#include "services/VqLog.h"
#include "services/VqRandom.h"
#include "services/VqScoreStore.h"
#include "services/VqServices.h"

#include "base/CCArray.h"

#include <box2d/b2_body.h>

#include <algorithm>

namespace {
// Cooldown passes a choice may run before it gives up.
constexpr int kCooldownPasses = 21;
}

void VqPScreenScene::stepWorld(float dt)
{
    const std::vector<VqPObject*> finished = updateObjects(dt);
    stepGameSpeed();
    const CCPoint direction = m_gameplaySettings->gameplayDirection();
    countDistance(direction);
    streamSections(direction);
    scrollBackgroundLayers(dt);
    if (m_magnetActive) {
        pullPowerups();
    }
    removeFinished(finished);
}

std::vector<VqPObject*> VqPScreenScene::updateObjects(float dt)
{
    std::vector<VqPObject*> finished;
    unsigned liveCopies = 0;
    CCArray* children = m_worldLayer->getChildren();
    // The count is read again each time: an update may add objects or take others out.
    for (unsigned i = 0; i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        child->retain();
        child->update(dt);
        auto* object = dynamic_cast<VqPObject*>(child);
        if (object) {
            deletionTest(object);
        }
        if (object && object->state() == kVqStateFinished) {
            // Held until the step ends: a later update may take it out of the layer.
            finished.push_back(object);
        } else {
            liveCopies += object && (object->typeFlags() & kVqTypeSpawnedCopy) != 0 ? 1 : 0;
            child->release();
        }
    }
    // Spawners read it to cap the copies they make.
    m_liveSpawnedCopies = liveCopies;
    return finished;
}

void VqPScreenScene::stepGameSpeed()
{
    VqPGameplaySettings& settings = *m_gameplaySettings;
    settings.setGameSpeed(vqNextGameSpeed(settings.gameSpeed(), m_deathSlowdown, settings.gameSpeedIncrease(),
                                          settings.gameSpeedMin(), settings.gameSpeedMax()));
}

void VqPScreenScene::countDistance(const CCPoint& direction)
{
    if (!m_inputController->hasLiveCharacter()) {
        return;
    }
    const float progress = direction.dot(VqPInputController::sharedController()->charactersCenter());
    if (m_lastCharacterProgress == -FLT_MAX) {
        m_lastCharacterProgress = progress;
    } else {
        const float gained = m_gameplaySettings->scoreMultiplier() * (progress - m_lastCharacterProgress);
        // Ground given up is not counted, and must be won back before counting resumes.
        if (gained >= 0.0f) {
            valueCellAdd(currentScoreRecord().distance, gained);
            valueCellAdd(scoreRecord("").distance, gained);
            m_lastCharacterProgress = progress;
        }
    }
    if (m_lastCharacterProgress > m_sectionChangeDistance) {
        if (!m_previousSectionName.empty()) {
            VqServices::sharedInstance()->sceneOnExit(m_previousSectionName);
        }
        VqServices::sharedInstance()->sceneOnEnter(m_currentSectionName);
        m_sectionChangeDistance = m_streamedDistance;
    }
}

void VqPScreenScene::streamSections(const CCPoint& direction)
{
    m_travelledDistance += direction.dot(m_worldLayer->scrollStep());
    if (!(m_travelledDistance > m_streamedDistance)) {
        return;
    }
    std::shared_ptr<VqModelLevelSection> section = chooseLevelSection(m_streamedDistance);
    // A section that adds no ground would be queued again every step without end.
    if (section && vqUsableSectionWidth(*section) == 0.0f) {
        if (m_widthlessSectionsLogged.insert(section->id()).second) {
            VqLog("[VqPScreenScene] level section %u has no usable \"Width\" (%f): not placed", section->id(),
                  static_cast<double>(section->width()));
        }
        section.reset();
    }
    m_streamedDistance += addLevelSection(section, m_streamedDistance);
    if (m_sectionChangeDistance == -FLT_MAX) {
        m_sectionChangeDistance = m_streamedDistance;
    }
}

void VqPScreenScene::scrollBackgroundLayers(float dt)
{
    if (!m_backgroundLayers) {
        return;
    }
    // The layers keep their place on screen while the camera moves the world; their
    // tiles scroll by the camera's step instead.
    const CCPoint step = m_worldLayer->scrollStep();
    for (unsigned i = 0; i < m_backgroundLayers->count(); ++i) {
        auto* layer = static_cast<VqPObjectBackgroundLayer*>(m_backgroundLayers->objectAtIndex(i));
        layer->scrollWithCamera(step.x + step.y, dt);
        layer->setPosition(layer->getPosition() + step);
    }
}

void VqPScreenScene::pullPowerups()
{
    const CCPoint centre = m_inputController->charactersCenter();
    CCArray* children = m_worldLayer->getChildren();
    for (unsigned i = 0; i < children->count(); ++i) {
        auto* object = dynamic_cast<VqPObject*>(children->objectAtIndex(i));
        if (!object || object->typeFlags() != kVqTypePowerup) {
            continue;
        }
        const CCPoint pulled = vqMagnetPull(object->getPosition(), centre);
        object->setPosition(pulled);
        if (b2Body* body = object->body()) {
            body->SetTransform(b2Vec2(pulled.x * kMetresPerPoint, pulled.y * kMetresPerPoint), body->GetAngle());
        }
    }
}

void VqPScreenScene::removeFinished(const std::vector<VqPObject*>& finished)
{
    // Box2D destroys a body's joints with it: the motor list lets go of them first.
    m_inputController->removeMotorJointsOf(finished);
    for (VqPObject* object : finished) {
        // Whatever its flags: a mirror on a path carries 0xA00 and must not be drawn into.
        std::erase(m_mirrors, object);
        object->removeFromParent();
    }
    for (VqPObject* object : finished) {
        object->release();
    }
}

float VqPScreenScene::addLevelSection(const std::shared_ptr<VqModelLevelSection>& section, float distance)
{
    if (!section) {
        return 0.0f;
    }
    VqLog("add level section: %u", section->id());
    m_previousSectionName = m_currentSectionName;
    m_currentSectionName = section->name();
    section->placedDistance = distance;
    ObjectCreationEntry entry;
    entry.offset = m_gameplaySettings->gameplayDirection() * distance;
    entry.section = section;
    entry.created = CCArray::create();
    entry.created->retain();
    m_creationQueue.push_back(std::move(entry));
    return vqUsableSectionWidth(*section);
}

std::shared_ptr<VqModelLevelSection> VqPScreenScene::chooseLevelSection(float distance)
{
    if (m_levelSections.empty()) {
        return nullptr;
    }
    std::vector<int> candidates = levelSectionCandidates(distance, true);
    for (int pass = 0; candidates.empty() && pass < kCooldownPasses; ++pass) {
        coolDownLevelSections();
        candidates = levelSectionCandidates(distance, true);
    }
    if (candidates.empty()) {
        return nullptr;
    }
    const auto pick = static_cast<std::size_t>(vqRandom()) % candidates.size();
    const std::shared_ptr<VqModelLevelSection>& chosen = m_levelSections[candidates[pick]];
    chosen->cooldownCounter = chosen->playCooldown();
    return chosen;
}

std::vector<int> VqPScreenScene::levelSectionCandidates(float distance, bool respectCooldowns)
{
    std::vector<int> candidates;
    for (std::size_t i = 0; i < m_levelSections.size(); ++i) {
        const auto& section = m_levelSections[i];
        if (section && vqIsSectionCandidate(*section, distance, respectCooldowns)) {
            candidates.push_back(static_cast<int>(i));
        }
    }
    return candidates;
}

void VqPScreenScene::coolDownLevelSections()
{
    for (const auto& section : m_levelSections) {
        if (section && section->cooldownCounter > 0) {
            --section->cooldownCounter;
        }
    }
}

void VqPScreenScene::updateObjectCreationQueue()
{
    if (m_levelSections.empty() || !m_levelSections.front()) {
        return;
    }
    // The first section starts the field whatever its flags, and is built whole before
    // the first frame.
    const std::shared_ptr<VqModelLevelSection>& first = m_levelSections.front();
    VqPScreensController::sharedInstance()->setLevelSectionId(first->id());
    m_streamedDistance += addLevelSection(first, m_streamedDistance);
    do {
        VqLog("[start] updaing object creation queue");
    } while (!processObjectCreationQueue());
}
