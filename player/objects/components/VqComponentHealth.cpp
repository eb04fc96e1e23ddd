#include "objects/components/VqComponentHealth.h"

#include "catalogue/components/VqModelComponentHealth.h"

VqComponentHealth::VqComponentHealth(std::shared_ptr<VqModelComponentHealth> model)
    : VqComponent(std::move(model))
{
}
