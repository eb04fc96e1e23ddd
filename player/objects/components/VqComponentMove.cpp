#include "objects/components/VqComponentMove.h"

#include "catalogue/behaviour/VqModelComponentMove.h"

VqComponentMove::VqComponentMove(std::shared_ptr<VqModelComponentMove> model)
    : VqComponent(std::move(model))
{
}

void VqComponentMove::activate(bool active, bool)
{
    setActive(active);
}
