#include "screens/VqPScreenScene.h"

#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "model/VqModelController.h"
#include "objects/base/VqPObjectAsset.h"
#include "screens/VqPGameplaySettings.h"
#include "services/VqLog.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"

#include <map>

// Checkpoints: storing the one a checkpoint power-up reached, and making the next one
// ahead appear for the "next checkpoint" power-up.

namespace {
constexpr float kScanStep = 100.0f;
constexpr float kScanEnd = 1e6f;
// Failed visits of one section after which the scan gives up.
constexpr int kMaxSectionVisits = 10;
// The camera never goes further along the gameplay direction than this.
constexpr float kCameraTrackLength = 1e8f;

// The point nearest to `p` on the segment from the origin to `length` × `direction`.
CCPoint nearestOnTrack(const CCPoint& direction, float length, const CCPoint& p)
{
    const float lengthSquared = direction.x * direction.x + direction.y * direction.y;
    if (!(lengthSquared > 0.0f)) {
        return CCPoint(0.0f, 0.0f);
    }
    float t = (p.x * direction.x + p.y * direction.y) / lengthSquared;
    t = t < 0.0f ? 0.0f : (t > length ? length : t);
    return direction * t;
}

bool isCheckpointModel(const std::shared_ptr<VqModel>& model)
{
    const auto powerup = modelKindCast<VqModelObjectAssetPowerup>(model);
    return powerup && powerup->powerupType() == "kPowerupCheckpoint";
}

bool hasObjectModels(const VqModelLevelSection& section)
{
    for (const auto& child : section.children()) {
        if (modelKindCast<VqModelObject>(child)) {
            return true;
        }
    }
    return false;
}
} // namespace

void VqPScreenScene::storeCheckpoint(const CCPoint& position, std::uint32_t sectionId)
{
    // Between leaving a world and the next scene there is no record to write.
    CheckpointRecord* record = currentCheckpointRecord();
    if (record == nullptr) {
        return;
    }
    if (const auto section = VqModelController::sharedInstance()->getModelAs<VqModelLevelSection>(sectionId)) {
        record->distance = section->placedDistance;
    }
    record->position = position;
    record->sectionId = static_cast<std::int32_t>(sectionId);
    const CCPoint fromStart = position - averageStartCharacterPosition();
    record->cameraOffset = -nearestOnTrack(m_gameplaySettings->gameplayDirection(), kCameraTrackLength, fromStart);
    scoreRecordCommit(currentScoreRecord());
    scoreRecordCommit(scoreRecord(""));
    VqPSettingsController::sharedInstance()->save();
}

void VqPScreenScene::activateCheckpointPowerup()
{
    if (VqPObject* standing = findNearestCheckpointPowerup(worldLayer())) {
        standing->setState(kVqStateMoving);
        const auto* asset = dynamic_cast<const VqPObjectAsset*>(standing);
        VqLog("Checkpoint powerup activated for object that already created with distance: %f",
              static_cast<double>(asset != nullptr ? asset->distanceAheadOfCharacter() : 0.0f));
        return;
    }
    const CCPoint direction = m_gameplaySettings->gameplayDirection();
    std::map<std::uint32_t, int> failedVisits;
    float distance = m_streamedDistance;
    while (distance <= kScanEnd) {
        const auto section = chooseLevelSection(distance);
        if (!section || !hasObjectModels(*section)) {
            distance += kScanStep;
            continue;
        }
        for (const auto& child : section->children()) {
            if (!isCheckpointModel(child)) {
                continue;
            }
            VqPObject* made = createObject(modelKindCast<VqModelObject>(child), section->id(), direction * distance,
                                           false);
            if (made != nullptr) {
                section->placedDistance = distance;
                made->setState(kVqStateMoving);
                VqLog("Checkpoint powerup activated for object that was not creatied at distance %f",
                      static_cast<double>(distance));
                return;
            }
        }
        distance += section->width();
        // 0 on the first failed visit, one more on each later one.
        const auto [visits, first] = failedVisits.try_emplace(section->id(), 0);
        if (!first && ++visits->second > kMaxSectionVisits) {
            VqLog("Warning: checkpoint powerup NOT found");
            return;
        }
    }
}
