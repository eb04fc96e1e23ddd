#include "objects/components/VqComponentHealth.h"

#include "catalogue/components/VqModelComponentHealth.h"

VqComponentHealth::VqComponentHealth(std::shared_ptr<VqModelComponentHealth> model)
    : VqComponent(std::move(model))
{
}

bool VqComponentHealth::takeDamage(int amount, float)
{
    m_damageTaken += amount;
    return true;
}
