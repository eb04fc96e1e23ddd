// VqComponentHealth: the hit points and lives of a character or unit. Scene objects
// find it among their components to hand it the damage of a contact.
#pragma once

#include "objects/components/VqComponent.h"

class VqComponentHealth : public VqComponent {
public:
    // A hit of `amount` hit points with `window` seconds before the next one counts;
    // so far it only adds up what it is dealt, every hit counting.
    bool takeDamage(int amount, float window);
    int damageTaken() const { return m_damageTaken; }

private:
    int m_damageTaken = 0;
};
