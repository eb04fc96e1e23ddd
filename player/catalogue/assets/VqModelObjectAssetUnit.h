// VqModelObjectAssetUnit: a placed obstacle with a gameplay role ("Object Type":
// decoration, platform, physics object, enemy, bullet, wheel), how it moves, collides
// and is destroyed, and its start velocities. Choosing an object type presets the other
// three roles (a file's stored values are kept: presets follow notified changes only).
// Its media read through its obstacle asset; a unit whose asset is missing or not an
// obstacle answers no media. It keeps links to its wake-up and spawner components.
#pragma once

#include "catalogue/assets/VqAssetReading.h"
#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/VqCachedChildModel.h"
#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/behaviour/VqModelComponentSpawner.h"
#include "catalogue/behaviour/VqModelComponentWakeup.h"
#include "catalogue/assets/VqModelObjectAsset.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeString.h"

#include <memory>
#include <string>

class VqModelObjectAssetUnit
    : public VqModelClass<VqModelObjectAssetUnit,
                          VqCachedChildModel<VqModelObjectAsset, VqModelComponentWakeup, VqModelComponentSpawner>,
                          VqModelObjectAsset> {
public:
    static constexpr const char kClassName[] = "VqModelObjectAssetUnit";

    explicit VqModelObjectAssetUnit(const std::string& name = "");
    // The component links fill again as the copy's children are added.
    VqModelObjectAssetUnit(const VqModelObjectAssetUnit& source);

    void attributeChanged(VqBaseAttribute* attribute, int kind) override;

    // "Asset" when it is exactly an obstacle asset, else empty.
    std::shared_ptr<VqModelAssetObstacle> obstacleAsset() const { return modelCast<VqModelAssetObstacle>(asset()); }
    std::shared_ptr<VqModelSound> idleSound() const override { return read(&Obstacle::idleSound); }
    std::shared_ptr<VqModelAnimation> idleAnimation() const { return read(&Obstacle::idleAnimation); }
    std::shared_ptr<VqModelAnimation> defeatedAnimation() const { return read(&Obstacle::defeatedAnimation); }
    std::shared_ptr<VqModelSound> deathSound() const { return read(&Obstacle::deathSound); }
    std::shared_ptr<VqModelSound> wakeUpSound() const { return read(&Obstacle::wakeUpSound); }

    // "k...ObjectType".
    const std::string& objectType() const { return attributeValue(m_objectType); }
    // "kMovementLinear" or "kMovementPhysics".
    const std::string& movementType() const { return attributeValue(m_movementType); }
    const CCPoint& linearVelocity() const { return attributeValue(m_linearVelocity); }
    CCPoint linearVelocityVariation() const { return m_linearVelocity ? m_linearVelocity->variableValue() : CCPoint(); }
    float angularVelocity() const { return attributeValue(m_angularVelocity); }
    float angularVelocityVariation() const { return m_angularVelocity ? m_angularVelocity->variableValue() : 0.0f; }
    // "kNoCollision" or "kCharacterCollision".
    const std::string& collisionType() const { return attributeValue(m_collisionType); }
    // "kDestroyNo", "kDestroyCollision", "kDestroyEnemyCollision" or "kDestroyAllCollision".
    const std::string& destroyType() const { return attributeValue(m_destroyType); }
    // Each notifies when the value changed; the velocity is clamped per axis first.
    void setMovementType(const std::string& type);
    void setLinearVelocity(const CCPoint& velocity);
    void setCollisionType(const std::string& type);
    void setDestroyType(const std::string& type);

    // The wake-up component's rules, or no wake-up and no sleep without one.
    std::string wakeUpMode() const;
    float wakeupDistance() const;
    std::string sleepMode() const;
    float sleepDistance() const;

    bool hasSpawner() const override { return spawner() != nullptr; }
    // The spawner's random interval in seconds; 1 without a spawner.
    float spawnInterval() const override;
    // Empty without a spawner.
    std::string spawnAction() const;
    // Nothing without a spawner.
    void setSpawnAction(const std::string& action);
    void setSpawnRate(float rate);
    // On: adds a registered spawner child unless there is one. Off: removes it.
    void setHasSpawner(bool on);

private:
    using Obstacle = VqModelAssetObstacle;

    static const auto& attributeTable();
    void applyObjectTypePreset();
    template <class Result>
    Result read(Result (Obstacle::*getter)() const) const
    {
        return readThroughAsset(obstacleAsset(), getter);
    }
    const std::shared_ptr<VqModelComponentWakeup>& wakeup() const { return cachedChild<VqModelComponentWakeup>(); }
    const std::shared_ptr<VqModelComponentSpawner>& spawner() const { return cachedChild<VqModelComponentSpawner>(); }

    VqAttributeStringList* m_objectType = nullptr;
    VqAttributeStringList* m_movementType = nullptr;
    VqAttributePoint* m_linearVelocity = nullptr;
    VqAttributeFloat* m_angularVelocity = nullptr;
    VqAttributeStringList* m_collisionType = nullptr;
    VqAttributeStringList* m_destroyType = nullptr;
};
