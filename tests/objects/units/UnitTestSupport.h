// Unit models for the unit tests: an obstacle with a box outline and an idle animation
// (so the unit gets a body), with the roles and components each test sets.
#pragma once

#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/behaviour/VqModelComponentWakeup.h"
#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/media/VqModelPolygon.h"
#include "model/VqAttributeString.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"
#include "objects/units/VqPObjectAssetUnit.h"

#include <memory>
#include <string>

namespace unit_test {

// One frame at 60 Hz, in seconds, used as the update step throughout.
constexpr float kFrameTime = 1.0f / 60.0f;

// The box outline is side by side with its centre at half the side, so the default is 40 by 40
// centred at (20, 20). Passing idle as false leaves the asset without an idle animation, and the
// tests expect such a unit to get no body.
inline std::shared_ptr<VqModelAssetObstacle> obstacle(float side = 40.0f, bool idle = true)
{
    auto asset = makeModel<VqModelAssetObstacle>();
    asset->setBoxCollisionShape(CCSize(side, side), CCPoint(side / 2, side / 2));
    if (idle) {
        asset->setIdleAnimation(makeModel<VqModelAnimation>());
    }
    return asset;
}

// The default argument is evaluated on each call, so each unit gets its own fresh obstacle unless
// one is passed in.
inline std::shared_ptr<VqModelObjectAssetUnit> unitModel(std::shared_ptr<VqModelAssetObstacle> asset = obstacle())
{
    auto unit = makeModel<VqModelObjectAssetUnit>();
    unit->setAsset(std::move(asset));
    return unit;
}

inline void setObjectType(VqModelObjectAssetUnit& unit, const std::string& type)
{
    unit.attributeOfClass<VqAttributeStringList>("Object Type")->setValue(type, false);
}

// A wake-up component with these rules, added to `unit`.
inline void addWakeup(VqModelObjectAssetUnit& unit, const std::string& wakeUp, const std::string& sleep,
                      float wakeupDistance = 0.0f, float sleepDistance = 0.0f)
{
    auto component = VqModelController::createModel<VqModelComponentWakeup>();
    component->attributeOfClass<VqAttributeStringList>("Wake Up")->setValue(wakeUp, false);
    component->attributeOfClass<VqAttributeStringList>("Sleep")->setValue(sleep, false);
    component->attributeOfClass<VqAttributeFloat>("Wakeup Distance")->setValue(wakeupDistance);
    component->attributeOfClass<VqAttributeFloat>("Sleep Distance")->setValue(sleepDistance);
    // The wake-up component becomes a child of the unit model, and the unit reads its rules from
    // there.
    unit.addChild(component, true);
}

inline VqPObjectAssetUnit* makeUnit(std::shared_ptr<VqModelObjectAssetUnit> model)
{
    // The unit is made with new and autoreleased at once, so the current pool holds its only
    // reference until something retains it or adds it to a parent.
    auto* unit = new VqPObjectAssetUnit(std::move(model));
    unit->autorelease();
    return unit;
}

} // namespace unit_test
