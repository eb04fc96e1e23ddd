/*
 * Keeps one linear and one angular velocity per instance, starting from the model's values and
 * written onto the owner's Box2D body on each update of a non-static body. A switch-on action or a
 * matching contact calls trigger, which multiplies the stored values by the model's multipliers,
 * so each fire compounds on the last. Model values are checked once in setModel and overflowing
 * products keep the old value, so the stored values stay finite.
 */
#include "objects/components/VqComponentMotor.h"

#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/behaviour/VqModelComponentMotor.h"
#include "objects/base/VqPObjectAsset.h"
#include "services/VqLog.h"
#include "services/VqPInputController.h"

#include <box2d/b2_body.h>

#include <cmath>

namespace {

// A velocity read from the model reaches Box2D, which turns a non-finite one into NaN
// positions: such a value counts as 0.
float finiteOrZero(float value, const char* name)
{
    if (std::isfinite(value)) {
        return value;
    }
    VqLog("[VqComponentMotor] \"%s\" is not a finite number: 0 is used", name);
    return 0.0f;
}

// The product, or `value` unchanged when the product overflows: repeated triggers with
// a factor beyond 1 would otherwise reach infinity, and Box2D NaN.
float scaledOrKept(float value, float factor)
{
    const float scaled = value * factor;
    return std::isfinite(scaled) ? scaled : value;
}

} // namespace

VqComponentMotor::~VqComponentMotor()
{
    VqLog("[VqComponentMotor] deallocate");
    // existingController is used so that teardown never creates a controller just to unsubscribe
    // from it.
    if (VqPInputController* controller = VqPInputController::existingController()) {
        controller->unsubscribeAction(this);
    }
}

const VqModelComponentMotor& VqComponentMotor::motorModel() const
{
    return static_cast<const VqModelComponentMotor&>(*model());
}

void VqComponentMotor::setModel(std::shared_ptr<VqModel> model)
{
    VqComponent::setModel(std::move(model));
    const VqModelComponentMotor& motor = motorModel();
    // Read only here; afterwards the values change only through trigger.
    m_linearVelocity = CCPoint(finiteOrZero(motor.linearVelocity().x, "Linear Velocity"),
                               finiteOrZero(motor.linearVelocity().y, "Linear Velocity"));
    m_angularVelocity = finiteOrZero(motor.angularVelocity(), "Angular Velocity");
    // Any other event string leaves the motor without a button subscription; the collision hook is
    // added in setOwner, since it needs the owner.
    if (motor.event() == "kEventButton") {
        VqPInputController::sharedController()->subscribeAction(
            kVqActionButtonPressed, this, static_cast<VqPInputController::Callback>(&VqComponentMotor::onSwitchedOn),
            VqPInputController::kAnySender);
    }
}

void VqComponentMotor::setOwner(VqPObject* owner)
{
    VqComponent::setOwner(owner);
    auto* asset = dynamic_cast<VqPObjectAsset*>(owner);
    // An owner that is not an asset gets no contact observer, so the collision event never fires
    // for it.
    if (asset != nullptr && motorModel().event() == "kEventCollision") {
        asset->addObserver(kVqAssetContactBegan, this, static_cast<VqAssetEventHandler>(&VqComponentMotor::onContact));
    }
}

void VqComponentMotor::onSwitchedOn(CCObject*)
{
    trigger();
}

void VqComponentMotor::onContact(VqPObjectAsset*, VqPObject* other)
{
    if (other == nullptr || (other->typeFlags() & kVqTypeUnit) == 0) {
        return;
    }
    const auto unit = modelCast<VqModelObjectAssetUnit>(other->model());
    const auto asset = unit != nullptr ? unit->obstacleAsset() : nullptr;
    // The signed model id is cast to unsigned before it is compared with the obstacle asset's id.
    if (asset != nullptr && asset->id() == static_cast<unsigned>(motorModel().affectedAssetId())) {
        trigger();
    }
}

void VqComponentMotor::trigger()
{
    const VqModelComponentMotor& motor = motorModel();
    // Compounds: linear (2, 0) with multiplier (1.5, 1.5) becomes (3, 0), then (4.5, 0); a zero
    // axis stays zero and so stays under physics.
    m_linearVelocity = CCPoint(scaledOrKept(m_linearVelocity.x, motor.linearMultiplier().x),
                               scaledOrKept(m_linearVelocity.y, motor.linearMultiplier().y));
    m_angularVelocity = scaledOrKept(m_angularVelocity, motor.angularMultiplier());
}

void VqComponentMotor::update(float)
{
    b2Body* body = owner() != nullptr ? owner()->body() : nullptr;
    if (body == nullptr || body->GetType() == b2_staticBody) {
        return;
    }
    const b2Vec2 current = body->GetLinearVelocity();
    // A zero axis means not driven: stored (3, 0) on a body moving at (1, -2) gives (3, -2).
    const b2Vec2 velocity(m_linearVelocity.x != 0.0f ? m_linearVelocity.x : current.x,
                          m_linearVelocity.y != 0.0f ? m_linearVelocity.y : current.y);
    if (velocity.LengthSquared() > 0.0f) {
        body->SetAwake(true);
    }
    body->SetLinearVelocity(velocity);
    // Unlike the linear axes, a zero angular velocity is still written, which sets the spin to 0.
    if (m_angularVelocity * m_angularVelocity > 0.0f) {
        body->SetAwake(true);
    }
    body->SetAngularVelocity(m_angularVelocity);
}
