#include "objects/components/VqComponent.h"

#include "catalogue/behaviour/VqModelComponentMove.h"
#include "catalogue/components/VqModelComponent.h"
#include "catalogue/components/VqModelComponentHealth.h"
#include "objects/components/VqComponentHealth.h"
#include "objects/components/VqComponentMove.h"

VqComponent* VqComponent::create(const std::shared_ptr<VqModelComponent>& model)
{
    if (auto health = modelCast<VqModelComponentHealth>(model)) {
        return new VqComponentHealth(std::move(health));
    }
    if (auto move = modelCast<VqModelComponentMove>(model)) {
        return new VqComponentMove(std::move(move));
    }
    return nullptr;
}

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
