// VqModelComponentSpawner: how a unit spawns copies of itself: the seconds between
// spawns (with a random spread) and what triggers them ("kPermanentSpawning",
// "kShootingSpawning", "kJumpingSpawning", "kNonResetShootingSpawning").
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/components/VqModelComponent.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"

#include <string>

class VqModelComponentSpawner : public VqModelClass<VqModelComponentSpawner, VqModelComponent> {
public:
    static constexpr const char kClassName[] = "VqModelComponentSpawner";

    explicit VqModelComponentSpawner(const std::string& name = "Spawner");
    VqModelComponentSpawner(const VqModelComponentSpawner& source);

    const std::string& spawnAction() const { return attributeValue(m_spawnAction); }
    // Notifies when the value changed.
    void setSpawnAction(const std::string& action);
    // Seconds; clamped to the attribute's range, notifies when the value changed.
    void setSpawnRate(float rate);
    // "Spawn Rate" spread evenly over its variation: rate ± variation, in seconds.
    float randomSpawnInterval() const;

private:
    static const auto& attributeTable();

    VqAttributeFloat* m_spawnRate = nullptr;
    VqAttributeStringList* m_spawnAction = nullptr;
};
