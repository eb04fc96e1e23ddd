#include "objects/components/VqComponentHealth.h"

bool VqComponentHealth::takeDamage(int amount, float)
{
    m_damageTaken += amount;
    return true;
}
