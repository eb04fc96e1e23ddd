#include "objects/components/VqComponent.h"

#include "catalogue/components/VqModelComponent.h"

VqComponent::VqComponent(std::shared_ptr<VqModelComponent> model)
    : m_model(std::move(model))
{
}

VqComponent::~VqComponent() = default;

void VqComponent::setOwner(VqPObject* owner)
{
    m_owner = owner;
}

void VqComponent::update(float) {}

void VqComponent::stateChanged() {}

void VqComponent::postUpdate() {}

void VqComponent::setActive(bool active)
{
    m_active = active;
}
