/*
 * Applies a gate model's modifiers, all under its single operation, to units placed from one
 * obstacle asset as they begin contact with the gate's trigger body. beginContact checks the unit,
 * then changes linear and angular velocity, queues a position and a rotation change, and changes
 * the drawn scale. Velocities are converted between model units and Box2D units when the unit
 * moves by its body. Velocity, position and rotation modifiers first pass through vqCheckedValue.
 */
#include "objects/field/VqPObjectAssetLogic.h"

#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/fieldobjects/VqModelObjectLogic.h"
#include "catalogue/media/VqPhysicsScale.h"
#include "objects/base/VqGateOperation.h"
#include "objects/units/VqPObjectAssetUnit.h"
#include "screens/VqGameplayValueRanges.h"

#include <box2d/b2_body.h>

namespace {

// These two are reciprocals: 1/32 model units per point and 32 points per model unit.
constexpr float kModelUnitsPerPoint = 0.03125f;
constexpr float kPointsPerModelUnit = 32.0f;
// The model's angular velocity units in radians per second.
constexpr float kRadiansPerModelUnit = 0.03125f;

// A modifier that is no number changes nothing (a factor of 1, else 0, the default).
float neutralModifier(const std::string& operation)
{
    // Every operation other than kMultiply, kReplace included, falls back to 0.
    return operation == "kMultiply" ? 1.0f : 0.0f;
}

// `modifier` held to `range` where it enters the game, from the gate's `attribute`.
float usableModifier(float modifier, const std::string& operation, VqGameplayRange range, const char* attribute,
                     const VqModel& gate)
{
    return vqCheckedValue(modifier, neutralModifier(operation), range, {attribute, gate.name()});
}

CCPoint usableModifier(const CCPoint& modifier, const std::string& operation, VqGameplayRange range,
                       const char* attribute, const VqModel& gate)
{
    const float neutral = neutralModifier(operation);
    return vqCheckedValue(modifier, CCPoint(neutral, neutral), range, {attribute, gate.name()});
}

// Whether `modifier` changes anything under `operation`: adding 0 and multiplying by 1
// are skipped.
bool changes(const std::string& operation, float modifier)
{
    // kReplace counts as a change whatever its value, and an unknown operation never does.
    return (operation == "kAdd" && modifier != 0.0f) || (operation == "kMultiply" && modifier != 1.0f) ||
           operation == "kReplace";
}

} // namespace

VqPObjectAssetLogic::VqPObjectAssetLogic(std::shared_ptr<VqModel> model) : VqPObjectAsset(std::move(model))
{
    setTypeFlags(kVqTypeLogic);
    setDestroyType(kDestroyNo);
    setCollisionType(kCharacterCollision);
    setLinearMovement(false);
    setObjectType(1);
    setSleepMode(kNoSleep);
}

void VqPObjectAssetLogic::createPhysicsBody(b2World* world, bool onlyWhenNeeded)
{
    createTriggerBody(world, onlyWhenNeeded);
}

void VqPObjectAssetLogic::beginContact(VqPObject* other, b2Contact*, bool)
{
    const auto gate = modelCast<VqModelObjectLogic>(model());
    if (gate == nullptr || !affects(other, *gate)) {
        return;
    }
    // This cast holds because affects has already checked the dynamic type.
    auto& unit = static_cast<VqPObjectAssetUnit&>(*other);
    changeLinearVelocity(unit, *gate);
    changeAngularVelocity(unit, *gate);
    queuePosition(unit, *gate);
    queueRotation(unit, *gate);
    changeScale(unit, *gate);
}

// Units of the chosen asset only; a unit placed without an obstacle asset matches none.
bool VqPObjectAssetLogic::affects(VqPObject* other, const VqModelObjectLogic& gate) const
{
    if (other == nullptr || (other->typeFlags() & kVqTypeUnit) == 0 ||
        dynamic_cast<VqPObjectAssetUnit*>(other) == nullptr) {
        return false;
    }
    const auto placed = modelCast<VqModelObjectAssetUnit>(other->model());
    const auto asset = placed != nullptr ? placed->obstacleAsset() : nullptr;
    return asset != nullptr && asset->id() == gate.affectedAssetId();
}

