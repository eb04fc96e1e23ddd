// VqModelComponentHealth: the health of a character or unit: hit points, lives, how
// long dying takes, and what it shows and plays when it takes damage. The game field
// also keeps the character's running count of lives here (never saved or copied).
#pragma once

#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/components/VqModelComponent.h"
#include "catalogue/media/VqModelSound.h"
#include "catalogue/VqSaturatingInt.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeModelReferences.h"

#include <memory>
#include <string>

class VqModelComponentHealth : public VqModelClass<VqModelComponentHealth, VqModelComponent> {
public:
    static constexpr const char kClassName[] = "VqModelComponentHealth";

    explicit VqModelComponentHealth(const std::string& name = "Health");
    VqModelComponentHealth(const VqModelComponentHealth& source);

    std::shared_ptr<VqModelAnimation> takingDamageAnimation() const { return attributeValue(m_takingDamageAnimation); }
    std::shared_ptr<VqModelSound> takingDamageSound() const { return attributeValue(m_takingDamageSound); }
    // Seconds.
    float deathDelay() const { return attributeValue(m_deathDelay); }
    int health() const { return saturatingInt(attributeValue(m_health)); }
    int lives() const { return saturatingInt(attributeValue(m_lives)); }

    // The character's lives left in the running game.
    int remainingLives() const { return m_remainingLives; }
    void setRemainingLives(int lives) { m_remainingLives = lives; }

private:
    static const auto& attributeTable();

    VqAttributeAnimation* m_takingDamageAnimation = nullptr;
    VqAttributeSound* m_takingDamageSound = nullptr;
    VqAttributeFloat* m_deathDelay = nullptr;
    VqAttributeFloat* m_health = nullptr;
    VqAttributeFloat* m_lives = nullptr;
    int m_remainingLives = 1;
};
