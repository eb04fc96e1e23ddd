/*
 * Builds a behaviour component from a catalogue model by trying a fixed table of model and
 * component class pairs. The base class supplies do-nothing frame and state hooks, plus plain
 * setters for the model, owner and active flag that subclasses extend.
 */
#include "objects/components/VqComponent.h"

#include "catalogue/behaviour/VqModelComponentIsoJump.h"
#include "catalogue/behaviour/VqModelComponentMotor.h"
#include "catalogue/behaviour/VqModelComponentMove.h"
#include "catalogue/behaviour/VqModelComponentRotationMapper.h"
#include "catalogue/behaviour/VqModelComponentSlide.h"
#include "catalogue/components/VqModelComponentHealth.h"
#include "objects/components/VqComponentHealth.h"
#include "objects/components/VqComponentIsoJump.h"
#include "objects/components/VqComponentMotor.h"
#include "objects/components/VqComponentMove.h"
#include "objects/components/VqComponentRotationMapper.h"
#include "objects/components/VqComponentSlide.h"

namespace {

// The first row whose class is exactly the model's builds the component.
struct FactoryRow {
    bool (*matches)(const std::shared_ptr<VqModel>&);
    VqComponent* (*make)();
};

// Both lambdas capture nothing, so they convert to the plain function pointers a constexpr table
// needs.
template <typename Model, typename Component>
constexpr FactoryRow row()
{
    return {[](const std::shared_ptr<VqModel>& model) { return modelCast<Model>(model) != nullptr; },
            []() -> VqComponent* { return new Component(); }};
}

// Rows are tried top to bottom and the first match wins; a model matching no row yields nullptr.
constexpr FactoryRow kFactoryRows[] = {
    row<VqModelComponentMotor, VqComponentMotor>(),
    row<VqModelComponentIsoJump, VqComponentIsoJump>(),
    row<VqModelComponentSlide, VqComponentSlide>(),
    row<VqModelComponentMove, VqComponentMove>(),
    row<VqModelComponentRotationMapper, VqComponentRotationMapper>(),
    row<VqModelComponentHealth, VqComponentHealth>(),
};

} // namespace

VqComponent* VqComponent::create(const std::shared_ptr<VqModel>& model)
{
    for (const FactoryRow& factory : kFactoryRows) {
        if (factory.matches(model)) {
            VqComponent* component = factory.make();
            // setModel is virtual, so a subclass reads its model here. The owner is still null at
            // this point, so setModel overrides cannot rely on it.
            component->setModel(model);
            return component;
        }
    }
    return nullptr;
}

VqComponent::~VqComponent()
{
    m_model.reset();
}

void VqComponent::update(float) {}

void VqComponent::setModel(std::shared_ptr<VqModel> model)
{
    m_model = std::move(model);
}

void VqComponent::setOwner(VqPObject* owner)
{
    m_owner = owner;
}

void VqComponent::stateChanged() {}

void VqComponent::postUpdate() {}

void VqComponent::setActive(bool active)
{
    m_active = active;
}

bool VqComponent::isActive() const
{
    return m_active;
}
