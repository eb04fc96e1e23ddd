/*
 * Gives a placed unit its object type, movement, velocity, collision and destroy attributes, and
 * makes a change of "Object Type" fill in the other types from a preset table. The wake-up, sleep
 * and spawner methods read and write through the unit's wakeup() and spawner() components and
 * answer fixed fallbacks when a component is absent. setHasSpawner adds or removes the spawner
 * child.
 */
#include "catalogue/assets/VqModelObjectAssetUnit.h"

#include "model/VqModelController.h"

#include <optional>

namespace {

// What choosing an object type sets; bullets also get their start velocities.
struct ObjectTypePreset {
    const char* objectType;
    const char* collisionType;
    const char* destroyType;
    const char* movementType;
    // Set only for the two bullet types; when empty, the velocities are left untouched.
    std::optional<float> bulletSpeedX;
};

// Searched in order by name, and a type not listed changes nothing. "kBulletObjectType" starts at
// an x velocity of -20 and "kBulletCharacterObjectType" at +20.
const ObjectTypePreset kObjectTypePresets[] = {
    {"kDecorationObjectType", "kNoCollision", "kDestroyNo", "kMovementLinear", std::nullopt},
    {"kPlatformObjectType", "kCharacterCollision", "kDestroyNo", "kMovementLinear", std::nullopt},
    {"kPhysicsObjectType", "kCharacterCollision", "kDestroyNo", "kMovementPhysics", std::nullopt},
    {"kEnemyObjectType", "kCharacterCollision", "kDestroyCollision", "kMovementLinear", std::nullopt},
    {"kBulletObjectType", "kNoCollision", "kDestroyCollision", "kMovementLinear", -20.0f},
    {"kBulletCharacterObjectType", "kNoCollision", "kDestroyEnemyCollision", "kMovementLinear", 20.0f},
    {"kWheelObjectType", "kCharacterCollision", "kDestroyNo", "kMovementPhysics", std::nullopt},
};

} // namespace

const auto& VqModelObjectAssetUnit::attributeTable()
{
    using Self = VqModelObjectAssetUnit;
    static const VqAttributeTable table{
        vqAttribute(&Self::m_objectType, "Object Type").at(0),
        vqAttribute(&Self::m_movementType, "Movement Type").at(1),
        vqAttribute(&Self::m_linearVelocity, "Linear Velocity").withFlags(1),
        vqAttribute(&Self::m_angularVelocity, "Angular Velocity").withFlags(1),
        vqAttribute(&Self::m_collisionType, "Collision Type"),
        vqAttribute(&Self::m_destroyType, "Destroy Type"),
    };
    return table;
}

VqModelObjectAssetUnit::VqModelObjectAssetUnit(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectAssetUnit::VqModelObjectAssetUnit(const VqModelObjectAssetUnit& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

void VqModelObjectAssetUnit::attributeChanged(VqBaseAttribute* attribute, int kind)
{
    // The base handles the change first. Only a change to "Object Type" then reapplies a preset,
    // so collision, destroy and movement edits made afterwards last until the type changes again.
    VqModelClass::attributeChanged(attribute, kind);
    if (attribute && attribute == m_objectType) {
        applyObjectTypePreset();
    }
}

void VqModelObjectAssetUnit::applyObjectTypePreset()
{
    for (const ObjectTypePreset& preset : kObjectTypePresets) {
        if (objectType() != preset.objectType) {
            continue;
        }
        setCollisionType(preset.collisionType);
        setDestroyType(preset.destroyType);
        setMovementType(preset.movementType);
        // A bullet also gets a velocity of (-20, 0) or (20, 0) and, when the attribute exists, an
        // angular velocity of 0; other types keep their velocities.
        if (preset.bulletSpeedX) {
            setLinearVelocity(CCPoint(*preset.bulletSpeedX, 0.0f));
            if (m_angularVelocity) {
                m_angularVelocity->setValue(0.0f);
            }
        }
        return;
    }
}

void VqModelObjectAssetUnit::setMovementType(const std::string& type)
{
    if (m_movementType) {
        m_movementType->setValue(type, false);
    }
}

void VqModelObjectAssetUnit::setLinearVelocity(const CCPoint& velocity)
{
    if (m_linearVelocity) {
        m_linearVelocity->setValue(velocity, false);
    }
}

void VqModelObjectAssetUnit::setCollisionType(const std::string& type)
{
    if (m_collisionType) {
        m_collisionType->setValue(type, false);
    }
}

void VqModelObjectAssetUnit::setDestroyType(const std::string& type)
{
    if (m_destroyType) {
        m_destroyType->setValue(type, false);
    }
}

std::string VqModelObjectAssetUnit::wakeUpMode() const
{
    // Without a wakeup component the unit reports "kNoWakeup" and a distance of 0; sleep likewise
    // reports "kNoSleep" and 0.
    return wakeup() ? wakeup()->wakeUp() : "kNoWakeup";
}

float VqModelObjectAssetUnit::wakeupDistance() const
{
    return wakeup() ? wakeup()->wakeupDistance() : 0.0f;
}

std::string VqModelObjectAssetUnit::sleepMode() const
{
    return wakeup() ? wakeup()->sleep() : "kNoSleep";
}

float VqModelObjectAssetUnit::sleepDistance() const
{
    return wakeup() ? wakeup()->sleepDistance() : 0.0f;
}

float VqModelObjectAssetUnit::spawnInterval() const
{
    // Without a spawner the interval is 1 and the action is an empty string.
    return spawner() ? spawner()->randomSpawnInterval() : 1.0f;
}

std::string VqModelObjectAssetUnit::spawnAction() const
{
    return spawner() ? spawner()->spawnAction() : std::string();
}

void VqModelObjectAssetUnit::setSpawnAction(const std::string& action)
{
    if (spawner()) {
        // Both spawner setters do nothing without a spawner, so call setHasSpawner(true) before
        // them.
        spawner()->setSpawnAction(action);
    }
}

void VqModelObjectAssetUnit::setSpawnRate(float rate)
{
    if (spawner()) {
        spawner()->setSpawnRate(rate);
    }
}

void VqModelObjectAssetUnit::setHasSpawner(bool on)
{
    // Turning it off removes the spawner if one exists and adds nothing.
    if (!on) {
        if (spawner()) {
            removeChild(spawner(), false);
        }
        return;
    }
    // When a spawner is already present, no second one is added.
    if (hasSpawner()) {
        return;
    }
    auto added = VqModelController::createModel<VqModelComponentSpawner>();
    // A unit built at run time stays out of the catalogue, and so does its spawner.
    added->registerIfOwnerRegistered(*this);
    addChild(added, false);
}
