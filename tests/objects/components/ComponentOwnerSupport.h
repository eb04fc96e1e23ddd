// An asset object that owns one component of a given model, with a body in a world of
// its own, for the motor, slide and iso-jump tests.
#pragma once

#include "../AssetTestSupport.h"

#include "catalogue/buttons/VqModelObjectImage.h"
#include "catalogue/media/VqModelAnimation.h"
#include "objects/components/VqComponent.h"
#include "services/VqPInputController.h"

#include <box2d/b2_world.h>

#include <memory>

namespace component_test {

using namespace asset_test;

// An animation model with `frames` image frames lasting `duration` seconds.
inline std::shared_ptr<VqModelAnimation> animationModel(int frames = 1, float duration = 1.0f)
{
    auto animation = makeModel<VqModelAnimation>();
    animation->setDuration(duration);
    for (int i = 0; i < frames; ++i) {
        animation->addChild(makeModel<VqModelObjectImage>(), true);
    }
    return animation;
}

// The owner of `component`, placed with a box of 40 points whose body is `type`.
inline TestAsset* ownerOf(const std::shared_ptr<VqModel>& component, b2World& world,
                          b2BodyType type = b2_dynamicBody)
{
    auto placed = placedModel();
    placed->asset()->addChild(component, true);
    TestAsset* owner = TestAsset::create(placed);
    owner->createPhysicsBody(&world, false);
    if (owner->body() != nullptr) {
        owner->body()->SetType(type);
    }
    return owner;
}

// The owner's only component.
template <typename Component>
Component* componentOf(const VqPObject& owner)
{
    const auto components = owner.components();
    return components.size() == 1 ? dynamic_cast<Component*>(components.front()) : nullptr;
}

inline void fire(int action)
{
    VqPInputController::sharedController()->fireAction(nullptr, action, 0);
}

} // namespace component_test