void VqPObjectAssetLogic::changeLinearVelocity(VqPObjectAssetUnit& unit, const VqModelObjectLogic& gate) const
{
    if (!gate.hasLinearVelocityModifier()) {
        return;
    }
    // Linear velocity skips the changes test, so adding 0 still writes the velocity back on each
    // axis the gate has.
    const std::string& operation = gate.affectOperation();
    const CCPoint modifier = usableModifier(gate.linearVelocityModifier(), operation, kVqVelocityRange,
                                            "Linear Velocity Modifier", gate);
    const auto apply = [&](CCPoint velocity) {
        if (gate.hasLinearVelocityModifierX()) {
            velocity.x = vqGateOperationResult(operation, velocity.x, modifier.x, kVqVelocityRange);
        }
        if (gate.hasLinearVelocityModifierY()) {
            velocity.y = vqGateOperationResult(operation, velocity.y, modifier.y, kVqVelocityRange);
        }
        return velocity;
    };
    if (unit.isLinearMovement()) {
        unit.setLinearVelocity(apply(unit.linearVelocity()));
        return;
    }
    if (b2Body* body = unit.body()) {
        // Body velocity in metres per second becomes points, then model units, and the result
        // returns the same way. Example: kAdd with 2 raises the body's velocity by 2 × 32 ×
        // kMetresPerPoint.
        const float toModel = kModelUnitsPerPoint / kMetresPerPoint;
        const b2Vec2 current = body->GetLinearVelocity();
        const CCPoint changed = apply(CCPoint(current.x * toModel, current.y * toModel));
        const float toBody = kMetresPerPoint * kPointsPerModelUnit;
        body->SetLinearVelocity(b2Vec2(changed.x * toBody, changed.y * toBody));
    }
}

void VqPObjectAssetLogic::changeAngularVelocity(VqPObjectAssetUnit& unit, const VqModelObjectLogic& gate) const
{
    const std::string& operation = gate.affectOperation();
    const float modifier = usableModifier(gate.angularVelocityModifier(), operation, kVqVelocityRange,
                                          "Angular Velocity Modifier", gate);
    if (!gate.hasAngularVelocityModifier() || !changes(operation, modifier)) {
        return;
    }
    if (unit.isLinearMovement()) {
        // A unit moving linearly keeps its angular velocity in model units and takes the result as
        // is.
        unit.setAngularVelocity(vqGateOperationResult(operation, unit.angularVelocity(), modifier, kVqVelocityRange));
        return;
    }
    if (b2Body* body = unit.body()) {
        // Only added and replacing values are in model units; a factor has none.
        const float inBody = operation == "kMultiply" ? modifier : modifier * kRadiansPerModelUnit;
        body->SetAngularVelocity(vqGateOperationResult(operation, body->GetAngularVelocity(), inBody, kVqVelocityRange));
    }
}

void VqPObjectAssetLogic::queuePosition(VqPObjectAssetUnit& unit, const VqModelObjectLogic& gate) const
{
    const std::string& operation = gate.affectOperation();
    const CCPoint given = usableModifier(gate.positionModifier(), operation, kVqAnyNumber, "Position Modifier", gate);
    CCPoint modifier = given;
    // Example: replacing x with 200, where placedPosition gives 100 and the gate stands at 130,
    // queues 230. In world space, or with add or multiply, the modifier is used as given.
    if (operation == "kReplace" && !gate.worldSpace()) {
        // Relative to the gate: the target moves with a gate moved from its placement.
        modifier = modifier + (getPosition() - VqPObjectAsset::placedPosition(gate, getPosition()));
    }
    // The changes test uses the unshifted values.
    if (gate.hasPositionModifierX() && changes(operation, given.x)) {
        unit.setPositionXModifier(modifier.x, operation);
    }
    if (gate.hasPositionModifierY() && changes(operation, given.y)) {
        unit.setPositionYModifier(modifier.y, operation);
    }
}

void VqPObjectAssetLogic::queueRotation(VqPObjectAssetUnit& unit, const VqModelObjectLogic& gate) const
{
    const std::string& operation = gate.affectOperation();
    const float modifier = usableModifier(gate.rotationModifier(), operation, kVqAnyNumber, "Rotation Modifier", gate);
    if (gate.hasRotationModifier() && changes(operation, modifier)) {
        unit.setRotationModifier(modifier, operation);
    }
}

// The drawing only: the body keeps its shape.
void VqPObjectAssetLogic::changeScale(VqPObjectAssetUnit& unit, const VqModelObjectLogic& gate) const
{
    // Scale is neither passed through vqCheckedValue nor tested with changes. Each axis the gate
    // has is recomputed from the unit's current scale, without a range.
    const std::string& operation = gate.affectOperation();
    const CCPoint& modifier = gate.scaleModifier();
    if (gate.hasScaleModifierX()) {
        unit.setScaleX(vqGateOperationResult(operation, unit.getScaleX(), modifier.x));
    }
    if (gate.hasScaleModifierY()) {
        unit.setScaleY(vqGateOperationResult(operation, unit.getScaleY(), modifier.y));
    }
}
