/*
 * Describes a spawner component: a random "Spawn Rate" in seconds and a "Spawn Action" choice.
 * Named construction runs the table's create step and copying runs its bind step. The setters and
 * the random draw each check their attribute pointer first, so calls made before the table has
 * filled the members do nothing or return 0.
 */
#include "catalogue/behaviour/VqModelComponentSpawner.h"

const auto& VqModelComponentSpawner::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelComponentSpawner::m_spawnRate, "Spawn Rate", 1.0f).withFlags(1),
        vqAttribute(&VqModelComponentSpawner::m_spawnAction, "Spawn Action"),
    };
    return table;
}

VqModelComponentSpawner::VqModelComponentSpawner(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelComponentSpawner::VqModelComponentSpawner(const VqModelComponentSpawner& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

void VqModelComponentSpawner::setSpawnAction(const std::string& action)
{
    // A missing attribute makes this a silent no-op.
    if (m_spawnAction) {
        m_spawnAction->setValue(action, false);
    }
}

void VqModelComponentSpawner::setSpawnRate(float rate)
{
    if (m_spawnRate) {
        m_spawnRate->setValue(rate);
    }
}

float VqModelComponentSpawner::randomSpawnInterval() const
{
    // Without the attribute the interval is 0.0f rather than an error.
    return m_spawnRate ? m_spawnRate->randomValue() : 0.0f;
}
